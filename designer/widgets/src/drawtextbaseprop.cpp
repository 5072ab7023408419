/*
 * Shows and edits the properties shared by the text widgets: font, alignment, four gaps, and the
 * colours, background and crop of the normal and, if asked for, the active state. Data goes two
 * ways. UpdateFromObject copies the properties named by a mask from the widget into the controls,
 * while a control's signal leads to a handler that checks the entry, runs the widget's setter
 * inside RecordChange and, where the display depends on the result, refreshes with the same mask.
 * The second set of links exists only when m_bActive is set, so code that touches it tests that
 * first.
 */
#include "widgets/drawtextbaseprop.h"

#include <QLabel>
#include <algorithm>
#include <iterator>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "platform/numparse.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextbase.h"
#include "widgets/sudotextbaserd.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kFontId = 2070, kAlignId = 2071, kBkModeId = 2076;

// One row carries a numeric field through its whole life: the constructor builds the edit from it,
// UpdateFromObject reads through `get` when `mask` matches, and OnGap writes through `set`. The
// member pointers let one piece of code serve all the rows.
struct Gap {
  int id;
  const char* label;  // UTF-8
  UINT mask;
  int (CDrawTextBase::*get)() const;
  void (CDrawTextBase::*set)(int);
};
constexpr Gap kGaps[] = {
    {2072, "左右边距：", TEXT_CHANGED_MARGINH, &CDrawTextBase::GetMarginH, &CDrawTextBase::SetMarginH},
    {2073, "上下边距：", TEXT_CHANGED_MARGINV, &CDrawTextBase::GetMarginV, &CDrawTextBase::SetMarginV},
    {2074, "行间距：", TEXT_CHANGED_LINEGAP, &CDrawTextBase::GetLineGap, &CDrawTextBase::SetLineGap},
    {2075, "字间距：", TEXT_CHANGED_CHARGAP, &CDrawTextBase::GetCharGap, &CDrawTextBase::SetCharGap},
};

constexpr CPropCtrlCbx::Row kAligns[] = {{kStrAlignLeft, CDrawTextBase::kAlignLeft},
                                         {kStrAlignCenter, CDrawTextBase::kAlignCenter},
                                         {kStrAlignRight, CDrawTextBase::kAlignRight}};

// The masks of each set of links: text colour, background, crop switch, crop origin.
struct LinkMasks {
  UINT color, bk, crop, cropPos;
};
// Index 0 is the normal state and index 1 the active one, the same order as m_links; the two
// arrays are indexed together and must stay in step.
constexpr LinkMasks kMasks[2] = {
    {TEXT_CHANGED_COLOR, TEXT_CHANGED_BK, TEXT_CHANGED_BKCROP, TEXT_CHANGED_BKCROPPOS},
    {TEXT_CHANGED_COLOR_ACTIVE, TEXT_CHANGED_BK_ACTIVE, TEXT_CHANGED_BKCROP_ACTIVE, TEXT_CHANGED_BKCROPPOS_ACTIVE}};

// Returns the pointer with its own type, so a control can be created and named within the
// constructor's initializer list.
template <class Ctrl>
Ctrl* Named(Ctrl* ctrl, int id) {
  ctrl->setObjectName(QString::number(id));
  return ctrl;
}

}  // namespace

CDrawTextBaseProp::CDrawTextBaseProp(BOOL active)
    : m_bActive(active),
      m_font(Named(new CPropCtrlFont, kFontId)),
      m_align(Named(new CPropCtrlCbx, kAlignId)),
      m_bkMode(Named(new CPropCtrlCbx, kBkModeId)) {
  AddRow(QStringLiteral("字体："), m_font);
  AddRow(QStringLiteral("对齐方式："), m_align);
  for (const Gap& gap : kGaps) {
    auto* edit = Named(new CPropCtrlEdit, gap.id);
    AddRow(QString::fromUtf8(gap.label), edit);
    // Only the id is captured; OnGap looks the row up again by it.
    connect(edit, &CMyNotifyEdit::EntryFinished, this, [this, id = gap.id] { OnGap(id); });
  }
  AddRow(QStringLiteral("背景："), m_bkMode);
  m_links[0].color = AddLink(2077, QStringLiteral("文字颜色："));
  m_links[0].bk = AddLink(2079, QStringLiteral("背景设置："), &m_links[0].bkLabel);
  m_links[0].crop = AddLink(2081, QStringLiteral("背景剪裁："), &m_links[0].cropLabel);
  if (m_bActive) {
    m_links[1].color = AddLink(2078, QStringLiteral("激活文字颜色："));
    m_links[1].bk = AddLink(2080, QStringLiteral("激活背景设置："), &m_links[1].bkLabel);
    m_links[1].crop = AddLink(2082, QStringLiteral("激活背景剪裁："), &m_links[1].cropLabel);
  }
  m_font->FillFonts();
  m_align->FillFromTable(kAligns, static_cast<int>(std::size(kAligns)));
  m_bkMode->FillBackgroundModes();
  // QComboBox sends `activated` only for a choice by the user, so the selections made by
  // UpdateFromObject do not come back as edits.
  connect(m_font, &QComboBox::activated, this, [this] { OnFont(); });
  connect(m_align, &QComboBox::activated, this, [this] { OnAlign(); });
  connect(m_bkMode, &QComboBox::activated, this, [this] { OnBkMode(); });
  // Links of the active set are connected only if they were created above, hence the same
  // m_bActive condition.
  for (int set = 0; set < (m_bActive ? 2 : 1); ++set) {
    const bool isActive = set == 1;
    connect(m_links[set].color, &QLabel::linkActivated, this, [this, isActive] { OnColor(isActive); });
    connect(m_links[set].bk, &QLabel::linkActivated, this, [this, isActive] { OnBk(isActive); });
    connect(m_links[set].crop, &QLabel::linkActivated, this,
            [this, isActive](const QString& link) { OnCrop(isActive, link); });
  }
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_FONTS_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawTextBaseProp::OnProjEvent, codes, 2);
    m_registered = true;
  }
}

CDrawTextBaseProp::~CDrawTextBaseProp() {
  // m_registered covers a page built before the application data existed, and the second test
  // covers data that is already gone when the page is destroyed.
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CDrawTextBaseProp::SetTitleOf(int type) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
}

// Passing no `labelOut` suits a link that stays visible, such as the text colour; background and
// crop links hand their caption out because ShowBackground and ShowCrop hide both parts.
CPropCtrlLink* CDrawTextBaseProp::AddLink(int id, const QString& label, QLabel** labelOut) {
  auto* link = Named(new CPropCtrlLink, id);
  link->SetLinkText(QString());
  QLabel* caption = AddRow(label, link);
  if (labelOut) *labelOut = caption;  // hidden together with its link
  return link;
}

// The cast is unchecked, so this page may be bound only to objects derived from CDrawTextBase.
// With nothing bound the result is null, which the handlers test before they act.
CDrawTextBase* CDrawTextBaseProp::TextObj() const { return static_cast<CDrawTextBase*>(GetObject()); }

// A static function, as the event library calls it with the page in `user`, the pointer given to
// Register.
long CDrawTextBaseProp::OnProjEvent(void* user, UINT, ULONG_PTR, ULONG_PTR) {
  auto* self = static_cast<CDrawTextBaseProp*>(user);
  // A project opened or its fonts changed: the new list, the bound widget's font.
  self->m_font->FillFonts();
  // The selection comes after the refill because it has to be found among the new rows.
  if (self->TextObj()) self->UpdateFromObject(self->TextObj(), TEXT_CHANGED_FONT);
  return 0;
}

// The base class sees the call first, even with a null object; after that, null leaves the
// controls of this class as they are. Several bits may be set at once, and each one refreshes its
// own control.
void CDrawTextBaseProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawTextBase*>(object);
  if (!obj) return;
  if (mask & TEXT_CHANGED_FONT) m_font->SelectByData(obj->GetFont());
  if (mask & TEXT_CHANGED_ALIGN) m_align->SelectByData(obj->GetAlign());
  for (const Gap& gap : kGaps) {
    if (mask & gap.mask) Edit(gap.id)->setText(QString::number((obj->*gap.get)()));
  }
  if (mask & TEXT_CHANGED_COLOR) m_links[0].color->SetColor(obj->GetColor(), FALSE);
  if (m_bActive && (mask & TEXT_CHANGED_COLOR_ACTIVE)) m_links[1].color->SetColor(obj->GetColorActive(), FALSE);
  if (mask & TEXT_CHANGED_BKMODE) {
    m_bkMode->SelectByData(obj->GetBkMode());
    // The mode decides what both background links show and whether they are visible, so a change
    // of mode counts as a change of both backgrounds.
    mask |= TEXT_CHANGED_BK | TEXT_CHANGED_BK_ACTIVE;
  }
  for (int set = 0; set < (m_bActive ? 2 : 1); ++set) {
    // The crop is an `else` case because ShowBackground ends by calling ShowCrop itself; a mask
    // with both bits would otherwise refresh the crop twice.
    if (mask & (kMasks[set].bk | TEXT_CHANGED_BKMODE))
      ShowBackground(set == 1);
    else if (mask & (kMasks[set].crop | kMasks[set].cropPos))
      ShowCrop(set == 1);
  }
}

// The background link of a set, shown in modes 1 and 2 only, then its crop.
void CDrawTextBaseProp::ShowBackground(bool active) {
  // Works on the bound object without testing it, so it may be called only while one is bound. The
  // same holds for ShowCrop.
  CDrawTextBase* obj = TextObj();
  const BkLinks& links = m_links[active ? 1 : 0];
  const int mode = obj->GetBkMode();
  const bool shown = mode == CDrawTextBase::kBkColor || mode == CDrawTextBase::kBkImage;
  links.bk->setVisible(shown);
  if (links.bkLabel) links.bkLabel->setVisible(shown);
  if (mode == CDrawTextBase::kBkColor) {
    links.bk->SetColor(active ? obj->GetBkColorActive() : obj->GetBkColor(), FALSE);
  } else if (mode == CDrawTextBase::kBkImage) {
    // Image mode without an image keeps the link visible with an empty text, which leaves the user
    // something to click to choose a file.
    IProjImage* image = active ? obj->GetBkImageActive() : obj->GetBkImage();
    links.bk->SetLinkText(image ? image->GetFileName() : QString());
  } else {
    links.bk->SetLinkText(QString());
  }
  ShowCrop(active);
}

// "X = x, Y = y" with Clear while cropping; the plain link in mode 2 without
// cropping; hidden without an image.
void CDrawTextBaseProp::ShowCrop(bool active) {
  CDrawTextBase* obj = TextObj();
  const BkLinks& links = m_links[active ? 1 : 0];
  IProjImage* image = active ? obj->GetBkImageActive() : obj->GetBkImage();
  // Both conditions count: a widget can still hold an image while its mode is colour, and then
  // there is nothing to crop on screen.
  const bool shown = obj->GetBkMode() == CDrawTextBase::kBkImage && image;
  links.crop->setVisible(shown);
  if (links.cropLabel) links.cropLabel->setVisible(shown);
  if (!shown) {
    links.crop->clear();
  } else if (image->GetCropEnabled()) {
    const POINT origin = image->GetCropOrigin();
    links.crop->SetPoint(origin.x, origin.y, TRUE);
  } else {
    links.crop->SetLinkText(QString());
  }
}

void CDrawTextBaseProp::OnFont() {
  CDrawTextBase* obj = TextObj();
  LONG_PTR id = 0;
  // Nothing is recorded when no object is bound or the list has no current row to take an id from.
  if (!obj || !m_font->GetCurSelData(&id)) return;
  RecordChange<sudo::TextBaseRd>(obj, TEXT_CHANGED_FONT, [&] { obj->SetFont(static_cast<int>(id)); });
}

void CDrawTextBaseProp::OnAlign() {
  CDrawTextBase* obj = TextObj();
  LONG_PTR align = 0;
  if (!obj || !m_align->GetCurSelData(&align)) return;
  RecordChange<sudo::TextBaseRd>(obj, TEXT_CHANGED_ALIGN, [&] { obj->SetAlign(static_cast<int>(align)); });
}

void CDrawTextBaseProp::OnBkMode() {
  CDrawTextBase* obj = TextObj();
  LONG_PTR mode = 0;
  if (!obj || !m_bkMode->GetCurSelData(&mode)) return;
  RecordChange<sudo::TextBaseRd>(obj, TEXT_CHANGED_BKMODE, [&] { obj->SetBkMode(static_cast<int>(mode)); });
  // The new mode changes the links below the list, so they are refreshed here. OnFont and OnAlign
  // need no such step, since their lists already show the choice.
  UpdateFromObject(obj, TEXT_CHANGED_BKMODE);
}

void CDrawTextBaseProp::OnGap(int id) {
  CDrawTextBase* obj = TextObj();
  if (!obj) return;
  // The result is used without a test against the end: ids reach this handler only from the
  // connections made over kGaps, so a row is found.
  const Gap* gap = std::find_if(std::begin(kGaps), std::end(kGaps), [id](const Gap& g) { return g.id == id; });
  uint32_t value = 0;
  // The value is unsigned, so only the upper limit needs a test. Comparing before the cast to int
  // also keeps large numbers from turning negative. A refused entry is answered with the widget's
  // present value.
  if (!NumParse::ParseUInt32(Edit(id)->text(), value) || value > static_cast<uint32_t>(CDrawTextBase::kGapRange.hi)) {
    RefuseEntry(Edit(id), QString::number((obj->*gap->get)()));
    return;
  }
  RecordChange<sudo::TextBaseRd>(obj, gap->mask, [&] { (obj->*gap->set)(static_cast<int>(value)); });
  UpdateFromObject(obj, gap->mask);
}

void CDrawTextBaseProp::OnColor(bool active) {
  CDrawTextBase* obj = TextObj();
  if (!obj) return;
  const DWORD current = active ? obj->GetColorActive() : obj->GetColor();
  DWORD chosen = current;
  // Zero counts as no choice for a text colour, and picking the present colour again records
  // nothing.
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK || chosen == 0 || chosen == current) return;
  RecordChange<sudo::TextBaseRd>(obj, kMasks[active ? 1 : 0].color,
                                 [&] { active ? obj->SetColorActive(chosen) : obj->SetColor(chosen); });
  UpdateFromObject(obj, kMasks[active ? 1 : 0].color);
}

void CDrawTextBaseProp::OnBk(bool active) {
  CDrawTextBase* obj = TextObj();
  if (!obj) return;
  const UINT mask = kMasks[active ? 1 : 0].bk;
  // What the link edits follows the background mode: a colour dialog in colour mode, a file dialog
  // in image mode. In other modes the link is hidden and the handler leaves without a change.
  if (obj->GetBkMode() == CDrawTextBase::kBkColor) {
    DWORD chosen = active ? obj->GetBkColorActive() : obj->GetBkColor();
    if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK) return;
    RecordChange<sudo::TextBaseRd>(obj, mask,
                                   [&] { active ? obj->SetBkColorActive(chosen) : obj->SetBkColor(chosen); });
  } else if (obj->GetBkMode() == CDrawTextBase::kBkImage) {
    IProjImage* image = active ? obj->GetBkImageActive() : obj->GetBkImage();
    // The dialog starts from the present file, or from an empty path when there is no image yet.
    QString path = image ? image->GetFilePath() : QString();
    if (ShellServicesOrDefault().ChooseImageFile(path) != IDOK) return;
    RecordChange<sudo::TextBaseRd>(obj, mask, [&] { active ? obj->SetBkImageActive(path) : obj->SetBkImage(path); });
  } else {
    return;
  }
  UpdateFromObject(obj, mask);
}

void CDrawTextBaseProp::OnCrop(bool active, const QString& linkId) {
  CDrawTextBase* obj = TextObj();
  IProjImage* image = !obj ? nullptr : active ? obj->GetBkImageActive() : obj->GetBkImage();
  if (!image) return;
  const UINT mask = kMasks[active ? 1 : 0].crop;
  const auto setCrop = [&](BOOL on) { active ? obj->SetBkImageActiveCrop(on) : obj->SetBkImageCrop(on); };
  // Clear turns cropping off and leaves the widget's size alone.
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    RecordChange<sudo::TextBaseRd>(obj, mask, [&] { setCrop(FALSE); });
  } else {
    RECT crop{0, 0, 0, 0};
    // An empty rectangle (the dialog showed no picture) changes nothing.
    if (ShellServicesOrDefault().RunImageCropDialog(image, obj, crop) != IDOK || crop.left >= crop.right ||
        crop.top >= crop.bottom)
      return;
    // Switch, origin and size change within one RecordChange, so they are recorded together. A
    // crop of {10, 20, 110, 70} sets the origin to 10, 20 and the widget to 100 by 50, the size of
    // the cut-out piece.
    RecordChange<sudo::TextBaseRd>(obj, mask, [&] {
      setCrop(TRUE);
      active ? obj->SetBkImageActiveCropPos(crop.left, crop.top) : obj->SetBkImageCropPos(crop.left, crop.top);
      obj->SetSize(crop.right - crop.left, crop.bottom - crop.top);
    });
  }
  // The size bit is added because cropping resizes the widget, and the base class gets the whole
  // mask.
  UpdateFromObject(obj, mask | DRAWOBJ_CHANGED_SIZE);
}
