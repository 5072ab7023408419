/*
 * Checks how page properties, and some smaller persisted values, are written to XML nodes and read
 * back. Saving is compared as a compact text dump made by Tree, which shows at once which nodes
 * are left out for unset fields. Loading is fed both from saved nodes and from hand-written XML,
 * to cover missing, odd and over-long content. Images are read only while a CImageLibScope exists,
 * so tests that expect one create it first.
 */
#include "modelcore/project/pagepersist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/projpersist.h"
#include "persist_fakes.h"
#include "platform/exceptions.h"

using namespace persist_test;

namespace {

// Fills the buffer with values counting up from first, wrapping at 256, so a lost or shifted byte
// shows: n = 2 and first = 0xEE give EE EF.
void SetBytes(CBinData& b, int n, BYTE first) {
  BYTE* p = b.Alloc(static_cast<UINT>(n));
  for (int i = 0; i < n; ++i) p[i] = static_cast<BYTE>(first + i);
}

// Nested dump: an element with element children shows them in brackets.
QString Tree(const CVelXmlNode& element) {
  QString out;
  for (CVelXmlNode c = element.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    // Comments and text between elements are skipped, so the dump depends on the element structure
    // alone.
    if (c.Kind() != XML_NODE_ELEMENT) continue;
    if (!out.isEmpty()) out += u' ';
    out += c.Name();
    bool hasElements = false;
    // The child's own children are scanned before its form is chosen: one element among them gives
    // "Name[...]", none gives "Name=text". An element that is present but empty therefore still
    // shows, as in "Name=".
    for (CVelXmlNode g = c.FirstChild(); !g.IsNull(); g = g.NextSibling()) hasElements |= g.Kind() == XML_NODE_ELEMENT;
    out += hasElements ? u'[' + Tree(c) + u']' : u'=' + c.Text();
  }
  return out;
}

TEST(PersistOmission, WrittenNodesByFieldState) {
  struct Case {
    const char* what;
    std::function<void(CVelXmlNode&)> save;
    const char* nodes;
  };
  // ID, DefaultItem, Name and LCID are written even at their defaults, while colour, image and
  // byte strings appear only when set. LCID is written in hexadecimal without a prefix, so 0x409
  // becomes 409.
  const Case cases[] = {
      {"page defaults", [](CVelXmlNode& e) { CPagePersist().Save(e); }, "Prop[ID=-1 DefaultItem=-1 Name= LCID=804]"},
      {"page colour 0 and no image",
       [](CVelXmlNode& e) {
         CPagePersist p;
         p.m_nID = 3;
         // Colour 0 counts as no colour, so no Bk element is written.
         p.m_crBk = 0;
         p.Save(e);
       },
       "Prop[ID=3 DefaultItem=-1 Name= LCID=804]"},
      {"page colour",
       [](CVelXmlNode& e) {
         CPagePersist p;
         p.m_crBk = 0xFF0000FF;
         p.m_strName = "Main";
         p.m_nDefItem = 7;
         p.m_lcid = 0x409;
         p.Save(e);
       },
       "Prop[ID=-1 DefaultItem=7 Name=Main LCID=409 Bk[Color=FF0000FF]]"},
      {"page image and colour: the image only",
       [](CVelXmlNode& e) {
         CPagePersist p;
         p.m_crBk = 0xFF0000FF;
         // With both set, the image wins and the colour does not reach the XML, so a save and load
         // loses it.
         p.m_bkImage = NewImage(8192, "BK.PNG");
         p.Save(e);
       },
       "Prop[ID=-1 DefaultItem=-1 Name= LCID=804 Bk[Image[ID=8192 Src=BK.PNG]]]"},
      {"page on-hide bytes only",
       [](CVelXmlNode& e) {
         CPagePersist p;
         SetBytes(p.m_onHide, 2, 0xEE);
         p.Save(e);
       },
       "Prop[ID=-1 DefaultItem=-1 Name= LCID=804 OnHide=EEEF]"},
      {"page both byte strings",
       [](CVelXmlNode& e) {
         CPagePersist p;
         SetBytes(p.m_onShow, 1, 0x01);
         SetBytes(p.m_onHide, 1, 0x02);
         p.Save(e);
       },
       "Prop[ID=-1 DefaultItem=-1 Name= LCID=804 OnShow=01 OnHide=02]"},
      {"widget common fields, all written",
       [](CVelXmlNode& e) {
         // Empty overrides suffice because the case calls SaveObj directly, for the fields common
         // to widgets.
         struct : CDrawObjPersist {
           void Save(CVelXmlNode&) override {}
           void Load(const CVelXmlNode&) override {}
         } w;
         // The rectangle holds edges but the XML holds a size: 110 - 10 = 100 wide and 70 - 20 =
         // 50 high.
         w.m_rect = RECT{10, 20, 110, 70};
         w.SaveObj(e, CDrawObjPersist::TagTypeRect());
       },
       "Locked=0 Name= ID=-1 X=10 Y=20 Width=100 Height=50"},
      {"colour 0", [](CVelXmlNode& e) { CColorPersist(0).Save(e, "Color"); }, ""},
      {"empty byte string", [](CVelXmlNode& e) { CBinData().Save(e, "Data"); }, ""},
      {"image reference without image", [](CVelXmlNode& e) { CImagePersist().Save(e, "File"); }, ""},
      {"project grid colour 0",
       [](CVelXmlNode& e) {
         CVelXmlDoc doc;
         CProjPersist p;
         p.m_crGrid = 0;
         p.Save(doc);
         CVelXmlNode grid = doc.Root().FindChild("Settings").FindChild("Grid");
         // Puts the Grid element alone under the dumped node, so the case does not depend on the
         // other project settings.
         e.AppendChild(grid);
       },
       "Grid[Width=4 Height=4]"},
  };
  for (const Case& c : cases) {
    // The element's own name does not show in the result, as Tree starts with its children.
    CVelXmlNode e = CVelXmlNode::NewElement("Page");
    c.save(e);
    EXPECT_EQ(Tree(e), QString::fromUtf8(c.nodes)) << c.what;
  }
}

TEST(PagePersist, DefaultsComeFromTheFixedSystemLocale) {
  CPagePersist p;
  EXPECT_EQ(p.m_nID, -1);
  EXPECT_EQ(p.m_nDefItem, -1);
  EXPECT_EQ(p.m_lcid, 0x0804u);
  EXPECT_TRUE(p.m_strName.isEmpty());
  EXPECT_FALSE(p.m_crBk.IsOk());
  EXPECT_FALSE(p.m_bkImage.IsOk());
  EXPECT_TRUE(p.m_onShow.IsEmpty());
  EXPECT_TRUE(p.m_onHide.IsEmpty());
}

TEST(PagePersist, RoundTripOfEveryField) {
  CImageLibScope lib;
  CPagePersist p;
  p.m_nID = 4096;
  p.m_nDefItem = 12;
  p.m_lcid = 0x404;
  p.m_strName = "键盘 <1> & \"x\"";
  p.m_bkImage = NewImage(8193, "KB.PNG");
  SetBytes(p.m_onShow, 32, 0x10);
  SetBytes(p.m_onHide, 3, 0x80);
  // The page is saved under another element name than Page and still loads: Save and Load take
  // whichever element they are given.
  CVelXmlNode page = CVelXmlNode::NewElement("Keyboard");
  ASSERT_EQ(p.Save(page), CPagePersist::eOK);

  CPagePersist q;
  // Set beforehand to show that loading a page with an image does not touch the colour.
  q.m_crBk = 0xFF123456;
  ASSERT_EQ(q.Load(page), CPagePersist::eOK);
  EXPECT_EQ(q.m_nID, 4096);
  EXPECT_EQ(q.m_nDefItem, 12);
  EXPECT_EQ(q.m_lcid, 0x404u);
  EXPECT_EQ(q.m_strName, p.m_strName);
  ASSERT_TRUE(q.m_bkImage.IsOk());
  EXPECT_EQ(q.m_bkImage.GetImage()->GetId(), 8193);
  EXPECT_EQ(DWORD(q.m_crBk), 0xFF123456u);  // an image leaves the colour as it was
  ASSERT_EQ(q.m_onShow.GetLength(), 32u);
  EXPECT_EQ(std::memcmp(q.m_onShow.GetData(), p.m_onShow.GetData(), 32), 0);
  ASSERT_EQ(q.m_onHide.GetLength(), 3u);
  EXPECT_EQ(q.m_onHide.GetData()[2], 0x82);

  CPagePersist copy(q);
  // A copied page refers to the same image object but has its own buffer for the byte strings.
  EXPECT_EQ(copy.m_bkImage.GetImage(), q.m_bkImage.GetImage());
  EXPECT_NE(copy.m_onShow.GetData(), q.m_onShow.GetData());
}

TEST(PagePersist, LoadOfHandWrittenPageElements) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Page><!-- c --><Prop><!-- c --><ID>5</ID>"
                               "<Bk><Color>FF00FF00</Color><Image><ID>1</ID><Src>A.PNG</Src></Image></Bk>"
                               "<OnShow>000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
                               "2021222324252627</OnShow></Prop></Page>"),
            S_OK);
  {
    // No image plug-in: the image is not read, and the colour is not taken instead.
    CPagePersist p;
    // Load treats the two missing nodes differently: a missing Name clears the old text, while a
    // missing LCID keeps the value already there. Reusing a page object can therefore carry its
    // old locale over.
    p.m_strName = "stale";
    p.m_lcid = 0x409;
    ASSERT_EQ(p.Load(doc.Root()), CPagePersist::eOK);
    EXPECT_EQ(p.m_nID, 5);
    EXPECT_EQ(p.m_nDefItem, -1);
    EXPECT_EQ(p.m_lcid, 0x409u);
    EXPECT_TRUE(p.m_strName.isEmpty());
    EXPECT_FALSE(p.m_bkImage.IsOk());
    EXPECT_FALSE(p.m_crBk.IsOk());
    ASSERT_EQ(p.m_onShow.GetLength(), 32u);  // 40 bytes in the file
    EXPECT_EQ(p.m_onShow.GetData()[31], 0x1F);
  }
  {
    // The same XML with the image support present: the image is now read, and the colour beside it
    // is still passed over.
    CImageLibScope lib;
    CPagePersist p;
    ASSERT_EQ(p.Load(doc.Root()), CPagePersist::eOK);
    EXPECT_TRUE(p.m_bkImage.IsOk());
    EXPECT_FALSE(p.m_crBk.IsOk());
  }
  ASSERT_EQ(doc.LoadFromString("<Page><Prop><ID>5</ID><Bk><Color>FF00FF00</Color></Bk></Prop></Page>"), S_OK);
  CPagePersist p;
  ASSERT_EQ(p.Load(doc.Root()), CPagePersist::eOK);
  EXPECT_EQ(DWORD(p.m_crBk), 0xFF00FF00u);
}

TEST(PagePersist, ErrorResults) {
  struct Case {
    const char* xml;
    CPagePersist::EError result;
  };
  // Element names are case-sensitive, so "prop" counts as missing. An ID that is not a number is
  // treated like no ID.
  const Case cases[] = {
      {"<Page/>", CPagePersist::eNoProp},
      {"<Page><Items/></Page>", CPagePersist::eNoProp},
      {"<Page><prop><ID>1</ID></prop></Page>", CPagePersist::eNoProp},
      {"<Page><Prop><DefaultItem>1</DefaultItem><Name>x</Name><LCID>804</LCID><OnShow>01</OnShow></Prop></Page>",
       CPagePersist::eNoID},
      {"<Page><Prop><ID>one</ID><Name>x</Name></Prop></Page>", CPagePersist::eNoID},
      {"<Page><Prop><ID>1</ID></Prop></Page>", CPagePersist::eOK},
  };
  for (const Case& c : cases) {
    CVelXmlDoc doc;
    ASSERT_EQ(doc.LoadFromString(c.xml), S_OK);
    CPagePersist p;
    EXPECT_EQ(p.Load(doc.Root()), c.result) << c.xml;
    // The XML of both cases has the Name x, so an empty name shows that Load stopped at the ID
    // before reading on.
    if (c.result == CPagePersist::eNoID) {
      EXPECT_TRUE(p.m_strName.isEmpty()) << "nothing else is read";
    }
  }
  // A null node is reported by an exception, not through the EError result.
  CVelXmlNode null;
  CPagePersist p;
  EXPECT_THROW(p.Load(null), CInvalidArgException);
  EXPECT_THROW(p.Save(null), CInvalidArgException);
}

}  // namespace
