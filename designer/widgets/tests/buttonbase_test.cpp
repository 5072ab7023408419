// The button base: placeholder or look drawing, the look edit with its undo,
// and every button kind's fields kept through save and reload.
#include <QImage>

#include "buttonfixture.h"
#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "modelcore/graphics/dib.h"
#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"
#include "widgets/drawbitbutton.h"
#include "widgets/drawcheckbutton.h"
#include "widgets/drawinchingbutton.h"
#include "widgets/drawkeybutton.h"
#include "widgets/drawlinkbutton.h"
#include "widgets/drawmenubutton.h"
#include "widgets/drawspinbutton.h"

namespace {

using ButtonBase = ButtonTest;

// Draws the widget alone on white; the picture.
QImage DrawAlone(CProject& project, CDrawObj& obj) {
  CProjDIB dib;
  EXPECT_TRUE(dib.CreateObject(kPixelFormat32bppARGB, 200, 100));
  // The buffer must be white before anything is drawn, since the tests take every other colour as
  // painted by the widget.
  dib.GetImage().fill(0xFFFFFFFF);
  CVelObjPtr<IProjGraph> graph;
  EXPECT_EQ(project.GetGraphLib()->CreateGraph(&graph), S_OK);
  // The graph is attached to the DIB's own bits while the context also receives its QImage, so
  // drawing through either one ends up in the same picture.
  graph->Attach(kPixelFormat32bppARGB, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits());
  {
    // The block ends the context's life before the pixels are copied.
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj.Draw(ctx);
  }
  // A deep copy is returned, because dib goes out of scope with this function.
  return dib.GetImage().copy();
}

// Pixels that are neither white nor the frame's grey, inside the frame.
int InkInside(const QImage& image, const QRect& inner) {
  // The frame's grey is looked up at run time, so the count follows the system colour in use and
  // not a fixed value.
  const QRgb grey = QColor(GetSysColor(COLOR_GRAYTEXT)).rgb();
  int ink = 0;
  // bottom() and right() of a QRect are inclusive, hence the <= in both loops.
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x) {
      // Alpha is forced to opaque so that only the colour decides.
      const QRgb p = image.pixel(x, y) | 0xFF000000u;
      if (p != 0xFFFFFFFFu && p != (grey | 0xFF000000u)) ++ink;
    }
  return ink;
}

// A placeholder of 0 marks a kind that draws its frame without any text.
struct Kind {
  int type;
  UINT placeholder;
};

TEST_F(ButtonBase, NewButtonsShowTheirPlaceholderInAGreyFrame) {
  const Kind kinds[] = {{DRAWOBJ_LINK_BUTTON, kStrLinkButtonHint},
                        {DRAWOBJ_KEY_BUTTON, kStrKeyButtonHint},
                        {DRAWOBJ_CHECK_BUTTON, kStrCheckButtonHint},
                        {DRAWOBJ_SPIN_BUTTON, kStrSpinButtonHint},
                        {DRAWOBJ_INCHING_BUTTON, kStrInchingButtonHint},
                        {DRAWOBJ_MENU_BUTTON, kStrMenuButtonHint},
                        {DRAWOBJ_BIT_BUTTON, 0}};
  for (const Kind& kind : kinds) {
    // The button comes from the factory and is never placed in the project, so this pointer owns
    // it.
    std::unique_ptr<CDrawObj> obj(CreateDrawObj(kind.type, FALSE, 10, 10));
    // The cast checks that the factory built a kind derived from the button base; without it the
    // placeholder id could not be asked for.
    auto* button = dynamic_cast<CDrawButtonBase*>(obj.get());
    ASSERT_TRUE(button) << kind.type;
    EXPECT_EQ(button->GetPlaceholderId(), kind.placeholder);
    obj->SetSize(120, 40);
    const QImage image = DrawAlone(Project(), *obj);
    const QRgb grey = QColor(GetSysColor(COLOR_GRAYTEXT)).rgb() | 0xFF000000u;
    // (10, 10) is the widget's top left corner and so part of the frame.
    EXPECT_EQ(image.pixel(10, 10) | 0xFF000000u, grey) << kind.type;
    // The bit button's placeholder has no text.
    const int ink = InkInside(image, QRect(12, 12, 116, 36));
    if (kind.placeholder)
      EXPECT_GT(ink, 0) << kind.type;
    else
      EXPECT_EQ(ink, 0);
  }
}

TEST_F(ButtonBase, ALookWithAnImageReplacesThePlaceholder) {
  auto* button = Place(new CDrawKeyButton(10, 10));
  button->SetSize(120, 40);
  m_buttons.lookImage = ImagePath("button.png");
  // The look dialog also returns a size. Giving the present one keeps the centre at 10 + 60 = 70
  // and 10 + 20 = 30, the pixel checked last.
  m_buttons.lookSize = SIZE{120, 40};
  button->Activate(TRUE);
  const QImage image = DrawAlone(Project(), *button);
  const QRgb grey = QColor(GetSysColor(COLOR_GRAYTEXT)).rgb() | 0xFF000000u;
  EXPECT_NE(image.pixel(10, 10) | 0xFF000000u, grey);
  EXPECT_NE(image.pixel(70, 30) | 0xFF000000u, 0xFFFFFFFFu);
}

TEST_F(ButtonBase, ALookEditIsOneStepBackAndForth) {
  auto* button = Place(new CDrawCheckButton(10, 10));
  button->SetSize(60, 30);
  // With no lookImage set the dialog answers cancel: it is counted as called but leaves no step.
  button->EditLook();  // cancelled
  EXPECT_EQ(m_buttons.lookCalls, 1);
  EXPECT_FALSE(History().can_undo());
  m_buttons.lookImage = ImagePath("button.png");
  {
    // The edit is called outside the page, so the test supplies the recording scope that the undo
    // below relies on.
    sudo::SudoScope scope;
    button->EditLook();
  }
  EXPECT_TRUE(button->GetLook().GetNormal().GetBkImage());
  // The width of 100 comes from the default lookSize of the fake dialog, not from the image file.
  EXPECT_EQ(button->GetRect().right - button->GetRect().left, 100);
  History().undo();
  EXPECT_FALSE(button->GetLook().GetNormal().GetBkImage());
  // Nothing is left to undo, so the new look and the new size were recorded as one step.
  EXPECT_FALSE(History().can_undo());
  History().redo();
  EXPECT_TRUE(button->GetLook().GetNormal().GetBkImage());
}

TEST_F(ButtonBase, ADoubleClickRecordsLikeTheLinkAndALockedButtonKeepsItsSize) {
  auto* button = Place(new CDrawSpinButton(10, 10));
  button->SetSize(60, 30);
  button->SetLocked(TRUE);
  m_buttons.lookImage = ImagePath("button.png");
  {
    sudo::SudoScope scope;
    button->Activate(TRUE);
  }
  EXPECT_TRUE(button->GetLook().GetNormal().GetBkImage());
  // The dialog offered a width of 100, but a locked button takes only the look and stays 60 wide.
  EXPECT_EQ(button->GetRect().right - button->GetRect().left, 60);
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_FALSE(button->GetLook().GetNormal().GetBkImage());
}

TEST_F(ButtonBase, SaveAndReloadKeepEveryKindsFieldsAndLook) {
  m_buttons.lookImage = ImagePath("button.png");
  auto* key = Place(new CDrawKeyButton(0, 0));
  key->SetCode(65);
  key->EditLook();
  auto* link = Place(new CDrawLinkButton(0, 0));
  link->SetTarget(1);
  link->SetCtrl(500);
  // The bytes are 1, 2 and 3. The inching button below stores one, two and three of them, so
  // fields swapped in the file would show up as wrong lengths.
  const CBinData bytes = Bytes(3);
  link->SetData(bytes.GetData(), bytes.GetLength());
  auto* check = Place(new CDrawCheckButton(0, 0));
  check->SetReg(20);
  check->SetValue(7);
  auto* spin = Place(new CDrawSpinButton(0, 0));
  spin->SetReg(1);
  spin->SetDelta(QStringLiteral("-5"));
  spin->SetWrap(TRUE);
  auto* inching = Place(new CDrawInchingButton(0, 0));
  inching->SetDownData(bytes.GetData(), 1);
  inching->SetUpData(bytes.GetData(), 2);
  inching->SetPulseData(bytes.GetData(), 3);
  inching->SetInterval(200);
  auto* menu = Place(new CDrawMenuButton(0, 0));
  menu->SetMenu(5120);
  auto* bit = Place(new CDrawBitButton(0, 0));
  bit->SetReg(16);
  bit->SetType(2);
  // Highest and lowest bit together show that all 32 bits pass through the file without being cut
  // off or turned into a signed number.
  bit->SetMask(0x80000001u);
  // The order matters: each lookup after Reload picks its id by position, from the key button at 0
  // to the bit button at 6.
  const int ids[] = {key->GetId(),     link->GetId(), check->GetId(), spin->GetId(),
                     inching->GetId(), menu->GetId(), bit->GetId()};
  Reload();
  auto* key2 = Find<CDrawKeyButton>(ids[0]);
  ASSERT_TRUE(key2);
  EXPECT_EQ(key2->GetCode(), 65);
  // The look is stored along with the kind's own fields, so its image has to be there again too.
  EXPECT_TRUE(key2->GetLook().GetNormal().GetBkImage());
  auto* link2 = Find<CDrawLinkButton>(ids[1]);
  ASSERT_TRUE(link2);
  EXPECT_EQ(link2->GetTarget(), 1);
  EXPECT_EQ(link2->GetCtrl(), 500u);
  EXPECT_TRUE(link2->GetData().IsEqual(bytes.GetData(), bytes.GetLength()));
  auto* check2 = Find<CDrawCheckButton>(ids[2]);
  ASSERT_TRUE(check2);
  EXPECT_EQ(RegAddressOf(check2->GetReg()), 20);
  EXPECT_EQ(check2->GetValue(), 7u);
  auto* spin2 = Find<CDrawSpinButton>(ids[3]);
  ASSERT_TRUE(spin2);
  EXPECT_EQ(RegAddressOf(spin2->GetReg()), 1);
  EXPECT_EQ(spin2->GetDelta(), QStringLiteral("-5"));
  EXPECT_TRUE(spin2->GetWrap());
  auto* inching2 = Find<CDrawInchingButton>(ids[4]);
  ASSERT_TRUE(inching2);
  EXPECT_EQ(inching2->GetDownData().GetLength(), 1u);
  EXPECT_EQ(inching2->GetUpData().GetLength(), 2u);
  EXPECT_EQ(inching2->GetPulseData().GetLength(), 3u);
  EXPECT_EQ(inching2->GetInterval(), 200);
  auto* menu2 = Find<CDrawMenuButton>(ids[5]);
  ASSERT_TRUE(menu2);
  EXPECT_EQ(menu2->GetMenu(), 5120);
  auto* bit2 = Find<CDrawBitButton>(ids[6]);
  ASSERT_TRUE(bit2);
  EXPECT_EQ(RegAddressOf(bit2->GetReg()), 16);
  EXPECT_EQ(bit2->GetBitType(), 2);
  EXPECT_EQ(bit2->GetMask(), 0x80000001u);
}

}  // namespace
