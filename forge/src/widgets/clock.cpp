/*
 * Compiles the clock widget: its picture of time fields and literal text becomes a list of 16-bit
 * items, a block of literal bytes and a table of locale names. Load keeps the picture, Check
 * refuses an empty one, and Emit has a formatter split it before EmitItems and EmitNames fill one
 * shared detail record. The offsets stored there are provisional until Link rewrites them, so Link
 * must follow Emit. Faults found while emitting are reported and then thrown, as Emit has no
 * result to return.
 */
#include "widgets/clock.h"

#include <cstring>

#include "build/builderext.h"
#include "modelcore/core/projexception.h"
#include "modelcore/project/textpersist.h"
#include "pages/pageobj.h"
#include "platform/codepage.h"

namespace ProjBuild {

namespace {

constexpr int kTypeClock = 18;  // designer type code

constexpr UINT kMsgNoPicture = 5400;  // "没有时间格式文本。"
constexpr UINT kMsgFormatter = 5401;  // "建立格式处理对象失败。"
constexpr UINT kMsgTooManyItems = 5402;
constexpr UINT kMsgConvert = 5403;  // "转换格式串到ANSI版本失败。"
constexpr UINT kMsgTooMuchText = 5404;

constexpr int kMaxLiteralBytes = 255;  // the last byte ends the literal text
constexpr qsizetype kMaxNameBytes = 160;

// Nothing reads the flag; its initialiser registers the kind during static initialisation.
[[maybe_unused]] const bool g_clockRegistered = RegisterCompileKind<CDrawClock>(CDrawObjPersist::TagTypeClock());

}  // namespace

CDrawClock::CDrawClock() : CDrawTextBase(kTypeClock) {}

void CDrawClock::Load(const CVelXmlNode& item) {
  CDrawClockPersist persist;
  persist.Load(item);
  LoadBase(persist);
  m_strPicture = persist.m_strText;
}

BOOL CDrawClock::Check() {
  bool ended;
  BOOL ok = CheckBase(ended);
  // When the base check ends the checking, the picture is not looked at.
  if (ended) return FALSE;
  if (m_strPicture.isEmpty()) {
    ReportId(kLevelError, kMsgNoPicture);
    ok = FALSE;
  }
  return ok;
}

void CDrawClock::EmitItems(CMainPack& pack, IProjTimeFormat& format, UINT codePage, PRJ_CLOCK& detail) {
  const int count = format.GetFieldCount();
  if (count < 0 || static_cast<UINT>(count) > kPrjClockMaxItems) {
    ReportId(kLevelError, kMsgTooManyItems);
    CProjException::ThrowUser();
  }
  QByteArray literal;
  for (int i = 0; i < count; ++i) {
    IProjTimeFormatField* field = nullptr;
    if (FAILED(format.GetField(i, &field)) || !field) BuildFailInternal();
    const int type = field->GetType();
    if (type == kTimeFieldText) {
      QByteArray bytes;
      if (!CodePage::FromUnicode(codePage, field->GetText(), bytes) || bytes.isEmpty()) {
        ReportId(kLevelError, kMsgConvert);
        CProjException::ThrowUser();
      }
      bytes.append('\0');
      // All terminators count, so at most 254 bytes gather here and the closing zero makes 255.
      // With 250 bytes held, a text of 3 bytes plus its zero passes (4 < 5), while one of 4 bytes
      // is refused.
      if (bytes.size() >= kMaxLiteralBytes - literal.size()) {
        ReportId(kLevelError, kMsgTooMuchText);
        CProjException::ThrowUser();
      }
      // Fewer than 255 literal bytes before it: the offset fits the code's high byte.
      detail.items[i] = Narrow<uint16_t>((literal.size() << 8) | kPrjClockLiteral);
      literal.append(bytes);
    } else if (type >= kTimeFieldYear && type <= kTimeFieldAmPm) {
      detail.items[i] = Narrow<uint16_t>(type);
    }
  }
  detail.count = Narrow<uint16_t>(count);  // 0..17, checked above
  // Without literal text the offset keeps the kPrjNone32 set by Emit, which Link tests before
  // relinking.
  if (literal.isEmpty()) return;
  literal.append('\0');
  const int at = pack.AddBytes(literal.constData(), static_cast<UINT>(literal.size()));
  if (at < 0) FailWithPackerText();
  detail.literal = static_cast<uint32_t>(at);
}

// The table is a head of offsets followed by zero-ended texts. Offsets count from the first text,
// not from the table's start: a first name of 6 bytes puts the second at 7.
void CDrawClock::EmitNames(CMainPack& pack, IProjTimeFormat& format, UINT codePage, PRJ_CLOCK& detail) {
  PRJ_CLOCK_NAMES head{};
  QByteArray texts;
  for (UINT i = 0; i < kPrjClockNames; ++i) {
    // At most 40 texts of 161 bytes each.
    head.offsets[i] = Narrow<uint16_t>(texts.size());
    QByteArray bytes;
    // A name the code page cannot hold is left empty rather than failing the clock.
    if (!CodePage::FromUnicode(codePage, format.GetLocaleText(static_cast<int>(i)), bytes)) bytes.clear();
    texts.append(bytes.left(kMaxNameBytes));
    texts.append('\0');
  }
  QByteArray table(reinterpret_cast<const char*>(&head), sizeof head);
  table.append(texts);
  detail.names = pack.Shared(CMainPack::kClockNameArea).AddAligned(table.constData(), static_cast<UINT>(table.size()));
}

void CDrawClock::Emit(CMainPack& pack) {
  PRJ_CLOCK detail{};
  detail.names = kPrjNone32;
  detail.literal = kPrjNone32;
  IProjTimeFormat* raw = nullptr;
  if (FAILED(CreateTimeFormatObject(&raw)) || !raw) {
    ReportId(kLevelError, kMsgFormatter);
    CProjException::ThrowUser();
  }
  const CVelObjPtr<IProjTimeFormat> format = CVelObjPtr<IProjTimeFormat>::Adopt(raw);
  CPageObj* page = GetOwner();
  if (!page) BuildFailInternal();
  // Locale and picture must both be set before EmitItems reads the fields and EmitNames the
  // locale's texts.
  format->SetLocale(page->GetLocale());
  format->SetFormat(m_strPicture);
  EmitItems(pack, *format.get(), page->GetCodePage(), detail);
  EmitNames(pack, *format.get(), page->GetCodePage(), detail);
  FillTextHead(detail.head);
  EmitCtrl(pack, PRJ_CTRL_CLOCK, EmitDetail(pack, detail));
}

void CDrawClock::Link(CMainPack& pack) {
  const UINT at = LinkText(pack);
  PRJ_CLOCK detail = pack.ReadRecord<PRJ_CLOCK>(at);
  detail.names = pack.Relink(CMainPack::kClockNameArea, detail.names);
  if (detail.literal != kPrjNone32) detail.literal = pack.Relink(CMainPack::kByteArea, detail.literal);
  pack.WriteRecord(at, detail);
}

void CDrawClock::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  // The time itself is not part of the rendered look, only the background is.
  if (isSubject) DrawBkImage(g);
}

}  // namespace ProjBuild
