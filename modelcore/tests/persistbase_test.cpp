/*
 * Checks how small project values get into XML and back: enum names, colours, byte blocks and
 * image references. Tests of saving build an element in memory, write into it and compare its
 * children through Dump; tests of loading start from a value that is already set, to see what a
 * missing or unreadable node does to it. The image tests also watch g_imagesAlive, a counter
 * shared by the whole process, so an image held past the end of one test would upset the counts of
 * the next. Loading an image works only while a CImageLibScope has its library published.
 */
#include "modelcore/project/persistbase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "modelcore/project/bindata.h"
#include "modelcore/project/colorpersist.h"
#include "modelcore/project/imagepersist.h"
#include "persist_fakes.h"
#include "platform/exceptions.h"

using namespace persist_test;

namespace {

// Joins the rows as "value=name" with spaces between them. The loop has no end but n, so n must
// not exceed the number of rows in the table.
QString Names(const VEL_INT_STR_PAIR* table, int n) {
  QString out;
  for (int i = 0; i < n; ++i)
    out += QString::number(table[i].nValue) + u'=' + QString::fromUtf16(table[i].pszName) + u' ';
  return out.trimmed();
}

TEST(PersistTables, RowsInTableOrder) {
  // An alignment is one vertical bit (8, 16 or 32) plus one horizontal bit (1, 2 or 4): 20 is 16 +
  // 4, MiddleRight.
  EXPECT_EQ(Names(CPersistBase::m_textaligns, 9),
            "9=TopLeft 10=TopCenter 12=TopRight 17=MiddleLeft 18=Center 20=MiddleRight 33=BottomLeft "
            "34=BottomCenter 36=BottomRight");
  EXPECT_EQ(Names(CPersistBase::m_directions, 4), "0=L2R 1=R2L 2=T2B 3=B2T");
  EXPECT_EQ(Names(CPersistBase::m_fillmodes, 3), "0=Trans 1=Color 2=Image");
}

TEST(PersistTables, LookupsWithFallback) {
  struct Case {
    const VEL_INT_STR_PAIR* table;
    int rows;
    int32_t value;
    int32_t fallback;
    const char* name;
  };
  // The fallback is a value and is looked up in turn: 7 is no direction, so fallback 1 gives its
  // name, R2L.
  const Case toName[] = {
      {CPersistBase::m_textaligns, 9, 18, 9, "Center"},  {CPersistBase::m_textaligns, 9, 36, 9, "BottomRight"},
      {CPersistBase::m_textaligns, 9, 11, 9, "TopLeft"},  // a bit sum without a name
      {CPersistBase::m_textaligns, 9, 11, 99, ""},        // the fallback has no row either
      {CPersistBase::m_directions, 4, 7, 1, "R2L"},      {CPersistBase::m_fillmodes, 3, 1, 0, "Color"},
  };
  for (const Case& c : toName) {
    EXPECT_EQ(VelInt2Str(c.table, c.rows, c.value, c.fallback), QString::fromUtf8(c.name)) << c.value;
  }
  struct Back {
    const VEL_INT_STR_PAIR* table;
    int rows;
    QString text;
    int32_t fallback;
    int32_t value;
  };
  // Where the text matches, the fallback differs from the expected value, so a failed lookup
  // cannot pass for a hit. The whole text counts: "L2R " with its trailing space does not find 0
  // and gives 1.
  const Back toValue[] = {
      {CPersistBase::m_textaligns, 9, "MiddleRight", 9, 20},
      {CPersistBase::m_textaligns, 9, "center", 9, 9},  // names are case-sensitive
      {CPersistBase::m_textaligns, 9, "Diagonal", 9, 9},
      {CPersistBase::m_textaligns, 9, "", 9, 9},
      {CPersistBase::m_textaligns, 9, QString(), 9, 9},  // a missing node
      {CPersistBase::m_directions, 4, "B2T", 0, 3},
      {CPersistBase::m_directions, 4, "L2R ", 1, 1},
  };
  for (const Back& b : toValue) {
    EXPECT_EQ(VelStr2Int(b.table, b.rows, b.text, b.fallback), b.value) << b.text.toStdString();
  }
}

TEST(PersistTables, EnumNodesWriteNamesAndReadWithFallback) {
  CVelXmlNode e = CVelXmlNode::NewElement("Item");
  // 11 has no row, so the name of fallback 9 is written, and the node then reads back as 9, not
  // 11.
  CPersistBase::SaveEnum(e, "Align", CPersistBase::m_textaligns, 11, 9);
  CPersistBase::SaveEnum(e, "BkMode", CPersistBase::m_fillmodes, 2, 0);
  EXPECT_EQ(Dump(e), "Align=TopLeft BkMode=Image");
  EXPECT_EQ(CPersistBase::LoadEnum(e, "BkMode", CPersistBase::m_fillmodes, 0), 2);
  EXPECT_EQ(CPersistBase::LoadEnum(e, "Direction", CPersistBase::m_directions, 1), 1);  // missing
  e.WriteStr("Direction", "Up");
  EXPECT_EQ(CPersistBase::LoadEnum(e, "Direction", CPersistBase::m_directions, 0), 0);  // unknown name
}

TEST(ColorPersist, ZeroIsNotWrittenAndMissingKeepsTheValue) {
  CVelXmlNode e = CVelXmlNode::NewElement("Item");
  // Zero means no colour and leaves no node behind, so a reader whose default is not zero gets
  // that default back instead of 0.
  CColorPersist(0).Save(e, "BkColor");
  CColorPersist(0xFF00FF00).Save(e, "Color");
  EXPECT_EQ(Dump(e), "Color=FF00FF00");

  CColorPersist c(0xFFC0C0C0);  // a kind's non-zero default
  EXPECT_FALSE(c.Load(e, "BkColor"));
  EXPECT_EQ(DWORD(c), 0xFFC0C0C0u);
  EXPECT_TRUE(c.Load(e, "Color"));
  EXPECT_EQ(DWORD(c), 0xFF00FF00u);
  EXPECT_TRUE(c.IsOk());
  c = 0;
  EXPECT_FALSE(c.IsOk());
}

TEST(ColorPersist, LoadsFromTheElementsOwnText) {
  CVelXmlNode e = CVelXmlNode::NewElement("Color");
  // Hex digits may be lower case. Text that is not hex makes Load return false and leaves the
  // colour read before.
  e.SetText("ff102030");
  CColorPersist c(1);
  EXPECT_TRUE(c.Load(e));
  EXPECT_EQ(DWORD(c), 0xFF102030u);
  e.SetText("red");
  EXPECT_FALSE(c.Load(e));
  EXPECT_EQ(DWORD(c), 0xFF102030u);
}

// A null element is a caller's error and throws, while a missing child of a valid element only
// gives false or the fallback.
TEST(PersistBase, NullElementsRaiseInvalidArgument) {
  CVelXmlNode null;
  CBinData bin;
  CImagePersist image;
  CColorPersist color(5);
  EXPECT_THROW(color.Save(null, "Color"), CInvalidArgException);
  EXPECT_THROW(color.Load(null, "Color"), CInvalidArgException);
  EXPECT_THROW(color.Load(null), CInvalidArgException);
  // Both bin and image are empty here, so the null check has to come before the early return that
  // writes nothing for an empty value.
  EXPECT_THROW(bin.Save(null, "Data"), CInvalidArgException);
  EXPECT_THROW(bin.Load(null, "Data"), CInvalidArgException);
  EXPECT_THROW(image.Save(null, "Image"), CInvalidArgException);
  EXPECT_THROW(image.Load(null), CInvalidArgException);
  EXPECT_THROW(CPersistBase::LoadEnum(null, "Align", CPersistBase::m_textaligns, 9), CInvalidArgException);
}

TEST(BinData, AllocMovesBetweenInlineAndHeapStorage) {
  CBinData b;
  EXPECT_EQ(b.GetLength(), 0u);
  EXPECT_EQ(b.GetCapacity(), 32u);
  const BYTE* inlineBuf = b.GetData();

  // 32 bytes is the inline limit and still fits; the pointer comparisons show which storage is in
  // use.
  EXPECT_EQ(b.Alloc(32), inlineBuf);
  EXPECT_EQ(b.GetCapacity(), 32u);

  BYTE* heap = b.Alloc(40);
  EXPECT_NE(heap, inlineBuf);
  EXPECT_EQ(b.GetCapacity(), 40u);
  EXPECT_EQ(b.GetLength(), 40u);
  EXPECT_EQ(b.Alloc(36), heap);  // fits the heap block: reused
  EXPECT_EQ(b.GetCapacity(), 40u);
  EXPECT_EQ(b.GetLength(), 36u);
  // A small request goes back to the inline buffer although the 40-byte block could hold it, so a
  // pointer from one Alloc must not be used after the next.
  EXPECT_EQ(b.Alloc(8), inlineBuf);  // back inside
  EXPECT_EQ(b.GetCapacity(), 32u);

  b.Alloc(100);
  b.Reset();
  EXPECT_EQ(b.GetData(), inlineBuf);
  EXPECT_EQ(b.GetLength(), 0u);
  EXPECT_EQ(b.GetCapacity(), 32u);
}

TEST(BinData, CopiesOwnTheirBytes) {
  // The sizes take in empty, part of the inline buffer, exactly full, the first heap size and a
  // large block.
  for (UINT n : {0u, 5u, 32u, 33u, 200u}) {
    CBinData a;
    BYTE* p = a.Alloc(n);
    for (UINT i = 0; i < n; ++i) p[i] = static_cast<BYTE>(i * 7);
    CBinData b(a);
    CBinData c;
    // Starting from a 50-byte heap block, the assignment has to cover going back inline (5), a
    // smaller heap size (33) and growth (200).
    c.Alloc(50);
    c = a;
    // p still points into a and is compared below, so self-assignment must leave the buffer where
    // it is.
    a = a;
    for (const CBinData* x : {&a, &b, &c}) {
      ASSERT_EQ(x->GetLength(), n);
      EXPECT_TRUE(n == 0 || std::memcmp(x->GetData(), p, n) == 0);
    }
    if (n) {
      EXPECT_NE(b.GetData(), a.GetData());
    }
  }
}

TEST(BinData, EqualByLengthAndBytes) {
  // With n = 40 the shifted compare reads bytes 1 to 40, which takes 41 elements.
  const BYTE bytes[41] = {1, 2, 3};  // one spare for the shifted compare
  CBinData b;
  EXPECT_TRUE(b.IsEqual(nullptr, 0));
  EXPECT_FALSE(b.IsEqual(bytes, 1));
  for (UINT n : {3u, 40u}) {
    b.Set(bytes, n);
    EXPECT_TRUE(b.IsEqual(bytes, n));
    EXPECT_FALSE(b.IsEqual(bytes, n - 1));
    EXPECT_FALSE(b.IsEqual(bytes + 1, n));
  }
  b.Set(nullptr, 0);
  EXPECT_TRUE(b.IsEmpty());
}

TEST(BinData, EmptyIsNotWrittenAndLoadKeepsAtMost32Bytes) {
  CVelXmlNode e = CVelXmlNode::NewElement("Prop");
  CBinData empty;
  empty.Save(e, "OnHide");
  CBinData big;
  BYTE* p = big.Alloc(40);
  for (int i = 0; i < 40; ++i) p[i] = static_cast<BYTE>(0xA0 + i);
  big.Save(e, "OnShow");
  EXPECT_EQ(Dump(e).left(9), "OnShow=A0");
  EXPECT_EQ(e.FindChild("OnShow").Text().size(), 80);

  CBinData back;
  // The length 3 marks the old content, so a Load that cleared it on a missing node would show.
  back.Alloc(3);
  EXPECT_FALSE(back.Load(e, "OnHide"));
  EXPECT_EQ(back.GetLength(), 3u);
  // Only the first 32 of the 40 bytes come back, 0xA0 to 0xBF. True means that the node exists,
  // not that all of it was read.
  EXPECT_TRUE(back.Load(e, "OnShow"));
  ASSERT_EQ(back.GetLength(), 32u);
  EXPECT_EQ(std::memcmp(back.GetData(), p, 32), 0);

  e.WriteStr("Bad", "XYZ");  // present but not bytes: nothing read
  EXPECT_TRUE(back.Load(e, "Bad"));
  EXPECT_EQ(back.GetLength(), 0u);
}

TEST(ImagePersist, AssignmentCountsReferences) {
  {
    CImagePersist a;
    EXPECT_FALSE(a.IsOk());
    // The temporary from NewImage drops its reference at the end of the statement, so the image
    // lives on only through the one a took.
    a = NewImage(1, "A.PNG");
    EXPECT_EQ(g_imagesAlive, 1);
    a = a;  // its own image stays alive
    a = a.GetImage();
    EXPECT_EQ(g_imagesAlive, 1);
    CImagePersist b(a);
    b = NewImage(2, "B.PNG");
    EXPECT_EQ(g_imagesAlive, 2);
    // b was the only holder of image 2, so sharing a's image destroys it.
    b = a;
    EXPECT_EQ(g_imagesAlive, 1);
    CVelObjPtr<IProjImage>& held = b;
    EXPECT_EQ(held->GetId(), 1);
  }
  EXPECT_EQ(g_imagesAlive, 0);
}

TEST(ImagePersist, SaveWritesTheRecordUnderTheTag) {
  CVelXmlNode e = CVelXmlNode::NewElement("Item");
  CImagePersist none;
  none.Save(e, "File");
  CImagePersist one;
  one = NewImage(8200, "LOGO.PNG");
  one.Save(e, "File");
  EXPECT_EQ(Dump(e), "File");
  EXPECT_EQ(Dump(e.FindChild("File")), "ID=8200 Src=LOGO.PNG");
}

TEST(ImagePersist, LoadNeedsThePluginAndDropsARefusedRecord) {
  CVelXmlNode e = CVelXmlNode::NewElement("Item");
  CVelXmlNode good = e.AppendElement("File");
  good.WriteInt("ID", 9);
  good.WriteStr("Src", "NEW.PNG");
  CVelXmlNode bad = e.AppendElement("Bad");
  bad.WriteInt("ID", 10);

  CImagePersist img;
  img = NewImage(1, "OLD.PNG");
  EXPECT_FALSE(img.Load(e, "File"));  // no plug-in: the old image stays
  EXPECT_FALSE(img.Load(good));
  EXPECT_EQ(img.GetImage()->GetId(), 1);
  {
    CImageLibScope lib;
    EXPECT_FALSE(img.Load(e, "Missing"));
    EXPECT_EQ(img.GetImage()->GetId(), 1);
    EXPECT_TRUE(img.Load(e, "File"));
    EXPECT_EQ(img.GetImage()->GetId(), 9);
    EXPECT_EQ(g_imagesAlive, 1);
    // The record has no "Src", so the library refuses it. A record that is present but unusable
    // drops the held image, unlike a missing tag, which keeps it.
    EXPECT_FALSE(img.Load(bad));
    EXPECT_FALSE(img.IsOk());
    EXPECT_EQ(g_imagesAlive, 0);
  }
}

}  // namespace
