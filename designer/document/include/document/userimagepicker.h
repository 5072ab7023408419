// The open dialog for adding user images: several existing files at once, with a
// panel under the file-name row that says how the pictures are sized. Mode 1
// keeps each picture's own size, limited to the screen; mode 0 gives every
// picture the typed width and height, which must be above 0. Read the chosen
// paths, the mode and the size after the dialog was accepted.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include "platform/wintypes.h"

class CWuxComboBox;
class QLineEdit;

class CUserImagePicker : public QFileDialog {
 public:
  static constexpr int kModeGiven = 0;
  static constexpr int kModeScreen = 1;

  // `filter` in pairs "text|patterns|...||" or in Qt's form.
  explicit CUserImagePicker(const QString& filter, QWidget* parent = nullptr);

  QStringList GetPaths() const { return selectedFiles(); }
  int GetMode() const { return m_nMode; }
  UINT GetWidth() const { return m_nWidth; }
  UINT GetHeight() const { return m_nHeight; }

  // Mode 0 first checks width (4060) and height (4061); a bad one keeps the
  // dialog open.
  void accept() override;

 private:
  void OnModeChanged();

  CWuxComboBox* m_mode;
  QLineEdit* m_width;
  QLineEdit* m_height;
  int m_nMode = kModeScreen;
  UINT m_nWidth = 0;
  UINT m_nHeight = 0;
};
