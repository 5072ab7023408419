// The "Font" records of fonts.xml (and of the same records under any node).
#include <new>

#include "fontlib.h"
#include "fontnumber.h"
#include "fontobj.h"
#include "modelcore/text/charset.h"

namespace {

// A size child kept when it is a number of kProjFontMinSize ... kProjFontMaxSize.
bool ReadSize(const CVelXmlNode& node, const QString& tag, int& size) {
  QString text;
  int v = 0;
  if (!node.ReadStr(tag, text) || !ParseFontNumber(text, v) || !FontInfo::InSizeRange(v)) return false;
  size = v;
  return true;
}

// The charset type whose name matches `name` without regard to case, or -1.
int CharsetTypeByName(const QString& name) {
  for (int type = 0; type <= 5; ++type) {
    CVelObjPtr<IProjCharset> cs;
    if (SUCCEEDED(CreateCharsetObject(type, &cs)) && cs->GetName().compare(name, Qt::CaseInsensitive) == 0) return type;
  }
  return -1;
}

// A glyph file child is taken as written, whether or not the file is there: the
// list keeps what the project names, and the glyph reader refuses a name that
// leads outside the fonts folder or to no file when the glyphs are needed.
void ReadFile(const CVelXmlNode& node, const QString& tag, FontInfo& info, void (FontInfo::*set)(const QString&)) {
  const CVelXmlNode child = node.FindChild(tag);
  if (!child.IsNull()) (info.*set)(child.Text());
}

void ReadRecord(const CVelXmlNode& node, FontInfo& info) {
  BOOL checked = FALSE;
  info.checked = node.ReadBool("Checked", checked) && checked;
  QString text;
  int v = 0;
  if (node.ReadStr("ID", text) && ParseFontNumber(text, v)) info.id = v;
  if (node.ReadStr("Type", text)) info.SetCharset(CharsetTypeByName(text));
  if (ReadSize(node, "Height", v)) info.SetHeight(v);
  if (node.ReadStr("Name", text) && !text.trimmed().isEmpty()) info.name = text.trimmed();
  if (ReadSize(node, "SBCWidth", v)) info.SetSbcWidth(v);
  ReadFile(node, "SBCFile", info, &FontInfo::SetSbcFile);
  if (ReadSize(node, "MBCWidth", v)) info.SetMbcWidth(v);
  ReadFile(node, "MBCFile", info, &FontInfo::SetMbcFile);
}

HRESULT Append(CVelXmlNode& parent, const QString& tag, CVelXmlNode& child) {
  HRESULT hr = parent.CreateElement(tag, child);
  if (SUCCEEDED(hr)) hr = parent.AppendChild(child);
  return hr;
}

HRESULT WriteValue(CVelXmlNode& parent, const QString& tag, const QString& value) {
  CVelXmlNode child;
  const HRESULT hr = Append(parent, tag, child);
  if (SUCCEEDED(hr)) child.SetText(value);
  return hr;
}

HRESULT WriteRecord(CVelXmlNode& element, const FontInfo& info) {
  const struct {
    const char* tag;
    QString value;
    bool written;
  } values[] = {
      {"Checked", CVelXmlValue::FromUInt(info.checked ? 1 : 0), true},
      {"ID", CVelXmlValue::FromInt(info.id), true},
      {"Type", info.charsetName, true},
      {"Height", CVelXmlValue::FromInt(info.height), true},
      {"Name", info.name, true},
      {"MBCWidth", CVelXmlValue::FromInt(info.mbc.width), info.IsMbcComplete()},
      {"MBCFile", info.mbc.file, info.IsMbcComplete()},
      {"SBCWidth", CVelXmlValue::FromInt(info.sbc.width), info.IsSbcComplete()},
      {"SBCFile", info.sbc.file, info.IsSbcComplete()},
  };
  for (const auto& v : values) {
    if (!v.written) continue;
    const HRESULT hr = WriteValue(element, v.tag, v.value);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT CFontLib::ReadRecords(const CVelXmlNode& element) {
  for (CVelXmlNode node = element.FirstChild(); node; node = node.NextSibling()) {
    if (node.Kind() != XML_NODE_ELEMENT || node.Name() != "Font") continue;
    CVelObjPtr<IProjFont> font;
    if (FAILED(CreateFont(-1, &font))) return E_OUTOFMEMORY;
    auto* obj = static_cast<CFontObj*>(font.get());
    try {
      ReadRecord(node, obj->Info());
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    // Out of range, invalid, or an id already taken (the first record wins):
    // dropped without a message.
    if (InRange(obj->GetId()) && obj->Info().IsValid()) AddFont(obj);
  }
  return S_OK;
}

HRESULT CFontLib::WriteRecords(CVelXmlNode& element) const {
  for (const CFontObj* font : m_slots) {
    if (!font || !InRange(font->Info().id)) continue;
    CVelXmlNode record;
    HRESULT hr = Append(element, "Font", record);
    if (SUCCEEDED(hr)) hr = WriteRecord(record, font->Info());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
