/*
 * Checks how registers and register libraries are written to and read from XML, through the
 * interfaces that NewRegLib and NewReg hand out. Saved elements are compared as flat "name=text"
 * lists, loaded registers through their getters or as one descriptive line. Input for most loading
 * tests is put together as text, wrapped in a Project root and parsed. Structural errors, such as
 * a stray node or a bad address, must fail the load, while unusable values must cost the register
 * its type and nothing else. Each test makes its own library, so none depends on another.
 */
#include <QTemporaryDir>
#include <functional>

#include "varbank_host.h"

namespace {

using namespace Qt::StringLiterals;

// "name=text" of every child element, in document order.
QStringList Nodes(const CVelXmlNode& element) {
  QStringList out;
  for (CVelXmlNode c = element.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    out << c.Name() + u'=' + c.Text();
  }
  return out;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void; after a parse
// failure the test goes on with whatever the document holds.
CVelXmlDoc Parse(const QString& regs) {
  CVelXmlDoc doc;
  EXPECT_EQ(doc.LoadFromString((u"<Project>"_s + regs + u"</Project>"_s).toUtf8()), S_OK);
  return doc;
}

// Puts the compared state of a register into one line, so that two lists of registers can be
// compared in order and a mismatch prints readably. The name and the three values go in through
// one arg call, but the later calls search the result again, so a name or value containing
// something like %1 would be taken for a placeholder. The comment goes in last and is not
// searched.
QString Describe(IProjReg* r) {
  QString v, lo, hi;
  r->FormatValue(v, 128, -1);
  r->FormatMin(lo, 128, -1);
  r->FormatMax(hi, 128, -1);
  return QStringLiteral("%1 %2 [%3] %4 %5..%6 r%7w%8n%9 lcid=%10 \"%11\"")
      .arg(r->GetAddr())
      .arg(r->GetType())
      .arg(r->GetName(), v, lo, hi)
      .arg(r->GetReadable())
      .arg(r->GetWritable())
      .arg(r->GetNotify())
      .arg(r->GetLcid(), 0, 16)
      .arg(r->GetComment());
}

// The rows share the address, name and flags set in the loop, so just the type nodes differ.
// 0x1234 is saved in decimal as 4660, while the language id 0x0804 is saved in hex without its
// leading zero, as 804. For a string, Min is 0 and Max is the 32 given to SetTypeStr. A register
// with binary data or without a type still saves with S_OK but ends after the six common nodes.
TEST(RegXml, NodesOfOneRegister) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  struct Row {
    std::function<HRESULT(IProjReg*)> type;
    QStringList typed;  // the nodes after the six common ones
  };
  const Row rows[] = {
      {[](IProjReg* r) { return r->SetTypeS8(-1, -128, 5); }, {"Type=S8", "Min=-128", "Max=5", "Ini=-1"}},
      {[](IProjReg* r) { return r->SetTypeU8(200, 0, 255); }, {"Type=U8", "Min=0", "Max=255", "Ini=200"}},
      {[](IProjReg* r) { return r->SetTypeS16(-300, -300, 7); }, {"Type=S16", "Min=-300", "Max=7", "Ini=-300"}},
      {[](IProjReg* r) { return r->SetTypeU16(65535, 1, 65535); }, {"Type=U16", "Min=1", "Max=65535", "Ini=65535"}},
      {[](IProjReg* r) { return r->SetTypeS32(INT32_MIN, INT32_MIN, 0); },
       {"Type=S32", "Min=-2147483648", "Max=0", "Ini=-2147483648"}},
      {[](IProjReg* r) { return r->SetTypeU32(0xFFFFFFFF, 0, 0xFFFFFFFF); },
       {"Type=U32", "Min=0", "Max=4294967295", "Ini=4294967295"}},
      {[](IProjReg* r) { return r->SetTypeR32(0.1f, -2.5f, 1e6f); }, {"Type=R32", "Min=-2.5", "Max=1e+06", "Ini=0.1"}},
      {[](IProjReg* r) { return r->SetTypeStr(u"温度"_s, 32, 0x0804); },
       {"Type=STR", "Min=0", "Max=32", u"Ini=温度"_s, "LCID=804"}},
      {[](IProjReg* r) { return r->SetTypeBin("\x01", 1, 4); }, {}},  // no project-file form
      {[](IProjReg*) { return S_OK; }, {}},                           // no type yet
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), 0x1234);
    ASSERT_EQ(row.type(r.get()), S_OK);
    r->SetName(u"a & b"_s);
    // With one flag off, writing the Writable value into a neighbouring flag node would show up;
    // the other two stay at their default of 1.
    r->SetWritable(FALSE);
    CVelXmlNode e = CVelXmlNode::NewElement(u"Reg"_s);
    ASSERT_EQ(r->SaveXml(e), S_OK);
    const QStringList want =
        QStringList{"Addr=4660", "Name=a & b", "Comment=", "Readable=1", "Writable=0", "Notify=1"} + row.typed;
    EXPECT_EQ(Nodes(e), want);
  }
}

TEST(RegXml, SaveRefusals) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  CVelObjPtr<IProjReg> r = NewReg(lib.get());
  CVelXmlNode e = CVelXmlNode::NewElement(u"Reg"_s);
  EXPECT_EQ(r->SaveXml(e), E_FAIL);  // no address
  // An address is all that an untyped register needs to be saved, so from here on the edit mask is
  // the one reason left to refuse. 0x7FD is the full mask 0x7FF with the bit 0x2 cleared.
  r->SetAddr(1);
  r->SetEditMask(0x7FD);
  EXPECT_EQ(r->SaveXml(e), E_ACCESSDENIED);
  CVelXmlNode null;
  EXPECT_EQ(r->SaveXml(null), E_INVALIDARG);
  EXPECT_EQ(r->LoadXml(null), E_INVALIDARG);
  // A refused save must leave the element untouched, so the checks have to come before the first
  // node is written.
  EXPECT_TRUE(Nodes(e).isEmpty());
}

TEST(RegXml, RoundTripThroughAFileKeepsOrder) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  // One register of each type that has a saved form, with R32 used twice. The last has its
  // minimum, maximum and value all equal to 0.1f, a range of a single value that must survive the
  // trip through text.
  const std::function<HRESULT(IProjReg*)> types[] = {
      [](IProjReg* r) { return r->SetTypeR32(1.5f, -2.5f, 1e6f); },
      [](IProjReg* r) { return r->SetTypeS8(-5, -10, 10); },
      [](IProjReg* r) { return r->SetTypeStr(u"<\"温度\"> &"_s, 32, 0x0804); },
      [](IProjReg* r) { return r->SetTypeU32(0xFFFFFFFF, 0, 0xFFFFFFFF); },
      [](IProjReg* r) { return r->SetTypeS16(-300, -300, 7); },
      [](IProjReg* r) { return r->SetTypeU8(7, 0, 9); },
      [](IProjReg* r) { return r->SetTypeU16(9, 1, 10); },
      [](IProjReg* r) { return r->SetTypeS32(-7, -8, 8); },
      [](IProjReg* r) { return r->SetTypeR32(0.1f, 0.1f, 0.1f); },
  };
  // Unsorted on purpose for the comparison at the end: a library that sorted by address on saving
  // or loading would fail it. The list also holds both ends of the address range, 0 and 0xFFFF.
  const int addrs[] = {30, 2, 0xFFFF, 0, 7, 8, 9, 10, 11};
  QStringList before;
  for (int i = 0; i < 9; ++i) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), addrs[i]);
    ASSERT_EQ(types[i](r.get()), S_OK);
    r->SetName(QStringLiteral("reg %1").arg(i));
    // The patterns of comments and flags differ, so mixed-up nodes are noticed: odd registers have
    // a comment with a tab in it, registers 0, 3 and 6 are not readable, and even ones notify.
    r->SetComment(i % 2 ? u"注释\tline"_s : QString());
    r->SetReadable(i % 3 != 0);
    r->SetNotify(i % 2 == 0);
    r->SetMarked(TRUE);  // not persisted
    ASSERT_EQ(lib->AddReg(r.get()), S_OK);
    before << Describe(r.get());
  }
  // Left out of "before" because the library must skip it and still return S_OK. If one refusal
  // stopped the saving, or the register were written after all, the lists would differ.
  CVelObjPtr<IProjReg> hidden = NewReg(lib.get(), 100);  // refuses to be saved
  hidden->SetEditMask(0x7FD);
  lib->AddReg(hidden.get());

  QTemporaryDir dir;
  const QString path = dir.filePath(u"p.vrkprj"_s);
  {
    // This scope ends the written document before the file is read, so the second half works from
    // the file alone. The root is attached first and filled afterwards, which relies on the node
    // and the document sharing the same element.
    CVelXmlDoc doc;
    CVelXmlNode root = CVelXmlNode::NewElement(u"Project"_s);
    ASSERT_EQ(doc.SetRoot(root), S_OK);
    ASSERT_EQ(lib->SaveXml(root, u"Regs"_s), S_OK);
    ASSERT_EQ(doc.Save(path), S_OK);
  }
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(path), S_OK);
  CVelXmlNode root = doc.Root();
  CVelObjPtr<IProjRegLib> loaded = NewRegLib();
  ASSERT_EQ(loaded->LoadXml(root, u"Regs"_s), S_OK);
  QStringList after;
  for (int i = 0; i < loaded->GetCount(); ++i) {
    CVelObjPtr<IProjReg> r;
    ASSERT_EQ(loaded->GetRegAt(i, &r), S_OK);
    EXPECT_FALSE(r->GetMarked());
    // The edit mask is not carried over by the file; a loaded register starts with all of its bits
    // set.
    EXPECT_EQ(r->GetEditMask(), 0x7FFu);
    after << Describe(r.get());
  }
  EXPECT_EQ(after, before);
}

TEST(RegXml, EmptyLibraryWritesEmptyGroup) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  CVelXmlNode root = CVelXmlNode::NewElement(u"Project"_s);
  ASSERT_EQ(lib->SaveXml(root, u"Regs"_s), S_OK);
  // The group element is written even without registers, so the root has one child with empty
  // text. Loading does not depend on it, since a missing group also loads with S_OK.
  EXPECT_EQ(Nodes(root), QStringList{"Regs="});
  EXPECT_TRUE(Nodes(root.FindChild(u"Regs"_s)).isEmpty());
  CVelXmlNode null;
  EXPECT_EQ(lib->SaveXml(null, u"Regs"_s), E_INVALIDARG);
  // An empty group name is a caller's error in both directions, unlike a valid name that is not
  // found in the document.
  EXPECT_EQ(lib->SaveXml(root, QString()), E_INVALIDARG);
  EXPECT_EQ(lib->LoadXml(null, u"Regs"_s), E_INVALIDARG);
  EXPECT_EQ(lib->LoadXml(root, QString()), E_INVALIDARG);
}

// Builds the text of one register element without name, comment or flags. The address is a plain
// int so that rows can also ask for values outside the range, such as -1 or 0x10000.
QString Reg(int addr, const QString& type, const QString& rest) {
  return QStringLiteral("<Reg><Addr>%1</Addr><Type>%2</Type>%3</Reg>").arg(addr).arg(type, rest);
}

TEST(RegXml, LoadingGroups) {
  const QString s8 = u"<Min>-1</Min><Max>9</Max><Ini>3</Ini>"_s;
  struct Row {
    const char* what;
    QString regs;
    HRESULT want;
    QStringList loaded;  // address:type of the registers in the library afterwards
  };
  // Loading stops at the first node it cannot accept and keeps the registers added before it. In
  // "comment between", register 4 stays and 5 is not reached; in "text" the stray x comes first,
  // so nothing is loaded. Element and type names are case sensitive, which is why reg and s8 fail.
  // In the row with the same address twice, the first register wins.
  const Row rows[] = {
      {"no group", u""_s, S_OK, {}},
      {"empty group", u"<Regs/>"_s, S_OK, {}},
      {"two", u"<Regs>"_s + Reg(4, u"S8"_s, s8) + Reg(2, u"S8"_s, s8) + u"</Regs>"_s, S_OK, {"4:1", "2:1"}},
      {"comment between",
       u"<Regs>"_s + Reg(4, u"S8"_s, s8) + u"<!-- x -->"_s + Reg(5, u"S8"_s, s8) + u"</Regs>"_s,
       E_FAIL,
       {"4:1"}},
      {"other element", u"<Regs>"_s + Reg(4, u"S8"_s, s8) + u"<reg/>"_s + u"</Regs>"_s, E_FAIL, {"4:1"}},
      {"text", u"<Regs>x"_s + Reg(4, u"S8"_s, s8) + u"</Regs>"_s, E_FAIL, {}},
      {"same address twice", u"<Regs>"_s + Reg(4, u"S8"_s, s8) + Reg(4, u"U8"_s, s8) + u"</Regs>"_s, E_FAIL, {"4:1"}},
      {"no address", u"<Regs><Reg><Type>S8</Type></Reg></Regs>"_s, E_FAIL, {}},
      {"address above 0xFFFF", u"<Regs>"_s + Reg(0x10000, u"S8"_s, s8) + u"</Regs>"_s, E_FAIL, {}},
      {"address -1", u"<Regs>"_s + Reg(-1, u"S8"_s, s8) + u"</Regs>"_s, E_FAIL, {}},
      {"type name unknown", u"<Regs>"_s + Reg(4, u"FLOAT"_s, s8) + u"</Regs>"_s, E_FAIL, {}},
      {"type name case", u"<Regs>"_s + Reg(4, u"s8"_s, s8) + u"</Regs>"_s, E_FAIL, {}},
      {"no type", u"<Regs><Reg><Addr>4</Addr></Reg></Regs>"_s, E_FAIL, {}},
  };
  for (const Row& row : rows) {
    CVelXmlDoc doc = Parse(row.regs);
    CVelXmlNode root = doc.Root();
    CVelObjPtr<IProjRegLib> lib = NewRegLib();
    EXPECT_EQ(lib->LoadXml(root, u"Regs"_s), row.want) << row.what;
    QStringList loaded;
    // Read back after failed loads too, because what remains in the library is part of the
    // expected result.
    for (int i = 0; i < lib->GetCount(); ++i) {
      CVelObjPtr<IProjReg> r;
      lib->GetRegAt(i, &r);
      loaded << QStringLiteral("%1:%2").arg(r->GetAddr()).arg(r->GetType());
    }
    EXPECT_EQ(loaded, row.loaded) << row.what;
  }
}

// Values that are missing, out of their type or inconsistent load as an untyped
// register; the loading still succeeds.
TEST(RegXml, LoadingValues) {
  struct Row {
    QString type;
    QString values;
    UINT wantType;
    const char* wantValue;
  };
  // Values must fit the type, and Ini must lie between Min and Max: 300 does not fit S8, and Min 5
  // with Max 1 leaves no range. 1e39 is beyond a 32-bit float, while 1.0000001 is accepted against
  // a maximum of 1 and shows as 1.000000. Strings can do without Min but need Max and an accepted
  // LCID; an empty Ini is a valid empty string.
  const Row rows[] = {
      {u"S8"_s, u"<Min>-128</Min><Max>127</Max><Ini>-128</Ini>"_s, PROJ_REG_S8, "-128"},
      {u"S8"_s, u"<Min>0</Min><Max>10</Max><Ini>300</Ini>"_s, PROJ_REG_NONE, ""},
      {u"S8"_s, u"<Min>5</Min><Max>1</Max><Ini>3</Ini>"_s, PROJ_REG_NONE, ""},
      {u"S8"_s, u"<Min>0</Min><Ini>3</Ini>"_s, PROJ_REG_NONE, ""},
      {u"U8"_s, u"<Min>0</Min><Max>255</Max><Ini>-1</Ini>"_s, PROJ_REG_NONE, ""},
      {u"S16"_s, u"<Min>-32769</Min><Max>0</Max><Ini>0</Ini>"_s, PROJ_REG_NONE, ""},
      {u"U16"_s, u"<Min>0</Min><Max>65535</Max><Ini>65535</Ini>"_s, PROJ_REG_U16, "65535"},
      {u"S32"_s, u"<Min>0</Min><Max>2147483648</Max><Ini>0</Ini>"_s, PROJ_REG_NONE, ""},
      {u"U32"_s, u"<Min>0</Min><Max>4294967295</Max><Ini>4294967295</Ini>"_s, PROJ_REG_U32, "4294967295"},
      {u"U32"_s, u"<Min>0</Min><Max>4294967296</Max><Ini>0</Ini>"_s, PROJ_REG_NONE, ""},
      {u"R32"_s, u"<Min>-1</Min><Max>1</Max><Ini>0.25</Ini>"_s, PROJ_REG_R32, "0.250000"},
      {u"R32"_s, u"<Min>0</Min><Max>1e39</Max><Ini>0</Ini>"_s, PROJ_REG_NONE, ""},
      {u"R32"_s, u"<Min>0</Min><Max>1</Max><Ini>1.0000001</Ini>"_s, PROJ_REG_R32, "1.000000"},
      {u"STR"_s, u"<Min>0</Min><Max>8</Max><Ini>ab</Ini><LCID>409</LCID>"_s, PROJ_REG_STR, "ab"},
      {u"STR"_s, u"<Max>8</Max><Ini/><LCID>804</LCID>"_s, PROJ_REG_STR, ""},
      {u"STR"_s, u"<Max>8</Max><Ini>ab</Ini>"_s, PROJ_REG_NONE, ""},
      {u"STR"_s, u"<Max>8</Max><Ini>ab</Ini><LCID>439</LCID>"_s, PROJ_REG_NONE, ""},
      {u"STR"_s, u"<Ini>ab</Ini><LCID>409</LCID>"_s, PROJ_REG_NONE, ""},
  };
  for (const Row& row : rows) {
    CVelXmlDoc doc = Parse(u"<Regs>"_s + Reg(9, row.type, row.values) + u"</Regs>"_s);
    CVelXmlNode root = doc.Root();
    CVelObjPtr<IProjRegLib> lib = NewRegLib();
    ASSERT_EQ(lib->LoadXml(root, u"Regs"_s), S_OK) << row.values.toStdString();
    CVelObjPtr<IProjReg> r;
    // The register must be found at its address even when its values were refused.
    ASSERT_EQ(lib->GetRegByAddr(9, &r), S_OK);
    EXPECT_EQ(r->GetType(), row.wantType) << row.values.toStdString();
    QString v;
    r->FormatValue(v, 64, -1);
    EXPECT_EQ(v, QString::fromUtf8(row.wantValue)) << row.values.toStdString();
    EXPECT_TRUE(r->GetReadable() && r->GetWritable() && r->GetNotify());  // absent flags keep their defaults
  }
}

TEST(RegXml, LoadResetsTheRegisterAndTellsNobody) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  CVelObjPtr<IProjReg> r = NewReg(lib.get(), 3);
  r->SetTypeS32(1, 0, 2);
  r->SetName(u"old"_s);
  r->SetMarked(TRUE);
  // A mask of 0 must not hold up the load, and it is replaced by the full one.
  r->SetEditMask(0);
  auto o = CRecordingOwner::Make();
  // Added after the setters have run, so that any recorded call can come from LoadXml alone.
  r->AddOwner(o.get());
  CVelXmlDoc doc = Parse(Reg(7, u"STR"_s, u"<Max>4</Max><Ini>x</Ini><LCID>804</LCID><Readable>0</Readable>"_s));
  CVelXmlNode e = doc.Root().FirstChild();
  ASSERT_EQ(r->LoadXml(e), S_OK);
  EXPECT_EQ(r->GetAddr(), 7);
  // The element has no Name node, so the old name must be cleared and not kept.
  EXPECT_TRUE(r->GetName().isEmpty());
  EXPECT_FALSE(r->GetMarked());
  EXPECT_FALSE(r->GetReadable());
  EXPECT_EQ(r->GetEditMask(), 0x7FFu);
  EXPECT_EQ(r->GetValueStr(), u"x"_s);
  // The code page follows from the loaded language id: 0x0804 gives 936.
  EXPECT_EQ(r->GetCodePage(), 936u);
  EXPECT_TRUE(o->calls.empty());
  EXPECT_EQ(r->GetOwnerCount(), 1);
}

// A register whose type nodes do not fit loads without a type; it saves those
// nodes back as read, so the next load finds it, and the registers after it, again.
TEST(RegXml, RegisterLeftWithoutTypeSavesBackAsRead) {
  // Only the saved text leaves this lambda; its documents and library are gone before the second
  // load starts.
  const QString saved = [] {
    // The escape takes exactly four hex digits, so Ini is the letter U+00E0 followed by the digit
    // 5, which is no number. Register 9 therefore loads without a type, while register 10 is valid
    // and shows that loading goes on behind it.
    CVelXmlDoc doc = Parse(u"<Regs>"_s + Reg(9, u"S8"_s, u"<Min>0</Min><Max>10</Max><Ini>\u00e05</Ini>"_s) +
                           Reg(10, u"U8"_s, u"<Min>0</Min><Max>200</Max><Ini>7</Ini>"_s) + u"</Regs>"_s);
    CVelXmlNode root = doc.Root();
    CVelObjPtr<IProjRegLib> lib = NewRegLib();
    EXPECT_EQ(lib->LoadXml(root, u"Regs"_s), S_OK);
    CVelXmlDoc out;
    CVelXmlNode project = CVelXmlNode::NewElement(u"Project"_s);
    EXPECT_EQ(out.SetRoot(project), S_OK);
    EXPECT_EQ(lib->SaveXml(project, u"Regs"_s), S_OK);
    return QString::fromUtf8(out.SaveToString());
  }();

  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString(saved.toUtf8()), S_OK);
  CVelXmlNode root = doc.Root();
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  ASSERT_EQ(lib->LoadXml(root, u"Regs"_s), S_OK) << saved.toStdString();
  ASSERT_EQ(lib->GetCount(), 2);
  CVelObjPtr<IProjReg> untyped;
  ASSERT_EQ(lib->GetRegByAddr(9, &untyped), S_OK);
  EXPECT_EQ(untyped->GetType(), PROJ_REG_NONE);
  CVelXmlNode element = CVelXmlNode::NewElement(u"Reg"_s);
  ASSERT_EQ(untyped->SaveXml(element), S_OK);
  // Skips the six common nodes, Addr to Notify, to compare just the type nodes. The unreadable Ini
  // has to come back unchanged after two loads and two saves.
  EXPECT_EQ(Nodes(element).mid(6), (QStringList{u"Type=S8"_s, u"Min=0"_s, u"Max=10"_s, u"Ini=\u00e05"_s}));

  // Once given a type, the register saves that type alone.
  ASSERT_EQ(untyped->SetTypeS8(3, 0, 10), S_OK);
  CVelXmlNode typed = CVelXmlNode::NewElement(u"Reg"_s);
  ASSERT_EQ(untyped->SaveXml(typed), S_OK);
  // Ini is now the 3 just set, and each node appears once, so the nodes kept from the load must
  // have been dropped.
  EXPECT_EQ(Nodes(typed).mid(6), (QStringList{u"Type=S8"_s, u"Min=0"_s, u"Max=10"_s, u"Ini=3"_s}));
}

}  // namespace
