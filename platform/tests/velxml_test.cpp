/*
 * Checks the XML document and node wrappers from both sides: values written through typed methods
 * must come back the same after saving and loading, and hand-written XML must be read or refused
 * as expected. A node is built detached, filled, and handed to a document through SetRoot; reading
 * starts at Root and goes by child name or sibling. Reads report success as a bool and leave the
 * caller's variable alone on failure, so many tests start from marker values. Files are made in
 * temporary directories.
 */
#include "platform/velxml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace {

TEST(VelXml, TypedValuesRoundTripThroughAFile) {
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("Project"));
  root.WriteAttrUInt(QStringLiteral("Version"), 3);
  // The angle brackets and ampersand must be escaped on saving, or the file wouldn't parse again.
  root.WriteAttrStr(QStringLiteral("Name"), QStringLiteral("演示 <&>"));
  root.WriteInt(QStringLiteral("Int"), -12345);
  // The largest uint32_t, which would fail or turn negative if it went through a signed 32-bit
  // type.
  root.WriteUInt(QStringLiteral("UInt"), 4294967295u);
  root.WriteIntH(QStringLiteral("IntH"), -1);
  root.WriteUIntH(QStringLiteral("UIntH"), 0xFF00ABu);
  root.WriteFloat(QStringLiteral("Float"), 0.1f);
  root.WriteBool(QStringLiteral("Bool"), 5);
  root.WriteStr(QStringLiteral("Str"), QStringLiteral("中文 text"));
  // The length is given because the data begins with a zero byte, which would end a plain C string
  // at once.
  root.WriteBinary(QStringLiteral("Bin"), QByteArray("\x00\x01\xAB\xFF", 4));
  ASSERT_EQ(doc.SetRoot(root), S_OK);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  ASSERT_EQ(doc.Save(path), S_OK);

  // A second document is used so that the values can come from nowhere but the file.
  CVelXmlDoc back;
  ASSERT_EQ(back.Load(path), S_OK);
  CVelXmlNode r = back.Root();
  ASSERT_FALSE(r.IsNull());
  EXPECT_EQ(r.Name(), QStringLiteral("Project"));
  uint32_t version = 0;
  QString name;
  EXPECT_TRUE(r.ReadAttrUInt(QStringLiteral("Version"), version));
  EXPECT_TRUE(r.ReadAttrStr(QStringLiteral("Name"), name));
  EXPECT_EQ(version, 3u);
  EXPECT_EQ(name, QStringLiteral("演示 <&>"));
  int32_t i = 0, ih = 0;
  uint32_t u = 0, uh = 0;
  float f = 0;
  BOOL b = FALSE;
  QString s;
  QByteArray bin;
  EXPECT_TRUE(r.ReadInt(QStringLiteral("Int"), i));
  EXPECT_TRUE(r.ReadUInt(QStringLiteral("UInt"), u));
  EXPECT_TRUE(r.ReadIntH(QStringLiteral("IntH"), ih));
  EXPECT_TRUE(r.ReadUIntH(QStringLiteral("UIntH"), uh));
  EXPECT_TRUE(r.ReadFloat(QStringLiteral("Float"), f));
  EXPECT_TRUE(r.ReadBool(QStringLiteral("Bool"), b));
  EXPECT_TRUE(r.ReadStr(QStringLiteral("Str"), s));
  EXPECT_TRUE(r.ReadBinary(QStringLiteral("Bin"), bin));
  EXPECT_EQ(i, -12345);
  EXPECT_EQ(u, 4294967295u);
  EXPECT_EQ(ih, -1);
  EXPECT_EQ(uh, 0xFF00ABu);
  EXPECT_EQ(f, 0.1f);
  // WriteBool was given 5, yet TRUE comes back: a nonzero value is reduced to 1 on the way.
  EXPECT_EQ(b, TRUE);
  EXPECT_EQ(s, QStringLiteral("中文 text"));
  EXPECT_EQ(bin, QByteArray("\x00\x01\xAB\xFF", 4));
  // Hex values are stored in capitals, without a 0x prefix and without padding to eight digits.
  EXPECT_EQ(r.FindChild(QStringLiteral("UIntH")).Text(), QStringLiteral("FF00AB"));

  // Saving again gives the same bytes.
  EXPECT_EQ(back.SaveToString(), doc.SaveToString());
}

TEST(VelXml, MissingAndMalformedValuesKeepTheField) {
  CVelXmlDoc doc;
  // Each value fails for its own reason: N is no number, G is no hex digit, U is one above the
  // uint32_t maximum, F exceeds the float range, and B has an odd number of hex digits.
  ASSERT_EQ(doc.LoadFromString("<R><N>abc</N><H>1G</H><U>4294967296</U><F>1e99</F><B>ABC</B></R>"), S_OK);
  CVelXmlNode r = doc.Root();
  // Each variable starts with a value that the XML doesn't contain, so any write by a failed read
  // would show below.
  int32_t n = 7;
  uint32_t h = 8, u = 9;
  float f = 1.0f;
  QByteArray b("keep");
  EXPECT_FALSE(r.ReadInt(QStringLiteral("N"), n));
  EXPECT_FALSE(r.ReadInt(QStringLiteral("Missing"), n));
  EXPECT_FALSE(r.ReadUIntH(QStringLiteral("H"), h));
  EXPECT_FALSE(r.ReadUInt(QStringLiteral("U"), u));
  EXPECT_FALSE(r.ReadFloat(QStringLiteral("F"), f));
  EXPECT_FALSE(r.ReadBinary(QStringLiteral("B"), b));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(h, 8u);
  EXPECT_EQ(u, 9u);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(b, QByteArray("keep"));
}

// Values are trimmed of the spaces QString::trimmed removes, ASCII ones and
// others alike, and names need not be ASCII.
TEST(VelXml, ValuesReadThroughSpacesOfEveryKind) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<R><A> 42\t</A><B>\xE3\x80\x80 -7\xC2\xA0</B><C>\r\n0XfF </C><D> 0x10</D>"
                               "<E>\n1.5 </E><F> 2 </F><G>\xE3\x80\x80 0 </G><H>4\xE2\x80\x8B</H>"
                               "<\xE5\x90\x8D>3</\xE5\x90\x8D><I>0\x0B</I></R>"),
            S_OK);
  const CVelXmlNode r = doc.Root();
  // h and vt start away from zero: h must still be 99 after its failed read, while vt must really
  // change to 0.
  int32_t a = 0, b = 0, h = 99, named = 0, vt = 9;
  uint32_t c = 0;
  int32_t d = 0;
  float e = 0;
  BOOL f = FALSE, g = TRUE;
  EXPECT_TRUE(r.ReadInt(QStringLiteral("A"), a));
  EXPECT_TRUE(r.ReadInt(QStringLiteral("B"), b));
  EXPECT_TRUE(r.ReadUIntH(QStringLiteral("C"), c));
  EXPECT_TRUE(r.ReadIntH(QStringLiteral("D"), d));
  EXPECT_TRUE(r.ReadFloat(QStringLiteral("E"), e));
  // F holds 2, and any nonzero number reads as TRUE.
  EXPECT_TRUE(r.ReadBool(QStringLiteral("F"), f));
  EXPECT_TRUE(r.ReadBool(QStringLiteral("G"), g));
  EXPECT_FALSE(r.ReadInt(QStringLiteral("H"), h));  // a zero-width space is no space
  EXPECT_TRUE(r.ReadInt(QStringLiteral("名"), named));
  EXPECT_TRUE(r.ReadInt(QStringLiteral("I"), vt));
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, -7);
  EXPECT_EQ(c, 0xFFu);
  EXPECT_EQ(d, 16);
  EXPECT_EQ(e, 1.5f);
  EXPECT_EQ(f, TRUE);
  EXPECT_EQ(g, FALSE);
  EXPECT_EQ(h, 99);
  EXPECT_EQ(named, 3);
  EXPECT_EQ(vt, 0);
}

// Texts read in place trim what QString::trimmed would trim of the node's text:
// the element, the attribute and the QString form all agree.
TEST(VelXml, ValuesTrimAsTheirQStringWould) {
  // Rows that fail have value 0 because the output variables below start at 0 and must stay there.
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"\xEF\xBB\xBF+5", false, 0},  // inside a document a byte-order mark is a character, and no space
      {" \xEF\xBB\xBF+5", false, 0},
      {"5\xE3\x80\x80", true, 5},                // ideographic space
      {"\xE2\x80\xA8 9 \xE2\x80\xA9", true, 9},  // line and paragraph separators
      {"\xC2\x85-3\xC2\xA0\xC2\xA0", true, -3},
      {"5\xE3\x80", false, 0},  // a cut sequence
      {"5\x80", false, 0},
      {"\xF0\xE3\x80\x80+5", false, 0},
      {"7\xF0\x9F\x98\x80", false, 0},
      {"\xC2\xA0", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    CVelXmlDoc doc;
    // The same bytes go into an attribute and an element, so the reads below differ in their path
    // and not in their input.
    const QByteArray xml = QByteArray("<R A='") + c.text + "'><V>" + c.text + "</V></R>";
    ASSERT_EQ(doc.LoadFromString(xml), S_OK) << c.text;
    int32_t child = 0;
    uint32_t attr = 0;
    int32_t fromString = 0;
    EXPECT_EQ(doc.Root().ReadInt(QStringLiteral("V"), child), c.ok) << c.text;
    // This path decodes the node's text to a QString first and parses that, whereas ReadInt above
    // starts from the node.
    EXPECT_EQ(CVelXmlValue::ToInt(doc.Root().FindChild(QStringLiteral("V")).Text(), fromString), c.ok) << c.text;
    EXPECT_EQ(child, c.value) << c.text;
    EXPECT_EQ(fromString, c.value) << c.text;
    // The attribute is read as unsigned, so the row with -3 can't be compared there.
    if (c.value >= 0) {
      EXPECT_EQ(doc.Root().ReadAttrUInt(QStringLiteral("A"), attr), c.ok) << c.text;
      EXPECT_EQ(attr, static_cast<uint32_t>(c.value)) << c.text;
    }
  }
}

// Bytes past the limit are not decoded, but the whole text must be hex pairs.
TEST(VelXml, BinaryIsCutAtItsLimit) {
  // max is the limit in bytes, not in hex digits: 010203 with a limit of 2 gives 01 02. The row
  // 0102G3 fails even with a limit of 1, although its first pair is good. Failing rows expect the
  // marker text back, while the empty text succeeds and replaces it with no bytes.
  const struct {
    const char* text;
    qsizetype max;
    bool ok;
    QByteArray bytes;
  } cases[] = {
      {"010203", 3, true, QByteArray("\x01\x02\x03")},
      {"010203", 2, true, QByteArray("\x01\x02")},
      {" 01aB\xE3\x80\x80", 1, true, QByteArray("\x01")},
      {"01020", 2, false, "keep"},
      {"0102+3", 2, false, "keep"},
      {"0102G3", 1, false, "keep"},
      {"", 0, true, ""},
  };
  for (const auto& c : cases) {
    CVelXmlDoc doc;
    ASSERT_EQ(doc.LoadFromString(QByteArray("<R><B>") + c.text + "</B></R>"), S_OK) << c.text;
    // Set afresh for each row, so that a failed read has something to preserve.
    QByteArray bytes("keep");
    EXPECT_EQ(doc.Root().ReadBinary(QStringLiteral("B"), bytes, c.max), c.ok) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

TEST(VelXml, ChildrenOfEveryKindInDocumentOrder) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<R>text<!-- note --><A/><B>1</B></R>"), S_OK);
  std::vector<XmlNodeKind> kinds;
  std::vector<QString> names;
  // The walk ends at the null node that NextSibling returns after the last child.
  for (CVelXmlNode c = doc.Root().FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    kinds.push_back(c.Kind());
    // Text and comment nodes are recorded by kind alone, so the names list covers just the
    // elements.
    if (c.Kind() == XML_NODE_ELEMENT) names.push_back(c.Name());
  }
  EXPECT_EQ(kinds, (std::vector<XmlNodeKind>{XML_NODE_TEXT, XML_NODE_COMMENT, XML_NODE_ELEMENT, XML_NODE_ELEMENT}));
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
  CVelXmlNode missing;
  // A failed search reports E_FAIL and leaves the output node null.
  EXPECT_EQ(doc.Root().FindChild(QStringLiteral("b"), missing), E_FAIL);  // exact case
  EXPECT_TRUE(missing.IsNull());
}

TEST(VelXml, DetachedElementsAreFilledThenAppended) {
  CVelXmlNode page = CVelXmlNode::NewElement(QStringLiteral("Page"));
  CVelXmlNode widget;
  ASSERT_EQ(page.CreateElement(QStringLiteral("Widget"), widget), S_OK);
  CVelXmlNode inner = CVelXmlNode::NewElement(QStringLiteral("Inner"));
  inner.WriteInt(QStringLiteral("X"), 1);
  // The tree is put together from the inside out: Inner goes into Widget, then Widget into Page,
  // and Page becomes the root last.
  ASSERT_EQ(widget.AppendChild(inner), S_OK);
  ASSERT_EQ(page.AppendChild(widget), S_OK);
  widget.WriteInt(QStringLiteral("Y"), 2);  // the handle now points into the page
  CVelXmlDoc doc;
  ASSERT_EQ(doc.SetRoot(page), S_OK);
  // Y follows Inner because it was written after Inner was appended. Each level is indented by one
  // more tab, and an element with plain text stays on one line.
  EXPECT_EQ(doc.SaveToString(),
            QByteArray("<?xml version=\"1.0\"?>\n<Page>\n\t<Widget>\n\t\t<Inner>\n\t\t\t<X>1</X>\n\t\t</Inner>\n"
                       "\t\t<Y>2</Y>\n\t</Widget>\n</Page>\n"));
}

TEST(VelXml, LoadFailures) {
  CVelXmlDoc doc;
  // A missing directory gives the same code as a missing file: the low word 2 is
  // ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(doc.Load(QStringLiteral("/nonexistent/dir/x.xml")), static_cast<HRESULT>(0x80070002));
  EXPECT_EQ(doc.LoadFromString("<a><b></a>"), E_FAIL);
}

// Files are parsed in the buffer they were read into; a broken or empty one fails
// and keeps the document that was loaded before.
TEST(VelXml, FilesLoadOrFailWhole) {
  QTemporaryDir dir;
  // The order of the rows matters: the two failures come after a success, so there is a loaded
  // document to keep. The last row begins with a UTF-8 byte-order mark, which a file may have
  // before its first element.
  const struct {
    const char* bytes;
    HRESULT result;
  } cases[] = {{"<a><b>1</b></a>", S_OK}, {"<a><b></a>", E_FAIL}, {"", E_FAIL}, {"\xEF\xBB\xBF<c>2</c>", S_OK}};
  // Declared outside the loop so that each load meets the document left by the row before.
  CVelXmlDoc doc;
  QString root = QStringLiteral("none");
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("f.xml"));
    QFile f(path);
    // Every row reuses the same path, so the old contents must be cut off first.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    // Closing flushes QFile's buffer; without it Load could find the file still empty.
    f.close();
    EXPECT_EQ(doc.Load(path), c.result) << c.bytes;
    // The expected name moves on with successful loads alone, so after a failure the check below
    // asks for the earlier root.
    if (c.result == S_OK) root = doc.Root().Name();
    EXPECT_EQ(doc.Root().IsNull() ? QStringLiteral("none") : doc.Root().Name(), root) << c.bytes;
  }
  EXPECT_EQ(root, QStringLiteral("c"));
}

// A document loaded for reading gives every read what a normal load gives: text
// before, after, between and around elements, CDATA, entities and blanks.
TEST(VelXml, LoadingForReadingReadsAlike) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.xml"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<?xml version=\"1.0\"?>\n<P>\n\t<A> 12 </A>\n\t<B>x&amp;y</B>\n\t<C><![CDATA[ ]]></C>\n"
          "\t<D>first<E>7</E>later</D>\n\t<F><G/>after</F>\n\t<H><![CDATA[c]]>t</H>\n\t<I/>\n\t<J>1F</J>\n"
          "\t<!-- note -->\n\t<K>0</K>\n</P>\n");
  f.close();
  CVelXmlDoc normal, reading;
  ASSERT_EQ(normal.Load(path), S_OK);
  ASSERT_EQ(reading.LoadForReading(path), S_OK);
  const CVelXmlNode a = normal.Root(), b = reading.Root();
  // Z is in neither document and checks that both loads agree on a missing child.
  for (const char* tag : {"A", "B", "C", "D", "F", "H", "I", "J", "K", "Z"}) {
    SCOPED_TRACE(tag);
    const QString t = QString::fromLatin1(tag);
    const CVelXmlNode x = a.FindChild(t), y = b.FindChild(t);
    ASSERT_EQ(x.IsNull(), y.IsNull());
    if (x.IsNull()) continue;
    EXPECT_EQ(x.Text(), y.Text());
    EXPECT_EQ(x.HasText(), y.HasText());
    // Both variables start alike, so they still compare equal when both reads fail, and differ if
    // just one of them writes.
    int32_t i = -1, j = -1;
    EXPECT_EQ(a.ReadInt(t, i), b.ReadInt(t, j));
    EXPECT_EQ(i, j);
    // The hex read gives J, with its text 1F, a value to compare: 31.
    uint32_t h = 0, k = 0;
    EXPECT_EQ(a.ReadUIntH(t, h), b.ReadUIntH(t, k));
    EXPECT_EQ(h, k);
    QString s, u;
    EXPECT_EQ(a.ReadStr(t, s), b.ReadStr(t, u));
    EXPECT_EQ(s, u);
  }
  EXPECT_EQ(b.FindChild(QStringLiteral("D")).FindChild(QStringLiteral("E")).Text(), QStringLiteral("7"));
  // The elements and the comment are met in the same order.
  QStringList x, y;
  // A node converts to false when it is null, which ends the loop after the last child.
  for (CVelXmlNode c = a.FirstChild(); c; c = c.NextSibling()) x << c.Name();
  for (CVelXmlNode c = b.FirstChild(); c; c = c.NextSibling()) y << c.Name();
  EXPECT_EQ(x, y);
  // A missing file gives the same code here as it does with Load.
  EXPECT_EQ(reading.LoadForReading(dir.filePath(QStringLiteral("none.xml"))), static_cast<HRESULT>(0x80070002));
}

TEST(VelXml, FloatsReadBackExactly) {
  // The list includes the ends of the range: the largest finite float, the smallest subnormal at
  // 1e-45, and the smallest normal value.
  for (float v : {0.0f, -1.5f, 3.4028235e38f, 1e-45f, 123.456f, std::numeric_limits<float>::min()}) {
    float back = 0;
    ASSERT_TRUE(CVelXmlValue::ToFloat(CVelXmlValue::FromFloat(v), back)) << v;
    // The comparison is exact, so the text must carry enough digits to tell neighbouring floats
    // apart; that can take nine significant digits.
    EXPECT_EQ(back, v);
  }
}

}  // namespace

namespace {

// Texts, names and attributes that begin with U+FEFF keep it too: it is a
// character of the text, not a byte-order mark.
TEST(VelXml, BlankMultiLineAndMarkedTextsSurvive) {
  // There are two marks, so losing just one of them would show as well.
  const QString marked = QStringLiteral(u"\uFEFF\uFEFFx");
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("R"));
  root.WriteStr(QStringLiteral("Blank"), QStringLiteral("   "));
  // An XML parser that follows the standard turns a literal CR LF into LF, so the carriage return
  // needs an escaped form in the saved text.
  root.WriteStr(QStringLiteral("Lines"), QStringLiteral("a\r\nb\nc"));
  root.WriteStr(QStringLiteral("Marked"), marked);
  root.WriteAttrStr(QStringLiteral("A"), marked);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.SetRoot(root), S_OK);
  // The second round saves and loads a document that itself came from a load, which would reveal a
  // change that builds up with each trip.
  for (int round = 0; round < 2; ++round) {
    CVelXmlDoc back;
    ASSERT_EQ(back.LoadFromString(doc.SaveToString()), S_OK);
    QString blank, lines, text, attr;
    EXPECT_TRUE(back.Root().ReadStr(QStringLiteral("Blank"), blank));
    EXPECT_TRUE(back.Root().ReadStr(QStringLiteral("Lines"), lines));
    EXPECT_TRUE(back.Root().ReadStr(QStringLiteral("Marked"), text));
    EXPECT_TRUE(back.Root().ReadAttrStr(QStringLiteral("A"), attr));
    EXPECT_EQ(blank, QStringLiteral("   "));
    EXPECT_EQ(lines, QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(text, marked);
    // Text and ReadStr are separate ways to the same content, and both must keep the marks.
    EXPECT_EQ(back.Root().FindChild(QStringLiteral("Marked")).Text(), marked);
    EXPECT_EQ(attr, marked);
    EXPECT_EQ(back.SaveToString(), doc.SaveToString());
    // Hands the loaded document to the next round as its source.
    doc = back;
  }
}

}  // namespace

namespace {

TEST(VelXml, EmptyTextSavesAlikeBeforeAndAfterALoad) {
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("R"));
  // A null QString still creates the element, as the successful read at the end shows.
  root.WriteStr(QStringLiteral("Name"), QString());
  CVelXmlDoc doc;
  ASSERT_EQ(doc.SetRoot(root), S_OK);
  CVelXmlDoc back;
  ASSERT_EQ(back.LoadFromString(doc.SaveToString()), S_OK);
  // An element written with empty text must be saved in the same form as one that was loaded
  // empty, or a file would change merely by being opened and saved.
  EXPECT_EQ(back.SaveToString(), doc.SaveToString());
  // The starting x must be replaced: an empty element counts as a successful read of an empty
  // text, unlike a missing one, which would leave the variable alone.
  QString name = QStringLiteral("x");
  EXPECT_TRUE(back.Root().ReadStr(QStringLiteral("Name"), name));
  EXPECT_TRUE(name.isEmpty());
}

}  // namespace

namespace {

// Indentation inside an otherwise empty element is layout, not a text child.
TEST(VelXml, IndentationIsNoTextNode) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<R>\n\t<Regs>\n\t</Regs>\n</R>"), S_OK);
  // A blank text node here would make code that walks the children see one in an element that has
  // none.
  EXPECT_TRUE(doc.Root().FindChild(QStringLiteral("Regs")).FirstChild().IsNull());
}

}  // namespace
