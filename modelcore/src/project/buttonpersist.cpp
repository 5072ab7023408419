/*
 * Saves and loads the button kinds as XML and registers each under its type tag, so that a button
 * can be created from the tag alone. The Save and Load of each kind share one frame: SaveObj or
 * LoadObj comes first, then the kind's own fields, then the look in m_button through SaveLook or
 * LoadLook.
 */
#include "modelcore/project/buttonpersist.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The look sits in a base class because bases are constructed before members and in the order they
// are listed. With CLookHolder ahead of T, m_look already exists when T's constructor receives the
// reference to it, and it is destroyed after T.
struct CLookHolder {
  CProjButton m_look;
};

// A kind made by its type tag has no widget around it: it owns its look.
template <class T>
class CButtonWithLook final : private CLookHolder, public T {
 public:
  CButtonWithLook() : CLookHolder(), T(m_look) {}
};

template <class T>
bool RegisterButton(const QString& type) {
  // The registered function makes a new button, with a look of its own, on each call.
  return CDrawObjPersist::RegisterKind(type, [] { return std::unique_ptr<CDrawObjPersist>(new CButtonWithLook<T>); });
}

// Initialising this variable is what runs the registrations; nothing here reads its value. Since
// &= does not short-circuit as && would, one failed registration does not keep the later ones from
// running.
[[maybe_unused]] const bool g_buttonPersistRegistered = [] {
  bool ok = RegisterButton<CDrawKeyButtonPersist>(CDrawObjPersist::TagTypeKeyButton());
  ok &= RegisterButton<CDrawLinkButtonPersist>(CDrawObjPersist::TagTypeLinkButton());
  ok &= RegisterButton<CDrawCheckButtonPersist>(CDrawObjPersist::TagTypeCheckButton());
  ok &= RegisterButton<CDrawSpinButtonPersist>(CDrawObjPersist::TagTypeSpinButton());
  ok &= RegisterButton<CDrawAssignButtonPersist>(CDrawObjPersist::TagTypeAssignButton());
  ok &= RegisterButton<CDrawInchingButtonPersist>(CDrawObjPersist::TagTypeInchingButton());
  ok &= RegisterButton<CDrawBitButtonPersist>(CDrawObjPersist::TagTypeBitButton());
  ok &= RegisterButton<CDrawMenuButtonPersist>(CDrawObjPersist::TagTypeMenuButton());
  ok &= RegisterButton<CDrawMenuItemPersist>(CDrawObjPersist::TagTypeMenuItem());
  return ok;
}();

// A byte string that the file leaves out becomes empty.
void LoadReplacing(const CVelXmlNode& item, const QString& tag, CBinData& data) {
  // Load returns FALSE and leaves the old bytes alone when the element is missing. Without the
  // Reset, an object loaded a second time would keep bytes from the first load.
  if (!data.Load(item, tag)) data.Reset();
}

}  // namespace

// The numbers are the values of m_nSrcType that Save and Load test: 1 selects the register, 2 the
// input, and anything else the static text. A change here has to be matched in both methods.
const VEL_INT_STR_PAIR CDrawAssignButtonPersist::m_srctypes[3] = {
    {0, u"Static"},
    {1, u"Reg"},
    {2, u"Input"},
};

// There is no input source here, so the menu item's Save and Load test only for 1.
const VEL_INT_STR_PAIR CDrawMenuItemPersist::m_srctypes[2] = {
    {0, u"Static"},
    {1, u"Reg"},
};

void CDrawButtonPersistBase::SaveLook(CVelXmlNode& item) const { m_button.Save(item, CProjButton::Tag()); }

void CDrawButtonPersistBase::LoadLook(const CVelXmlNode& item) {
  // Loading, unlike saving, needs the image and text effect libraries that the object refers to.
  m_button.Load(item, CProjButton::Tag(), GetImageLib(), GetTextEffectLib());
}

void CDrawKeyButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeKeyButton());
  item.WriteIntH(TagCode(), m_nCode);
  SaveLook(item);
}

void CDrawKeyButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadIntH(TagCode(), m_nCode);
  LoadLook(item);
}

void CDrawLinkButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeLinkButton());
  CVelXmlNode link = item.AppendElement(TagLink());
  CheckNode(link);
  link.WriteInt(TagLinkCtrl(), m_nCtrl);
  // A target of -1 is not written; Load sets -1 before it reads, so the two agree.
  if (m_nTarget != -1) link.WriteInt(TagLinkTarget(), m_nTarget);
  m_data.Save(link, TagLinkData());
  SaveLook(item);
}

void CDrawLinkButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // Both are set before the link element is looked for, so a file without one yields -1 and
  // kLoadCtrl instead of what the object held before.
  m_nTarget = -1;
  m_nCtrl = kLoadCtrl;
  const CVelXmlNode link = item.FindChild(TagLink());
  if (!link.IsNull()) {
    link.ReadInt(TagLinkCtrl(), m_nCtrl);
    link.ReadInt(TagLinkTarget(), m_nTarget);
    QByteArray bytes;
    link.ReadBinary(TagLinkData(), bytes, CBinData::kMaxLoadSize);
    if (!bytes.isEmpty()) {
      const UINT n = static_cast<UINT>(bytes.size());  // at most kMaxLoadSize
      // Alloc both sets the length of m_data and returns the buffer to fill.
      std::memcpy(m_data.Alloc(n), bytes.constData(), n);
    }
  }
  LoadLook(item);
}

void CDrawCheckButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeCheckButton());
  item.WriteUInt(TagValue(), m_nValue);
  item.WriteInt(TagReg(), m_nReg);
  SaveLook(item);
}

void CDrawCheckButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadUInt(TagValue(), m_nValue);
  item.ReadInt(TagReg(), m_nReg);
  LoadLook(item);
}

void CDrawSpinButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeSpinButton());
  item.WriteBool(TagWrap(), m_bWrap);
  item.WriteStr(TagDelta(), m_strDelta);
  item.WriteInt(TagReg(), m_nReg);
  SaveLook(item);
}

void CDrawSpinButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadBool(TagWrap(), m_bWrap);
  item.ReadStr(TagDelta(), m_strDelta);
  item.ReadInt(TagReg(), m_nReg);
  LoadLook(item);
}

void CDrawAssignButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeAssignButton());
  item.WriteInt(TagReg(), m_nReg);
  SaveEnum(item, TagSrcType(), m_srctypes, m_nSrcType, 0);
  // Only the source in use is written. With type 1 the file gets m_nSrcReg, while the input number
  // and the static text are not saved.
  if (m_nSrcType == 1)
    item.WriteInt(TagSrcReg(), m_nSrcReg);
  else if (m_nSrcType == 2)
    item.WriteInt(TagSrcInput(), m_nSrcInput);
  else
    item.WriteStr(TagSrcStatic(), m_strSrcStatic);
  SaveLook(item);
}

void CDrawAssignButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  // The type has to be read before the source, as it decides which element is looked up. The
  // fields of the other sources are not touched.
  m_nSrcType = LoadEnum(item, TagSrcType(), m_srctypes, 0);
  if (m_nSrcType == 1)
    item.ReadInt(TagSrcReg(), m_nSrcReg);
  else if (m_nSrcType == 2)
    item.ReadInt(TagSrcInput(), m_nSrcInput);
  else
    item.ReadStr(TagSrcStatic(), m_strSrcStatic);
  LoadLook(item);
}

void CDrawMenuItemPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeMenuItem());
  item.WriteInt(TagReg(), m_nReg);
  SaveEnum(item, TagSrcType(), m_srctypes, m_nSrcType, 0);
  if (m_nSrcType == 1)
    item.WriteInt(TagSrcReg(), m_nSrcReg);
  else
    item.WriteStr(TagSrcStatic(), m_strSrcStatic);
  SaveLook(item);
}

void CDrawMenuItemPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  // As in the assign button, the type comes first because it chooses between the register and the
  // static text.
  m_nSrcType = LoadEnum(item, TagSrcType(), m_srctypes, 0);
  if (m_nSrcType == 1)
    item.ReadInt(TagSrcReg(), m_nSrcReg);
  else
    item.ReadStr(TagSrcStatic(), m_strSrcStatic);
  LoadLook(item);
}

void CDrawInchingButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeInchingButton());
  m_dataDown.Save(item, TagDataDown());
  m_dataUp.Save(item, TagDataUp());
  m_dataPulse.Save(item, TagDataPulse());
  item.WriteInt(TagPulseInterval(), m_nInterval);
  SaveLook(item);
}

void CDrawInchingButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // Save writes no element for an empty byte string, so a missing one has to be read back as
  // empty; LoadReplacing does that for all three.
  LoadReplacing(item, TagDataDown(), m_dataDown);
  LoadReplacing(item, TagDataUp(), m_dataUp);
  LoadReplacing(item, TagDataPulse(), m_dataPulse);
  item.ReadInt(TagPulseInterval(), m_nInterval);
  // Done after reading, so a number from the file that is out of range is moved to the nearer
  // limit, and one within the limits is kept. Save writes m_nInterval without this check.
  m_nInterval = std::clamp(m_nInterval, kMinInterval, kMaxInterval);
  LoadLook(item);
}

void CDrawMenuButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeMenuButton());
  if (m_nMenu != -1) item.WriteInt(TagMenu(), m_nMenu);
  SaveLook(item);
}

void CDrawMenuButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // Stands for the element that Save leaves out when there is no menu number to write; otherwise a
  // reused object could keep its earlier menu.
  m_nMenu = -1;
  item.ReadInt(TagMenu(), m_nMenu);
  LoadLook(item);
}

void CDrawBitButtonPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeBitButton());
  item.WriteInt(TagType(), m_nType);
  if (m_nReg != -1) item.WriteInt(TagReg(), m_nReg);
  item.WriteUIntH(TagMask(), m_nMask);
  SaveLook(item);
}

void CDrawBitButtonPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagType(), m_nType);
  item.ReadInt(TagReg(), m_nReg);
  item.ReadUIntH(TagMask(), m_nMask);
  LoadLook(item);
}
