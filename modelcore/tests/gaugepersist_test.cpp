// Gauge kinds in the project file: pointer, progress bar, bar graph, slider
// and bit lamp, with their child elements and mode rules.
#include "modelcore/project/gaugepersist.h"

#include <gtest/gtest.h>

#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;

namespace {

TEST(GaugePersist, PointerWritesItsImageLast) {
  CImageLibScope lib;
  CDrawPointerPersist pointer;
  // Own shows the fields of the kind itself, without common ones such as ID and X. A pointer
  // without an image writes no "PointerImage" element at all.
  EXPECT_EQ(Own(Saved(pointer)),
            "Reg=-1 PointerWidth=0 PointerHeight=0 PointerLocationX=-1 PointerLocationY=-1 PointerRotationX=-1 "
            "PointerRotationY=-1 Step=10 MinAngle=0 MaxAngle=180");
  pointer.m_pointerImage = NewImage(8300, "NEEDLE.PNG");
  // 2.5 and -45.25 are exact in binary, so the text is short and the values can be compared for
  // equality after loading.
  pointer.m_fStep = 2.5f;
  pointer.m_fMinAngle = -45.25f;
  pointer.m_nPointerRotationX = 4;
  CVelXmlNode item = Saved(pointer);
  EXPECT_EQ(Own(item),
            "Reg=-1 PointerWidth=0 PointerHeight=0 PointerLocationX=-1 PointerLocationY=-1 PointerRotationX=4 "
            "PointerRotationY=-1 Step=2.5 MinAngle=-45.25 MaxAngle=180 PointerImage");
  auto back = Create<CDrawPointerPersist>("Pointer");
  back->Load(item);
  EXPECT_EQ(back->m_fStep, 2.5f);
  EXPECT_EQ(back->m_fMinAngle, -45.25f);
  EXPECT_EQ(back->m_nPointerRotationX, 4);
  ASSERT_TRUE(back->m_pointerImage.IsOk());
  // The id comes back through the image library that the scope at the top provides, so that scope
  // must last to the end of the test.
  EXPECT_EQ(back->m_pointerImage.GetImage()->GetId(), 8300);
}

TEST(GaugePersist, ProgressModesAndText) {
  CDrawProgressPersist progress;
  // Mode 2 is written as it stands but without "FgColor", and it reads back as 0. The background
  // is in mode 1 and does write its colour.
  progress.m_nFgMode = 2;
  progress.m_crFg = 0xFF00FF00;
  progress.m_crBk = 0xFF111111;
  CVelXmlNode item = Saved(progress);
  EXPECT_EQ(Own(item), "Reg=-1 Direction=L2R FgMode=2 BkMode=1 BkColor=FF111111");
  CDrawProgressPersist back;
  // Set to values that the record lacks, to show which fields Load leaves alone and which it
  // resets.
  back.m_crFg = 0xFF0000AA;
  back.m_bShowText = TRUE;
  back.Load(item);
  EXPECT_EQ(back.m_nFgMode, 0);
  EXPECT_EQ(back.m_crFg, 0xFF0000AAu);  // not read for mode 0
  EXPECT_EQ(back.m_nBkMode, 1);
  EXPECT_EQ(back.m_crBk, 0xFF111111u);
  EXPECT_FALSE(back.m_bShowText);  // no "Text" element

  // The opposite case: the foreground colour now appears, the background colour goes away with
  // mode 0, and the text options get an element of their own.
  progress.m_nDirection = 2;
  progress.m_nFgMode = 1;
  progress.m_nBkMode = 0;
  progress.m_bShowText = TRUE;
  progress.m_bTextShowPercent = TRUE;
  progress.m_nTextFont = 2;
  progress.m_nTextPrecision = 1;
  progress.m_nTextPos = 1;
  item = Saved(progress);
  EXPECT_EQ(Own(item), "Reg=-1 Direction=T2B FgMode=1 FgColor=FF00FF00 BkMode=0 Text");
  EXPECT_EQ(Dump(item.FindChild("Text")), "PercentMode=0 ShowPercent=1 Precision=1 Font=2 Pos=Follow");
  back.Load(item);
  EXPECT_TRUE(back.m_bShowText);
  EXPECT_EQ(back.m_nDirection, 2);
  EXPECT_EQ(back.m_nBkMode, 0);
  EXPECT_EQ(back.m_nTextFont, 2);
  EXPECT_EQ(back.m_nTextPos, 1);
  // An unreadable mode counts as 0, like a missing one. "Left" puts the text position back to 0
  // after the 1 loaded before.
  LoadFrom(back, "<FgMode>x</FgMode><Text><Pos>Left</Pos></Text>");
  EXPECT_EQ(back.m_nFgMode, 0);
  EXPECT_EQ(back.m_nBkMode, 0);  // missing
  EXPECT_EQ(back.m_nTextPos, 0);
}

TEST(GaugePersist, BarWritesItsRegistersEvenWhenNone) {
  CDrawBarPersist bar;
  // The registers are written even as -1. "BkColor" is absent here although the mode is 1; a
  // colour that has been set does survive the round trip below.
  EXPECT_EQ(Own(Saved(bar)), "Horz=1 BkMode=1 FillPos1=-1 FillPos2=-1 FillColor=-1");
  bar.m_bHorz = FALSE;
  bar.m_crBk = 0xFF222222;
  bar.m_nRegFillPos2 = 7;
  auto back = Create<CDrawBarPersist>("Bar");
  back->Load(Saved(bar));
  EXPECT_FALSE(back->m_bHorz);
  EXPECT_EQ(back->m_crBk, 0xFF222222u);
  EXPECT_EQ(back->m_nRegFillPos2, 7);
  // A mode outside the known ones falls back to 0.
  LoadFrom(*back, "<BkMode>3</BkMode>");
  EXPECT_EQ(back->m_nBkMode, 0);
}

TEST(GaugePersist, SliderElements) {
  CImageLibScope lib;
  CDrawSliderPersist slider;
  CVelXmlNode item = Saved(slider);
  // Unlike the bar, the slider leaves "RegPos" out while no register is set. "Thumb" is absent
  // too, whereas "Bk" and "Ticks" are written with their defaults.
  EXPECT_EQ(Own(item), "Horz=1 Touch=thumb Notification=dragmove Steps=0 Bk Ticks");
  // A dump shows a child element by its name alone, so the children are dumped one by one.
  EXPECT_EQ(Dump(item.FindChild("Bk")), "Mode=1 Color=FF0000FF");
  EXPECT_EQ(Dump(item.FindChild("Ticks")), "Type=disabled Distance=1 ShowNum=0 Font=-1");

  // Values unlike the defaults: -1 is written as "disabled" and notification 1 as "dragover".
  // Background mode 2 writes an image in place of the colour.
  slider.m_nTouchCtrl = -1;
  slider.m_nNotification = 1;
  slider.m_nRegPos = 20;
  slider.m_nSteps = 10;
  slider.m_nBkMode = 2;
  slider.m_bkImage = NewImage(8400, "TRACK.PNG");
  slider.m_nTickType = 3;
  slider.m_nTickDistance = 5;
  slider.m_crTick = 0xFF444444;
  slider.m_bTickShowNum = TRUE;
  slider.m_nTickFont = 1;
  slider.m_thumbImage = NewImage(8401, "THUMB.PNG");
  slider.m_nThumbX = -2;
  slider.m_nThumbY = 3;
  slider.m_nThumbWidth = 16;
  slider.m_nThumbHeight = 40;
  item = Saved(slider);
  EXPECT_EQ(Own(item), "Horz=1 Touch=disabled Notification=dragover RegPos=20 Steps=10 Bk Ticks Thumb");
  EXPECT_EQ(Dump(item.FindChild("Bk")), "Mode=2 Image");
  EXPECT_EQ(Dump(item.FindChild("Ticks")), "Type=both Distance=5 Color=FF444444 ShowNum=1 Font=1");
  EXPECT_EQ(Dump(item.FindChild("Thumb")), "Image x=-2 y=3 Width=16 Height=40");
  auto back = Create<CDrawSliderPersist>("Slider");
  back->Load(item);
  // Saving the loaded object again compares the top-level fields in one go, the common ones
  // included.
  EXPECT_EQ(Dump(Saved(*back)), Dump(item));

  // Without "Thumb" the thumb stays; without "Ticks" the ticks are reset;
  // without "Bk" there is no background.
  LoadFrom(*back, "<Horz>0</Horz>");
  EXPECT_EQ(back->m_nThumbWidth, 16);
  EXPECT_TRUE(back->m_thumbImage.IsOk());
  // Before this load the ticks had type 3, distance 5, a colour, numbers and font 1, so the values
  // below are a real reset and not leftovers.
  EXPECT_EQ(back->m_nTickType, 0);
  EXPECT_EQ(back->m_nTickDistance, 1);
  EXPECT_EQ(back->m_crTick, 0u);
  EXPECT_FALSE(back->m_bTickShowNum);
  EXPECT_EQ(back->m_nTickFont, -1);
  EXPECT_EQ(back->m_nBkMode, 0);
  EXPECT_EQ(back->m_nRegPos, 20);  // a missing "RegPos" keeps the value

  CDrawSliderPersist fresh;
  // Mode 1 without a colour ends up with the default 0xFF0000FF, a distance of -3 becomes 1, and
  // "lt" is tick type 1.
  LoadFrom(fresh, "<Bk><Mode>1</Mode></Bk><Ticks><Distance>-3</Distance><Type>lt</Type></Ticks>");
  EXPECT_EQ(fresh.m_nBkMode, 1);
  EXPECT_EQ(fresh.m_crBk, 0xFF0000FFu);
  EXPECT_EQ(fresh.m_nTickType, 1);
  EXPECT_EQ(fresh.m_nTickDistance, 1);
  EXPECT_EQ(fresh.m_nThumbWidth, 24);
  EXPECT_EQ(fresh.m_nThumbHeight, 24);
  EXPECT_FALSE(fresh.m_thumbImage.IsOk());
  // With no thumb image and the size still 24 by 24, saving writes no "Thumb".
  EXPECT_EQ(Own(Saved(fresh)), "Horz=1 Touch=thumb Notification=dragmove Steps=0 Bk Ticks");
}

TEST(GaugePersist, BitLamp) {
  CImageLibScope lib;
  CDrawBitLampPersist lamp;
  EXPECT_EQ(Own(Saved(lamp)), "Reg=-1 BitMask=0 AllBits=0");
  lamp.m_nReg = 2;
  lamp.m_imageOff = NewImage(8500, "OFF.PNG");
  // The top bit alone, which a signed 32-bit value could not hold as a positive number. It is
  // stored as hexadecimal digits without a prefix.
  lamp.m_nBitMask = 0x80000000;
  lamp.m_bAllBits = TRUE;
  CVelXmlNode item = Saved(lamp);
  EXPECT_EQ(Own(item), "Reg=2 Off BitMask=80000000 AllBits=1");
  lamp.m_imageOn = NewImage(8501, "ON.PNG");
  EXPECT_EQ(Own(Saved(lamp)), "Reg=2 On Off BitMask=80000000 AllBits=1");
  auto back = Create<CDrawBitLampPersist>("BitLamp");
  // This record was saved before the On image was set, so it has just "Off", and loading must
  // leave the other image empty.
  back->Load(item);
  EXPECT_FALSE(back->m_imageOn.IsOk());
  ASSERT_TRUE(back->m_imageOff.IsOk());
  EXPECT_EQ(back->m_nBitMask, 0x80000000u);
  EXPECT_TRUE(back->m_bAllBits);
}

}  // namespace
