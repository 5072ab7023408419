#include "platform/velxml.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <pugixml.hpp>
#include <sstream>

#include "platform/numparse.h"
#include "platform/winerror.h"

namespace {

std::string U8(const QString& s) { return s.toStdString(); }
// A node's text as QString::fromUtf8 reads it, except that a leading U+FEFF is
// kept, so that a text that begins with one reads back as it was written.
QString Q(const char* s) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return utf8(s);
}

// An element or attribute name for pugixml: names are short ASCII words, which
// are converted on the stack; any other goes through UTF-8 on the heap.
class CName {
 public:
  explicit CName(const QString& name) {
    const qsizetype n = name.size();
    if (n < static_cast<qsizetype>(sizeof m_buf)) {
      const QChar* p = name.constData();
      qsizetype i = 0;
      for (; i < n && p[i].unicode() != 0 && p[i].unicode() < 0x80; ++i) m_buf[i] = static_cast<char>(p[i].unicode());
      if (i == n) {
        m_buf[n] = '\0';
        m_str = m_buf;
        return;
      }
    }
    m_heap = U8(name);
    m_str = m_heap.c_str();
  }
  CName(const CName&) = delete;
  CName& operator=(const CName&) = delete;
  const char* c_str() const { return m_str; }

 private:
  char m_buf[40];
  std::string m_heap;
  const char* m_str = nullptr;
};

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the UTF-8 bytes `s` are one character that QString::trimmed removes.
bool IsOtherSpace(std::string_view s) {
  const QString c = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  return c.size() == 1 && c[0].isSpace();
}

// Bytes of the space that begins or ends `v`; 0 when there is none.
size_t SpaceAtFront(std::string_view v) {
  const auto b = static_cast<unsigned char>(v.front());
  if (b < 0x80) return IsAsciiSpace(b) ? 1 : 0;
  const size_t n = std::min<size_t>(v.size(), b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2);
  return IsOtherSpace(v.substr(0, n)) ? n : 0;
}
size_t SpaceAtBack(std::string_view v) {
  size_t lead = v.size() - 1;
  const auto continuation = [&](size_t i) { return (static_cast<unsigned char>(v[i]) & 0xC0) == 0x80; };
  while (lead > 0 && v.size() - lead < 4 && continuation(lead)) --lead;
  if (lead == v.size() - 1) return IsAsciiSpace(static_cast<unsigned char>(v.back())) ? 1 : 0;
  return IsOtherSpace(v.substr(lead)) ? v.size() - lead : 0;
}

// A value's text as QString::trimmed would leave the node's text, when that is
// ASCII; nothing when it holds other characters, as no value does. The text is
// looked at in place, so a huge one costs no memory.
std::optional<std::string_view> ValueText(const char* text) {
  std::string_view v(text);
  while (!v.empty()) {
    const size_t n = SpaceAtFront(v);
    if (n == 0) break;
    v.remove_prefix(n);
  }
  while (!v.empty()) {
    const size_t n = SpaceAtBack(v);
    if (n == 0) break;
    v.remove_suffix(n);
  }
  for (const char c : v) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
  }
  return v;
}

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_pi;

}  // namespace

// A node handle holds its document, so that nodes outlive the handle they came from.
struct CVelXmlPtrT<IXmlNode>::Impl {
  std::shared_ptr<pugi::xml_document> doc;
  pugi::xml_node node;
};

CVelXmlPtrT<IXmlNode>::CVelXmlPtrT() : m(std::make_unique<Impl>()) {}
CVelXmlPtrT<IXmlNode>::~CVelXmlPtrT() = default;
CVelXmlPtrT<IXmlNode>::CVelXmlPtrT(const CVelXmlPtrT& o) : m(std::make_unique<Impl>(*o.m)) {}
CVelXmlPtrT<IXmlNode>& CVelXmlPtrT<IXmlNode>::operator=(const CVelXmlPtrT& o) {
  if (this != &o) *m = *o.m;
  return *this;
}

bool CVelXmlPtrT<IXmlNode>::operator==(const CVelXmlPtrT& o) const { return m->node == o.m->node; }

CVelXmlPtrT<IXmlNode> CVelXmlPtrT<IXmlNode>::NewElement(const QString& name) {
  CVelXmlPtrT e;
  e.m->doc = std::make_shared<pugi::xml_document>();
  e.m->node = e.m->doc->append_child(U8(name).c_str());
  return e;
}

bool CVelXmlPtrT<IXmlNode>::IsNull() const { return !m->node; }

XmlNodeKind CVelXmlPtrT<IXmlNode>::Kind() const {
  switch (m->node.type()) {
    case pugi::node_document: return XML_NODE_DOCUMENT;
    case pugi::node_element: return XML_NODE_ELEMENT;
    case pugi::node_pcdata: return XML_NODE_TEXT;
    case pugi::node_cdata: return XML_NODE_CDATA;
    case pugi::node_comment: return XML_NODE_COMMENT;
    case pugi::node_pi: return XML_NODE_PI;
    case pugi::node_declaration: return XML_NODE_DECLARATION;
    default: return XML_NODE_NONE;
  }
}

QString CVelXmlPtrT<IXmlNode>::Name() const { return Q(m->node.name()); }

HRESULT CVelXmlPtrT<IXmlNode>::FindChild(const QString& name, CVelXmlPtrT& child) const {
  child = FindChild(name);
  return child.IsNull() ? E_FAIL : S_OK;
}

CVelXmlPtrT<IXmlNode> CVelXmlPtrT<IXmlNode>::FindChild(const QString& name) const {
  CVelXmlPtrT c;
  if (m->node) {
    c.m->doc = m->doc;
    c.m->node = m->node.child(CName(name).c_str());
  }
  return c;
}

CVelXmlPtrT<IXmlNode> CVelXmlPtrT<IXmlNode>::FirstChild() const {
  CVelXmlPtrT c;
  c.m->doc = m->doc;
  c.m->node = m->node.first_child();
  return c;
}

CVelXmlPtrT<IXmlNode> CVelXmlPtrT<IXmlNode>::NextSibling() const {
  CVelXmlPtrT c;
  c.m->doc = m->doc;
  c.m->node = m->node.next_sibling();
  return c;
}

HRESULT CVelXmlPtrT<IXmlNode>::CreateElement(const QString& name, CVelXmlPtrT& element) const {
  if (name.isEmpty()) return E_INVALIDARG;
  element = NewElement(name);
  return element.IsNull() ? E_OUTOFMEMORY : S_OK;
}

HRESULT CVelXmlPtrT<IXmlNode>::AppendChild(CVelXmlPtrT& child) { return PlaceChild(child, false); }

HRESULT CVelXmlPtrT<IXmlNode>::PrependChild(CVelXmlPtrT& child) { return PlaceChild(child, true); }

HRESULT CVelXmlPtrT<IXmlNode>::PlaceChild(CVelXmlPtrT& child, bool first) {
  if (!m->node || child.IsNull() || child.Kind() != XML_NODE_ELEMENT) return E_INVALIDARG;
  if (m->node.type() != pugi::node_element && m->node.type() != pugi::node_document) return E_INVALIDARG;
  pugi::xml_node placed;
  if (child.m->doc == m->doc) {
    placed = first ? m->node.prepend_move(child.m->node) : m->node.append_move(child.m->node);
  } else {
    // A detached element lives in a document of its own: copy it in and re-point.
    placed = first ? m->node.prepend_copy(child.m->node) : m->node.append_copy(child.m->node);
  }
  if (!placed) return E_FAIL;
  child.m->doc = m->doc;
  child.m->node = placed;
  return S_OK;
}

CVelXmlPtrT<IXmlNode> CVelXmlPtrT<IXmlNode>::AppendElement(const QString& name) {
  CVelXmlPtrT c;
  if (m->node) {
    c.m->doc = m->doc;
    c.m->node = m->node.append_child(U8(name).c_str());
  }
  return c;
}

HRESULT CVelXmlPtrT<IXmlNode>::RemoveChild(const CVelXmlPtrT& child) {
  if (!m->node || child.IsNull() || child.m->node.parent() != m->node) return E_INVALIDARG;
  return m->node.remove_child(child.m->node) ? S_OK : E_FAIL;
}

QString CVelXmlPtrT<IXmlNode>::Text() const { return Q(m->node.child_value()); }

bool CVelXmlPtrT<IXmlNode>::HasText() const {
  // A document loaded for reading keeps an element's leading text in the element.
  if (m->node.type() == pugi::node_element && *m->node.value()) return true;
  for (pugi::xml_node c = m->node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return true;
  }
  return false;
}

void CVelXmlPtrT<IXmlNode>::SetText(const QString& text) {
  if (!m->node) return;
  pugi::xml_node t = m->node.first_child();
  while (t && t.type() != pugi::node_pcdata && t.type() != pugi::node_cdata) t = t.next_sibling();
  // An empty text is no text node at all, as a loaded "<Name />" has none: the
  // first save and every later one then write the same bytes.
  if (text.isEmpty()) {
    if (t) m->node.remove_child(t);
    return;
  }
  // Indentation between elements is not text, so a reader drops blank text; a blank
  // value goes into a CDATA section, which keeps it.
  const bool blank = text.trimmed().isEmpty() && !text.contains(QLatin1Char('\r'));
  const pugi::xml_node_type type = blank ? pugi::node_cdata : pugi::node_pcdata;
  if (t && t.type() != type) {
    m->node.remove_child(t);
    t = pugi::xml_node();
  }
  if (!t) t = m->node.prepend_child(type);
  t.set_value(U8(text).c_str());
}

bool CVelXmlPtrT<IXmlNode>::HasAttribute(const QString& name) const {
  return static_cast<bool>(m->node.attribute(CName(name).c_str()));
}

QString CVelXmlPtrT<IXmlNode>::Attribute(const QString& name) const {
  return Q(m->node.attribute(CName(name).c_str()).value());
}

void CVelXmlPtrT<IXmlNode>::SetAttribute(const QString& name, const QString& value) {
  if (!m->node) return;
  const std::string n = U8(name);
  pugi::xml_attribute a = m->node.attribute(n.c_str());
  if (!a) a = m->node.append_attribute(n.c_str());
  a.set_value(U8(value).c_str());
}

namespace {

bool AsciiInt(std::string_view s, int32_t& v) { return NumParse::ParseInt32(s, v); }
bool AsciiUInt(std::string_view s, uint32_t& v) { return NumParse::ParseUInt32(s, v); }
bool AsciiFloat(std::string_view s, float& v) { return NumParse::ParseFloat(s, v); }
bool AsciiHex(std::string_view s, uint32_t& v) {
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  return NumParse::ParseUInt32(s, v, 16);
}
bool AsciiBool(std::string_view s, BOOL& v) {
  int32_t i = 0;
  if (!AsciiInt(s, i)) return false;
  v = i != 0 ? TRUE : FALSE;
  return true;
}
bool AsciiIntH(std::string_view s, int32_t& v) {
  uint32_t u = 0;
  if (!AsciiHex(s, u)) return false;
  v = static_cast<int32_t>(u);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal pairs, of which the first `maxBytes` are decoded: the whole text
// must be pairs, but no more is allocated than is kept.
bool AsciiBinary(std::string_view s, QByteArray& v, qsizetype maxBytes) {
  if (s.size() % 2 != 0) return false;
  for (const char c : s) {
    if (HexDigit(c) < 0) return false;
  }
  const qsizetype n = std::min(static_cast<qsizetype>(s.size() / 2), maxBytes);
  QByteArray out(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) out[i] = static_cast<char>(HexDigit(s[2 * i]) << 4 | HexDigit(s[2 * i + 1]));
  v = out;
  return true;
}

// Parses a value's text; `v` is unchanged when the text is not a value.
template <class T, class Parse>
bool ParseText(const char* text, T& v, Parse parse) {
  const std::optional<std::string_view> value = ValueText(text);
  T out{};
  if (!value || !parse(*value, out)) return false;
  v = out;
  return true;
}

// The same for the child element `tag`, which may be missing.
template <class T, class Parse>
bool ReadChild(const pugi::xml_node& parent, const QString& tag, T& v, Parse parse) {
  const pugi::xml_node c = parent.child(CName(tag).c_str());
  return c && ParseText(c.child_value(), v, parse);
}

// The same for a QString, trimmed as the reads trim.
template <class T, class Parse>
bool ParseString(const QString& s, T& v, Parse parse) {
  const std::string utf8 = s.trimmed().toStdString();
  T out{};
  if (!parse(std::string_view(utf8), out)) return false;
  v = out;
  return true;
}

void WriteChild(CVelXmlNode& parent, const QString& tag, const QString& text) {
  CVelXmlNode c = CVelXmlNode::NewElement(tag);
  c.SetText(text);
  parent.AppendChild(c);
}

}  // namespace

bool CVelXmlPtrT<IXmlNode>::ReadInt(const QString& tag, int32_t& v) const {
  return ReadChild(m->node, tag, v, AsciiInt);
}
bool CVelXmlPtrT<IXmlNode>::ReadUInt(const QString& tag, uint32_t& v) const {
  return ReadChild(m->node, tag, v, AsciiUInt);
}
bool CVelXmlPtrT<IXmlNode>::ReadIntH(const QString& tag, int32_t& v) const {
  return ReadChild(m->node, tag, v, AsciiIntH);
}
bool CVelXmlPtrT<IXmlNode>::ReadUIntH(const QString& tag, uint32_t& v) const {
  return ReadChild(m->node, tag, v, AsciiHex);
}
bool CVelXmlPtrT<IXmlNode>::ReadFloat(const QString& tag, float& v) const {
  return ReadChild(m->node, tag, v, AsciiFloat);
}
bool CVelXmlPtrT<IXmlNode>::ReadBool(const QString& tag, BOOL& v) const {
  return ReadChild(m->node, tag, v, AsciiBool);
}
bool CVelXmlPtrT<IXmlNode>::ReadStr(const QString& tag, QString& v) const {
  const pugi::xml_node c = m->node.child(CName(tag).c_str());
  if (!c) return false;
  v = Q(c.child_value());
  return true;
}
bool CVelXmlPtrT<IXmlNode>::ReadBinary(const QString& tag, QByteArray& v, qsizetype maxBytes) const {
  return ReadChild(m->node, tag, v,
                   [maxBytes](std::string_view s, QByteArray& out) { return AsciiBinary(s, out, maxBytes); });
}

void CVelXmlPtrT<IXmlNode>::WriteInt(const QString& tag, int32_t v) {
  WriteChild(*this, tag, CVelXmlValue::FromInt(v));
}
void CVelXmlPtrT<IXmlNode>::WriteUInt(const QString& tag, uint32_t v) {
  WriteChild(*this, tag, CVelXmlValue::FromUInt(v));
}
void CVelXmlPtrT<IXmlNode>::WriteIntH(const QString& tag, int32_t v) {
  WriteChild(*this, tag, CVelXmlValue::FromHex(static_cast<uint32_t>(v)));
}
void CVelXmlPtrT<IXmlNode>::WriteUIntH(const QString& tag, uint32_t v) {
  WriteChild(*this, tag, CVelXmlValue::FromHex(v));
}
void CVelXmlPtrT<IXmlNode>::WriteFloat(const QString& tag, float v) {
  WriteChild(*this, tag, CVelXmlValue::FromFloat(v));
}
void CVelXmlPtrT<IXmlNode>::WriteBool(const QString& tag, BOOL v) {
  WriteChild(*this, tag, v ? QStringLiteral("1") : QStringLiteral("0"));
}
void CVelXmlPtrT<IXmlNode>::WriteStr(const QString& tag, const QString& v) { WriteChild(*this, tag, v); }
void CVelXmlPtrT<IXmlNode>::WriteBinary(const QString& tag, const QByteArray& v) {
  WriteChild(*this, tag, CVelXmlValue::FromBinary(v));
}

bool CVelXmlPtrT<IXmlNode>::ReadAttrStr(const QString& name, QString& v) const {
  if (!HasAttribute(name)) return false;
  v = Attribute(name);
  return true;
}
bool CVelXmlPtrT<IXmlNode>::ReadAttrUInt(const QString& name, uint32_t& v) const {
  const pugi::xml_attribute a = m->node.attribute(CName(name).c_str());
  return a && ParseText(a.value(), v, AsciiUInt);
}
void CVelXmlPtrT<IXmlNode>::WriteAttrUInt(const QString& name, uint32_t v) {
  SetAttribute(name, CVelXmlValue::FromUInt(v));
}

// ---- documents ----

CVelXmlPtrT<IXmlDoc>::CVelXmlPtrT() : m_doc(std::make_shared<pugi::xml_document>()) {}
CVelXmlPtrT<IXmlDoc>::~CVelXmlPtrT() = default;
CVelXmlPtrT<IXmlDoc>::CVelXmlPtrT(const CVelXmlPtrT&) = default;
CVelXmlPtrT<IXmlDoc>& CVelXmlPtrT<IXmlDoc>::operator=(const CVelXmlPtrT&) = default;

HRESULT CVelXmlPtrT<IXmlDoc>::Load(const QString& path) { return LoadFile(path, kParseFlags); }

HRESULT CVelXmlPtrT<IXmlDoc>::LoadForReading(const QString& path) {
  return LoadFile(path, kParseFlags | pugi::parse_embed_pcdata);
}

HRESULT CVelXmlPtrT<IXmlDoc>::LoadFile(const QString& path, unsigned flags) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return f.exists() ? HResultFromWin32(ERROR_ACCESS_DENIED) : HResultFromWin32(ERROR_FILE_NOT_FOUND);
  }
  // A file of known size is read into a buffer that the document parses in place
  // and then owns, so that a large project is neither copied nor held twice.
  const qint64 size = f.isSequential() ? 0 : f.size();
  if (size <= 0 || static_cast<quint64>(size) > std::numeric_limits<size_t>::max()) return Parse(f.readAll(), flags);
  void* buffer = pugi::get_memory_allocation_function()(static_cast<size_t>(size));
  if (!buffer) return E_OUTOFMEMORY;
  if (f.read(static_cast<char*>(buffer), size) != size) {
    pugi::get_memory_deallocation_function()(buffer);
    return E_FAIL;
  }
  auto doc = std::make_shared<pugi::xml_document>();
  // The document takes the buffer whatever the outcome.
  if (!doc->load_buffer_inplace_own(buffer, static_cast<size_t>(size), flags)) return E_FAIL;
  m_doc = std::move(doc);
  return S_OK;
}

HRESULT CVelXmlPtrT<IXmlDoc>::LoadFromString(const QByteArray& utf8) { return Parse(utf8, kParseFlags); }

HRESULT CVelXmlPtrT<IXmlDoc>::Parse(const QByteArray& utf8, unsigned flags) {
  auto doc = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result r = doc->load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), flags);
  if (!r) return E_FAIL;
  m_doc = std::move(doc);
  return S_OK;
}

QByteArray CVelXmlPtrT<IXmlDoc>::SaveToString() const {
  std::ostringstream os;
  // pugixml writes a declaration of its own when the document has none.
  m_doc->save(os, "\t", pugi::format_default, pugi::encoding_utf8);
  const std::string s = os.str();
  // pugixml writes a carriage return raw, and every reader folds it into a line feed;
  // as a character reference it survives (the layout's own line breaks are bare LFs).
  return QByteArray(s.data(), static_cast<qsizetype>(s.size())).replace("\r", "&#13;");
}

HRESULT CVelXmlPtrT<IXmlDoc>::Save(const QString& path) const {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return HResultFromWin32(ERROR_ACCESS_DENIED);
  const QByteArray data = SaveToString();
  if (f.write(data) != data.size()) {
    f.cancelWriting();
    return HResultFromWin32(ERROR_DISK_FULL);
  }
  return f.commit() ? S_OK : HResultFromWin32(ERROR_ACCESS_DENIED);
}

CVelXmlNode CVelXmlPtrT<IXmlDoc>::Root() const {
  CVelXmlNode n;
  n.m->doc = m_doc;
  n.m->node = m_doc->document_element();
  return n;
}

HRESULT CVelXmlPtrT<IXmlDoc>::SetRoot(CVelXmlNode& element) {
  if (element.IsNull() || element.Kind() != XML_NODE_ELEMENT) return E_INVALIDARG;
  if (pugi::xml_node old = m_doc->document_element()) m_doc->remove_child(old);
  CVelXmlNode docNode = AsNode();
  return docNode.AppendChild(element);
}

CVelXmlNode CVelXmlPtrT<IXmlDoc>::AsNode() const {
  CVelXmlNode n;
  n.m->doc = m_doc;
  n.m->node = *m_doc;
  return n;
}

// ---- value text forms ----

namespace CVelXmlValue {

QString FromInt(int32_t v) { return QString::number(v); }
QString FromUInt(uint32_t v) { return QString::number(v); }
QString FromHex(uint32_t v) { return QString::number(v, 16).toUpper(); }

QString FromFloat(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, r.ptr - buf);
}

QString FromBinary(const QByteArray& v) { return QString::fromLatin1(v.toHex().toUpper()); }

bool ToInt(const QString& s, int32_t& v) { return ParseString(s, v, AsciiInt); }
bool ToUInt(const QString& s, uint32_t& v) { return ParseString(s, v, AsciiUInt); }
bool ToHex(const QString& s, uint32_t& v) { return ParseString(s, v, AsciiHex); }
bool ToFloat(const QString& s, float& v) { return ParseString(s, v, AsciiFloat); }
bool ToBool(const QString& s, BOOL& v) { return ParseString(s, v, AsciiBool); }
bool ToBinary(const QString& s, QByteArray& v) {
  return ParseString(s, v, [](std::string_view t, QByteArray& out) {
    return AsciiBinary(t, out, std::numeric_limits<qsizetype>::max());
  });
}

}  // namespace CVelXmlValue
