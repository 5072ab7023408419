// CAppDlg: tov's one window. It takes a compiled image and an output path and
// converts on "输出", staying open for the next file; "关闭" ends the program.
#pragma once

#include <QDialog>
#include <functional>

#include "modelcore/core/objbase.h"

class QLineEdit;
struct IProjReporter;

// The two file dialogs: each gets the owner and the current path, and answers
// the chosen path or an empty text when the user cancelled.
struct CAppDlgChoosers {
  std::function<QString(QWidget* parent, const QString& current)> chooseSource;
  std::function<QString(QWidget* parent, const QString& current)> chooseOutput;
  // The system's open and save dialogs.
  static CAppDlgChoosers Standard();
};

class CAppDlg final : public QDialog {
 public:
  static constexpr int kSourceEdit = 1000;
  static constexpr int kSourceBrowse = 1001;
  static constexpr int kOutputEdit = 1002;
  static constexpr int kOutputBrowse = 1003;
  static constexpr int kProgress = 1004;

  CAppDlg(QWidget* parent, IProjReporter* reporter, CAppDlgChoosers choosers = CAppDlgChoosers::Standard());

  // Puts a compiled image into the source field and the same path with the
  // extension ".vrktov" into the output field.
  void SetSource(const QString& path);

 private:
  void BrowseSource();
  void BrowseOutput();
  void Convert();

  CVelObjPtr<IProjReporter> m_reporter;
  CAppDlgChoosers m_choosers;
  QLineEdit* m_source;
  QLineEdit* m_output;
};

// `path` with its file name's extension replaced by ".vrktov" (or that added).
QString TovPathFor(const QString& path);
