#include "pages/pageobj.h"

#include <algorithm>
#include <array>

#include "build/builderext.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/pagepersist.h"
#include "modelcore/text/locales.h"
#include "pages/drawpagebk.h"
#include "pages/prefixreport.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgPageNotProject = 2030;  // "加载工程失败：不是合法的工程文件。"
constexpr UINT kMsgUnknownKind = 4003;     // "不可识别或不能接受的控件类型：“%s”。"
constexpr UINT kMsgTooManyObjects = 4005;  // "页面内的对象数量已经超过了%lu的限制。"
constexpr UINT kMsgShowTooLong = 4006;     // "“显示发送”数据太多。"
constexpr UINT kMsgHideTooLong = 4007;     // "“隐藏发送”数据太多。"
constexpr UINT kMsgBadLocale = 4009;       // "错误的默认语言或系统不支持这种语言。"
constexpr UINT kMsgNoDefaultCtrl = 4010;   // "未能找到默认控件(ID=%d)。"
constexpr UINT kMsgNoKbInput = 4011;       // "这个键盘没有输入控件，无法输入。"

constexpr int kTypeKeyboardInput = 2;

using Tag = QString (*)();
using D = CDrawObjPersist;

// The kinds each page kind accepts, in search order.
constexpr std::array<Tag, 30> kPageTags = {
    D::TagTypeKeyboardInput, D::TagTypeKeyboardLimits, D::TagTypeLine,          D::TagTypeRect,
    D::TagTypeRoundRect,     D::TagTypeEllipse,        D::TagTypeTextStc,       D::TagTypeTextDyn,
    D::TagTypeImageStc,      D::TagTypeImageDyn,       D::TagTypeKeyButton,     D::TagTypeLinkButton,
    D::TagTypeCheckButton,   D::TagTypeSpinButton,     D::TagTypeAssignButton,  D::TagTypeInchingButton,
    D::TagTypeMenuButton,    D::TagTypeClock,          D::TagTypePointer,       D::TagTypeProgress,
    D::TagTypeTrendChart,    D::TagTypeBitLamp,        D::TagTypeBar,           D::TagTypeImageSwipe,
    D::TagTypeCanvas,        D::TagTypeTimer1,         D::TagTypeTextScrolling, D::TagTypeSlider,
    D::TagTypeQRCode,        D::TagTypeBitButton,
};
constexpr std::array<Tag, 10> kKeyboardTags = {
    D::TagTypeKeyButton, D::TagTypeKeyboardInput, D::TagTypeKeyboardLimits, D::TagTypeImageStc,  D::TagTypeImageDyn,
    D::TagTypeTextStc,   D::TagTypeLine,          D::TagTypeRect,           D::TagTypeRoundRect, D::TagTypeEllipse,
};
constexpr std::array<Tag, 12> kMenuTags = {
    D::TagTypeMenuItem, D::TagTypeImageStc, D::TagTypeImageDyn,      D::TagTypeTextStc,
    D::TagTypeTextDyn,  D::TagTypeLine,     D::TagTypeRect,          D::TagTypeRoundRect,
    D::TagTypeEllipse,  D::TagTypeClock,    D::TagTypeTextScrolling, D::TagTypeQRCode,
};

template <size_t N>
bool Accepts(const std::array<Tag, N>& tags, const QString& type) {
  return std::any_of(tags.begin(), tags.end(), [&type](Tag tag) { return tag() == type; });
}

// Reads the common fields only.
class CCommonPersist final : public CDrawObjPersist {
 public:
  void Save(CVelXmlNode& item) override { SaveObj(item, QString()); }
  void Load(const CVelXmlNode& item) override { LoadObj(item); }
};

}  // namespace

// A widget whose kind has no compiler here, loaded only so that the message
// about it carries its id.
class CDrawObjNull final : public CDrawObj {
 public:
  CDrawObjNull() : CDrawObj(0) {}
  void Load(const CVelXmlNode& item) override {
    CCommonPersist persist;
    persist.Load(item);
    LoadCommon(persist);
  }
  BOOL Check() override { return FALSE; }
  void Emit(CMainPack&) override {}
  void Link(CMainPack&) override {}
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return FALSE; }
};

CPageObj::CPageObj(int kind, int width, int height, CCtrlIdTable& ids)
    : m_nKind(kind), m_nWidth(width), m_nHeight(height), m_ids(ids) {
  m_objects.reserve(kMaxObjects);
}

// The objects leave the control-id table before the page goes.
CPageObj::~CPageObj() {
  m_objects.clear();
  m_background.reset();
}

QString CPageObj::Prefix() const { return FormatV(QStringLiteral("(PID=%d)"), m_nPageId); }

void CPageObj::ReportId(UINT id) const { ReportPrefixedId(kLevelError, Prefix(), id); }

void CPageObj::ReportFormatA(UINT level, UINT id, std::span<const CFmtArg> args) const {
  ReportPrefixedFormat(level, Prefix(), id, args);
}

std::unique_ptr<CDrawObj> CPageObj::CreateObj(const QString& type) const {
  bool accepted = false;
  switch (m_nKind) {
    case 0: accepted = Accepts(kPageTags, type); break;
    case 1: accepted = Accepts(kKeyboardTags, type); break;
    case 2: accepted = Accepts(kMenuTags, type); break;
    default: break;
  }
  return accepted ? CDrawObj::CreateKind(type) : nullptr;
}

CDrawObj* CPageObj::AddObject(std::unique_ptr<CDrawObj> obj) {
  obj->SetOwner(this);
  return m_objects.emplace_back(std::move(obj)).get();
}

void CPageObj::Load(const CVelXmlNode& page) {
  CPagePersist persist;
  // The page record keeps the id in 16 bits, 0xFFFF meaning none: no designer
  // writes another.
  if (persist.Load(page) != CPagePersist::eOK || persist.m_nID < 0 || persist.m_nID >= kPrjNone16)
    BuildFailId(kMsgPageNotProject);
  m_nPageId = persist.m_nID;
  m_lcid = persist.m_lcid;
  m_strName = persist.m_strName;
  m_nDefaultCtrlId = persist.m_nDefItem;
  m_codePage = ProjLocaleAnsiCodePage(m_lcid);
  m_show = persist.m_onShow;
  m_hide = persist.m_onHide;

  if (persist.m_bkImage.IsOk() || persist.m_crBk.IsOk())
    m_background = std::make_unique<CDrawPageBk>(this, persist.m_crBk, persist.m_bkImage.GetImage());

  const CVelXmlNode items = page.FindChild(CPagePersist::TagItems());
  for (CVelXmlNode item = items ? items.FirstChild() : CVelXmlNode(); item; item = item.NextSibling()) {
    if (item.Kind() != XML_NODE_ELEMENT || item.Name() != CPagePersist::TagItem()) continue;
    const QString type = item.Attribute(CDrawObjPersist::TagType());
    std::unique_ptr<CDrawObj> obj = CreateObj(type);
    if (!obj) {
      CDrawObjNull unknown;
      unknown.Load(item);
      unknown.ReportFormat(kLevelError, kMsgUnknownKind, type);
      continue;
    }
    CDrawObj* loaded = AddObject(std::move(obj));
    loaded->Load(item);
    m_ids.Enter(loaded, loaded->GetCtrlId());
  }
}

void CPageObj::Check() {
  if (!ProjIsValidLocale(m_lcid)) ReportId(kMsgBadLocale);
  if (m_background) {
    const int id = m_ids.TakeHighestFree(m_background.get());
    if (id < 0) BuildFailInternal();
    m_background->SetCtrlId(id);
    m_objects.push_back(std::move(m_background));
  }
  if (m_objects.size() > kMaxObjects) ReportFormat(kLevelError, kMsgTooManyObjects, kMaxObjects);
  if (m_show.GetLength() > kPrjMaxSendData) ReportId(kMsgShowTooLong);
  if (m_hide.GetLength() > kPrjMaxSendData) ReportId(kMsgHideTooLong);
  for (size_t i = m_objects.size(); i-- > 0;) {
    if (!m_objects[i]->Check()) m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const auto has = [this](auto pred) { return std::any_of(m_objects.begin(), m_objects.end(), pred); };
  if (m_nDefaultCtrlId != -1 && !has([this](const auto& o) { return o->GetCtrlId() == m_nDefaultCtrlId; }))
    ReportFormat(kLevelError, kMsgNoDefaultCtrl, m_nDefaultCtrlId);
  if (m_nKind == PRJ_PAGE_KEYBOARD && !has([](const auto& o) { return o->GetTypeCode() == kTypeKeyboardInput; }))
    ReportId(kMsgNoKbInput);
}

UINT CPageObj::EmitSendData(CMainPack& pack, const CBinData& bytes) const {
  return pack.AddSendData(bytes.GetData(), bytes.GetLength());
}

void CPageObj::Emit(CMainPack& pack) {
  PRJ_PAGE& record = pack.PageRecord();
  record = PRJ_PAGE{};
  record.kind = Narrow<uint16_t>(m_nKind);
  record.id = Narrow<uint16_t>(m_nPageId);  // 0..0xFFFE by Load
  record.defaultCtrl = kPrjNone16;
  record.ctrlCount = 0;
  record.firstCtrl = pack.Plain(CMainPack::kCtrlArea).Pad();
  record.showData = EmitSendData(pack, m_show);
  record.hideData = EmitSendData(pack, m_hide);
  for (const auto& obj : m_objects) obj->Emit(pack);
  // The page's pictures are made: what their looks decoded can go.
  for (const auto& obj : m_objects) obj->FreeLook();
  if (record.ctrlCount == 0) record.firstCtrl = kPrjNone32;
  pack.Plain(CMainPack::kPageArea).Add(&record, sizeof record);
}

void CPageObj::AddIndexRows(CMainPack& pack) const {
  for (const auto& obj : m_objects) {
    // A line without an id (-1) has the row 0xFFFFFFFF.
    const PRJ_CTRL_INDEX row{static_cast<uint32_t>(obj->GetCtrlId()), Narrow<uint16_t>(m_nPageId),
                             Narrow<uint16_t>(obj->GetCtrlIndex())};
    pack.Shared(CMainPack::kCtrlIndexArea).Add(&row, sizeof row);
  }
}

UINT CPageObj::FindRecord(const CMainPack& pack) const {
  const UINT index = pack.FindPageIndex(m_nPageId);
  if (index == kPrjNone16) BuildFailInternal();
  return pack.Header().pageTable + index * static_cast<UINT>(sizeof(PRJ_PAGE));
}

UINT CPageObj::CtrlRecordOffset(int index) const {
  if (!m_linked || index < 0 || static_cast<UINT>(index) >= m_ctrlCount) BuildFailInternal();
  return m_firstCtrl + static_cast<UINT>(index) * static_cast<UINT>(sizeof(PRJ_CTRL));
}

void CPageObj::Link(CMainPack& pack) {
  const UINT at = FindRecord(pack);
  PRJ_PAGE record = pack.ReadRecord<PRJ_PAGE>(at);
  record.firstCtrl = pack.Relink(CMainPack::kCtrlArea, record.firstCtrl);
  record.showData = pack.Relink(CMainPack::kSendDataArea, record.showData);
  record.hideData = pack.Relink(CMainPack::kSendDataArea, record.hideData);
  m_firstCtrl = record.firstCtrl;
  m_ctrlCount = record.ctrlCount;
  m_linked = true;
  pack.WriteRecord(at, record);

  for (const auto& obj : m_objects) obj->Link(pack);

  if (m_nDefaultCtrlId != -1) {
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [this](const auto& o) { return o->GetCtrlId() == m_nDefaultCtrlId; });
    if (it == m_objects.end()) BuildFailInternal();
    record.defaultCtrl = Narrow<uint16_t>(it - m_objects.begin());  // at most 255 objects
    pack.WriteRecord(at, record);
  }
}

}  // namespace ProjBuild
