// Button looks: drawing, their XML, loading what is there and nothing else,
// and cloning, with recording stand-ins and with the real image and
// text-effect plug-ins.
#include "modelcore/project/projbutton.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "look_fakes.h"
#include "persist_fakes.h"
#include "platform/exceptions.h"

using namespace look_test;
using persist_test::Dump;

namespace {

// Gives the element's full text, nested nodes and attributes included, which Dump leaves out, so
// that two saves can be compared exactly. The copy is there because element is const and SetRoot
// is given a node it may change.
QByteArray Xml(const CVelXmlNode& element) {
  CVelXmlDoc doc;
  CVelXmlNode copy = element;
  EXPECT_EQ(doc.SetRoot(copy), S_OK);
  return doc.SaveToString();
}

// The recording fakes write to g_log, which outlives a test, so it is cleared before each one. The
// libraries are fixture members and therefore outlive the looks that a test body creates.
class ProjButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = {}; }
  CLookImageLib m_images;
  CLookEffectLib m_effects;
};

TEST_F(ProjButtonTest, DrawsImageThenLabelInsideThePadding) {
  CProjGraphics g;
  const RECT button{0, 0, 100, 40};
  CProjBtnEffect state;
  EXPECT_FALSE(state.Draw(g, button));  // neither image nor effect
  // A label without an effect has nothing to draw it, so Draw still reports that there is no look.
  state.SetText("OK");
  EXPECT_FALSE(state.Draw(g, button));
  EXPECT_TRUE(g_log.texts.empty());

  state.SetText("");
  // The temporary pointer is gone after this statement, so the state must take a reference of its
  // own.
  state.SetTextEffect(NewLookEffect(0xFF000000).get());
  EXPECT_TRUE(state.Draw(g, button));  // an empty label is not drawn
  EXPECT_TRUE(g_log.texts.empty());

  state.SetText("OK");
  state.SetTextPadding(4, 2, 4, 2);
  state.SetBkImage(NewLookImage(8192, "A.PNG").get());
  EXPECT_TRUE(state.Draw(g, button));
  ASSERT_EQ(g_log.imageRects.size(), 1u);
  EXPECT_EQ(g_log.imageRects[0], button);
  ASSERT_EQ(g_log.texts.size(), 1u);
  EXPECT_EQ(g_log.texts[0].first, "OK");
  // The padding is taken off each side: 0 + 4, 0 + 2, 100 - 4 and 40 - 2. The image above got the
  // whole button.
  EXPECT_EQ(g_log.texts[0].second, (RECT{4, 2, 96, 38}));

  const RECT moved{10, 20, 110, 60};
  // Setting one side leaves the others as they were, and negative values are kept, not clamped.
  state.SetTextPaddingLeft(-3);
  state.SetTextPaddingBottom(30);
  EXPECT_EQ(state.GetTextPadding(), (RECT{-3, 2, 4, 30}));
  state.SetTextEffect(nullptr);
  EXPECT_TRUE(state.Draw(g, moved));  // the image alone
  EXPECT_EQ(g_log.imageRects.back(), moved);
  // The count is still 1: with the effect gone, the label "OK" is no longer drawn, and the padding
  // does not move the image.
  EXPECT_EQ(g_log.texts.size(), 1u);
}

TEST_F(ProjButtonTest, FreeResourceReachesBothStates) {
  CProjButton look;
  look.GetNormal().SetBkImage(NewLookImage(8192, "A.PNG").get());
  look.GetNormal().SetTextEffect(NewLookEffect(1).get());
  look.GetPressed().SetTextEffect(NewLookEffect(2).get());
  look.FreeResource();
  // One image and two effects were set over the two states, so these totals are only reached when
  // both states are visited.
  EXPECT_EQ(g_log.unloads, 1);
  EXPECT_EQ(g_log.freed, 2);
  EXPECT_TRUE(look.GetNormal().GetBkImage());  // the look itself stays
}

TEST_F(ProjButtonTest, SaveWritesOnlyStatesThatHaveALook) {
  CVelXmlNode widget = CVelXmlNode::NewElement("Item");
  CProjButton empty;
  // A null tag stands for the default name "LookAndFeel". The element is written even when neither
  // state has anything in it, and Dump then shows it as an empty leaf.
  empty.Save(widget, QString());
  EXPECT_EQ(Dump(widget), "LookAndFeel=");

  CProjButton look;
  CProjBtnEffect& normal = look.GetNormal();
  normal.SetBkImage(NewLookImage(8200, "N.PNG").get());
  normal.SetTextEffect(NewLookEffect(0xFF112233).get());
  normal.SetText("Start & <go>");
  normal.SetTextPadding(4, 2, -4, 0);
  // A label alone does not count as a look, so this state must leave no "Pressed" element.
  look.GetPressed().SetText("not written without an effect");
  look.Save(widget, "Look2");
  const CVelXmlNode element = widget.FindChild("Look2");
  ASSERT_FALSE(element.IsNull());
  EXPECT_EQ(Dump(element), "Normal");
  const CVelXmlNode state = element.FindChild("Normal");
  EXPECT_EQ(Dump(state), "Image Text");
  EXPECT_EQ(Dump(state.FindChild("Image")), "ID=8200 Src=N.PNG");
  const CVelXmlNode text = state.FindChild("Text");
  EXPECT_EQ(Dump(text), "Label=Start & <go> Padding Effect");
  EXPECT_EQ(Dump(text.FindChild("Padding")), "Left=4 Top=2 Right=-4 Bottom=0");
  EXPECT_EQ(text.FindChild("Effect").Attribute("Class"), ".fake");
  EXPECT_EQ(Dump(text.FindChild("Effect")), "Color=FF112233");

  // A pressed state with an image only has no "Text".
  look.GetPressed().SetBkImage(NewLookImage(8201, "P.PNG").get());
  CVelXmlNode element2 = CVelXmlNode::NewElement("LookAndFeel");
  // Without a tag, Save writes the states straight into the element it is given.
  look.Save(element2);
  EXPECT_EQ(Dump(element2), "Normal Pressed");
  EXPECT_EQ(Dump(element2.FindChild("Pressed")), "Image");

  // Round trip: what was loaded from the saved element must save to the same text, including the
  // escaped label and the negative padding.
  CProjButton back;
  back.Load(widget, "Look2", &m_images, &m_effects);
  CVelXmlNode again = CVelXmlNode::NewElement("Item");
  back.Save(again, "Look2");
  EXPECT_EQ(Xml(again.FindChild("Look2")), Xml(element));
}

// Both states are filled before Load, so whatever the XML lacks must still be there afterwards.
TEST_F(ProjButtonTest, LoadKeepsWhatTheFileLeavesOut) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item><LookAndFeel>"
                               "<Normal><Image><ID>9000</ID><Src>B.PNG</Src></Image></Normal>"
                               "<Pressed><Text><Padding><Top>7</Top><Right>x</Right></Padding></Text></Pressed>"
                               "</LookAndFeel></Item>"),
            S_OK);
  CProjButton look;
  CProjBtnEffect& normal = look.GetNormal();
  normal.SetText("kept");
  normal.SetTextPadding(1, 2, 3, 4);
  normal.SetTextEffect(NewLookEffect(5).get());
  CProjBtnEffect& pressed = look.GetPressed();
  pressed.SetText("label");
  pressed.SetTextPadding(1, 2, 3, 4);
  const CVelObjPtr<IProjTextEffect> effect = NewLookEffect(6);
  pressed.SetTextEffect(effect.get());

  look.Load(doc.Root(), QString(), &m_images, &m_effects);
  ASSERT_TRUE(normal.GetBkImage());
  EXPECT_EQ(normal.GetBkImage()->GetId(), 9000);
  EXPECT_EQ(normal.GetText(), "kept");  // no "Text"
  EXPECT_EQ(normal.GetTextPadding(), (RECT{1, 2, 3, 4}));
  EXPECT_TRUE(normal.GetTextEffect());
  EXPECT_EQ(pressed.GetText(), "label");  // no "Label"
  // Only Top changes, from 2 to 7. Right keeps 3 because "x" is not a number, and Left and Bottom
  // have no node.
  EXPECT_EQ(pressed.GetTextPadding(), (RECT{1, 7, 3, 4}));
  // The same pointer proves that the effect was left alone, not rebuilt with equal settings.
  EXPECT_EQ(pressed.GetTextEffect().get(), effect.get());  // no "Effect"
  EXPECT_FALSE(pressed.GetBkImage());

  // A widget element without the look changes nothing.
  CVelXmlDoc bare;
  ASSERT_EQ(bare.LoadFromString("<Item><Other/></Item>"), S_OK);
  // Null libraries do no harm here, since no look is found and nothing has to be created.
  look.Load(bare.Root(), QString(), nullptr, nullptr);
  EXPECT_TRUE(normal.GetBkImage());
  EXPECT_THROW(look.Load(CVelXmlNode(), nullptr, nullptr), CInvalidArgException);
  CVelXmlNode null;
  EXPECT_THROW(look.Save(null), CInvalidArgException);
}

// A node that is present but cannot be turned into an object clears the old one, whereas a missing
// node keeps it. Each case therefore starts with an old image and effect, so that finding none
// afterwards means they were dropped.
TEST_F(ProjButtonTest, UnreadableImagesAndEffectsLeaveTheStateWithout) {
  const char* xml =
      "<State><Image><ID>8192</ID><Src>A.PNG</Src></Image>"
      "<Text><Label>L</Label><Effect Class=\".fake\"><Color>FF</Color></Effect></Text></State>";
  // The image lacks "Src" and the effect names another class, so each library refuses its record.
  const char* refused =
      "<State><Image><ID>8192</ID></Image><Text><Effect Class=\".other\"><Color>FF</Color></Effect></Text></State>";
  struct Case {
    const char* what;
    const char* xml;
    bool withImageLib;
    bool withEffectLib;
  } cases[] = {
      {"no image library", xml, false, true},
      {"no text-effect library", xml, true, false},
      {"no library at all", xml, false, false},
      {"records the libraries refuse", refused, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVelXmlDoc doc;
    ASSERT_EQ(doc.LoadFromString(c.xml), S_OK);
    CProjBtnEffect state;
    state.SetBkImage(NewLookImage(1, "OLD.PNG").get());
    state.SetTextEffect(NewLookEffect(1).get());
    state.Load(doc.Root(), c.withImageLib ? &m_images : nullptr, c.withEffectLib ? &m_effects : nullptr);
    // This compares pointers, not text: it is true for the rows that use the readable XML. An
    // image is expected only when that holds and the image library was passed.
    EXPECT_EQ(bool(state.GetBkImage()), c.withImageLib && c.xml == xml);
    EXPECT_EQ(bool(state.GetTextEffect()), c.withEffectLib && c.xml == xml);
  }
}

TEST_F(ProjButtonTest, CloneTextEffectCopiesEffectLabelAndPadding) {
  CProjBtnEffect source;
  source.SetText("Go");
  source.SetTextPadding(1, 2, 3, 4);
  source.SetTextEffect(NewLookEffect(0xFF00FF00).get());
  CProjBtnEffect dest;
  dest.SetTextEffect(NewLookEffect(7).get());
  ASSERT_TRUE(source.CloneTextEffect(dest));
  ASSERT_TRUE(dest.GetTextEffect());
  // The clone must be an object of its own, or a later change to one button's effect would show on
  // the other.
  EXPECT_NE(dest.GetTextEffect().get(), source.GetTextEffect().get());
  // The cast relies on the effect having come from NewLookEffect, whose clones are CLookEffect
  // too.
  EXPECT_EQ(static_cast<CLookEffect*>(dest.GetTextEffect().get())->Color(), 0xFF00FF00u);
  EXPECT_EQ(dest.GetText(), "Go");
  EXPECT_EQ(dest.GetTextPadding(), (RECT{1, 2, 3, 4}));
  EXPECT_TRUE(source.CloneTextEffect(source));

  // Without an effect the destination loses its own; label and padding follow.
  CProjBtnEffect plain;
  plain.SetText("P");
  ASSERT_TRUE(plain.CloneTextEffect(dest));
  EXPECT_FALSE(dest.GetTextEffect());
  EXPECT_EQ(dest.GetText(), "P");
  // plain never had its padding set, so the zeros replace the 1, 2, 3, 4 copied before.
  EXPECT_EQ(dest.GetTextPadding(), (RECT{}));

  // A failed clone copies nothing else.
  CProjBtnEffect failing;
  failing.SetText("F");
  failing.SetTextPadding(9, 9, 9, 9);
  // The second argument makes this effect fail when it is cloned.
  failing.SetTextEffect(NewLookEffect(1, true).get());
  dest.SetTextEffect(NewLookEffect(2).get());
  EXPECT_FALSE(failing.CloneTextEffect(dest));
  // The destination loses its old effect even though the clone fails, while its label stays "P". A
  // caller that gets false must not expect the destination to be unchanged.
  EXPECT_FALSE(dest.GetTextEffect());
  EXPECT_EQ(dest.GetText(), "P");
  EXPECT_FALSE(failing.Clone(dest));  // no image to clone, then the effect fails
}

// The image and text-effect plug-ins as hosts load them, over a temporary
// project image folder holding one picture.
class ProjButtonPlugins : public ::testing::Test {
 protected:
  // Loads both plug-ins, looks up their factory functions by name and opens the image library on
  // an empty folder. An ASSERT that fails here keeps the test body from running with null
  // pointers. The handles are not closed, so the plug-in code stays loaded while the members
  // release their objects.
  void SetUp() override {
    void* image = dlopen(PROJ_BIN_DIR "/image.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(image, nullptr) << "build the image plug-in: " << dlerror();
    void* text = dlopen(PROJ_BIN_DIR "/text.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(text, nullptr) << "build the text plug-in: " << dlerror();
    m_createImages = reinterpret_cast<PFN_CreateImageLibObject>(dlsym(image, kCreateImageLibObjectName));
    auto createEffects = reinterpret_cast<PFN_CreateTextEffectLibObject>(dlsym(text, "CreateTextEffectLibObject"));
    ASSERT_TRUE(m_createImages && createEffects);
    ASSERT_EQ(createEffects(0, &m_effects), S_OK);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("images"));
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The picture lies beside the "images" folder, not in it, so AddImage has to bring it in from
    // outside.
    ASSERT_TRUE(picture.save(m_dir.filePath("pick.png")));
    m_images = NewImageLib();
  }

  // Each call makes a separate library over the same folder, with its own images. The checks are
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  CVelObjPtr<IProjImageLib> NewImageLib() {
    CVelObjPtr<IProjImageLib> lib;
    EXPECT_EQ(m_createImages(&lib), S_OK);
    EXPECT_EQ(lib->OpenFolder(m_dir.filePath("images")), S_OK);
    return lib;
  }

  // Adds the one picture under the given id. The id counts as used while the image is held, so a
  // test that wants it taken must keep the result or give it to a state.
  CVelObjPtr<IProjImage> Add(UINT id) {
    CVelObjPtr<IProjImage> image;
    EXPECT_EQ(m_images->AddImage(m_dir.filePath("pick.png"), id, 0, 0, &image), S_OK);
    return image;
  }

  CVelObjPtr<IProjTextEffect> Solid() {
    CVelObjPtr<IProjTextEffect> effect;
    EXPECT_EQ(m_effects->CreateEffect(".solid", &effect), S_OK);
    return effect;
  }

  // Members are destroyed in reverse order, so the libraries are released before the temporary
  // folder is deleted.
  QTemporaryDir m_dir;
  PFN_CreateImageLibObject m_createImages = nullptr;
  CVelObjPtr<IProjImageLib> m_images;
  CVelObjPtr<IProjTextEffectLib> m_effects;
};

TEST_F(ProjButtonPlugins, ImageCopiesTakeTheReplacedIdOrTheLowestFreeOne) {
  const CVelObjPtr<IProjImage> user = Add(5);  // user images do not count
  const CVelObjPtr<IProjImage> first = Add(8192);
  const CVelObjPtr<IProjImage> third = Add(8194);
  CProjBtnEffect source;
  source.SetBkImage(first.get());

  CProjBtnEffect dest;
  ASSERT_TRUE(source.CloneBkImage(dest));
  ASSERT_TRUE(dest.GetBkImage());
  // 8192 and 8194 are taken, so the search stops at the gap between them.
  EXPECT_EQ(dest.GetBkImage()->GetId(), 8193);
  EXPECT_NE(dest.GetBkImage().get(), first.get());
  EXPECT_TRUE(m_images->IsIdUsed(8193));

  // The copy replaces the destination's image under that image's id.
  CProjBtnEffect other;
  other.SetBkImage(Add(9000).get());
  ASSERT_TRUE(source.CloneBkImage(other));
  // The copy keeps 9000 instead of taking 8195, the lowest free id by now.
  EXPECT_EQ(other.GetBkImage()->GetId(), 9000);

  EXPECT_TRUE(source.CloneBkImage(source));
  EXPECT_EQ(source.GetBkImage().get(), first.get());

  // No image here: the destination's is released.
  CProjBtnEffect empty;
  ASSERT_TRUE(empty.CloneBkImage(other));
  EXPECT_FALSE(other.GetBkImage());
  // other held the last reference to that image, so releasing it also frees the id.
  EXPECT_FALSE(m_images->IsIdUsed(9000));
}

TEST_F(ProjButtonPlugins, NoFreeIdFailsInsteadOfCloningUnderAnInvalidId) {
  const CVelObjPtr<IProjImage> first = Add(CProjBtnEffect::kFirstImageId);
  std::vector<CVelObjPtr<IProjImage>> filler;
  // Takes up the rest of the range, last id included. filler holds the clones, since a released
  // one would free its id again.
  for (UINT id = CProjBtnEffect::kFirstImageId + 1; id <= CProjBtnEffect::kLastImageId; ++id) {
    CVelObjPtr<IProjImage> copy;
    ASSERT_EQ(first->Clone(id, &copy), S_OK);
    filler.push_back(std::move(copy));
  }
  const int count = m_images->GetCount();
  CProjBtnEffect source;
  source.SetBkImage(first.get());
  CProjBtnEffect dest;
  // dest has no image whose id could be reused, so a new one is needed and none is left. The
  // unchanged count shows that no stray image was created.
  EXPECT_FALSE(source.CloneBkImage(dest));
  EXPECT_FALSE(dest.GetBkImage());
  EXPECT_EQ(m_images->GetCount(), count);
  EXPECT_FALSE(source.Clone(dest));
}

TEST_F(ProjButtonPlugins, LookSurvivesSaveLoadAndClone) {
  CProjButton look;
  look.GetNormal().SetBkImage(Add(8192).get());
  look.GetNormal().SetTextEffect(Solid().get());
  look.GetNormal().SetText("确定");
  look.GetNormal().SetTextPadding(4, 2, 4, 2);
  look.GetPressed().SetBkImage(Add(8193).get());
  look.GetPressed().SetTextEffect(Solid().get());
  // Only the pressed effect gets this alignment, so a clone that dropped settings or mixed up the
  // two states would show below.
  look.GetPressed().GetTextEffect()->SetAlign(PROJ_TEXT_ALIGN_RIGHT | PROJ_TEXT_ALIGN_BOTTOM);

  CVelXmlNode widget = CVelXmlNode::NewElement("Item");
  look.Save(widget, QString());
  const QByteArray saved = Xml(widget);

  // The copy: new images at the next free ids, effects of their own.
  CProjButton copy;
  ASSERT_TRUE(look.Clone(copy));
  // look still holds 8192 and 8193. The normal state is cloned first and takes 8194, which leaves
  // 8195 for the pressed one.
  EXPECT_EQ(copy.GetNormal().GetBkImage()->GetId(), 8194);
  EXPECT_EQ(copy.GetPressed().GetBkImage()->GetId(), 8195);
  EXPECT_NE(copy.GetPressed().GetTextEffect().get(), look.GetPressed().GetTextEffect().get());
  EXPECT_EQ(copy.GetPressed().GetTextEffect()->GetAlign(), UINT(PROJ_TEXT_ALIGN_RIGHT | PROJ_TEXT_ALIGN_BOTTOM));
  EXPECT_EQ(copy.GetNormal().GetText(), "确定");
  EXPECT_EQ(copy.GetNormal().GetTextPadding(), (RECT{4, 2, 4, 2}));

  // Read back by a second library on the same folder, as on reopening.
  const CVelObjPtr<IProjImageLib> reopened = NewImageLib();
  CProjButton back;
  back.Load(widget, QString(), reopened.get(), m_effects.get());
  ASSERT_TRUE(back.GetPressed().GetBkImage());
  // Ids belong to one library: 8193 is still in use in m_images, yet the second library can load
  // the image under it.
  EXPECT_EQ(back.GetPressed().GetBkImage()->GetId(), 8193);
  CVelXmlNode again = CVelXmlNode::NewElement("Item");
  back.Save(again, QString());
  // Equal text shows that images, effects, labels and padding all came back, the non-ASCII label
  // included.
  EXPECT_EQ(Xml(again), saved);
}

}  // namespace
