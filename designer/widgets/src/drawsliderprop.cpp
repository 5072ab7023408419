/*
 * Builds the slider's property page and keeps its rows in step with the selected slider. The
 * constructor creates the rows and connects them. A user action then goes through Apply or OnEdit,
 * which run the slider's setter inside RecordChange under a SLIDER_CHANGED mask. Afterwards
 * UpdateFromObject reads the slider again, so the page shows what was stored and not what was
 * entered. The same mask names the recorded field and the rows to refresh, and UpdateFromObject
 * widens it to the rows that depend on the changed one.
 */
#include "widgets/drawsliderprop.h"

#include <QLabel>
#include <iterator>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "modelcore/project/projpath.h"
#include "platform/numparse.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawslider.h"
#include "widgets/sudodrawsliderrd.h"
#include "widgets/widgetkinds.h"

namespace {

// In these tables the first entry is the label's string id, the second the value that the combo
// passes to the setter and that SelectByData looks for.
constexpr CPropCtrlCbx::Row kTouch[] = {{kStrSliderTouchThumb, 0}, {kStrSliderTouchOff, -1}};
constexpr CPropCtrlCbx::Row kNotify[] = {{kStrSliderNotifyDrag, 0}, {kStrSliderNotifyRelease, 1}};
// The data are the slider's own constants, from which DrawTicks picks the sides: first is above or
// left of the track, second below or right.
constexpr CPropCtrlCbx::Row kTicks[] = {{kStrTicksNone, CDrawSlider::kTicksNone},
                                        {kStrTicksLeftTop, CDrawSlider::kTicksFirst},
                                        {kStrTicksRightBottom, CDrawSlider::kTicksSecond},
                                        {kStrTicksBoth, CDrawSlider::kTicksBoth}};
// The two link names of the thumb row. UpdateFromObject writes them into the links and OnThumb
// compares the clicked link with them, so both must use these constants.
constexpr char kPredefined[] = "predefined";
constexpr char kCustom[] = "custom";

// The number edits: id, label, mask, getter, setter (FALSE: refused).
struct NumberEdit {
  int id;
  const char* label;  // UTF-8
  // Serves twice: as the mask of the recorded change and as the mask of the refresh after it.
  UINT mask;
  // Fills the edit on a refresh and supplies the text put back after a refused entry.
  int (CDrawSlider::*get)() const;
  // A plain function pointer, so the lambdas in the tables must not capture anything.
  BOOL (*set)(CDrawSlider&, int);
};
// Kept out of kThumbEdits because the background and thumb image rows stand between this row and
// the thumb edits.
constexpr NumberEdit kSteps{2006, "步数：", SLIDER_CHANGED_STEPS, &CDrawSlider::GetSteps,
                            [](CDrawSlider& s, int v) { return s.SetSteps(v); }};
constexpr NumberEdit kThumbEdits[] = {
    {2007, "滑块X偏移：", SLIDER_CHANGED_THUMBX, &CDrawSlider::GetThumbX,
     [](CDrawSlider& s, int v) {
       // The permitted offset depends on the thumb's present width, so a number taken at one width
       // can be refused at another. The test has to come before the setter, because TRUE is
       // returned whatever the setter does.
       if (!CDrawSlider::ThumbOffsetRange(s.GetThumbWidth()).Holds(v)) return FALSE;
       s.SetThumbX(v);
       return TRUE;
     }},
    {2010, "滑块Y偏移：", SLIDER_CHANGED_THUMBY, &CDrawSlider::GetThumbY,
     [](CDrawSlider& s, int v) {
       // As for the X offset, but measured against the thumb's height.
       if (!CDrawSlider::ThumbOffsetRange(s.GetThumbHeight()).Holds(v)) return FALSE;
       s.SetThumbY(v);
       return TRUE;
     }},
    {2008, "滑块宽：", SLIDER_CHANGED_THUMBWIDTH, &CDrawSlider::GetThumbWidth,
     [](CDrawSlider& s, int v) { return s.SetThumbWidth(v); }},
    {2009, "滑块高：", SLIDER_CHANGED_THUMBHEIGHT, &CDrawSlider::GetThumbHeight,
     [](CDrawSlider& s, int v) { return s.SetThumbHeight(v); }},
};
// Stands alone because its row is kept in m_distance, to be hidden when the ticks are off.
constexpr NumberEdit kDistance{2011, "刻度跨度：", SLIDER_CHANGED_TICKSDISTANCE, &CDrawSlider::GetTicksDistance,
                               [](CDrawSlider& s, int v) { return s.SetTicksDistance(v); }};

// Finds the table entry for a control id; null for an id that belongs to no number edit, which
// OnEdit tests for.
const NumberEdit* FindEdit(int id) {
  if (id == kSteps.id) return &kSteps;
  if (id == kDistance.id) return &kDistance;
  for (const NumberEdit& e : kThumbEdits)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace

// Hides the label together with its control, so that no caption is left without a field.
void CDrawSliderProp::Row::Show(bool shown) const {
  ctrl->setVisible(shown);
  label->setVisible(shown);
}

// The controls held here by their own type stay visible at all times. Those that UpdateFromObject
// shows and hides are kept as a Row with their label instead. The rows appear on the page in the
// order of the AddRow calls.
CDrawSliderProp::CDrawSliderProp()
    : m_horz(WithId(new CPropCtrlCbx, 1655)),
      m_touch(WithId(new CPropCtrlCbx, 1661)),
      m_notification(WithId(new CPropCtrlCbx, 1659)),
      m_reg(WithId(new CPropCtrlLink, 1660)),
      m_bkMode(WithId(new CPropCtrlCbx, 1656)),
      m_thumb(WithId(new CPropCtrlLink, 1667)) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_SLIDER)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  // The connection keeps only the id, and OnEdit looks up the table entry again when the entry is
  // finished.
  const auto addEdit = [this](const NumberEdit& e) {
    auto* edit = WithId(new CPropCtrlEdit, e.id);
    QLabel* label = AddRow(QString::fromUtf8(e.label), edit);
    connect(edit, &CMyNotifyEdit::EntryFinished, this, [this, id = e.id] { OnEdit(id); });
    return Row{edit, label};
  };
  const auto addRow = [this](QWidget* ctrl, const char* label) { return Row{ctrl, AddRow(QString::fromUtf8(label), ctrl)}; };
  AddRow(QStringLiteral("方向："), m_horz);
  AddRow(QStringLiteral("触摸控制："), m_touch);
  AddRow(QStringLiteral("更新通知："), m_notification);
  AddRow(QStringLiteral("数值："), m_reg);
  addEdit(kSteps);
  AddRow(QStringLiteral("背景模式："), m_bkMode);
  m_bk = addRow(WithId(new CPropCtrlLink, 1657), "背景设置：");
  m_crop = addRow(WithId(new CPropCtrlLink, 1658), "剪裁图像：");
  AddRow(QStringLiteral("滑块图标："), m_thumb);
  for (const NumberEdit& e : kThumbEdits) addEdit(e);
  m_ticksType = addRow(WithId(new CPropCtrlCbx, 1662), "显示刻度：");
  m_distance = addEdit(kDistance);
  m_ticksColor = addRow(WithId(new CPropCtrlLink, 1663), "刻度颜色：");
  m_showNum = addRow(WithId(new CPropCtrlCbx, 1664), "刻度数值：");
  m_font = addRow(WithId(new CPropCtrlFont, 1668), "刻度字体：");

  // A Row holds a bare QWidget pointer. Each cast here and below must name the type with which the
  // row was created above.
  auto* ticksType = static_cast<CPropCtrlCbx*>(m_ticksType.ctrl);
  auto* showNum = static_cast<CPropCtrlCbx*>(m_showNum.ctrl);
  auto* font = static_cast<CPropCtrlFont*>(m_font.ctrl);
  // The lists are filled before a slider is shown, so that SelectByData has entries to look
  // through.
  m_horz->FillOrientation();
  m_touch->FillFromTable(kTouch, static_cast<int>(std::size(kTouch)));
  m_notification->FillFromTable(kNotify, static_cast<int>(std::size(kNotify)));
  m_bkMode->FillBackgroundModes();
  ticksType->FillFromTable(kTicks, static_cast<int>(std::size(kTicks)));
  showNum->FillYesNo();
  font->FillFonts();
  m_reg->SetLinkText(QString());

  // Each combo: its mask and how its value is applied.
  const auto onCombo = [this](CPropCtrlCbx* combo, UINT mask, auto set) {
    // Qt emits activated only for a choice by the user, so the selections made by UpdateFromObject
    // do not come back here as changes.
    connect(combo, &QComboBox::activated, this, [this, combo, mask, set] {
      LONG_PTR value = 0;
      // Without data for the current row there is no value to apply, and the slider stays as it
      // is.
      if (!combo->GetCurSelData(&value)) return;
      Apply(mask, [&](CDrawSlider& s) { set(s, static_cast<int>(value)); });
    });
  };
  onCombo(m_horz, SLIDER_CHANGED_HORZ, [](CDrawSlider& s, int v) { s.SetHorz(v); });
  onCombo(m_touch, SLIDER_CHANGED_TOUCH, [](CDrawSlider& s, int v) { s.SetTouch(v); });
  onCombo(m_notification, SLIDER_CHANGED_NOTIFICATION, [](CDrawSlider& s, int v) { s.SetNotification(v); });
  onCombo(m_bkMode, SLIDER_CHANGED_BKMODE, [](CDrawSlider& s, int v) { s.SetBkMode(v); });
  onCombo(ticksType, SLIDER_CHANGED_TICKSTYPE, [](CDrawSlider& s, int v) { s.SetTicksType(v); });
  onCombo(showNum, SLIDER_CHANGED_TICKSSHOWNUM, [](CDrawSlider& s, int v) { s.SetTicksShowNum(v); });
  onCombo(font, SLIDER_CHANGED_TICKSFONT, [](CDrawSlider& s, int v) { s.SetTicksFont(v); });
  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
  connect(static_cast<QLabel*>(m_bk.ctrl), &QLabel::linkActivated, this, [this] { OnBk(); });
  connect(static_cast<QLabel*>(m_crop.ctrl), &QLabel::linkActivated, this,
          [this](const QString& link) { OnCrop(link); });
  connect(m_thumb, &QLabel::linkActivated, this, [this](const QString& link) { OnThumb(link); });
  connect(static_cast<QLabel*>(m_ticksColor.ctrl), &QLabel::linkActivated, this, [this] { OnTicksColor(); });
  // Registers for events only when the application data exists, and m_registered remembers it for
  // the destructor.
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_FONTS_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawSliderProp::OnProjEvent, codes, 2);
    m_registered = true;
  }
}

CDrawSliderProp::~CDrawSliderProp() {
  // The application data is tested again, since it may be gone by the time the page is destroyed.
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

CDrawSlider* CDrawSliderProp::Slider() const { return static_cast<CDrawSlider*>(GetObject()); }

// Receives the page as the user pointer given to Register. Both events refill the font list, after
// which the slider's font has to be selected anew; with no slider shown the list alone is
// refilled.
long CDrawSliderProp::OnProjEvent(void* user, UINT, ULONG_PTR, ULONG_PTR) {
  auto* self = static_cast<CDrawSliderProp*>(user);
  static_cast<CPropCtrlFont*>(self->m_font.ctrl)->FillFonts();
  if (self->Slider()) self->UpdateFromObject(self->Slider(), SLIDER_CHANGED_TICKSFONT);
  return 0;
}

// The common path of the combos and links: runs the change inside RecordChange, then refreshes the
// rows of the mask. Without a slider nothing happens.
template <class Change>
void CDrawSliderProp::Apply(UINT mask, Change&& change) {
  CDrawSlider* slider = Slider();
  if (!slider) return;
  RecordChange<sudo::DrawSliderRd>(slider, mask, [&] { change(*slider); });
  // A refused value shows the stored one again.
  UpdateFromObject(slider, mask);
}

// Brings the rows named by the mask up to date with the slider. A null object gets no further than
// the base class, so the rows keep their last contents.
void CDrawSliderProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* s = static_cast<CDrawSlider*>(object);
  if (!s) return;
  // The chained refreshes: the mode shows or hides the background and the ticks,
  // the tick side the tick controls, the numbers their font.
  if (mask & SLIDER_CHANGED_BKMODE) mask |= SLIDER_CHANGED_BK | SLIDER_CHANGED_TICKSTYPE;
  // The order of these tests matters, since each reads bits added by the one before. A mask of
  // BKMODE alone gains BK and TICKSTYPE, then BKCROP here, then distance, colour and SHOWNUM, and
  // at last TICKSFONT.
  if (mask & SLIDER_CHANGED_BK) mask |= SLIDER_CHANGED_BKCROP;
  if (mask & SLIDER_CHANGED_TICKSTYPE)
    mask |= SLIDER_CHANGED_TICKSDISTANCE | SLIDER_CHANGED_TICKSCOLOR | SLIDER_CHANGED_TICKSSHOWNUM;
  if (mask & SLIDER_CHANGED_TICKSSHOWNUM) mask |= SLIDER_CHANGED_TICKSFONT;

  if (mask & SLIDER_CHANGED_HORZ) m_horz->SelectBool(s->GetHorz());
  if (mask & SLIDER_CHANGED_TOUCH) m_touch->SelectByData(s->GetTouch());
  if (mask & SLIDER_CHANGED_NOTIFICATION) m_notification->SelectByData(s->GetNotification());
  if (mask & SLIDER_CHANGED_REG) m_reg->SetRegister(&s->GetRegRef(), TRUE);
  if (mask & SLIDER_CHANGED_BKMODE) m_bkMode->SelectByData(s->GetBkMode());
  if (mask & SLIDER_CHANGED_BK) {
    auto* bk = static_cast<CPropCtrlLink*>(m_bk.ctrl);
    // One row serves two modes: a colour in colour mode, otherwise the image's file name, which is
    // empty while no image is set.
    m_bk.Show(s->GetBkMode() != CDrawSlider::kBkTransparent);
    if (s->GetBkMode() == CDrawSlider::kBkColor)
      bk->SetColor(s->GetBkColor(), FALSE);
    else
      bk->SetLinkText(s->GetBkImage() ? s->GetBkImage()->GetFileName() : QString());
  }
  if (mask & SLIDER_CHANGED_BKCROP) ShowCrop(s);
  if (mask & SLIDER_CHANGED_THUMBIMAGE)
    m_thumb->SetTwoLinks(QLatin1String(kPredefined), kStrThumbPredefined, QLatin1String(kCustom), kStrThumbCustom,
                         s->GetThumbImage() ? s->GetThumbImage()->GetFileName() : QString());
  // Sets the text of the number edits only; whether the distance row is visible is decided further
  // down.
  for (const NumberEdit* e : {&kSteps, &kThumbEdits[0], &kThumbEdits[1], &kThumbEdits[2], &kThumbEdits[3], &kDistance})
    if (mask & e->mask) Edit(e->id)->setText(QString::number((s->*e->get)()));
  if (mask & SLIDER_CHANGED_TICKSTYPE) {
    static_cast<CPropCtrlCbx*>(m_ticksType.ctrl)->SelectByData(s->GetTicksType());
    // Depends on the background mode and not on TicksOn: with the ticks set to none this combo
    // must stay visible, or they could not be switched on again.
    m_ticksType.Show(s->GetBkMode() != CDrawSlider::kBkTransparent);
  }
  const bool ticksOn = s->TicksOn();
  if (mask & SLIDER_CHANGED_TICKSDISTANCE) m_distance.Show(ticksOn);
  if (mask & SLIDER_CHANGED_TICKSCOLOR) {
    static_cast<CPropCtrlLink*>(m_ticksColor.ctrl)->SetColor(s->GetTicksColor(), FALSE);
    m_ticksColor.Show(ticksOn);
  }
  if (mask & SLIDER_CHANGED_TICKSSHOWNUM) {
    static_cast<CPropCtrlCbx*>(m_showNum.ctrl)->SelectBool(s->GetTicksShowNum());
    m_showNum.Show(ticksOn);
  }
  if (mask & SLIDER_CHANGED_TICKSFONT) {
    static_cast<CPropCtrlFont*>(m_font.ctrl)->SelectByData(s->GetTicksFont());
    // Narrower than the other tick rows: the font matters only while numbers are drawn beside the
    // marks.
    m_font.Show(ticksOn && s->GetTicksShowNum());
  }
}

// "X = x, Y = y" with Clear while cropping; the plain link in mode 2 without
// cropping; hidden without an image.
void CDrawSliderProp::ShowCrop(CDrawSlider* s) {
  auto* crop = static_cast<CPropCtrlLink*>(m_crop.ctrl);
  IProjImage* image = s->GetBkImage();
  // Both conditions are needed, as image mode can be chosen before there is an image. The later
  // branches rely on this test when they use the image pointer.
  const bool shown = s->GetBkMode() == CDrawSlider::kBkImage && image;
  m_crop.Show(shown);
  if (!shown) {
    crop->clear();
  } else if (image->GetCropEnabled()) {
    // The row gives the origin alone, because OnCrop makes the slider itself as large as the
    // cropped part.
    const POINT origin = image->GetCropOrigin();
    crop->SetPoint(origin.x, origin.y, TRUE);
  } else {
    crop->SetLinkText(QString());
  }
}

// Takes a finished number entry. Text that is not a 32-bit integer never reaches the setter, and a
// setter may refuse the number; in both cases taken stays FALSE. With 10 steps stored, an entry of
// "abc" is refused and 10 is handed to RefuseEntry as the text to restore.
void CDrawSliderProp::OnEdit(int id) {
  CDrawSlider* slider = Slider();
  const NumberEdit* e = FindEdit(id);
  if (!slider || !e) return;
  int32_t value = 0;
  BOOL taken = FALSE;
  if (NumParse::ParseInt32(Edit(id)->text().trimmed(), value))
    RecordChange<sudo::DrawSliderRd>(slider, e->mask, [&] { taken = e->set(*slider, value); });
  if (!taken) {
    RefuseEntry(Edit(id), QString::number((slider->*e->get)()));
    return;
  }
  // Reads the value back, so that an entry such as " 7 " is shown as the plain number.
  UpdateFromObject(slider, e->mask);
}

// The chooser runs inside Apply because Choose alters the slider's register reference directly,
// and the record has to enclose that change. A clear link unbinds the register with position -1.
void CDrawSliderProp::OnReg(const QString& link) {
  Apply(SLIDER_CHANGED_REG, [&](CDrawSlider& s) {
    if (CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear) {
      s.SetRegPos(-1);
    } else if (s.GetRegRef().Choose()) {
      // Choose works on the reference and not through a setter of the slider, so the repaint and
      // the change mark are requested here.
      s.Invalidate();
      s.MarkChanged(SLIDER_CHANGED_REG);
    }
  });
}

// The current mode decides whether the link opens the colour or the image dialog. The dialog runs
// before Apply, so cancelling it records nothing; in transparent mode the link does nothing.
void CDrawSliderProp::OnBk() {
  CDrawSlider* slider = Slider();
  if (!slider) return;
  if (slider->GetBkMode() == CDrawSlider::kBkColor) {
    DWORD chosen = slider->GetBkColor();
    if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK) return;
    Apply(SLIDER_CHANGED_BK, [&](CDrawSlider& s) { s.SetBkColor(chosen); });
  } else if (slider->GetBkMode() == CDrawSlider::kBkImage) {
    QString path = ImagePathOf(slider->GetBkImage());
    if (ShellServicesOrDefault().ChooseImageFile(path) != IDOK) return;
    Apply(SLIDER_CHANGED_BK, [&](CDrawSlider& s) { s.SetBkImage(path); });
  }
}

// A clear link switches cropping off; any other link opens the crop dialog. Without a background
// image there is nothing to crop.
void CDrawSliderProp::OnCrop(const QString& link) {
  CDrawSlider* slider = Slider();
  IProjImage* image = slider ? slider->GetBkImage() : nullptr;
  if (!image) return;
  if (CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear) {
    Apply(SLIDER_CHANGED_BKCROP, [](CDrawSlider& s) { s.SetBkImageCrop(FALSE); });
    return;
  }
  RECT crop{0, 0, 0, 0};
  // An empty rectangle (the dialog showed no picture) changes nothing.
  if (ShellServicesOrDefault().RunImageCropDialog(image, slider, crop) != IDOK || crop.left >= crop.right ||
      crop.top >= crop.bottom)
    return;
  // The slider takes the size of the cropped part. A rectangle from (10, 20) to (110, 60) gives
  // the origin (10, 20) and a slider of 100 by 40. The three calls share one Apply and so one
  // recorded change.
  Apply(SLIDER_CHANGED_BKCROP, [&](CDrawSlider& s) {
    s.SetBkImageCrop(TRUE);
    s.SetBkImageCropPos(crop.left, crop.top);
    s.SetSize(crop.right - crop.left, crop.bottom - crop.top);
  });
  // Apply refreshed only the crop row, but the size has changed too.
  UpdateFromObject(slider, DRAWOBJ_CHANGED_SIZE);
}

// Both links choose a thumb image and differ only in the folder passed to the dialog: the slider
// themes for the predefined one, an empty folder for the custom one. Any other link is ignored.
void CDrawSliderProp::OnThumb(const QString& link) {
  CDrawSlider* slider = Slider();
  if (!slider) return;
  QString folder;
  if (link == QLatin1String(kPredefined)) {
    if (theApp.m_pAppData && theApp.m_pAppData->m_sysPath)
      folder = theApp.m_pAppData->m_sysPath->GetThemesPath(QStringLiteral("slider"));
  } else if (link != QLatin1String(kCustom)) {
    return;
  }
  // Goes in as the path of the present image and comes back as the chosen one.
  QString path = ImagePathOf(slider->GetThumbImage());
  if (ShellServicesOrDefault().ChooseImageFileIn(path, folder) != IDOK) return;
  Apply(SLIDER_CHANGED_THUMBIMAGE, [&](CDrawSlider& s) { s.SetThumbImage(path); });
}

// Starts the dialog from the present colour; cancelling leaves the slider untouched and records
// nothing.
void CDrawSliderProp::OnTicksColor() {
  CDrawSlider* slider = Slider();
  if (!slider) return;
  DWORD chosen = slider->GetTicksColor();
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK) return;
  Apply(SLIDER_CHANGED_TICKSCOLOR, [&](CDrawSlider& s) { s.SetTicksColor(chosen); });
}
