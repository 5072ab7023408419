// Where the list panes ask the user through a modal window; tests answer in
// its place.
#pragma once

#include <QStringList>
#include <functional>

class QDialog;

// What the image picker returned: the chosen files, and the size typed for all
// of them (0 x 0: each file's own size, limited to the screen).
struct CImagePick {
  QStringList paths;
  int width = 0;
  int height = 0;
};

// Answers the image picker (given the file filter): true for OK with `pick` filled.
using ImagePickPresenter = std::function<bool(const QString& filter, CImagePick& pick)>;
// Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
using ModalDialogRunner = std::function<int(QDialog& dialog)>;

// An empty function restores the real window.
void SetImagePickPresenter(ImagePickPresenter presenter);
void SetModalDialogRunner(ModalDialogRunner runner);
int RunModalDialog(QDialog& dialog);
