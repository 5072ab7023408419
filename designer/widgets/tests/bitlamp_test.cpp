// The bit lamp: drawing, its setters' history, its page and its file fields.
#include "buttonfixture.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbitlamp.h"
#include "widgets/drawbitlampprop.h"

namespace {

// Each test gets a 48 by 48 lamp with its property page bound to it. A click on a page link asks
// m_buttons for the register, file, crop or bits set beforehand, and the test then reads the lamp
// and counts the recorded steps with UndoAll. Setters called directly on the lamp leave no step,
// which lets a test prepare a state without disturbing that count.
class BitLamp : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    m_lamp = Place(new CDrawBitLamp(10, 10));
    ASSERT_TRUE(m_lamp);
    m_lamp->SetSize(48, 48);
    Show(new CDrawBitLampProp, m_lamp);
  }
  CDrawBitLamp* m_lamp = nullptr;
};

TEST_F(BitLamp, StartsEmptyWithItsPage) {
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-位状态灯"));
  EXPECT_EQ(m_lamp->GetBitMask(), 0u);
  EXPECT_TRUE(m_lamp->GetAllBits());
  EXPECT_FALSE(m_lamp->GetOnImage());
  QString label;
  m_lamp->GetRegisterText(label);
  EXPECT_EQ(label, QStringLiteral("(?)\n"));
}

TEST_F(BitLamp, BindsIntegerRegistersOnlyWithoutClear) {
  // Address 20 holds a real number and 32 a text; the lamp takes neither, and the refusals leave
  // no step.
  for (int refused : {20, 32}) {
    m_buttons.reg = refused;
    Click(2530);
    EXPECT_EQ(RegAddressOf(m_lamp->GetReg()), -1) << refused;
  }
  m_buttons.reg = 3;
  Click(2530);
  EXPECT_EQ(RegAddressOf(m_lamp->GetReg()), 3);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2530)->GetMarkup().contains(QStringLiteral("Clear")));
  Click(2530, QStringLiteral("Clear"));  // no clear here: it chooses
  EXPECT_EQ(RegAddressOf(m_lamp->GetReg()), 3);
  // Choosing register 3 a second time is recorded although nothing changed, so there are two
  // steps.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(RegAddressOf(m_lamp->GetReg()), -1);
}

TEST_F(BitLamp, ImagesRecordAndAnUnchangedPathDoesNothing) {
  m_buttons.file = ImagePath("lamp.png");
  Click(2531);
  ASSERT_TRUE(m_lamp->GetOnImage());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2531)->GetMarkup().contains(QStringLiteral("Clear")));
  // The same file by another spelling of its path is the same image.
  m_buttons.file = m_dir.filePath(QStringLiteral("images/./lamp.png"));
  Click(2531);
  // A name differing in letter case is another file (here: none).
  EXPECT_FALSE(m_lamp->SetOnImage(ImagePath("LAMP.PNG")));
  Click(2531, QStringLiteral("Clear"));
  EXPECT_FALSE(m_lamp->GetOnImage());
  // Only loading and clearing the image count; the respelled path and the refused name added
  // nothing.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_FALSE(m_lamp->GetOnImage());
}

TEST_F(BitLamp, ACropIsOneStepAndClearingItIsNotRecorded) {
  ASSERT_TRUE(m_lamp->SetOnImage(ImagePath("lamp.png")));
  // The image was set behind the page's back, so the page is refreshed by hand before its crop
  // link is used.
  m_page->UpdateFromObject(m_lamp, DRAWOBJ_CHANGED_ALL);
  // Left 4 and right 24 give a width of 20, and the lamp shrinks from 48 to that size.
  m_buttons.crop = RECT{4, 6, 24, 30};
  Click(2532);
  ASSERT_TRUE(m_lamp->GetOnImage()->GetCropEnabled());
  EXPECT_EQ(m_lamp->GetOnImage()->GetCropOrigin().x, 4);
  EXPECT_EQ(m_lamp->GetRect().right - m_lamp->GetRect().left, 20);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2532)->GetMarkup().contains(QStringLiteral("X = 4")));
  // Crop and size return together in one undo.
  History().undo();
  EXPECT_FALSE(m_lamp->GetOnImage()->GetCropEnabled());
  EXPECT_EQ(m_lamp->GetRect().right - m_lamp->GetRect().left, 48);
  History().redo();
  EXPECT_TRUE(m_lamp->GetOnImage()->GetCropEnabled());
  Click(2532, QStringLiteral("Clear"));
  EXPECT_FALSE(m_lamp->GetOnImage()->GetCropEnabled());
  // The crop is the one step left; had clearing it been recorded, this would be 2.
  EXPECT_EQ(UndoAll(), 1);
}

TEST_F(BitLamp, AnUnchangedBitsDialogRecordsNothing) {
  // These are the lamp's starting values, so confirming the dialog changes nothing.
  m_buttons.bits = 0u;
  m_buttons.lampAll = TRUE;
  Click(2535);
  EXPECT_FALSE(History().can_undo());
  m_buttons.bits = 0x5u;
  m_buttons.lampAll = FALSE;
  {
    // Activate is called directly here, so the test opens the recording scope itself. Mask and
    // all-bits flag then form one step.
    sudo::SudoScope scope;
    m_lamp->Activate(TRUE);
  }
  EXPECT_EQ(m_lamp->GetBitMask(), 5u);
  EXPECT_FALSE(m_lamp->GetAllBits());
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_lamp->GetBitMask(), 0u);
  EXPECT_TRUE(m_lamp->GetAllBits());
}

TEST_F(BitLamp, SaveAndReloadKeepEveryField) {
  m_lamp->SetReg(18);
  // The mask and the all-bits flag are set by the same call, and both must come back from the
  // file.
  m_lamp->SetBitMask(0xF0, FALSE);
  ASSERT_TRUE(m_lamp->SetOnImage(ImagePath("lamp.png")));
  ASSERT_TRUE(m_lamp->SetOffImage(ImagePath("logo.png")));
  m_lamp->SetOffImageCrop(TRUE);
  m_lamp->SetOffImageCropPos(3, 4);
  const int id = m_lamp->GetId();
  Reload();
  auto* back = Find<CDrawBitLamp>(id);
  ASSERT_TRUE(back);
  EXPECT_EQ(RegAddressOf(back->GetReg()), 18);
  EXPECT_EQ(back->GetBitMask(), 0xF0u);
  EXPECT_FALSE(back->GetAllBits());
  // Both images must exist before the crop checks below dereference one of them.
  ASSERT_TRUE(back->GetOnImage() && back->GetOffImage());
  EXPECT_TRUE(back->GetOffImage()->GetCropEnabled());
  EXPECT_EQ(back->GetOffImage()->GetCropOrigin().y, 4);
}

}  // namespace
