// Button kinds in the project file: their nodes, the source-type and byte-string
// rules, and the look written after them.
#include "modelcore/project/buttonpersist.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "look_fakes.h"
#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;

namespace {

// Replaces the contents with n consecutive byte values: n = 3 and first = 0xA0 give A0 A1 A2.
// Values past 0xFF wrap to 0.
void Fill(CBinData& data, int n, BYTE first) {
  BYTE* p = data.Alloc(static_cast<UINT>(n));
  for (int i = 0; i < n; ++i) p[i] = static_cast<BYTE>(first + i);
}

TEST(ButtonPersist, DefaultsOfEveryKind) {
  // The persist objects refer to this look and do not copy it, so it has to outlive them. It is
  // empty, which is why the strings below end in "LookAndFeel=" with nothing after it. A name
  // without an equals sign, such as "Link", is a node with children.
  CProjButton look;
  struct Case {
    std::function<CDrawObjPersist*()> make;
    const char* type;
    const char* own;
  } cases[] = {
      {[&] { return new CDrawKeyButtonPersist(look); }, "KeyBtn", "Code=0 LookAndFeel="},
      {[&] { return new CDrawLinkButtonPersist(look); }, "LinkBtn", "Link LookAndFeel="},
      {[&] { return new CDrawCheckButtonPersist(look); }, "CheckBtn", "Value=1 Reg=-1 LookAndFeel="},
      {[&] { return new CDrawSpinButtonPersist(look); }, "SpinBtn", "Wrap=0 Delta= Reg=-1 LookAndFeel="},
      {[&] { return new CDrawAssignButtonPersist(look); }, "AssignBtn",
       "Reg=-1 SrcType=Static SrcStatic= LookAndFeel="},
      {[&] { return new CDrawMenuItemPersist(look); }, "MenuItem", "Reg=-1 SrcType=Static SrcStatic= LookAndFeel="},
      {[&] { return new CDrawInchingButtonPersist(look); }, "InchingBtn", "Interval=50 LookAndFeel="},
      {[&] { return new CDrawMenuButtonPersist(look); }, "MenuBtn", "LookAndFeel="},
      {[&] { return new CDrawBitButtonPersist(look); }, "BitButton", "Type=0 Mask=1 LookAndFeel="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<CDrawObjPersist> w(c.make());
    CVelXmlNode item = Saved(*w);
    EXPECT_EQ(item.Attribute("Type"), c.type);
    EXPECT_EQ(Own(item), c.own);
    // A kind made by its tag owns a look of its own and reads its nodes back.
    std::unique_ptr<CDrawObjPersist> back = CDrawObjPersist::CreateByTag(c.type);
    // Stops the test on an unknown tag, since the next lines dereference the result.
    ASSERT_TRUE(back);
    EXPECT_NE(&static_cast<CDrawButtonPersistBase&>(*back).m_button, &look);
    back->Load(item);
    // Comparing the full dumps after a load and a second save shows that no default is lost or
    // changed on the way through the file.
    EXPECT_EQ(Dump(Saved(*back)), Dump(item));
  }
}

TEST(ButtonPersist, KindsWithValues) {
  CProjButton look;
  CDrawKeyButtonPersist key(look);
  // Written as hexadecimal without a prefix, so 0x1B becomes "1B".
  key.m_nCode = 0x1B;
  EXPECT_EQ(Own(Saved(key)), "Code=1B LookAndFeel=");

  CDrawLinkButtonPersist link(look);
  link.m_nTarget = 4097;
  // Written in decimal, unlike the key code: 65536 + 500 = 66036.
  link.m_nCtrl = 0x10000 | 500;
  Fill(link.m_data, 3, 0xA0);
  CVelXmlNode item = Saved(link);
  EXPECT_EQ(Dump(item.FindChild("Link")), "Ctrl=66036 Target=4097 Data=A0A1A2");

  CDrawCheckButtonPersist check(look);
  // The value is unsigned: all bits set must come out as 4294967295 and not as -1.
  check.m_nValue = 0xFFFFFFFF;
  check.m_nReg = 8;
  EXPECT_EQ(Own(Saved(check)), "Value=4294967295 Reg=8 LookAndFeel=");

  CDrawSpinButtonPersist spin(look);
  spin.m_bWrap = TRUE;
  spin.m_strDelta = "-0.5";
  spin.m_nReg = 9;
  EXPECT_EQ(Own(Saved(spin)), "Wrap=1 Delta=-0.5 Reg=9 LookAndFeel=");

  CDrawInchingButtonPersist inching(look);
  // The three byte strings get different lengths and values, so a mix-up between them would show.
  // Empty ones are left out of the file, as the defaults above show.
  Fill(inching.m_dataDown, 1, 1);
  Fill(inching.m_dataUp, 2, 2);
  Fill(inching.m_dataPulse, 3, 3);
  inching.m_nInterval = 200;
  EXPECT_EQ(Own(Saved(inching)), "Down=01 Up=0203 Pulse=030405 Interval=200 LookAndFeel=");

  CDrawMenuButtonPersist menu(look);
  // The menu node appears only now that a menu is set; the default element has none.
  menu.m_nMenu = 5120;
  EXPECT_EQ(Own(Saved(menu)), "Menu=5120 LookAndFeel=");

  // The element holds the attribute "Type" (the kind) and the node "Type".
  CDrawBitButtonPersist bit(look);
  bit.m_nType = 2;
  // With a register set the "Reg" node is written between type and mask, while the default element
  // leaves it out. The mask is hexadecimal in the file, and the load below must read it back as
  // such: "8001" is 0x8001, not decimal 8001.
  bit.m_nReg = 30;
  bit.m_nMask = 0x8001;
  item = Saved(bit);
  EXPECT_EQ(item.Attribute("Type"), "BitButton");
  EXPECT_EQ(Own(item), "Type=2 Reg=30 Mask=8001 LookAndFeel=");
  CDrawBitButtonPersist back(look);
  back.Load(item);
  EXPECT_EQ(back.m_nType, 2);
  EXPECT_EQ(back.m_nReg, 30);
  EXPECT_EQ(back.m_nMask, 0x8001u);
}

TEST(ButtonPersist, SourceTypeChoosesTheOneSourceNode) {
  CProjButton look;
  CDrawAssignButtonPersist assign(look);
  // All three sources are filled, so each expected string proves that the two not chosen are left
  // out.
  assign.m_strSrcStatic = "12";
  assign.m_nSrcReg = 3;
  assign.m_nSrcInput = 4096;
  // 1 selects the register and 2 the input; -1, 0 and the unknown 5 all fall back to the static
  // text.
  const std::pair<int, const char*> assignCases[] = {
      {-1, "Reg=-1 SrcType=Static SrcStatic=12 LookAndFeel="}, {0, "Reg=-1 SrcType=Static SrcStatic=12 LookAndFeel="},
      {1, "Reg=-1 SrcType=Reg SrcReg=3 LookAndFeel="},         {2, "Reg=-1 SrcType=Input SrcInput=4096 LookAndFeel="},
      {5, "Reg=-1 SrcType=Static SrcStatic=12 LookAndFeel="},
  };
  for (const auto& [type, own] : assignCases) {
    assign.m_nSrcType = type;
    EXPECT_EQ(Own(Saved(assign)), own) << type;
  }
  // Never given a source type: read back as a fixed value.
  assign.m_nSrcType = -1;
  CDrawAssignButtonPersist fresh(look);
  fresh.Load(Saved(assign));
  // The unset -1 does not survive a round trip: it is saved as "Static", which reads back as 0.
  EXPECT_EQ(fresh.m_nSrcType, 0);
  EXPECT_EQ(fresh.m_strSrcStatic, "12");
  CDrawMenuItemPersist item(look);
  item.m_nSrcType = 2;  // no such row for a menu item
  item.m_strSrcStatic = "s";
  EXPECT_EQ(Own(Saved(item)), "Reg=-1 SrcType=Static SrcStatic=s LookAndFeel=");
  item.m_nSrcType = 1;
  item.m_nSrcReg = 6;
  EXPECT_EQ(Own(Saved(item)), "Reg=-1 SrcType=Reg SrcReg=6 LookAndFeel=");

  // Only the node of the type read is read.
  const QString all = "<Reg>1</Reg><SrcStatic>abc</SrcStatic><SrcReg>5</SrcReg><SrcInput>7</SrcInput>";
  CDrawAssignButtonPersist back(look);
  // All source nodes are present in the element, so the fields still at their defaults show which
  // ones were skipped.
  LoadFrom(back, "<SrcType>Reg</SrcType>" + all);
  EXPECT_EQ(back.m_nSrcType, 1);
  EXPECT_EQ(back.m_nSrcReg, 5);
  EXPECT_EQ(back.m_strSrcStatic, "");
  EXPECT_EQ(back.m_nSrcInput, -1);
  LoadFrom(back, "<SrcType>Input</SrcType>" + all);
  EXPECT_EQ(back.m_nSrcInput, 7);
  EXPECT_EQ(back.m_strSrcStatic, "");
  // An unknown word is taken as the static type, and its text is then read.
  LoadFrom(back, "<SrcType>Const</SrcType>" + all);
  EXPECT_EQ(back.m_nSrcType, 0);
  EXPECT_EQ(back.m_strSrcStatic, "abc");
  CDrawMenuItemPersist backItem(look);
  // A menu item has no input source, so "Input" counts as unknown here and the static text is read
  // instead.
  LoadFrom(backItem, "<SrcType>Input</SrcType>" + all);
  EXPECT_EQ(backItem.m_nSrcType, 0);
  EXPECT_EQ(backItem.m_strSrcStatic, "abc");
  EXPECT_EQ(backItem.m_nSrcReg, -1);
}

TEST(ButtonPersist, LinkLoading) {
  CProjButton look;
  CDrawLinkButtonPersist link(look);
  // Values other than the defaults, so the load without a "Link" node visibly resets target and
  // control to -1 and 0x10000. The bytes are not reset with them.
  link.m_nTarget = 3;
  link.m_nCtrl = 0;
  Fill(link.m_data, 2, 0x10);
  LoadFrom(link, "");  // no "Link"
  EXPECT_EQ(link.m_nTarget, -1);
  EXPECT_EQ(link.m_nCtrl, 0x10000);
  EXPECT_EQ(link.m_data.GetLength(), 2u);
  // An empty or unreadable "Data" keeps the bytes.
  LoadFrom(link, "<Link><Ctrl>7</Ctrl><Target>12</Target><Data></Data></Link>");
  EXPECT_EQ(link.m_nCtrl, 7);
  EXPECT_EQ(link.m_nTarget, 12);
  EXPECT_EQ(link.m_data.GetLength(), 2u);
  LoadFrom(link, "<Link><Data>XYZ</Data></Link>");
  EXPECT_EQ(link.m_data.GetLength(), 2u);
  // Fill gave 0x10 and 0x11, so this checks that the old contents survived and not just their
  // length.
  EXPECT_EQ(link.m_data.GetData()[1], 0x11);
  LoadFrom(link, "<Link><Data>FE</Data></Link>");
  // Readable hexadecimal replaces the old bytes as a whole: two bytes become one, with nothing
  // left over.
  ASSERT_EQ(link.m_data.GetLength(), 1u);
  EXPECT_EQ(link.m_data.GetData()[0], 0xFE);
}

TEST(ButtonPersist, InchingBytesAreReplacedByTheFile) {
  CProjButton look;
  CDrawInchingButtonPersist inching(look);
  // Four bytes each, longer than what the file supplies, so a leftover would show in the lengths.
  // Unlike the link's data, a missing node here empties the bytes.
  Fill(inching.m_dataDown, 4, 1);
  Fill(inching.m_dataUp, 4, 1);
  Fill(inching.m_dataPulse, 4, 1);
  LoadFrom(inching, "<Down>AA</Down><Up>BBCC</Up>");
  EXPECT_EQ(inching.m_dataDown.GetLength(), 1u);
  EXPECT_EQ(inching.m_dataUp.GetLength(), 2u);
  EXPECT_TRUE(inching.m_dataPulse.IsEmpty());  // missing: emptied
  // The file has no "Interval", so the field holds its default of 50.
  EXPECT_EQ(inching.m_nInterval, 50);
}

TEST(ButtonPersist, LookIsWrittenAfterTheNodesAndReadThroughThePlugins) {
  // Held in an optional so the plug-ins can be dropped in the middle of the test, before the scope
  // ends. They must be present while the image and effect are created, saved and first loaded.
  std::optional<look_test::CLookLibScope> libs(std::in_place);
  CProjButton look;
  look.GetNormal().SetBkImage(look_test::NewLookImage(8192, "UP.PNG").get());
  look.GetPressed().SetTextEffect(look_test::NewLookEffect(0xFF336699).get());
  look.GetPressed().SetText("Pressed");
  CDrawCheckButtonPersist check(look);
  CVelXmlNode item = Saved(check);
  EXPECT_EQ(Own(item), "Value=1 Reg=-1 LookAndFeel");
  // Only the two states that were given something appear as children of the look.
  EXPECT_EQ(Dump(item.FindChild("LookAndFeel")), "Normal Pressed");

  // A copy works on the same look.
  CProjButton other;
  CDrawCheckButtonPersist reader(other);
  CDrawCheckButtonPersist copy(reader);
  // The copy keeps the reference to the same look, so loading through it below fills "other",
  // which the reader uses too.
  EXPECT_EQ(&copy.m_button, &other);
  copy.Load(item);
  ASSERT_TRUE(other.GetNormal().GetBkImage());
  EXPECT_EQ(other.GetNormal().GetBkImage()->GetId(), 8192);
  EXPECT_EQ(other.GetPressed().GetText(), "Pressed");
  EXPECT_TRUE(other.GetPressed().GetTextEffect());

  // Without the plug-ins the look's records are unreadable: none is kept.
  libs.reset();
  // The second load runs on a look that already has an image and an effect. Both must go, because
  // a load replaces them even when the new records cannot be read, while the text needs no plug-in
  // and stays.
  copy.Load(item);
  EXPECT_FALSE(other.GetNormal().GetBkImage());
  EXPECT_FALSE(other.GetPressed().GetTextEffect());
  EXPECT_EQ(other.GetPressed().GetText(), "Pressed");
}

}  // namespace
