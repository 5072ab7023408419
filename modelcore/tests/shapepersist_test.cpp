// Shapes and image widgets in the project file.
#include "modelcore/project/shapepersist.h"

#include <gtest/gtest.h>

#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;

namespace {

// The loading half starts from preset values, so a field that Load passes over shows up as
// unchanged and not as a default.
TEST(ShapePersist, LineKeepsOnlyIdLockedAndItsEndPoints) {
  CDrawLinePersist line;
  line.m_nID = 3;
  line.m_bLocked = TRUE;
  line.m_strName = "not written";
  line.m_rect = RECT{1, 2, 3, 4};
  line.m_pt1 = POINT{10, 20};
  line.m_pt2 = POINT{30, 5};
  CVelXmlNode item = Saved(line);
  EXPECT_EQ(item.Attribute("Type"), "Line");
  EXPECT_EQ(Dump(item), "ID=3 Locked=1 X1=10 Y1=20 X2=30 Y2=5");
  line.m_color = 0xFF00FF00;
  // The 6 skips the entries ID to Y2 of the dump above and leaves the colour. That dump had no
  // Color because a colour of 0 is not written.
  EXPECT_EQ(Own(Saved(line), 6), "Color=FF00FF00");

  // A point is taken only whole; "Name" and the rectangle are not read.
  CDrawLinePersist back;
  back.m_pt1 = POINT{1, 2};
  back.m_pt2 = POINT{3, 4};
  back.m_strName = "kept";
  // X1 comes without Y1, so m_pt1 stays {1, 2}; X2 and Y2 come together, so m_pt2 becomes {7, 8}.
  LoadFrom(back, "<ID>9</ID><X1>50</X1><X2>7</X2><Y2>8</Y2><Name>N</Name><X>5</X><Width>9</Width>");
  EXPECT_EQ(back.m_nID, 9);
  EXPECT_EQ(back.m_pt1, (POINT{1, 2}));
  EXPECT_EQ(back.m_pt2, (POINT{7, 8}));
  EXPECT_EQ(back.m_strName, "kept");
  EXPECT_EQ(back.m_rect, (RECT{}));
  EXPECT_EQ(back.m_color, 0u);
}

TEST(ShapePersist, FilledShapes) {
  CDrawEllipsePersist ellipse;
  ellipse.m_color = 0xFF0000FF;
  CVelXmlNode item = Saved(ellipse);
  EXPECT_EQ(item.Attribute("Type"), "Ellipse");
  EXPECT_EQ(Own(item), "Filled=0 Color=FF0000FF");

  CDrawRectPersist rect;
  rect.m_bFilled = TRUE;
  EXPECT_EQ(Saved(rect).Attribute("Type"), "Rect");
  // Filled is written even when it is 0, as for the ellipse, but the unset colour is left out.
  EXPECT_EQ(Own(Saved(rect)), "Filled=1");

  CDrawRoundRectPersist round;
  round.m_nID = 4;
  round.m_rect = RECT{10, 10, 60, 30};
  round.m_bFilled = TRUE;
  round.m_color = 0x80FFFFFF;
  round.m_nRadius = 6;
  item = Saved(round);
  EXPECT_EQ(item.Attribute("Type"), "RoundRect");
  EXPECT_EQ(Own(item), "Filled=1 Color=80FFFFFF Radius=6");
  auto back = Create<CDrawRoundRectPersist>("RoundRect");
  back->Load(item);
  EXPECT_EQ(back->m_nID, 4);
  EXPECT_EQ(back->m_rect, round.m_rect);
  EXPECT_TRUE(back->m_bFilled);
  EXPECT_EQ(back->m_color, 0x80FFFFFFu);
  EXPECT_EQ(back->m_nRadius, 6);
}

TEST(ShapePersist, RegisterSelectedImages) {
  CDrawImageDynPersist dyn;
  dyn.m_nIDBase = 100;
  EXPECT_EQ(Own(Saved(dyn)), "IDBase=100");
  auto back = Create<CDrawImageDynPersist>("ImageDyn");
  back->Load(Saved(dyn));
  // A register of -1 means none: Reg is left out on saving, and its absence on loading leaves -1.
  EXPECT_EQ(back->m_nReg, -1);
  EXPECT_EQ(back->m_nIDBase, 100);
  dyn.m_nReg = 12;
  EXPECT_EQ(Own(Saved(dyn)), "Reg=12 IDBase=100");

  CDrawImageSwipePersist swipe;
  // The swipe mode is a number in memory and a word in the file: 0 is NotSupported, 2 is Vert.
  EXPECT_EQ(Own(Saved(swipe)), "IDBase=0 Distance=50 SwipeMode=NotSupported");
  swipe.m_nReg = 7;
  swipe.m_nSwipeMode = 2;
  swipe.m_nDistance = 30;
  EXPECT_EQ(Own(Saved(swipe)), "Reg=7 IDBase=0 Distance=30 SwipeMode=Vert");
  auto swiped = Create<CDrawImageSwipePersist>("ImageSwipe");
  swiped->Load(Saved(swipe));
  EXPECT_EQ(swiped->m_nReg, 7);
  EXPECT_EQ(swiped->m_nDistance, 30);
  EXPECT_EQ(swiped->m_nSwipeMode, 2);
  // An unknown word does not keep the earlier mode 2; it falls back to 0.
  LoadFrom(*swiped, "<SwipeMode>Diagonal</SwipeMode>");
  EXPECT_EQ(swiped->m_nSwipeMode, 0);
}

TEST(ShapePersist, StaticImage) {
  // Declared before the widgets, so it is destroyed after them and outlives the images they hold.
  CImageLibScope lib;
  CDrawImageStcPersist image;
  // Without an image there is no File child at all, not an empty one.
  EXPECT_EQ(Own(Saved(image)), "");
  image.m_image = NewImage(3, "LOGO.PNG");
  CVelXmlNode item = Saved(image);
  EXPECT_EQ(Own(item), "File");
  EXPECT_EQ(Dump(item.FindChild("File")), "ID=3 Src=LOGO.PNG");

  CDrawImageStcPersist back;
  back.Load(item);
  ASSERT_TRUE(back.m_image.IsOk());
  EXPECT_EQ(back.m_image.GetImage()->GetId(), 3);
  // A record the plug-in refuses leaves the widget without image.
  LoadFrom(back, "<File><ID>3</ID></File>");
  // The record lacks Src. The image 3 loaded before is dropped too, so a failed load never leaves
  // the old picture in place.
  EXPECT_FALSE(back.m_image.IsOk());
}

}  // namespace
