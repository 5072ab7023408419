// Dialog bases. A dialog given a profile section keeps its position and size
// under "<program key>/Dialogs/<name>" of the program's settings: restored when
// it opens, stored when it closes with OK or Cancel.
#pragma once

#include <QDialog>
#include <QString>

class CWuxDlgBase : public QDialog {
 public:
  explicit CWuxDlgBase(QWidget* parent = nullptr);

  // The key under "V3.1" that holds the program's own sections ("Panelwright"
  // for the designer); empty puts the sections straight under "V3.1".
  static void SetProgramProfileKey(const QString& key);
  // Names the section "Dialogs\<name>" (any "\" separates groups); empty keeps
  // no position.
  void SetProfileSectionPath(const QString& name);
  QString ProfileSectionPath() const { return m_section; }

  // Puts the dialog where it was last closed; nothing when none is stored.
  void LoadPosition();
  void SavePosition();

  // Both OK and Cancel store the position.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString m_section;
  bool m_placed = false;
};

// A dialog the user may resize (a size grip in its corner).
class CWuxDlgResize : public CWuxDlgBase {
 public:
  explicit CWuxDlgResize(QWidget* parent = nullptr);
};
