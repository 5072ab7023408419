// The dialogs of the register, font and new-project commands, as the frame's
// dialog provider opens them. Each runs modally and gives IDOK or IDCANCEL.
#pragma once

#include <QString>

class CRegRef;
class QWidget;

// The register manager on the open project: in pick mode on `pick`, which it
// may rebind, in manager mode without one. IDCANCEL without an open project.
int RunRegisterManager(CRegRef* pick, QWidget* parent = nullptr);
// The font manager on the open project; IDOK when closed with its close button,
// IDCANCEL without an open project.
int RunFontManager(QWidget* parent = nullptr);
// The new-project dialog; on IDOK `projectFile` holds the created project file.
int RunNewProjectDialog(QString& projectFile, QWidget* parent = nullptr);
