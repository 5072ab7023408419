// ProjInit::CIPPage: one page of the start-up parameter dialog over the record
// it edits. The dialog makes a page the first time its tab is shown, which fills
// the controls; OK asks every page made so far to write the record back.
#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "modelcore/format/initparam.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
struct IProjReporter;

namespace ProjInit {

class CIPPage : public QWidget {
 public:
  explicit CIPPage(PRJ_INIT_PARAM& record) : m_record(record) {}

  // Fills the controls from the record; called once, when the page is made.
  virtual void UpdateControls() = 0;
  // Checks the controls and writes the record; false when a control holds a
  // value the record cannot take, with the reason kept for ReportRefusal.
  virtual bool ApplyControls() = 0;
  // Tells the user why ApplyControls refused; the page is current by then.
  void ReportRefusal(IProjReporter* reporter);

 protected:
  // Keep the reason of a refusal: a forge string, or a text with the edit that
  // holds the bad value (it gets the focus, its text selected). Return false.
  bool Refuse(UINT messageId);
  bool Refuse(QLineEdit* edit, const QString& text);

  // Building blocks of the pages: a control named after its id and a form row
  // "label  control  [note]" whose label is the control's buddy.
  static QComboBox* NewCombo(int id);
  static QLineEdit* NewEdit(int id);
  static void AddRow(QFormLayout* form, const QString& label, QWidget* control, const QString& note = QString());
  // Appends (forge string, item data) pairs; nothing is selected afterwards.
  static void FillCombo(QComboBox* combo, std::initializer_list<std::pair<UINT, int>> items);
  // Selects the item whose data is `value`; no selection when none has it.
  static void SelectData(QComboBox* combo, int value);

  PRJ_INIT_PARAM& m_record;

 private:
  UINT m_messageId = 0;
  QString m_text;
  QLineEdit* m_badEdit = nullptr;
};

}  // namespace ProjInit
