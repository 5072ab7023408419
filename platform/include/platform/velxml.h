// The XML layer of the system, over pugixml. A node handle keeps its document
// alive; elements, text and comments are all visible to FirstChild/NextSibling,
// so callers see (and skip) what is not an element.
//
// Text forms of the value kinds: decimal integers, "%X" for the hexadecimal kinds
// (an optional "0x" is accepted when reading), floats in the shortest form that
// reads back exactly, 0/1 for booleans, upper-case hexadecimal pairs for bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <limits>
#include <memory>

#include "platform/wintypes.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

struct IXmlDoc;
struct IXmlNode;

enum XmlNodeKind : int {
  XML_NODE_NONE = 0,
  XML_NODE_DOCUMENT = 1,
  XML_NODE_ELEMENT = 2,
  XML_NODE_TEXT = 3,
  XML_NODE_CDATA = 4,
  XML_NODE_COMMENT = 5,
  XML_NODE_PI = 6,
  XML_NODE_DECLARATION = 7,
};

template <class T>
class CVelXmlPtrT;

template <>
class CVelXmlPtrT<IXmlNode> {
 public:
  CVelXmlPtrT();
  ~CVelXmlPtrT();
  CVelXmlPtrT(const CVelXmlPtrT&);
  CVelXmlPtrT& operator=(const CVelXmlPtrT&);

  // A new element that belongs to no tree yet.
  static CVelXmlPtrT NewElement(const QString& name);

  bool IsNull() const;
  explicit operator bool() const { return !IsNull(); }
  XmlNodeKind Kind() const;
  QString Name() const;

  // First child element named exactly `name`: S_OK, or E_FAIL and a null child.
  HRESULT FindChild(const QString& name, CVelXmlPtrT& child) const;
  CVelXmlPtrT FindChild(const QString& name) const;
  // Nodes of any kind, in document order; null at the end.
  CVelXmlPtrT FirstChild() const;
  CVelXmlPtrT NextSibling() const;

  // A detached element (same as NewElement); S_OK or a failure code.
  HRESULT CreateElement(const QString& name, CVelXmlPtrT& element) const;
  // Appends `child` as the last child and points `child` at its place in this tree,
  // so that it can be filled further. The child must be an element.
  HRESULT AppendChild(CVelXmlPtrT& child);
  // The same, placed before the first child.
  HRESULT PrependChild(CVelXmlPtrT& child);
  // Creates an element `name` and appends it as the last child.
  CVelXmlPtrT AppendElement(const QString& name);
  // Removes a child node of this node; other handles to it become invalid.
  HRESULT RemoveChild(const CVelXmlPtrT& child);

  // The element's own text (its first text child); empty when it has none.
  QString Text() const;
  bool HasText() const;
  void SetText(const QString& text);

  bool HasAttribute(const QString& name) const;
  QString Attribute(const QString& name) const;
  void SetAttribute(const QString& name, const QString& value);

  // Typed child values. Read* leaves `v` unchanged and returns false when the child
  // is missing or its text is not of the kind; Write* appends a new child element.
  // A value's text is read in place: whatever its length, no more is allocated
  // than the value read.
  bool ReadInt(const QString& tag, int32_t& v) const;
  bool ReadUInt(const QString& tag, uint32_t& v) const;
  bool ReadLong(const QString& tag, int32_t& v) const { return ReadInt(tag, v); }
  bool ReadIntH(const QString& tag, int32_t& v) const;
  bool ReadUIntH(const QString& tag, uint32_t& v) const;
  bool ReadULongH(const QString& tag, uint32_t& v) const { return ReadUIntH(tag, v); }
  bool ReadFloat(const QString& tag, float& v) const;
  bool ReadBool(const QString& tag, BOOL& v) const;
  bool ReadStr(const QString& tag, QString& v) const;
  // Only the first `maxBytes` bytes are decoded and kept; the rest of the text
  // must still be of the kind.
  bool ReadBinary(const QString& tag, QByteArray& v, qsizetype maxBytes = std::numeric_limits<qsizetype>::max()) const;
  void WriteInt(const QString& tag, int32_t v);
  void WriteUInt(const QString& tag, uint32_t v);
  void WriteLong(const QString& tag, int32_t v) { WriteInt(tag, v); }
  void WriteIntH(const QString& tag, int32_t v);
  void WriteUIntH(const QString& tag, uint32_t v);
  void WriteULongH(const QString& tag, uint32_t v) { WriteUIntH(tag, v); }
  void WriteFloat(const QString& tag, float v);
  void WriteBool(const QString& tag, BOOL v);
  void WriteStr(const QString& tag, const QString& v);
  void WriteBinary(const QString& tag, const QByteArray& v);
  // Attribute forms (the project root's and a widget's Type).
  bool ReadAttrStr(const QString& name, QString& v) const;
  bool ReadAttrUInt(const QString& name, uint32_t& v) const;
  void WriteAttrStr(const QString& name, const QString& v) { SetAttribute(name, v); }
  void WriteAttrUInt(const QString& name, uint32_t v);

  bool operator==(const CVelXmlPtrT& other) const;

 private:
  friend class CVelXmlPtrT<IXmlDoc>;
  HRESULT PlaceChild(CVelXmlPtrT& child, bool first);
  struct Impl;
  std::unique_ptr<Impl> m;
};

using CVelXmlNode = CVelXmlPtrT<IXmlNode>;

template <>
class CVelXmlPtrT<IXmlDoc> {
 public:
  // An empty document.
  CVelXmlPtrT();
  ~CVelXmlPtrT();
  CVelXmlPtrT(const CVelXmlPtrT&);
  CVelXmlPtrT& operator=(const CVelXmlPtrT&);

  // Reads a file: S_OK; the Win32 code of a missing or unreadable file; E_FAIL for
  // text that is not well-formed XML.
  HRESULT Load(const QString& path);
  // Load for a document that is only read: an element's leading text is kept in
  // the element itself, which takes about half the memory and time of Load for
  // a file of many small elements. Text, HasText and the reads give what they
  // give after Load, but FirstChild and NextSibling do not meet that text, and
  // the text of such a document must not be changed.
  HRESULT LoadForReading(const QString& path);
  HRESULT LoadFromString(const QByteArray& utf8);
  // Writes the file through a temporary file, so a failed write keeps the old one.
  HRESULT Save(const QString& path) const;
  QByteArray SaveToString() const;

  // The document element (null when there is none).
  CVelXmlNode Root() const;
  // Makes `element` the document element, replacing any present one (handles to
  // the old one become invalid); `element` then points into this document.
  HRESULT SetRoot(CVelXmlNode& element);
  // The document node itself, for walking every top-level node.
  CVelXmlNode AsNode() const;

 private:
  HRESULT LoadFile(const QString& path, unsigned flags);
  HRESULT Parse(const QByteArray& utf8, unsigned flags);

  std::shared_ptr<pugi::xml_document> m_doc;
};

using CVelXmlDoc = CVelXmlPtrT<IXmlDoc>;

// Text forms of the value kinds, shared by the reads and writes above.
namespace CVelXmlValue {
QString FromInt(int32_t v);
QString FromUInt(uint32_t v);
QString FromHex(uint32_t v);
QString FromFloat(float v);
QString FromBinary(const QByteArray& v);
bool ToInt(const QString& s, int32_t& v);
bool ToUInt(const QString& s, uint32_t& v);
bool ToHex(const QString& s, uint32_t& v);
bool ToFloat(const QString& s, float& v);
bool ToBool(const QString& s, BOOL& v);
bool ToBinary(const QString& s, QByteArray& v);
}  // namespace CVelXmlValue
