/*
 * Edits the start-up record in a modal tab dialog and registers that dialog with the parameter
 * service when the library loads. The constructor builds an empty frame per tab and shows the
 * first page; later tab changes reach ShowPage through the signal. All pages work on the caller's
 * record, which accept() has them write, so there is no separate copy to hand back.
 */
#include "modelext/ipdlg.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forge_strings.h"
#include "modelcore/core/reporter.h"
#include "modelext/initparams.h"
#include "modelext/ippages.h"
#include "platform/dlgbuttons.h"
#include "platform/exceptions.h"
#include "platform/strtable.h"

namespace ProjInit {

namespace {

// Ties the title of a tab to the function that makes its page; a row's position is also its index
// in m_pages.
struct PageKind {
  UINT titleId;
  CIPPage* (*make)(PRJ_INIT_PARAM& record);
};

// Gives every page class a function of the same type, since the address of a constructor cannot be
// taken.
template <class P>
CIPPage* Make(PRJ_INIT_PARAM& record) {
  return new P(record);
}

// Tab order.
constexpr PageKind kPageKinds[CIPDlg::kPageCount] = {
    {8001, Make<CIPComm>},  {8000, Make<CIPScreen>}, {8002, Make<CIPTouch>},
    {8004, Make<CIPSound>}, {8003, Make<CIPPower>},  {8005, Make<CIPCurveBuf>},
};

}  // namespace

CIPDlg::CIPDlg(QWidget* parent, IProjReporter* reporter, PRJ_INIT_PARAM* record)
    : QDialog(parent), m_reporter(reporter), m_record(record) {
  // Every text of the dialog and of its messages is forge's.
  const CStringTableScope strings(&kForgeStrings);
  setObjectName(QStringLiteral("CIPDlg"));
  setWindowTitle(QStringLiteral("设备参数配置"));
  m_tabs = new QTabWidget;
  m_tabs->setObjectName(QString::number(kTabs));
  // Each tab holds an empty frame until its page is first shown.
  for (const PageKind& kind : kPageKinds) {
    auto* frame = new QWidget;
    new QVBoxLayout(frame);
    m_tabs->addTab(frame, LoadStr(kind.titleId));
  }
  auto* column = new QVBoxLayout(this);
  column->addWidget(m_tabs);
  column->addLayout(CreateOkCancelRow(this));
  // Called by hand because the first tab became current before the signal was connected.
  ShowPage(0);
  connect(m_tabs, &QTabWidget::currentChanged, this, &CIPDlg::ShowPage);
}

CIPDlg::~CIPDlg() = default;

void CIPDlg::ShowPage(int index) {
  // The index is -1 when no tab is current. A page that exists is kept, so its unsaved input
  // survives a change of tabs.
  if (index < 0 || index >= kPageCount || m_pages[index]) return;
  const CStringTableScope strings(&kForgeStrings);
  CIPPage* page = kPageKinds[index].make(*m_record);
  page->UpdateControls();
  // The layout makes the page a child of the frame, which deletes it; m_pages only borrows the
  // pointer.
  m_tabs->widget(index)->layout()->addWidget(page);
  m_pages[index] = page;
}

void CIPDlg::accept() {
  const CStringTableScope strings(&kForgeStrings);
  for (int i = 0; i < kPageCount; ++i) {
    CIPPage* page = m_pages[i];
    // A page never shown is skipped and its fields stay as loaded. Pages before a refusing one
    // have already written to the record, so after a later cancel the caller must not use it.
    if (!page || page->ApplyControls()) continue;
    m_tabs->setCurrentIndex(i);
    page->ReportRefusal(m_reporter.get());
    return;
  }
  QDialog::accept();
}

int RunInitParamDialog(PRJ_INIT_PARAM& record, QWidget* parent, IProjReporter* reporter) {
  // A host without widgets (builder) cannot show a dialog.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) throw CNotSupportedException();
  CIPDlg dialog(parent, reporter, &record);
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

namespace {
// The service runs this dialog from the moment forge is loaded.
const bool kInitParamDialogRegistered = (SetInitParamDialog(RunInitParamDialog), true);
}  // namespace

}  // namespace ProjInit
