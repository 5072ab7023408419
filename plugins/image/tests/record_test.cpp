// The image record: what Save writes, in which order, and what LoadImage reads.
#include "image_test_util.h"
#include "platform/velxml.h"

using namespace imgtest;

namespace {

// The document is a local that ends with this call, so the returned root has to stay usable
// without it. Text that fails to parse is reported through EXPECT, which unlike ASSERT may stand
// in a function that returns a value.
CVelXmlNode Parse(const char* xml) {
  CVelXmlDoc doc;
  EXPECT_EQ(doc.LoadFromString(QByteArray(xml)), S_OK) << xml;
  return doc.Root();
}

// "Name=text" for every child, in document order; nested elements as Name{...}.
QString Describe(const CVelXmlNode& node) {
  QStringList parts;
  for (CVelXmlNode c = node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    // Text nodes between elements are passed over, so only elements appear in the description.
    if (c.Kind() != XML_NODE_ELEMENT) continue;
    // The first child alone decides the form: a Crop whose first child is the element X becomes
    // Crop{X=3 Y=4}, while an ID holding only text becomes ID=12.
    const bool nested = !c.FirstChild().IsNull() && c.FirstChild().Kind() == XML_NODE_ELEMENT;
    parts << (nested ? c.Name() + QLatin1Char('{') + Describe(c) + QLatin1Char('}')
                     : c.Name() + QLatin1Char('=') + c.Text());
  }
  return parts.join(QLatin1Char(' '));
}

}  // namespace

using ImageRecord = ImageFolderTest;

// One image goes through all the rows in turn, so each row sets every property again; a value left
// from the row before would otherwise show up in the next record.
TEST_F(ImageRecord, SaveWritesChildrenInOrderAndOmitsUnsetParts) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  auto image = Add(WritePicture(Src(QStringLiteral("logo.png")), 4, 4, Qt::red), 12);
  // Width and Height are expected only as a pair and only when both are positive: 100 x 0, 0 x 50
  // and -1 x 5 leave both out. Crop follows its own flag, not the size, so an origin of 3,4 with
  // the flag off is not written, while -2,0 with the flag on is.
  struct Case {
    BOOL checked;
    SIZE size;
    BOOL crop;
    POINT origin;
    const char* expected;
  } cases[] = {
      {TRUE, {0, 0}, FALSE, {0, 0}, "ID=12 Checked=1 Src=LOGO.PNG"},
      {FALSE, {100, 0}, FALSE, {0, 0}, "ID=12 Checked=0 Src=LOGO.PNG"},
      {TRUE, {0, 50}, FALSE, {0, 0}, "ID=12 Checked=1 Src=LOGO.PNG"},
      {TRUE, {100, 50}, FALSE, {3, 4}, "ID=12 Checked=1 Src=LOGO.PNG Width=100 Height=50"},
      {TRUE, {100, 50}, TRUE, {3, 4}, "ID=12 Checked=1 Src=LOGO.PNG Width=100 Height=50 Crop{X=3 Y=4}"},
      {TRUE, {-1, 5}, TRUE, {-2, 0}, "ID=12 Checked=1 Src=LOGO.PNG Crop{X=-2 Y=0}"},
  };
  for (const Case& c : cases) {
    image->SetChecked(c.checked);
    image->SetSize(c.size.cx, c.size.cy);
    image->SetCropEnabled(c.crop);
    image->SetCropOrigin(c.origin.x, c.origin.y);
    // A fresh element for each row, so the description holds nothing from an earlier Save.
    CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
    ASSERT_EQ(image->Save(rec), S_OK);
    EXPECT_EQ(Describe(rec), QString::fromLatin1(c.expected));
  }
  CVelXmlNode null;
  EXPECT_EQ(image->Save(null), E_INVALIDARG);
}

// Missing optional parts fall back to defaults, while a missing or unusable ID or Src fails the
// load.
TEST_F(ImageRecord, LoadReadsWhatIsPresentAndRefusesIncompleteRecords) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  // The fields after the result are compared only for rows that succeed; in failing rows they are
  // fillers. Without Checked the image counts as checked, a Width without a Height leaves the size
  // 0 x 0, and a Crop without Y leaves cropping off with origin 0,0. An ID that is absent or no
  // number gives E_FAIL, but a number out of range gives E_INVALIDARG: 65536 is one past the
  // largest 16-bit value, and -1 is below zero.
  struct Case {
    const char* xml;
    HRESULT result;
    int id;
    BOOL checked;
    SIZE size;
    BOOL crop;
    POINT origin;
  } cases[] = {
      {"<I><ID>7</ID><Src>A.PNG</Src></I>", S_OK, 7, TRUE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>8</ID><Checked>0</Checked><Src>A.PNG</Src><Width>10</Width><Height>20</Height>"
       "<Crop><X>1</X><Y>2</Y></Crop></I>",
       S_OK,
       8,
       FALSE,
       {10, 20},
       TRUE,
       {1, 2}},
      {"<I><ID>9</ID><Src>A.PNG</Src><Width>10</Width></I>", S_OK, 9, TRUE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>10</ID><Src>A.PNG</Src><Crop><X>5</X></Crop></I>", S_OK, 10, TRUE, {0, 0}, FALSE, {0, 0}},
      {"<I><Src>A.PNG</Src></I>", E_FAIL, 0, FALSE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>x</ID><Src>A.PNG</Src></I>", E_FAIL, 0, FALSE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>11</ID></I>", E_FAIL, 0, FALSE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>11</ID><Src></Src></I>", E_FAIL, 0, FALSE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>65536</ID><Src>A.PNG</Src></I>", E_INVALIDARG, 0, FALSE, {0, 0}, FALSE, {0, 0}},
      {"<I><ID>-1</ID><Src>A.PNG</Src></I>", E_INVALIDARG, 0, FALSE, {0, 0}, FALSE, {0, 0}},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each image is released at the end of its turn; the count of
    // zero checked after the loop depends on this.
    CVelObjPtr<IProjImage> image;
    ASSERT_EQ(m_lib->LoadImage(Parse(c.xml), &image), c.result) << c.xml;
    if (FAILED(c.result)) {
      // A failed load must leave the caller's pointer empty.
      EXPECT_FALSE(image) << c.xml;
      continue;
    }
    EXPECT_EQ(image->GetId(), c.id) << c.xml;
    EXPECT_EQ(image->GetChecked(), c.checked) << c.xml;
    EXPECT_EQ(image->GetSize(), c.size) << c.xml;
    EXPECT_EQ(image->GetCropEnabled(), c.crop) << c.xml;
    EXPECT_EQ(image->GetCropOrigin(), c.origin) << c.xml;
    EXPECT_EQ(image->GetFileName(), QStringLiteral("A.PNG")) << c.xml;
  }
  EXPECT_EQ(m_lib->GetCount(), 0);  // every image above has been released
  // The record itself is valid here, so the error can come only from the null output pointer.
  EXPECT_EQ(m_lib->LoadImage(Parse("<I><ID>1</ID><Src>A.PNG</Src></I>"), nullptr), E_INVALIDARG);
  CVelObjPtr<IProjImage> image;
  // A null record counts as an incomplete one, E_FAIL, whereas Save answers a null node with
  // E_INVALIDARG.
  EXPECT_EQ(m_lib->LoadImage(CVelXmlNode(), &image), E_FAIL);
}

// The picture's own size, 6 x 3, differs from the display size, 60 x 30, and no pair holds equal
// numbers, so swapped or mixed-up fields would show.
TEST_F(ImageRecord, SavedRecordLoadsBackInAnotherLibrary) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  auto image = Add(WritePicture(Src(QStringLiteral("Round.png")), 6, 3, Qt::red), 40, 60, 30);
  image->SetCropEnabled(TRUE);
  image->SetCropOrigin(2, 1);
  CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
  ASSERT_EQ(image->Save(rec), S_OK);

  // The second library opens the same folder, so the record has to lead it to the picture by name.
  auto lib2 = NewLib();
  ASSERT_EQ(lib2->OpenFolder(Images()), S_OK);
  CVelObjPtr<IProjImage> back;
  ASSERT_EQ(lib2->LoadImage(rec, &back), S_OK);
  EXPECT_EQ(back->GetId(), 40);
  // The record's name is in upper case, yet the path below has the spelling Round.png used on
  // disk.
  EXPECT_EQ(back->GetFileName(), QStringLiteral("ROUND.PNG"));
  EXPECT_EQ(back->GetFilePath(), Img(QStringLiteral("Round.png")));
  EXPECT_EQ(back->GetImageSize(), (SIZE{6, 3}));
  EXPECT_EQ(back->GetSize(), (SIZE{60, 30}));
  EXPECT_TRUE(back->GetCropEnabled());
  EXPECT_EQ(back->GetCropOrigin(), (POINT{2, 1}));
}

TEST_F(ImageRecord, SourcesOutsideTheImageFolderLoadAsMissingAndAreNeverOpened) {
  // Real pictures outside the image folder, which the names below point at.
  WritePicture(Src(QStringLiteral("OUT.PNG")), 5, 5, Qt::red);
  WritePicture(Img(QStringLiteral("in.png")), 3, 2, Qt::blue);
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QString outside = Src(QStringLiteral("OUT.PNG"));
  // Every row loads with S_OK, and the size tells what was read: 3 x 2 is in.png, -1 x -1 is no
  // picture, and 5 x 5 would mean that OUT.PNG had been opened.
  struct Case {
    QString src;
    SIZE size;  // {-1, -1}: loads without its picture
  } cases[] = {
      {outside, {-1, -1}},
      {QStringLiteral("../src/OUT.PNG"), {-1, -1}},
      {QStringLiteral("..\\src\\OUT.PNG"), {-1, -1}},
      {QStringLiteral("sub/../../src/OUT.PNG"), {-1, -1}},
      {Img(QStringLiteral("in.png")), {-1, -1}},  // absolute, even into the folder
      {QStringLiteral("missing.png"), {-1, -1}},
      {QStringLiteral("sub/../in.png"), {3, 2}},  // folds to a name inside
      {QStringLiteral("in.png"), {3, 2}},
  };
  for (const Case& c : cases) {
    CVelXmlDoc doc;
    CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
    ASSERT_EQ(doc.SetRoot(rec), S_OK);
    rec.WriteInt(QStringLiteral("ID"), 5);
    rec.WriteStr(QStringLiteral("Src"), c.src);
    CVelObjPtr<IProjImage> image;
    ASSERT_EQ(m_lib->LoadImage(rec, &image), S_OK) << c.src.toStdString();
    EXPECT_EQ(image->GetImageSize(), c.size) << c.src.toStdString();
    // As for a missing file, the record keeps its file name.
    const QString name = QString(c.src).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    // Backslashes were turned into slashes above, so ..\src\OUT.PNG also comes down to OUT.PNG.
    EXPECT_EQ(image->GetFileName(), name.toUpper()) << c.src.toStdString();
    if (c.size.cx < 0) {
      EXPECT_FALSE(image->GetFilePath().startsWith(m_tmp.path() + QStringLiteral("/src")));
    }
  }
}

TEST_F(ImageRecord, IndexEntriesOutsideTheImageFolderAreDropped) {
  const QString outside = WritePicture(Src(QStringLiteral("pic.png")), 4, 4, Qt::green);
  // The hash is the real one of the outside picture, so the entries are wrong only in where they
  // point, once by a relative and once by an absolute path.
  const QByteArray hash = Md5Sum(outside).toLatin1();
  WriteAll(Img(QStringLiteral("files.xml")), "<Files><File><Src>../src/pic.png</Src><Hash>" + hash +
                                                 "</Hash></File><File><Src>" + outside.toUtf8() + "</Src><Hash>" +
                                                 hash + "</Hash></File></Files>");
  // The index has to be on disk before this call for the library to meet its entries.
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  // The same picture is imported again: copied in, not taken from outside.
  auto image = Add(outside, 3);
  EXPECT_EQ(image->GetFilePath(), Img(QStringLiteral("pic.png")));
  EXPECT_TRUE(QFile::exists(Img(QStringLiteral("pic.png"))));
}
