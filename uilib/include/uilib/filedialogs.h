// File and folder dialogs. Every window of the system asks through these
// functions, so that tests install a presenter that answers without a dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct CFileDialogRequest {
  enum Mode { OpenFile, OpenFiles, SaveFile, Folder };
  Mode mode = OpenFile;
  QWidget* parent = nullptr;
  QString title;
  // The folder the dialog starts in, and the file name it offers.
  QString folder;
  QString fileName;
  // Qt's filter form: "所有支持的图像类型 (*.png *.bmp);;PNG (*.png)".
  QString filter;
  // Appended to a saved name that has no extension (no dot).
  QString defaultSuffix;
  // SaveFile: ask before an existing file is replaced.
  bool confirmOverwrite = true;
};

// Chosen paths (absolute); empty when the user cancelled.
using FileDialogPresenter = std::function<QStringList(const CFileDialogRequest& request)>;

// A filter written as pairs "text|patterns|text|patterns||" in Qt's form
// ("text (patterns);;text (patterns)"); a text that already ends with its
// patterns in brackets is kept as it is.
QString FilterFromPairs(const QString& pairs);

QStringList RunFileDialog(const CFileDialogRequest& request);
// Replaces the presenter for the process; an empty function restores the real dialogs.
void SetFileDialogPresenter(FileDialogPresenter presenter);
