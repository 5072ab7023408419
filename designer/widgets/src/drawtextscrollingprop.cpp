/*
 * Builds the property page of the scrolling text widget, with a direction list and two register
 * links. A user action is applied to the object inside a SudoScope, and UpdateFromObject then
 * copies the result back into the controls that the mask names. The object is fetched anew for
 * each action and may be null, in which case the action is dropped.
 */
#include "widgets/drawtextscrollingprop.h"

#include <iterator>

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrllink.h"
#include "document/sudoscope.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextscrolling.h"

namespace {

// Turned into decimal strings and used as the object names of the three controls.
constexpr int kDirectionId = 2078, kRegTextId = 1653, kRegDistanceId = 1654;

// Each label carries its direction value, and both reading and selecting go by that value, so the
// row order affects only the display.
constexpr CPropCtrlCbx::Row kScrollDirections[] = {{kStrDirL2R, CDrawTextScrolling::kL2R},
                                                   {kStrDirR2L, CDrawTextScrolling::kR2L},
                                                   {kStrDirT2B, CDrawTextScrolling::kT2B},
                                                   {kStrDirB2T, CDrawTextScrolling::kB2T}};

}  // namespace

CDrawTextScrollingProp::CDrawTextScrollingProp()
    : m_direction(new CPropCtrlCbx), m_regText(new CPropCtrlLink), m_regDistance(new CPropCtrlLink) {
  SetTitleOf(DRAWOBJ_TEXT_SCROLLING);
  m_direction->setObjectName(QString::number(kDirectionId));
  m_regText->setObjectName(QString::number(kRegTextId));
  m_regDistance->setObjectName(QString::number(kRegDistanceId));
  AddRow(QStringLiteral("滚动方向："), m_direction);
  AddRow(QStringLiteral("文本内容："), m_regText);
  AddRow(QStringLiteral("滚动距离："), m_regDistance);
  m_direction->FillFromTable(kScrollDirections, static_cast<int>(std::size(kScrollDirections)));
  m_regText->SetLinkText(QString());
  m_regDistance->SetLinkText(QString());
  // QComboBox emits activated only for user choices, so the SelectByData call in UpdateFromObject
  // does not come back here.
  connect(m_direction, &QComboBox::activated, this, [this] {
    CDrawTextScrolling* obj = ScrollObj();
    LONG_PTR direction = 0;
    if (!obj || !m_direction->GetCurSelData(&direction)) return;
    sudo::SudoScope scope;
    obj->SetDirection(static_cast<int>(direction));
    UpdateFromObject(obj, SCROLL_CHANGED_DIRECTION);
  });
  connect(m_regText, &QLabel::linkActivated, this, [this](const QString& link) { OnLink(true, link); });
  connect(m_regDistance, &QLabel::linkActivated, this, [this](const QString& link) { OnLink(false, link); });
}

// The cast is unchecked, so the page must only ever be bound to a CDrawTextScrolling.
CDrawTextScrolling* CDrawTextScrollingProp::ScrollObj() const { return static_cast<CDrawTextScrolling*>(GetObject()); }

// The base class is updated first, even for a null object. Mask bits are tested independently, so
// one call can refresh several controls.
void CDrawTextScrollingProp::UpdateFromObject(void* object, UINT mask) {
  CDrawTextBaseProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawTextScrolling*>(object);
  if (!obj) return;
  if (mask & SCROLL_CHANGED_REG_TEXT) m_regText->SetRegister(&obj->GetRegTextRef(), TRUE);
  if (mask & SCROLL_CHANGED_REG_DISTANCE) m_regDistance->SetRegister(&obj->GetRegDistanceRef(), TRUE);
  if (mask & SCROLL_CHANGED_DIRECTION) m_direction->SelectByData(obj->GetDirection());
}

// Serves both links: the flag picks the text or the distance register, and the link id picks the
// action. The scope must be open before the object pushes its records. The refresh runs even if
// the chooser was cancelled, which just shows the old register again.
void CDrawTextScrollingProp::OnLink(bool text, const QString& linkId) {
  CDrawTextScrolling* obj = ScrollObj();
  if (!obj) return;
  sudo::SudoScope scope;
  // Only the clear action clears; every other link id opens the chooser.
  const bool clear = CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear;
  if (text)
    clear ? obj->ClearRegText() : obj->ChooseRegText();
  else
    clear ? obj->ClearRegDistance() : obj->ChooseRegDistance();
  UpdateFromObject(obj, text ? SCROLL_CHANGED_REG_TEXT : SCROLL_CHANGED_REG_DISTANCE);
}
