/*
 * Checks the part of a drawing object's XML record that the kinds have in common, and the static
 * registry that creates kinds by their tag. A minimal subclass passes Save and Load straight to
 * SaveObj and LoadObj, so a record holds the common fields alone. Records are built on a new
 * "Item" element or parsed from text; what was saved is compared as a dump of names and values, so
 * the order of the fields counts too.
 */
#include "modelcore/project/drawobjpersist.h"

#include <gtest/gtest.h>

#include <climits>

#include "persist_fakes.h"
#include "platform/exceptions.h"

using namespace persist_test;

namespace {

// The common part alone, as a kind without fields of its own.
class CPlainPersist : public CDrawObjPersist {
 public:
  // The tag ends up in the "Type" attribute. LoadObj does not compare it: a test below loads an
  // item of type "Rect", and one without a type, into this same class.
  void Save(CVelXmlNode& item) override { SaveObj(item, QStringLiteral("TestPlain")); }
  void Load(const CVelXmlNode& item) override { LoadObj(item); }
};

// The caller passes the document in, so that it outlives the returned root. A parse error is
// recorded as a failure but does not stop the test.
CVelXmlNode Parse(const char* xml, CVelXmlDoc& doc) {
  EXPECT_EQ(doc.LoadFromString(xml), S_OK);
  return doc.Root();
}

TEST(DrawObjPersist, TypeTags) {
  // The literals are spelled out because the tags are what project files contain. Some differ from
  // the method name: TagTypeTextDyn gives "Input" and TagTypeTouchSense gives "Touch".
  const std::pair<QString, const char*> tags[] = {
      {CDrawObjPersist::TagTypeKeyboardInput(), "KbInput"},
      {CDrawObjPersist::TagTypeKeyboardLimits(), "KbLimits"},
      {CDrawObjPersist::TagTypeLine(), "Line"},
      {CDrawObjPersist::TagTypeRect(), "Rect"},
      {CDrawObjPersist::TagTypeRoundRect(), "RoundRect"},
      {CDrawObjPersist::TagTypeEllipse(), "Ellipse"},
      {CDrawObjPersist::TagTypeImageStc(), "Image"},
      {CDrawObjPersist::TagTypeImageDyn(), "ImageDyn"},
      {CDrawObjPersist::TagTypeImageSwipe(), "ImageSwipe"},
      {CDrawObjPersist::TagTypeTextStc(), "Text"},
      {CDrawObjPersist::TagTypeTextDyn(), "Input"},
      {CDrawObjPersist::TagTypeClock(), "Clock"},
      {CDrawObjPersist::TagTypeTextScrolling(), "TextScrolling"},
      {CDrawObjPersist::TagTypeKeyButton(), "KeyBtn"},
      {CDrawObjPersist::TagTypeLinkButton(), "LinkBtn"},
      {CDrawObjPersist::TagTypeCheckButton(), "CheckBtn"},
      {CDrawObjPersist::TagTypeSpinButton(), "SpinBtn"},
      {CDrawObjPersist::TagTypeAssignButton(), "AssignBtn"},
      {CDrawObjPersist::TagTypeInchingButton(), "InchingBtn"},
      {CDrawObjPersist::TagTypeBitButton(), "BitButton"},
      {CDrawObjPersist::TagTypeMenuButton(), "MenuBtn"},
      {CDrawObjPersist::TagTypeMenuItem(), "MenuItem"},
      {CDrawObjPersist::TagTypePointer(), "Pointer"},
      {CDrawObjPersist::TagTypeProgress(), "Progress"},
      {CDrawObjPersist::TagTypeBar(), "Bar"},
      {CDrawObjPersist::TagTypeSlider(), "Slider"},
      {CDrawObjPersist::TagTypeBitLamp(), "BitLamp"},
      {CDrawObjPersist::TagTypeTrendChart(), "TrendChart"},
      {CDrawObjPersist::TagTypeTimer1(), "Timer1"},
      {CDrawObjPersist::TagTypeCanvas(), "Canvas"},
      {CDrawObjPersist::TagTypeQRCode(), "QRCode"},
      {CDrawObjPersist::TagTypeTouchSense(), "Touch"},
      {CDrawObjPersist::TagTypeAnimation(), "Animation"},
  };
  // The loop below would not notice a row deleted from the table; this count does.
  EXPECT_EQ(std::size(tags), 33u);
  for (const auto& [tag, literal] : tags) EXPECT_EQ(tag, QString::fromUtf8(literal));
}

TEST(DrawObjPersist, SaveObjWritesTheCommonFieldsInOrder) {
  CPlainPersist w;
  w.m_nID = 17;
  // The record holds a size, not the right and bottom edges: 95 - (-5) = 100 wide and 58 - 8 = 50
  // high.
  w.m_rect = RECT{-5, 8, 95, 58};
  w.m_bLocked = TRUE;
  w.m_strName = "Start";
  CVelXmlNode item = CVelXmlNode::NewElement("Item");
  w.Save(item);
  EXPECT_EQ(item.Attribute("Type"), "TestPlain");
  EXPECT_EQ(Dump(item), "Locked=1 Name=Start ID=17 X=-5 Y=8 Width=100 Height=50");

  CPlainPersist back;
  back.Load(item);
  EXPECT_EQ(back.m_nID, 17);
  EXPECT_EQ(back.m_rect, w.m_rect);
  EXPECT_EQ(back.m_bLocked, TRUE);
  EXPECT_EQ(back.m_strName, "Start");
}

TEST(DrawObjPersist, LoadObjRulesForMissingNodes) {
  CVelXmlDoc doc;
  CPlainPersist w;
  w.m_nID = 3;
  w.m_bLocked = TRUE;
  w.m_strName = "old";
  w.m_rect = RECT{1, 2, 3, 4};
  // A missing ID or Locked keeps the old value, while a missing Name empties it. Height before
  // Width shows that the order of elements does not matter when reading. The bottom edge is 20 + 5
  // = 25.
  w.Load(Parse("<Item Type=\"Rect\"><X>10</X><Y>20</Y><Height>5</Height><Width>x</Width></Item>", doc));
  EXPECT_EQ(w.m_nID, 3);
  EXPECT_EQ(w.m_bLocked, TRUE);
  EXPECT_TRUE(w.m_strName.isEmpty());
  EXPECT_EQ(w.m_rect, (RECT{10, 20, 10, 25}));  // no readable width: width 0

  // The coordinates are not kept as the ID was: with none given, the rectangle from the previous
  // load goes back to zero.
  w.Load(Parse("<Item><!-- no coordinates --><ID>9</ID><Locked>0</Locked></Item>", doc));
  EXPECT_EQ(w.m_nID, 9);
  EXPECT_EQ(w.m_bLocked, FALSE);
  EXPECT_EQ(w.m_rect, RECT{});

  // A default-constructed node is null, and both directions throw on it instead of doing nothing.
  CVelXmlNode null;
  EXPECT_THROW(w.LoadObj(null), CInvalidArgException);
  EXPECT_THROW(w.SaveObj(null, "Rect"), CInvalidArgException);
}

TEST(DrawObjPersist, ExtremeRectanglesReadBackUnchanged) {
  // The first width, INT_MAX - INT_MIN = 4294967295, does not fit a 32-bit int. Modulo 2^32 it is
  // -1, and INT_MIN + (-1) wraps back to INT_MAX. The third rectangle has a negative size, -100 by
  // -100, which must not be clamped or swapped.
  const RECT rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0, INT_MIN, -1}, {100, 100, 0, 0}};
  for (const RECT& r : rects) {
    CPlainPersist w;
    w.m_rect = r;
    CVelXmlNode item = CVelXmlNode::NewElement("Item");
    w.Save(item);
    CPlainPersist back;
    back.Load(item);
    EXPECT_EQ(back.m_rect, r);
  }
}

TEST(DrawObjPersist, KindsAreCreatedByTheirTag) {
  // A static local can be used in the lambda without a capture.
  static int created = 0;
  const CDrawObjPersist::Creator create = [] {
    ++created;
    return std::unique_ptr<CDrawObjPersist>(new CPlainPersist);
  };
  EXPECT_TRUE(CDrawObjPersist::RegisterKind("TestPlain", create));
  // The first registration of a tag wins; a second one, an empty tag and a null creator are
  // refused with false.
  EXPECT_FALSE(CDrawObjPersist::RegisterKind("TestPlain", create));
  EXPECT_FALSE(CDrawObjPersist::RegisterKind("", create));
  EXPECT_FALSE(CDrawObjPersist::RegisterKind("TestNull", nullptr));

  std::unique_ptr<CDrawObjPersist> w = CDrawObjPersist::CreateByTag("TestPlain");
  ASSERT_TRUE(w);
  // One call in all, so registering did not run the creator.
  EXPECT_EQ(created, 1);
  EXPECT_EQ(w->m_nID, -1);
  // Tags are compared with case. An unknown tag, or a tag constant without a registered creator,
  // gives an empty pointer and no exception.
  EXPECT_FALSE(CDrawObjPersist::CreateByTag("testplain"));
  EXPECT_FALSE(CDrawObjPersist::CreateByTag(CDrawObjPersist::TagTypeTouchSense()));
  EXPECT_FALSE(CDrawObjPersist::CreateByTag(CDrawObjPersist::TagTypeAnimation()));
  EXPECT_FALSE(CDrawObjPersist::CreateByTag(QString()));
}

}  // namespace
