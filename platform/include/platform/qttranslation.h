// Qt's own texts (standard buttons, file and colour dialogs) in Chinese, beside
// the system's Chinese texts. Every program installs it once at start-up, after
// its QApplication exists, whatever the machine's locale is.
#pragma once

class QTranslator;

// Installs Qt's Chinese translation into the application and returns it (owned by
// the application); null when there is no application or no translation file, in
// which case Qt's English texts stay.
QTranslator* InstallQtTranslation();
