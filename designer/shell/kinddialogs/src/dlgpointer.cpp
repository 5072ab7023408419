/*
 * Builds a dialog around a preview window that holds the working angles, step, pivots, needle size
 * and image path; the edits, slider and button only feed that window or show its values. Typed
 * entries go through OnEntryFinished into the window's setters, and angle changes come back
 * through OnWndNotify into the edits. Accepting with the focus outside the three edits copies the
 * window's values to the widget in ApplyToWidget.
 */
#include "shellkinddialogs/dlgpointer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/dlgbuttons.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/mynotifyedit.h"
#include "shellkinddialogs/mypointerwnd.h"
#include "widgets/drawpointer.h"

namespace {

constexpr int kSpeedSteps = 10;

// The edit is created without a parent; the dialog's layout takes it over later, so it must be
// added there to be shown and deleted with the dialog.
CMyNotifyEdit* NewEdit(int id) {
  auto* edit = new CMyNotifyEdit;
  edit->setObjectName(QString::number(id));
  edit->setFixedWidth(64);
  return edit;
}

void AddLabelled(QHBoxLayout* row, const QString& label, QWidget* control) {
  auto* text = new QLabel(label);
  text->setBuddy(control);
  row->addWidget(text);
  row->addWidget(control);
}

}  // namespace

CDlgPointer::CDlgPointer(CDrawPointer* widget, QWidget* parent)
    : CWuxDlgResize(parent),
      m_pWidget(widget),
      m_wnd(new CMyPointerWnd),
      m_min(NewEdit(5154)),
      m_max(NewEdit(5155)),
      m_step(NewEdit(5152)),
      m_speed(new QSlider(Qt::Horizontal)),
      m_choose(new QPushButton(QStringLiteral("选择指针"))) {
  setWindowTitle(QStringLiteral("指针设置"));
  SetProfileSectionPath(QStringLiteral("PointerEdit"));
  m_wnd->setObjectName(QStringLiteral("5151"));
  m_speed->setObjectName(QStringLiteral("5153"));
  m_choose->setObjectName(QStringLiteral("5150"));
  // An auto-default button in a Qt dialog can be triggered by Enter, which would open the file
  // chooser instead of reaching accept().
  m_choose->setAutoDefault(false);
  m_speed->setRange(0, kSpeedSteps);
  m_speed->setValue(0);

  auto* controls = new QHBoxLayout;
  AddLabelled(controls, QStringLiteral("最小角度："), m_min);
  AddLabelled(controls, QStringLiteral("最大角度："), m_max);
  AddLabelled(controls, QStringLiteral("步进角度："), m_step);
  controls->addWidget(m_speed, 1);
  controls->addWidget(m_choose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_wnd, 1);
  layout->addLayout(controls);
  layout->addLayout(CreateOkCancelRow(this));
  resize(680, 560);

  // Filled from the widget before Attach, so the edits show its values even when the preview takes
  // nothing over.
  if (m_pWidget) {
    m_min->SetFLOAT(m_pWidget->GetMinAngle(), CMyPointerWnd::kAngleDigits);
    m_max->SetFLOAT(m_pWidget->GetMaxAngle(), CMyPointerWnd::kAngleDigits);
    m_step->SetFLOAT(m_pWidget->GetStep(), CMyPointerWnd::kAngleDigits);
  }
  // Notices of the attach itself (angles normalised) reach the edits too.
  connect(m_wnd, &CMyPointerWnd::NotifyParent, this, &CDlgPointer::OnWndNotify);
  if (m_pWidget) m_wnd->Attach(m_pWidget);
  for (CMyNotifyEdit* edit : {m_min, m_max, m_step})
    connect(edit, &CMyNotifyEdit::EntryFinished, this, [this, edit] { OnEntryFinished(edit); });
  connect(m_speed, &QSlider::valueChanged, this,
          [this](int position) { m_wnd->SetPreviewInterval(IntervalOfPosition(position)); });
  connect(m_choose, &QPushButton::clicked, this, &CDlgPointer::OnChooseImage);
}

// Position 1 gives 1000 ms and 10 gives 100 ms, so further right swings faster. The slider's upper
// limit of 10 keeps the result positive; 11 would give 0, which means stop.
int CDlgPointer::IntervalOfPosition(int position) { return position <= 0 ? 0 : (11 - position) * 100; }

void CDlgPointer::OnChooseImage() {
  if (!theApp.m_pAppData) return;
  QString path;
  if (theApp.m_pAppData->m_fileMgr.ChooseFile(path, QString(), QString(), this)) m_wnd->SetPointerImage(path);
}

void CDlgPointer::OnWndNotify(int which) {
  if (which == CMyPointerWnd::kNotifyStart) m_min->SetFLOAT(m_wnd->GetMinAngle(), CMyPointerWnd::kAngleDigits);
  if (which == CMyPointerWnd::kNotifyEnd) m_max->SetFLOAT(m_wnd->GetMaxAngle(), CMyPointerWnd::kAngleDigits);
}

void CDlgPointer::OnEntryFinished(CMyNotifyEdit* edit) {
  double value = 0;
  const bool number = edit->GetFLOAT(&value);
  if (edit == m_min) {
    // The edit is rewritten from the window in either case: 370 comes back as 10.0, and text that
    // is no number gives way to the current angle.
    if (number) m_wnd->SetMinAngle(static_cast<float>(value));
    m_min->SetFLOAT(m_wnd->GetMinAngle(), CMyPointerWnd::kAngleDigits);
  } else if (edit == m_max) {
    // An accepted change comes back through the window's notice.
    if (!number)
      m_max->SetFLOAT(m_wnd->GetMaxAngle(), CMyPointerWnd::kAngleDigits);
    else
      m_wnd->SetMaxAngle(static_cast<float>(value));
  } else if (edit == m_step) {
    if (!number)
      m_step->SetFLOAT(m_wnd->GetStep(), CMyPointerWnd::kAngleDigits);
    else
      m_wnd->SetStep(static_cast<float>(value));
  }
}

void CDlgPointer::accept() {
  // Moving the focus makes the edit report its entry, so OnEntryFinished runs before a later
  // accept() reads the window.
  QWidget* focus = focusWidget();
  if (focus == m_min || focus == m_max || focus == m_step) {
    // Enter finishes the entry by moving on; it does not close.
    focusNextChild();
    return;
  }
  ApplyToWidget();
  CWuxDlgResize::accept();
}

void CDlgPointer::ApplyToWidget() {
  // A widget the preview could not show keeps its look: the window's values
  // would be its blank defaults.
  if (!m_pWidget || m_wnd->GetWidget() != m_pWidget) return;
  // The pivot is relative to the widget's top-left, not the dial's: with the widget at 40 in the
  // preview, a pivot drawn at 65 is stored as 25.
  const POINT pivot = m_wnd->GetPivot(), imagePivot = m_wnd->GetImagePivot();
  m_pWidget->SetStep(m_wnd->GetStep());
  m_pWidget->SetMinAngle(m_wnd->GetMinAngle());
  m_pWidget->SetMaxAngle(m_wnd->GetMaxAngle());
  m_pWidget->SetPointerLocation(pivot.x, pivot.y);
  m_pWidget->SetPointerRotation(imagePivot.x, imagePivot.y);
  m_pWidget->SetPointerSize(m_wnd->GetNeedleLength(), m_wnd->GetNeedleWidth());
  // The path is empty when no image is loaded, as after a failed load, and the widget then
  // receives that empty path.
  m_pWidget->SetPointerImage(m_wnd->GetImagePath());
}
