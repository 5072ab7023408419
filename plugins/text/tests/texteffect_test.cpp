/*
 * Tests the effect library and the solid effect: creating by name, listing, saving to XML, loading
 * back and cloning. An effect is loaded either from an element that a real save produced or from
 * XML written by hand, which allows incomplete input. One test instead opens the built shared
 * object and calls its exported function. References are mostly held by smart pointers; raw
 * pointers are used where a test looks at the pointer after a failure or at the reference count.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QStringList>

#include "modelcore/interfaces/texteffect.h"
#include "solidtext.h"
#include "textlib.h"

namespace {

using EffectPtr = CVelObjPtr<IProjTextEffect>;
using LibPtr = CVelObjPtr<IProjTextEffectLib>;

// Adopt takes over the reference a new object starts with. The reference count checks below depend
// on no second one being added here.
LibPtr NewLib() { return LibPtr::Adopt(new CTextLib); }

EffectPtr NewSolid(IProjTextEffectLib* lib) {
  EffectPtr e;
  EXPECT_EQ(lib->CreateEffect(".solid", &e), S_OK);
  return e;
}

CVelXmlNode SaveToElement(IProjTextEffect* effect) {
  CVelXmlNode element = CVelXmlNode::NewElement("Effect");
  EXPECT_EQ(effect->SaveXml(element), S_OK);
  return element;
}

// Lists child elements in document order. Class is an attribute and so does not appear.
QStringList ChildNames(const CVelXmlNode& element) {
  QStringList names;
  for (CVelXmlNode c = element.FirstChild(); c; c = c.NextSibling()) names << c.Name();
  return names;
}

// The document object ends with this function, so callers depend on the returned node staying
// usable without it.
CVelXmlNode ParseElement(const QByteArray& xml) {
  CVelXmlDoc doc;
  EXPECT_EQ(doc.LoadFromString(xml), S_OK) << xml.constData();
  return doc.Root();
}

TEST(CreateTextEffectLibObject, IsExportedAndChecksItsOutPointer) {
  // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here, with
  // dlerror naming the reason, and not at a later call.
  void* so = dlopen(PROJ_BIN_DIR "/text.so", RTLD_NOW);
  ASSERT_NE(so, nullptr) << dlerror();
  // The plain name can be looked up because the function is declared extern "C", which keeps C++
  // name mangling off it.
  auto create = reinterpret_cast<PFN_CreateTextEffectLibObject>(dlsym(so, "CreateTextEffectLibObject"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(0, nullptr), E_INVALIDARG);
  IProjTextEffectLib* lib = nullptr;
  ASSERT_EQ(create(0, &lib), S_OK);
  // Zero shows that the caller held the only reference.
  EXPECT_EQ(lib->Release(), 0);
}

TEST(TextEffectLib, CreatesOnlyTheExactClassName) {
  LibPtr lib = NewLib();
  // Wrong case, a missing dot, an empty name and a trailing space: the match neither folds case
  // nor trims.
  for (const char* name : {".Solid", "solid", ".SOLID", "", ".solid "}) {
    // A non-null junk value, never dereferenced, so that the null below must come from the call.
    IProjTextEffect* e = reinterpret_cast<IProjTextEffect*>(0x1);
    EXPECT_EQ(lib->CreateEffect(name, &e), PROJ_E_TEXT_CLASS_NOT_FOUND) << name;
    EXPECT_EQ(e, nullptr);
  }
  EXPECT_EQ(lib->CreateEffect(".solid", nullptr), E_INVALIDARG);
  EffectPtr e = NewSolid(lib.get());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetClassName(), ".solid");
  EXPECT_EQ(e->GetDisplayName(), "普通");
}

TEST(TextEffectEnum, GivesTheOneClassOnceUntilReset) {
  LibPtr lib = NewLib();
  EXPECT_EQ(lib->CreateEnum(nullptr), E_INVALIDARG);
  CVelObjPtr<IProjTextEffectEnum> en;
  ASSERT_EQ(lib->CreateEnum(&en), S_OK);
  EXPECT_EQ(en->GetCount(), 1u);
  QString cls, display;
  EXPECT_EQ(en->Next(&cls, &display), S_OK);
  EXPECT_EQ(cls, ".solid");
  EXPECT_EQ(display, "普通");
  EXPECT_EQ(en->Next(&cls, &display), PROJ_E_TEXT_NO_MORE_ITEMS);
  // The end is reported before the output pointers are looked at, so null pointers make no
  // difference.
  EXPECT_EQ(en->Next(nullptr, nullptr), PROJ_E_TEXT_NO_MORE_ITEMS);
  EXPECT_EQ(en->Reset(), S_OK);
  EXPECT_EQ(en->Next(nullptr, &display), S_OK);  // consumed without a class buffer
  EXPECT_EQ(en->Next(&cls, nullptr), PROJ_E_TEXT_NO_MORE_ITEMS);
}

TEST(SolidText, StartsCentredBlackAndHorizontal) {
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  EXPECT_EQ(e->GetAlign(), 18u);
  EXPECT_EQ(e->HasProperties(), 1);
  EXPECT_EQ(e->FreeResource(), 0);
  const CVelXmlNode xml = SaveToElement(e.get());
  // Starts TRUE so that the first FALSE has to come from the element.
  BOOL flag = TRUE;
  EXPECT_TRUE(xml.ReadBool("Vertical", flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(xml.ReadBool("RightToLeft", flag));
  EXPECT_FALSE(flag);
  auto* solid = static_cast<CSolidText*>(e.get());
  EXPECT_EQ(solid->Color(), 0xFF000000u);
  EXPECT_EQ(solid->Font(), CWuxGdipLogFont());
}

TEST(SolidText, GetLibHandsOutACountedReference) {
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  EXPECT_EQ(e->GetLib(nullptr), E_INVALIDARG);
  IProjTextEffectLib* got = nullptr;
  ASSERT_EQ(e->GetLib(&got), S_OK);
  EXPECT_EQ(got, lib.get());
  // The library starts at 1, GetLib makes it 2 and this Release brings it back to 1. The effect
  // adds nothing, since it holds the library uncounted.
  EXPECT_EQ(got->Release(), 1);  // only the test's own reference is left
}

TEST(SolidText, SetAlignKeepsOneBitPerDirection) {
  // 5 is left and right: left wins, and the missing vertical bit becomes middle, 16 + 1 = 17. 40
  // is top and bottom: top wins, and the missing horizontal bit becomes centre, 8 + 2 = 10. 63
  // sets all six bits and gives 9. 0xFFC0 has none of them, so it gives 18 and its high bits are
  // dropped.
  const struct {
    UINT in, stored;
  } cases[] = {{0, 18},  {5, 17},  {40, 10}, {1, 17},  {4, 20},  {2, 18},     {8, 10},
               {32, 34}, {16, 18}, {63, 9},  {36, 36}, {12, 12}, {0xFFC0, 18}};
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  for (const auto& c : cases) {
    EXPECT_EQ(e->SetAlign(c.in), S_OK);
    EXPECT_EQ(e->GetAlign(), c.stored) << "SetAlign(" << c.in << ")";
  }
}

TEST(SolidText, XmlRoundTripKeepsEveryFieldAndMakesTheColourOpaque) {
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  auto* solid = static_cast<CSolidText*>(e.get());
  solid->SetFont(CWuxGdipLogFont("DejaVu Serif", 21.5f, WuxFontStyleBold | WuxFontStyleItalic));
  solid->SetColor(0x80FF0000);  // half-transparent pure red
  solid->SetVertical(TRUE);
  solid->SetRightToLeft(TRUE);
  e->SetAlign(36);

  const CVelXmlNode xml = SaveToElement(e.get());
  EXPECT_EQ(xml.Attribute("Class"), ".solid");
  // The order is part of the check: the shared fields come first, then the solid effect's own Font
  // and Color.
  EXPECT_EQ(ChildNames(xml), QStringList({"Vertical", "RightToLeft", "Align", "Font", "Color"}));
  uint32_t colorRef = 0;
  EXPECT_TRUE(xml.ReadULongH("Color", colorRef));
  // The stored value has no alpha and keeps red in its low byte, so 0x80FF0000 is written as
  // 0x000000FF.
  EXPECT_EQ(colorRef, 0x000000FFu);
  QString align;
  EXPECT_TRUE(xml.ReadStr("Align", align));
  EXPECT_EQ(align, "BottomRight");

  // LoadEffect takes a non-const reference, so the const node cannot be passed directly.
  CVelXmlNode copy = xml;
  EffectPtr back;
  ASSERT_EQ(lib->LoadEffect(copy, &back), S_OK);
  auto* loaded = static_cast<CSolidText*>(back.get());
  // The alpha of 0x80 was lost in saving, and loading fills in 0xFF.
  EXPECT_EQ(loaded->Color(), 0xFFFF0000u);
  EXPECT_EQ(loaded->Font(), solid->Font());
  EXPECT_EQ(loaded->GetAlign(), 36u);
  EXPECT_TRUE(loaded->IsVertical());
  EXPECT_TRUE(loaded->IsRightToLeft());
}

TEST(SolidText, EveryAlignmentNameRoundTrips) {
  LibPtr lib = NewLib();
  // The nine sums of a vertical bit (8, 16, 32) and a horizontal bit (1, 2, 4). SetAlign leaves
  // these values unchanged, so a difference after loading would come from the names.
  for (UINT flags : {9u, 10u, 12u, 17u, 18u, 20u, 33u, 34u, 36u}) {
    EffectPtr e = NewSolid(lib.get());
    e->SetAlign(flags);
    CVelXmlNode xml = SaveToElement(e.get());
    EffectPtr back;
    ASSERT_EQ(lib->LoadEffect(xml, &back), S_OK);
    EXPECT_EQ(back->GetAlign(), flags);
  }
}

constexpr const char* kGoodFont = "<Font><Name>Sans</Name><Size>12</Size><Style>0</Style></Font>";

// cls is placed directly after the tag name, so it has to bring its own leading space; an empty
// one gives an element without attributes.
QByteArray EffectXml(const char* cls, const QByteArray& body) {
  return QByteArray("<Effect") + cls + ">" + body + "</Effect>";
}

TEST(TextEffectLib, LoadEffectRefusesIncompleteElements) {
  const QByteArray font(kGoodFont);
  // The first two cases end at the class name, before a field is read. Each later case has a valid
  // class and leaves out or spoils a single field, so its failure can be put down to that field.
  const struct {
    const char* what;
    QByteArray xml;
    HRESULT hr;
  } cases[] = {
      {"no Class", EffectXml("", "<Vertical>0</Vertical>"), E_FAIL},
      {"unknown Class", EffectXml(" Class=\"solid\"", ""), PROJ_E_TEXT_CLASS_NOT_FOUND},
      {"no RightToLeft",
       EffectXml(" Class=\".solid\"", "<Vertical>0</Vertical><Align>Center</Align>" + font + "<Color>0</Color>"),
       E_FAIL},
      {"no Vertical",
       EffectXml(" Class=\".solid\"", "<RightToLeft>0</RightToLeft><Align>Center</Align>" + font + "<Color>0</Color>"),
       E_FAIL},
      {"no Align",
       EffectXml(" Class=\".solid\"", "<Vertical>0</Vertical><RightToLeft>0</RightToLeft>" + font + "<Color>0</Color>"),
       E_FAIL},
      {"no Font",
       EffectXml(" Class=\".solid\"",
                 "<Vertical>0</Vertical><RightToLeft>0</RightToLeft><Align>Center</"
                 "Align><Color>0</Color>"),
       E_FAIL},
      {"bad Font size",
       EffectXml(" Class=\".solid\"",
                 "<Vertical>0</Vertical><RightToLeft>0</RightToLeft><Align>Center<"
                 "/Align><Font><Name>Sans</Name><Size>-3</Size><Style>0</Style></"
                 "Font><Color>0</Color>"),
       E_FAIL},
      {"no Color",
       EffectXml(" Class=\".solid\"",
                 "<Vertical>0</Vertical><RightToLeft>0</RightToLeft><Align>Center</"
                 "Align>" +
                     font),
       E_FAIL},
  };
  LibPtr lib = NewLib();
  for (const auto& c : cases) {
    CVelXmlNode element = ParseElement(c.xml);
    // The junk value has to be replaced by null in each case, including those where an effect was
    // already created and then failed to load.
    IProjTextEffect* e = reinterpret_cast<IProjTextEffect*>(0x1);
    EXPECT_EQ(lib->LoadEffect(element, &e), c.hr) << c.what;
    EXPECT_EQ(e, nullptr) << c.what;
  }
  // A default-constructed node is null and is refused with its own code before the class is looked
  // for.
  CVelXmlNode null;
  EffectPtr e;
  EXPECT_EQ(lib->LoadEffect(null, &e), E_INVALIDARG);
}

TEST(TextEffectLib, UnknownAlignNameLoadsCentred) {
  LibPtr lib = NewLib();
  CVelXmlNode element =
      ParseElement(EffectXml(" Class=\".solid\"", QByteArray("<Vertical>1</Vertical><RightToLeft>0</RightToLeft>"
                                                             "<Align>Diagonal</Align>") +
                                                      kGoodFont + "<Color>563412</Color>"));
  EffectPtr e;
  ASSERT_EQ(lib->LoadEffect(element, &e), S_OK);
  EXPECT_EQ(e->GetAlign(), 18u);
  // The text 563412 is hexadecimal with blue first: blue 56, green 34, red 12. With the opaque
  // alpha added that gives 0xFF123456.
  EXPECT_EQ(static_cast<CSolidText*>(e.get())->Color(), 0xFF123456u);
}

TEST(SolidText, CloneIsIndependent) {
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  auto* solid = static_cast<CSolidText*>(e.get());
  solid->SetColor(0xFF00FF00);
  solid->SetVertical(TRUE);
  e->SetAlign(9);
  EXPECT_EQ(e->Clone(nullptr), E_INVALIDARG);
  EffectPtr copy;
  ASSERT_EQ(e->Clone(&copy), S_OK);
  // Clone must give a new object and not another reference to the same one, or the alignment
  // change below would show in both.
  ASSERT_NE(copy.get(), e.get());
  auto* c = static_cast<CSolidText*>(copy.get());
  EXPECT_EQ(c->Color(), 0xFF00FF00u);
  EXPECT_TRUE(c->IsVertical());
  EXPECT_EQ(c->Font(), solid->Font());
  copy->SetAlign(36);
  EXPECT_EQ(copy->GetAlign(), 36u);
  EXPECT_EQ(e->GetAlign(), 9u);
}

TEST(SolidText, SaveXmlRefusesANullElement) {
  LibPtr lib = NewLib();
  EffectPtr e = NewSolid(lib.get());
  CVelXmlNode null;
  EXPECT_EQ(e->SaveXml(null), E_INVALIDARG);
}

}  // namespace
