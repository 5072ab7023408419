/*
 * Ties the property pages of the two register-selected image objects to those objects. The base
 * page owns the register link and the base id edit; each derived page supplies ApplyIDBase, and
 * the swipe page adds a distance and a direction. An entry is parsed, applied to the object within
 * a SudoScope and then shown again through UpdateFromObject with just the bit concerned. The edits
 * are not kept as members but fetched by their control id through Edit, so the object names set in
 * the constructors must match those ids.
 */
#include "widgets/drawimageselprop.h"

#include <iterator>

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "platform/numparse.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimageswipe.h"
#include "widgets/sudodrawimageselrd.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kDistanceId = 1623, kModeId = 1625;

// Each row pairs a text with a mode value. The combo box is read and set by that value, so the
// order of the rows can change freely.
constexpr CPropCtrlCbx::Row kModes[] = {{kStrSwipeNone, CDrawImageSwipe::kSwipeNone},
                                        {kStrSwipeHorz, CDrawImageSwipe::kSwipeHorz},
                                        {kStrSwipeVert, CDrawImageSwipe::kSwipeVert}};

}  // namespace

CDrawImageSelProp::CDrawImageSelProp(int type, int regId, int baseId) : m_nBaseId(baseId), m_reg(new CPropCtrlLink) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  m_reg->setObjectName(QString::number(regId));
  m_reg->SetLinkText(QString());
  AddRow(QStringLiteral("寄存器："), m_reg);
  auto* base = new CPropCtrlEdit;
  base->setObjectName(QString::number(baseId));
  AddRow(QStringLiteral("图像ID基值："), base);
  connect(m_reg, &QLabel::linkActivated, this, [this] { OnReg(); });
  connect(base, &CMyNotifyEdit::EntryFinished, this, [this] { OnIDBase(); });
}

CDrawImageSel* CDrawImageSelProp::SelObj() const { return static_cast<CDrawImageSel*>(GetObject()); }

void CDrawImageSelProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawImageSel*>(object);
  if (!obj) return;
  if (mask & IMAGESEL_CHANGED_REG) m_reg->SetRegister(&obj->GetReg(), FALSE);
  if (mask & IMAGESEL_CHANGED_IDBASE) Edit(m_nBaseId)->setText(QString::number(obj->GetIDBase()));
}

// ChooseReg pushes its own records, so a scope around it is enough. The link is refreshed even
// after a cancelled choice, which is harmless because it is read from the object.
void CDrawImageSelProp::OnReg() {
  CDrawImageSel* obj = SelObj();
  if (!obj) return;
  {
    sudo::SudoScope scope;
    obj->ChooseReg();
  }
  UpdateFromObject(obj, IMAGESEL_CHANGED_REG);
}

void CDrawImageSelProp::OnIDBase() {
  CDrawImageSel* obj = SelObj();
  if (!obj) return;
  int32_t id = 0;
  // A negative base would come back as 0 from the file: refused here.
  if (!NumParse::ParseInt32(Edit(m_nBaseId)->text(), id) || id < 0) {
    // The refused edit is handed the object's present base: with a base of 20, an entry of -5
    // passes "20" along.
    RefuseEntry(Edit(m_nBaseId), QString::number(obj->GetIDBase()));
    return;
  }
  {
    sudo::SudoScope scope;
    ApplyIDBase(id);
  }
  UpdateFromObject(obj, IMAGESEL_CHANGED_IDBASE);
}

// The two numbers are the control ids of the register link and the base id edit; the swipe page
// passes 1621 and 1622 for the same rows.
CDrawImageDynProp::CDrawImageDynProp() : CDrawImageSelProp(DRAWOBJ_IMAGE_DYN, 2063, 2064) {}

void CDrawImageDynProp::ApplyIDBase(int id) {
  auto* obj = static_cast<CDrawImageDyn*>(SelObj());
  // CDrawImageDyn::SetIDBase does not record, so the pair is built here. The old base has to be
  // read before the call, and an unchanged base pushes nothing.
  const int old = obj->GetIDBase();
  if (!obj->SetIDBase(id)) return;
  sudo::PushPair(new sudo::DrawImageDynRd(obj, IMAGESEL_CHANGED_IDBASE, obj->GetRegAddress(), old),
                 new sudo::DrawImageDynRd(obj, IMAGESEL_CHANGED_IDBASE, obj->GetRegAddress(), id));
}

CDrawImageSwipeProp::CDrawImageSwipeProp()
    : CDrawImageSelProp(DRAWOBJ_IMAGE_SWIPE, 1621, 1622), m_mode(new CPropCtrlCbx) {
  auto* distance = new CPropCtrlEdit;
  distance->setObjectName(QString::number(kDistanceId));
  AddRow(QStringLiteral("滑动距离(%)："), distance);
  m_mode->setObjectName(QString::number(kModeId));
  m_mode->FillFromTable(kModes, static_cast<int>(std::size(kModes)));
  AddRow(QStringLiteral("滑动方向："), m_mode);
  connect(distance, &CMyNotifyEdit::EntryFinished, this, [this] { OnDistance(); });
  connect(m_mode, &QComboBox::activated, this, [this] { OnMode(); });
}

void CDrawImageSwipeProp::UpdateFromObject(void* object, UINT mask) {
  // The base page handles the register and base id bits; only the two swipe bits are left for this
  // method.
  CDrawImageSelProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawImageSwipe*>(object);
  if (!obj) return;
  if (mask & IMAGESEL_CHANGED_DISTANCE) Edit(kDistanceId)->setText(QString::number(obj->GetDistance()));
  if (mask & IMAGESEL_CHANGED_SWIPEMODE) m_mode->SelectByData(obj->GetSwipeMode());
}

// No pair is pushed here because CDrawImageSwipe::SetIDBase records the change itself; pushing one
// as well would record it twice.
void CDrawImageSwipeProp::ApplyIDBase(int id) { static_cast<CDrawImageSwipe*>(SelObj())->SetIDBase(id); }

void CDrawImageSwipeProp::OnDistance() {
  auto* obj = static_cast<CDrawImageSwipe*>(SelObj());
  if (!obj) return;
  int32_t percent = 0;
  if (!NumParse::ParseInt32(Edit(kDistanceId)->text(), percent)) {
    RefuseEntry(Edit(kDistanceId), QString::number(obj->GetDistance()));
    return;
  }
  {
    sudo::SudoScope scope;
    obj->SetDistance(percent);
  }
  UpdateFromObject(obj, IMAGESEL_CHANGED_DISTANCE);
}

void CDrawImageSwipeProp::OnMode() {
  auto* obj = static_cast<CDrawImageSwipe*>(SelObj());
  LONG_PTR mode = 0;
  if (!obj || !m_mode->GetCurSelData(&mode)) return;
  sudo::SudoScope scope;
  // No refresh follows, since the combo box already shows the mode that was picked.
  obj->SetSwipeMode(static_cast<int>(mode));
}
