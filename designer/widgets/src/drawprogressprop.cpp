/*
 * Property page that edits one CDrawProgress. The constructor builds the rows, fills the lists and
 * connects the controls; a handler turns a user action into a setter call and hands it to Apply
 * with one PROGRESS_CHANGED bit. Apply runs the setter inside RecordChange and then calls
 * UpdateFromObject with the same bit, so the control ends up showing what the object really holds.
 * The page also registers for project and font events, which refill the font list, and it must
 * unregister before it dies.
 */
#include "widgets/drawprogressprop.h"

#include <QCheckBox>
#include <QLabel>
#include <iterator>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawprogress.h"
#include "widgets/sudodrawprogressrd.h"
#include "widgets/widgetkinds.h"

namespace {

// Each row pairs a caption with the value the object stores. Selection goes by that value, through
// SelectByData and GetCurSelData, so the order of rows matters only for display.
constexpr CPropCtrlCbx::Row kDirections[] = {{kStrDirL2R, CDrawProgress::kLeftToRight},
                                             {kStrDirR2L, CDrawProgress::kRightToLeft},
                                             {kStrDirT2B, CDrawProgress::kTopToBottom},
                                             {kStrDirB2T, CDrawProgress::kBottomToTop}};
// With a single row there is nothing to switch to, and the constructor connects no handler to this
// combo; its value only flows from the object to the page.
constexpr CPropCtrlCbx::Row kFgModes[] = {{kStrModeSolid, 1}};
constexpr CPropCtrlCbx::Row kProgressBkModes[] = {{kStrModeNone, 0}, {kStrModeSolid, 1}};
constexpr CPropCtrlCbx::Row kPositions[] = {{kStrTextPosCenter, CDrawProgress::kTextCenter},
                                            {kStrTextPosFollow, CDrawProgress::kTextFollow}};

}  // namespace

CDrawProgressProp::CDrawProgressProp()
    : m_reg(WithId(new CPropCtrlLink, 2510)),
      m_direction(WithId(new CPropCtrlCbx, 2518)),
      m_fgMode(WithId(new CPropCtrlCbx, 2519)),
      m_fgColor(WithId(new CPropCtrlLink, 2516)),
      m_bkMode(WithId(new CPropCtrlCbx, 2520)),
      m_bkColor(WithId(new CPropCtrlLink, 2517)),
      m_text(WithId(new QCheckBox, 2514)),
      m_percentMode(WithId(new QCheckBox, 2521)),
      m_showPercent(WithId(new QCheckBox, 2511)),
      m_font(WithId(new CPropCtrlFont, 2512)),
      m_textColor(WithId(new CPropCtrlLink, 2513)),
      m_pos(WithId(new CPropCtrlCbx, 2515)),
      m_precision(WithId(new CPropCtrlCbx, 2522)) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_PROGRESS)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  AddRow(QStringLiteral("寄存器："), m_reg);
  AddRow(QStringLiteral("方向："), m_direction);
  AddRow(QStringLiteral("前景模式："), m_fgMode);
  // The label is kept, unlike those of most rows, because UpdateFromObject hides it together with
  // its control; hiding the link alone would leave a caption with nothing beside it.
  m_fgLabel = AddRow(QStringLiteral("前景设置："), m_fgColor);
  AddRow(QStringLiteral("背景模式："), m_bkMode);
  m_bkLabel = AddRow(QStringLiteral("背景设置："), m_bkColor);
  AddRow(QStringLiteral("进度文本"), m_text);
  AddRow(QStringLiteral("百分比模式："), m_percentMode);
  AddRow(QStringLiteral("显示百分号："), m_showPercent);
  AddRow(QStringLiteral("文本字体："), m_font);
  AddRow(QStringLiteral("文本颜色："), m_textColor);
  AddRow(QStringLiteral("文本位置："), m_pos);
  AddRow(QStringLiteral("小数位数："), m_precision);
  for (CPropCtrlLink* link : {m_reg, m_fgColor, m_bkColor, m_textColor}) link->SetLinkText(QString());
  m_direction->FillFromTable(kDirections, static_cast<int>(std::size(kDirections)));
  m_fgMode->FillFromTable(kFgModes, static_cast<int>(std::size(kFgModes)));
  m_bkMode->FillFromTable(kProgressBkModes, static_cast<int>(std::size(kProgressBkModes)));
  m_pos->FillFromTable(kPositions, static_cast<int>(std::size(kPositions)));
  // The bound is inclusive and the item data equals the number shown, so a maximum of 3 would give
  // the four entries 0, 1, 2 and 3.
  for (int digits = 0; digits <= CDrawProgress::kMaxPrecision; ++digits)
    m_precision->addItem(QString::number(digits), digits);
  // The list has to be filled before an object is shown, since UpdateFromObject selects the font
  // by its item data.
  m_font->FillFonts();

  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
  // The three colour links share one handler, and the mask tells it which colour is meant; the
  // link text is not needed and is dropped.
  connect(m_fgColor, &QLabel::linkActivated, this, [this] { OnColor(PROGRESS_CHANGED_FGCOLOR); });
  connect(m_bkColor, &QLabel::linkActivated, this, [this] { OnColor(PROGRESS_CHANGED_BKCOLOR); });
  connect(m_textColor, &QLabel::linkActivated, this, [this] { OnColor(PROGRESS_CHANGED_TEXTCOLOR); });
  // The clicked signal comes from user action and not from setChecked, so UpdateFromObject can set
  // the boxes without starting another recorded change. The toggled signal would fire in both
  // cases.
  connect(m_text, &QCheckBox::clicked, this, [this](bool on) { OnCheck(PROGRESS_CHANGED_TEXT, on); });
  connect(m_percentMode, &QCheckBox::clicked, this, [this](bool on) { OnCheck(PROGRESS_CHANGED_PERCENTMODE, on); });
  connect(m_showPercent, &QCheckBox::clicked, this, [this](bool on) { OnCheck(PROGRESS_CHANGED_SHOWPERCENT, on); });
  // Each combo: its mask and how its value is applied.
  const auto onCombo = [this](CPropCtrlCbx* combo, UINT mask, void (CDrawProgress::*set)(int)) {
    // The slot copies combo, mask and set because it runs long after onCombo has returned. The
    // activated signal is sent for user choices only, so SelectByData during a refresh does not
    // come back here.
    connect(combo, &QComboBox::activated, this, [this, combo, mask, set] {
      LONG_PTR value = 0;
      if (!combo->GetCurSelData(&value)) return;
      // The item data is pointer-sized while the setters take int; the values put in by the tables
      // and the precision loop are small enough to survive the cast.
      Apply(mask, [&](CDrawProgress& bar) { (bar.*set)(static_cast<int>(value)); });
    });
  };
  onCombo(m_direction, PROGRESS_CHANGED_DIRECTION, &CDrawProgress::SetDirection);
  onCombo(m_bkMode, PROGRESS_CHANGED_BKMODE, &CDrawProgress::SetBkMode);
  onCombo(m_font, PROGRESS_CHANGED_FONT, &CDrawProgress::SetTextFont);
  onCombo(m_pos, PROGRESS_CHANGED_TEXTPOS, &CDrawProgress::SetTextPos);
  onCombo(m_precision, PROGRESS_CHANGED_PRECISION, &CDrawProgress::SetPrecision);
  // Registration depends on the application data being there, so m_registered remembers whether it
  // took place. The last argument is the length of codes and must grow with it when an event is
  // added.
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_FONTS_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawProgressProp::OnProjEvent, codes, 2);
    m_registered = true;
  }
}

CDrawProgressProp::~CDrawProgressProp() {
  // The event library was given this page as its user pointer, so an event after destruction would
  // reach a dead object. The application data is tested again because it may have gone away since
  // the constructor ran.
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

// The cast is unchecked and relies on the page being given progress bars only. The result may be
// null, which callers test before use.
CDrawProgress* CDrawProgressProp::Bar() const { return static_cast<CDrawProgress*>(GetObject()); }

// Callback without an implicit object, so the page arrives as user. Both registered events take
// the same path: the font list is rebuilt, and the selection is then taken again from the object,
// as the old one belonged to the previous list.
long CDrawProgressProp::OnProjEvent(void* user, UINT, ULONG_PTR, ULONG_PTR) {
  auto* self = static_cast<CDrawProgressProp*>(user);
  self->m_font->FillFonts();
  if (self->Bar()) self->UpdateFromObject(self->Bar(), PROGRESS_CHANGED_FONT);
  return 0;
}

// Common route for edits from this page. Without an object the change is never run. The mask
// serves twice, telling RecordChange what is being altered and UpdateFromObject which controls to
// read back.
template <class Change>
void CDrawProgressProp::Apply(UINT mask, Change&& change) {
  CDrawProgress* bar = Bar();
  if (!bar) return;
  // The callers' lambdas capture locals by reference, so the change has to run before this call
  // returns and must not be stored for later.
  RecordChange<sudo::DrawProgressRd>(bar, mask, [&] { change(*bar); });
  // A refused choice shows the stored value again.
  UpdateFromObject(bar, mask);
}

// Copies the fields named in mask from the object to their controls; several bits may be set at
// once, so the tests are independent and not an else chain. The base class is told first, even
// about a null object, and only then does the null test end the work.
void CDrawProgressProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* bar = static_cast<CDrawProgress*>(object);
  if (!bar) return;
  if (mask & PROGRESS_CHANGED_REG) m_reg->SetRegister(&bar->GetRegRef(), TRUE);
  if (mask & PROGRESS_CHANGED_DIRECTION) m_direction->SelectByData(bar->GetDirection());
  if (mask & PROGRESS_CHANGED_FGMODE) {
    m_fgMode->SelectByData(bar->GetFgMode());
    m_fgColor->setVisible(bar->GetFgMode() != 0);
    m_fgLabel->setVisible(bar->GetFgMode() != 0);
  }
  if (mask & PROGRESS_CHANGED_FGCOLOR) m_fgColor->SetColor(bar->GetFgColor(), FALSE);
  // The colour row is of use only with a background. Choosing the none entry stores 0, Apply comes
  // back here with the mode bit, and link and label disappear; storing 1 shows them again.
  if (mask & PROGRESS_CHANGED_BKMODE) {
    m_bkMode->SelectByData(bar->GetBkMode());
    m_bkColor->setVisible(bar->GetBkMode() != 0);
    m_bkLabel->setVisible(bar->GetBkMode() != 0);
  }
  if (mask & PROGRESS_CHANGED_BKCOLOR) m_bkColor->SetColor(bar->GetBkColor(), FALSE);
  // The controls that format the text are greyed out and not hidden when the text is off, so their
  // values stay readable and the object keeps them.
  if (mask & PROGRESS_CHANGED_TEXT) {
    m_text->setChecked(bar->GetShowText());
    for (QWidget* ctrl :
         std::initializer_list<QWidget*>{m_percentMode, m_showPercent, m_font, m_textColor, m_pos, m_precision})
      ctrl->setEnabled(bar->GetShowText());
  }
  if (mask & PROGRESS_CHANGED_PERCENTMODE) m_percentMode->setChecked(bar->GetPercentMode());
  if (mask & PROGRESS_CHANGED_SHOWPERCENT) m_showPercent->setChecked(bar->GetShowPercent());
  if (mask & PROGRESS_CHANGED_FONT) m_font->SelectByData(bar->GetTextFont());
  if (mask & PROGRESS_CHANGED_TEXTCOLOR) m_textColor->SetColor(bar->GetTextColor(), FALSE);
  if (mask & PROGRESS_CHANGED_TEXTPOS) m_pos->SelectByData(bar->GetTextPos());
  if (mask & PROGRESS_CHANGED_PRECISION) m_precision->SelectByData(bar->GetPrecision());
}

// Clearing goes through SetReg with -1. Choosing edits the register reference in place, past any
// setter, so the repaint and the change mark must be given by hand; a choice that returns false
// skips both.
void CDrawProgressProp::OnReg(const QString& link) {
  Apply(PROGRESS_CHANGED_REG, [&](CDrawProgress& bar) {
    if (CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear) {
      bar.SetReg(-1);
    } else if (bar.GetRegRef().Choose()) {
      bar.Invalidate();
      bar.MarkChanged(PROGRESS_CHANGED_REG);
    }
  });
}

// The dialog runs before Apply, so cancelling it records nothing. The variable carries the current
// colour in and the chosen one out.
void CDrawProgressProp::OnColor(UINT mask) {
  CDrawProgress* bar = Bar();
  if (!bar) return;
  DWORD color = mask == PROGRESS_CHANGED_FGCOLOR   ? bar->GetFgColor()
                : mask == PROGRESS_CHANGED_BKCOLOR ? bar->GetBkColor()
                                                   : bar->GetTextColor();
  if (ShellServicesOrDefault().ChooseColor(&color) != IDOK) return;
  Apply(mask, [&](CDrawProgress& b) {
    if (mask == PROGRESS_CHANGED_FGCOLOR)
      b.SetFgColor(color);
    else if (mask == PROGRESS_CHANGED_BKCOLOR)
      b.SetBkColor(color);
    else
      b.SetTextColor(color);
  });
}

// The last branch takes whatever mask is left over, which today is the percent sign. A new check
// box needs its own branch, or it would switch the percent sign instead.
void CDrawProgressProp::OnCheck(UINT mask, bool checked) {
  const BOOL on = checked ? TRUE : FALSE;
  Apply(mask, [&](CDrawProgress& bar) {
    if (mask == PROGRESS_CHANGED_TEXT)
      bar.SetShowText(on);
    else if (mask == PROGRESS_CHANGED_PERCENTMODE)
      bar.SetPercentMode(on);
    else
      bar.SetShowPercent(on);
  });
}
