// ProjInit::CIPDlg: the modal tab dialog that edits a project's start-up
// parameter record in place. A page is made the first time its tab is shown;
// OK asks the pages made so far, in tab order, to write the record, and stays
// open on the first refusal with that page current and its reason reported.
#pragma once

#include <QDialog>
#include <array>

#include "modelcore/core/objbase.h"
#include "modelcore/format/initparam.h"

class QTabWidget;
struct IProjReporter;

namespace ProjInit {

class CIPPage;

class CIPDlg final : public QDialog {
 public:
  static constexpr int kTabs = 1000;
  static constexpr int kPageCount = 6;

  // `record` and `reporter` must outlive the dialog; the dialog holds a
  // reference on the reporter.
  CIPDlg(QWidget* parent, IProjReporter* reporter, PRJ_INIT_PARAM* record);
  ~CIPDlg() override;

  void accept() override;

 private:
  void ShowPage(int index);

  CVelObjPtr<IProjReporter> m_reporter;
  PRJ_INIT_PARAM* m_record;
  QTabWidget* m_tabs;
  std::array<CIPPage*, kPageCount> m_pages{};
};

// Runs the dialog modally: IDOK or IDCANCEL.
int RunInitParamDialog(PRJ_INIT_PARAM& record, QWidget* parent, IProjReporter* reporter);

}  // namespace ProjInit
