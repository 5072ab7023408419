/*
 * Checks how CProjPersist writes and reads the project's root attributes and its "Settings"
 * element. The tests either save an object into a document and compare the exact text, or parse a
 * short XML text and look at the fields after loading. Both directions leave the object holding
 * the document's root element, which copies of the object then share. The cases fix what happens
 * to absent, unknown and unacceptable values, and how much of the object a refused file has
 * already changed.
 */
#include "modelcore/project/projpersist.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"

namespace {

// A text that does not parse is reported together with its content, but the document is still
// returned, because a fatal assertion can't be used in a function with a result.
CVelXmlDoc Parse(const char* xml) {
  CVelXmlDoc doc;
  EXPECT_EQ(doc.LoadFromString(QByteArray(xml)), S_OK) << xml;
  return doc;
}

// Starts from an empty document, as Save demands. The argument can't be const: saving also stores
// the new root in the object.
QByteArray SavedText(CProjPersist& p) {
  CVelXmlDoc doc;
  EXPECT_EQ(p.Save(doc), CProjPersist::eOK);
  return doc.SaveToString();
}

TEST(ProjPersist, DefaultsAndTheirExactText) {
  CProjPersist p;
  EXPECT_EQ(p.m_nVerMajor, 3u);
  EXPECT_EQ(p.m_nVerMinor, 1u);
  EXPECT_EQ(p.m_nStartupPage, -1);
  EXPECT_EQ(p.m_nJpegQuality, 100);
  EXPECT_EQ(p.m_nJpegMinLength, 614401);
  EXPECT_EQ(p.GetJpegQualities(), (std::vector<LONG>{60, 65, 70, 75, 80, 85, 90, 95, 100}));
  EXPECT_TRUE(p.GetRoot().IsNull());

  p.m_strTarget = "VK070";
  p.m_strName = "Demo";
  // Fixes the layout as well as the values: one tab per level, the order of attributes and
  // elements, and a declaration without an encoding. A change to any of these alters every saved
  // project file.
  EXPECT_EQ(SavedText(p),
            "<?xml version=\"1.0\"?>\n"
            "<Project Target=\"VK070\" VerMajor=\"3\" VerMinor=\"1\">\n"
            "\t<Settings>\n"
            "\t\t<Rotation>0</Rotation>\n"
            "\t\t<Name>Demo</Name>\n"
            "\t\t<StartupPage>-1</StartupPage>\n"
            "\t\t<JpegQuality>100</JpegQuality>\n"
            "\t\t<JpegMinLength>614401</JpegMinLength>\n"
            "\t\t<Grid>\n"
            "\t\t\t<Color>FF808080</Color>\n"
            "\t\t\t<Width>4</Width>\n"
            "\t\t\t<Height>4</Height>\n"
            "\t\t</Grid>\n"
            "\t</Settings>\n"
            "</Project>\n");
  // The document inside SavedText is gone by now, so the stored root has to keep the element
  // usable by itself.
  EXPECT_EQ(p.GetRoot().Name(), "Project");
}

TEST(ProjPersist, SaveNeedsADocumentWithoutElement) {
  CProjPersist p;
  CVelXmlDoc full = Parse("<?xml version=\"1.0\"?><Old/>");
  const QByteArray before = full.SaveToString();
  // The refusal has to come before the first change, which the comparison with the earlier text
  // proves.
  EXPECT_THROW(p.Save(full), CInvalidArgException);
  EXPECT_EQ(full.SaveToString(), before);
  EXPECT_TRUE(p.GetRoot().IsNull());

  CVelXmlDoc doc = Parse("<?xml version=\"1.0\"?><!-- kept --><Old/>");
  // Only an element stands in the way of saving. With "Old" removed, the declaration and the
  // comment remain and the new root is added after them.
  doc.AsNode().RemoveChild(doc.Root());
  p.m_crGrid = 0;
  ASSERT_EQ(p.Save(doc), CProjPersist::eOK);
  EXPECT_EQ(doc.Root(), p.GetRoot());
  EXPECT_TRUE(doc.SaveToString().startsWith("<?xml version=\"1.0\"?>\n<!-- kept -->\n<Project"));
  // A grid colour of 0 is not written; loading keeps the default.
  EXPECT_TRUE(p.GetRoot().FindChild("Settings").FindChild("Grid").FindChild("Color").IsNull());
  // A fresh object shows the effect: a colour of 0 does not survive a save and load but comes back
  // as 0xFF808080.
  CProjPersist back;
  ASSERT_EQ(back.Load(doc), CProjPersist::eOK);
  EXPECT_EQ(back.m_crGrid, 0xFF808080u);
}

TEST(ProjPersist, LoadCorrectsRotationAndQuality) {
  struct Case {
    int rotation, quality;
    int wantRotation, wantQuality;
  };
  // Rotation must be 0, 90, 180 or 270, otherwise it becomes 0; quality must be one of the values
  // from GetJpegQualities, otherwise it becomes 100. Nothing is rounded: 77 turns into 100, not
  // 75.
  const Case cases[] = {
      {0, 60, 0, 60},   {90, 65, 90, 65}, {180, 95, 180, 95}, {270, 100, 270, 100},
      {45, 77, 0, 100}, {-90, 0, 0, 100}, {360, 101, 0, 100},
  };
  for (const Case& c : cases) {
    const QByteArray xml = QStringLiteral(
                               "<Project><Settings><Rotation>%1</Rotation><JpegQuality>%2</JpegQuality></Settings>"
                               "</Project>")
                               .arg(c.rotation)
                               .arg(c.quality)
                               .toUtf8();
    CProjPersist p;
    ASSERT_EQ(p.Load(Parse(xml.constData())), CProjPersist::eOK);
    EXPECT_EQ(p.m_nRotation, c.wantRotation) << c.rotation;
    EXPECT_EQ(p.m_nJpegQuality, c.wantQuality) << c.quality;
  }
}

TEST(ProjPersist, LoadReadsEveryFieldAndResetsTheMinimumLength) {
  // The "Settings" inside "Foreign" must not be taken, since only a direct child of the root
  // counts. The grid's children stand in another order than Save writes, which shows that they are
  // found by name.
  CVelXmlDoc doc = Parse(
      "<?xml version=\"1.0\"?>\n"
      "<!-- a comment before the root -->\n"
      "<Project Target=\"VK043\" VerMajor=\"2\" VerMinor=\"7\">\n"
      "  <Foreign><Settings/></Foreign>\n"
      "  <!-- between -->\n"
      "  <Settings>\n"
      "    <!-- inside -->\n"
      "    <Rotation>270</Rotation><Name>Line 1</Name><StartupPage>4</StartupPage>\n"
      "    <Unknown>1</Unknown><JpegQuality>85</JpegQuality>\n"
      "    <Grid><Width>8</Width><Color>FF112233</Color><Height>10</Height></Grid>\n"
      "  </Settings>\n"
      "</Project>\n");
  CProjPersist p;
  // Neither value may survive: the file has a name but no "JpegMinLength", and that field returns
  // to its default instead of keeping the 5.
  p.m_nJpegMinLength = 5;
  p.m_strName = "stale";
  ASSERT_EQ(p.Load(doc), CProjPersist::eOK);
  EXPECT_EQ(p.m_strTarget, "VK043");
  EXPECT_EQ(p.m_nVerMajor, 2u);
  EXPECT_EQ(p.m_nVerMinor, 7u);
  EXPECT_EQ(p.m_nRotation, 270);
  EXPECT_EQ(p.m_strName, "Line 1");
  EXPECT_EQ(p.m_nStartupPage, 4);
  EXPECT_EQ(p.m_nJpegQuality, 85);
  EXPECT_EQ(p.m_nJpegMinLength, 614401);
  EXPECT_EQ(p.m_crGrid, 0xFF112233u);
  EXPECT_EQ(p.m_nGridWidth, 8);
  EXPECT_EQ(p.m_nGridHeight, 10);
  EXPECT_EQ(p.GetRoot(), doc.Root());

  // Missing nodes and attributes: texts read as empty, numbers keep their values.
  CProjPersist q = p;
  ASSERT_EQ(q.Load(Parse("<Project><Settings><JpegMinLength>9</JpegMinLength></Settings></Project>")),
            CProjPersist::eOK);
  EXPECT_EQ(q.m_strTarget, "");
  EXPECT_EQ(q.m_strName, "");
  EXPECT_EQ(q.m_nVerMajor, 2u);
  EXPECT_EQ(q.m_nRotation, 270);
  EXPECT_EQ(q.m_nStartupPage, 4);
  EXPECT_EQ(q.m_nJpegMinLength, 9);
  EXPECT_EQ(q.m_crGrid, 0xFF112233u);
}

TEST(ProjPersist, MalformedFilesAreRefused) {
  {
    CProjPersist p;
    p.m_strTarget = "keep";
    // A wrong root name is noticed before any field is assigned, so the target and the null root
    // stay as they were.
    EXPECT_EQ(p.Load(Parse("<Projekt><Settings/></Projekt>")), CProjPersist::eNotProject);
    EXPECT_EQ(p.m_strTarget, "keep");
    EXPECT_TRUE(p.GetRoot().IsNull());
    EXPECT_EQ(p.Load(CVelXmlDoc()), CProjPersist::eNotProject);
  }
  {
    // The attributes are already read when "Settings" turns out to be missing.
    CProjPersist p;
    // Element names are case-sensitive, and a comment with the right text is no substitute.
    // VerMinor is absent and keeps its default of 1.
    EXPECT_EQ(p.Load(Parse("<Project Target=\"VK070\" VerMajor=\"4\"><settings/><!--Settings--></Project>")),
              CProjPersist::eNotProject);
    EXPECT_EQ(p.m_strTarget, "VK070");
    EXPECT_EQ(p.m_nVerMajor, 4u);
    EXPECT_EQ(p.m_nVerMinor, 1u);
  }
}

TEST(ProjPersist, CopiesShareTheRootElement) {
  CVelXmlDoc doc;
  CProjPersist p;
  p.Save(doc);
  CProjPersist q(p);
  CProjPersist r;
  r = p;
  EXPECT_EQ(q.GetRoot(), doc.Root());
  EXPECT_EQ(r.GetRoot(), doc.Root());
  // Adding a child through one copy and finding it through another proves that they refer to the
  // same element, not to equal ones.
  q.GetRoot().AppendElement(CProjPersist::TagGroupPages());
  EXPECT_FALSE(p.GetRoot().FindChild("Pages").IsNull());
}

}  // namespace
