// Text widgets in the project file: the shared base with its background and
// active-look rules, and the kinds' own nodes.
#include "modelcore/project/textpersist.h"

#include <gtest/gtest.h>

#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;

namespace {

TEST(TextPersist, InputWritesBaseAndActiveLookInOrder) {
  CImageLibScope lib;
  CDrawTextDynPersist input;
  input.m_nFont = 3;
  input.m_nMarginH = 1;
  input.m_nMarginV = 2;
  input.m_nLineGap = 3;
  input.m_nCharGap = 4;
  input.m_nAlign = 18;
  input.m_nBkMode = 1;
  input.m_crText = 0xFF010203;
  input.m_crTextActive = 0xFF040506;
  input.m_crBk = 0xFF070809;
  input.m_crBkActive = 0xFF0A0B0C;
  input.m_bkImage = NewImage(8192, "NOT.PNG");  // not for a colour background
  CVelXmlNode item = Saved(input);
  EXPECT_EQ(item.Attribute("Type"), "Input");
  EXPECT_EQ(Own(item),
            "Font=3 MarginH=1 MarginV=2 LineGap=3 CharGap=4 Align=Center BkMode=Color Color=FF010203 "
            "ColorActive=FF040506 BkColor=FF070809 BkColorActive=FF0A0B0C Reg=-1 Keyboard=-1 Precision=-1 "
            "Password=0 KbAppendMode=0");

  // Switching to an image background drops both BkColor nodes and puts BkImage and BkImageActive
  // in their place, between ColorActive and Reg. The colours stay set in the widget, so their
  // absence comes from the mode and not from a zero value. The normal image is the one assigned
  // before the first save.
  input.m_nBkMode = 2;
  input.m_bkImageActive = NewImage(8193, "ACT.PNG");
  input.m_nReg = 40;
  input.m_nKeyboard = 4096;
  input.m_nPrecision = 2;
  input.m_bShowAsPassword = TRUE;
  input.m_bKeyboardAppendMode = TRUE;
  item = Saved(input);
  EXPECT_EQ(Own(item),
            "Font=3 MarginH=1 MarginV=2 LineGap=3 CharGap=4 Align=Center BkMode=Image Color=FF010203 "
            "ColorActive=FF040506 BkImage BkImageActive Reg=40 Keyboard=4096 Precision=2 Password=1 "
            "KbAppendMode=1");

  auto back = Create<CDrawTextDynPersist>("Input");
  back->Load(item);
  // The alignment travels as a name and comes back as a number: 18 is written as Center and read
  // as 18 again.
  EXPECT_EQ(back->m_nAlign, 18);
  EXPECT_EQ(back->m_nBkMode, 2);
  EXPECT_EQ(back->m_crTextActive, 0xFF040506u);
  EXPECT_EQ(back->m_crBk, 0u);  // not read for an image background
  ASSERT_TRUE(back->m_bkImageActive.IsOk());
  EXPECT_EQ(back->m_bkImageActive.GetImage()->GetId(), 8193);
  EXPECT_EQ(back->m_nReg, 40);
  EXPECT_EQ(back->m_nKeyboard, 4096);
  EXPECT_EQ(back->m_nPrecision, 2);
  EXPECT_TRUE(back->m_bShowAsPassword);
  EXPECT_TRUE(back->m_bKeyboardAppendMode);
}

// Loads one body into both kinds. The static text takes Color and BkColor and passes over the two
// active nodes, while the input takes all four.
TEST(TextPersist, OnlyTheInputKindHasTheActiveLook) {
  const QString body =
      "<BkMode>Color</BkMode><Color>FF000001</Color><ColorActive>FF000002</ColorActive>"
      "<BkColor>FF000003</BkColor><BkColorActive>FF000004</BkColorActive>";
  CDrawTextStcPersist text;
  LoadFrom(text, body);
  EXPECT_EQ(text.m_crText, 0xFF000001u);
  EXPECT_EQ(text.m_crBk, 0xFF000003u);
  EXPECT_EQ(text.m_crTextActive, 0u);
  EXPECT_EQ(text.m_crBkActive, 0u);
  // A colour of 0 is left out of the file in any case, so the active colour must be nonzero here
  // to show that this kind never writes it.
  text.m_crTextActive = 0xFF0000AA;
  EXPECT_EQ(Own(Saved(text)),
            "Font=-1 MarginH=0 MarginV=0 LineGap=0 CharGap=0 Align=TopLeft BkMode=Color Color=FF000001 "
            "BkColor=FF000003 Text=");

  CDrawTextDynPersist input;
  LoadFrom(input, body);
  EXPECT_EQ(input.m_crTextActive, 0xFF000002u);
  EXPECT_EQ(input.m_crBkActive, 0xFF000004u);
}

// A mode is written even when what it refers to is absent: a zero colour gives BkMode=Color
// without BkColor, and a missing image gives BkMode=Image without BkImage. Loading reads a
// background node only if the mode asks for it.
TEST(TextPersist, BackgroundAndAlignmentRules) {
  CDrawTextStcPersist text;
  text.m_nBkMode = 1;  // a colour background of colour 0
  text.m_nAlign = 11;  // no name: written as the default's
  text.m_strText = "Hello, 世界";
  EXPECT_EQ(Own(Saved(text)),
            "Font=-1 MarginH=0 MarginV=0 LineGap=0 CharGap=0 Align=TopLeft BkMode=Color Text=Hello, 世界");
  text.m_nBkMode = 2;  // an image background without image
  EXPECT_EQ(Own(Saved(text)),
            "Font=-1 MarginH=0 MarginV=0 LineGap=0 CharGap=0 Align=TopLeft BkMode=Image Text=Hello, 世界");

  CDrawTextStcPersist back;
  // Starts from a value other than 9, so the check below proves that Middle was read.
  back.m_nAlign = 36;
  LoadFrom(back, "<Align>Middle</Align><BkMode>Trans</BkMode><BkColor>FF123456</BkColor><Text>T</Text>");
  EXPECT_EQ(back.m_nAlign, 9);
  EXPECT_EQ(back.m_nBkMode, 0);
  EXPECT_EQ(back.m_crBk, 0u);  // ignored for a transparent background
  EXPECT_EQ(back.m_strText, "T");
}

TEST(TextPersist, KindsWithOneTextDifferOnlyInType) {
  const std::pair<CDrawTextLabelPersist*, const char*> kinds[] = {
      {new CDrawTextStcPersist, "Text"},
      {new CDrawKeyboardInputPersist, "KbInput"},
      {new CDrawKeyboardLimitsPersist, "KbLimits"},
      {new CDrawClockPersist, "Clock"},
  };
  QString first;
  for (const auto& [w, type] : kinds) {
    // Takes over the raw pointer from the table, so the widget is freed at the end of its turn.
    std::unique_ptr<CDrawTextLabelPersist> owned(w);
    w->m_nFont = 1;
    w->m_strText = "%H:%M";
    CVelXmlNode item = Saved(*w);
    EXPECT_EQ(item.Attribute("Type"), type);
    // The first kind's dump becomes the reference for the others. It can match theirs because the
    // dump leaves out the Type attribute, which is checked separately above.
    if (first.isEmpty()) first = Dump(item);
    EXPECT_EQ(Dump(item), first);
    std::unique_ptr<CDrawObjPersist> back = CDrawObjPersist::CreateByTag(type);
    ASSERT_TRUE(back);
    back->Load(item);
    // Loading and saving again must give the same nodes, which covers the fields without naming
    // them one by one.
    EXPECT_EQ(Dump(Saved(*back)), first);
  }
}

TEST(TextPersist, ScrollingText) {
  CDrawTextScrollingPersist scrolling;
  CVelXmlNode item = Saved(scrolling);
  EXPECT_EQ(item.Attribute("Type"), "TextScrolling");
  // Skips the common nodes and then the seven shared text nodes, Font to BkMode. Color is not
  // among them because a new widget's colour is 0 and so is not written.
  EXPECT_EQ(Own(item, kCommonNodes + 7), "RegText=-1 RegDistance=-1 Interval=160 Direction=L2R");
  scrolling.m_nRegText = 5;
  scrolling.m_nRegDistance = 6;
  scrolling.m_nInterval = 40;
  scrolling.m_nDirection = 3;
  auto back = Create<CDrawTextScrollingPersist>("TextScrolling");
  back->Load(Saved(scrolling));
  EXPECT_EQ(back->m_nRegText, 5);
  EXPECT_EQ(back->m_nRegDistance, 6);
  EXPECT_EQ(back->m_nInterval, 40);
  EXPECT_EQ(back->m_nDirection, 3);
  // Up gives 0, the value a new widget writes as L2R, instead of keeping the 3 loaded before.
  LoadFrom(*back, "<Direction>Up</Direction>");
  EXPECT_EQ(back->m_nDirection, 0);
}

}  // namespace
