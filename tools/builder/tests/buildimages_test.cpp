// The pictures of compiled images, built through builder: the example project's
// image table, digest and pixel data checked against its source files, and a
// turned project's JPEG stream read back by djpeg.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "exampleproject.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"
#include "platform/velxml.h"

namespace {

struct CImagesRun {
  int status = -1;
  QString log;
};

// Runs the launcher to its end and takes its status and its whole standard output. A crash counts
// as -1, which no assertion on 0 accepts; a run longer than a minute is recorded as a failure
// here, without ending the calling test.
CImagesRun CompileImages(const QString& project) {
  QProcess p;
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {project});
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Copies a whole resource out of the container, so the result outlives the reader object. An id
// that cannot be opened gives an empty array.
QByteArray Resource(IProjBinFileLoader* loader, UINT id) {
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(loader->OpenResource(id, &res))) return {};
  QByteArray b(static_cast<int>(res->GetSize()), '\0');
  UINT done = 0;
  res->Read(b.data(), res->GetSize(), &done);
  return b;
}

// Every image record of a project file (any element with "ID" and "Src"
// children): id -> file name.
void CollectRecords(const CVelXmlNode& node, std::map<int, QString>& out) {
  for (CVelXmlNode c = node.FirstChild(); c; c = c.NextSibling()) {
    if (c.Kind() != XML_NODE_ELEMENT) continue;
    int id = -1;
    QString src;
    // Both children must be readable and the name non-empty, so an element without a picture is
    // passed over. Should two records share an id, the later one in document order wins. The
    // recursion enters recorded elements too, since a record may sit at any depth.
    if (c.ReadInt(QStringLiteral("ID"), id) && c.ReadStr(QStringLiteral("Src"), src) && !src.isEmpty()) out[id] = src;
    CollectRecords(c, out);
  }
}

// What djpeg makes of a stream: the picture's size, or (-1, -1) when it fails.
QSize Djpeg(const QByteArray& jpeg, const QString& scratch) {
  QFile f(scratch);
  if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size()) return {-1, -1};
  // Closing flushes the bytes to the file before the other process opens it.
  f.close();
  QProcess p;
  p.start(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), scratch});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {-1, -1};
  // A binary PPM starts with "P6", then has width and height on a line of their own: "P6\n800
  // 480\n255\n". 32 bytes hold that header, so the pixels need no parsing. A grey picture would
  // come out as "P5" and count as a failure.
  const QList<QByteArray> head = p.readAllStandardOutput().left(32).split('\n');
  if (head.size() < 2 || head[0] != "P6") return {-1, -1};
  const QList<QByteArray> size = head[1].split(' ');
  return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(-1, -1);
}

// The stream's first frame header is the baseline one (SOF0), not another kind.
bool IsBaseline(const QByteArray& jpeg) {
  // Starts behind the two-byte start-of-image marker and walks from segment to segment; the bound
  // keeps the marker and both length bytes inside the array.
  for (qsizetype i = 2; i + 3 < jpeg.size();) {
    if (static_cast<uint8_t>(jpeg[i]) != 0xFF) return false;
    const uint8_t marker = static_cast<uint8_t>(jpeg[i + 1]);
    // Frame headers fill 0xC0 to 0xCF except 0xC4, 0xC8 and 0xCC, which mark other segments. The
    // first frame header found decides the answer.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker == 0xC0;
    const int length = (static_cast<uint8_t>(jpeg[i + 2]) << 8) | static_cast<uint8_t>(jpeg[i + 3]);
    // The stored length counts its own two bytes but not the marker's two: a segment at 2 with
    // length 16 puts the next one at 2 + 2 + 16 = 20.
    i += 2 + length;
  }
  return false;
}

struct CImageTable {
  PRJ_TABLE_HEAD head{};
  std::vector<PRJ_IMAGE> entries;
};

// Copies the head and the records out of the raw bytes, so a caller may pass a temporary.
CImageTable ReadTable(const QByteArray& table) {
  CImageTable t;
  const CPrjBytes v(table.constData(), static_cast<size_t>(table.size()));
  EXPECT_TRUE(PrjReadImageHead(v, t.head));
  t.entries.resize(t.head.count);
  for (UINT i = 0; i < t.head.count; ++i) EXPECT_TRUE(PrjReadImage(v, t.head, i, t.entries[i]));
  return t;
}

// The stored picture of a JPEG entry decodes with the entry's size, turned
// with the panel.
void CheckJpeg(const PRJ_IMAGE& e, const QByteArray& data, bool turned, const QString& scratch) {
  std::span<const uint8_t> bytes;
  ASSERT_TRUE(PrjReadImageFrame(CPrjBytes(data.constData(), static_cast<size_t>(data.size())), e, 0, bytes));
  const QByteArray jpeg(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  EXPECT_TRUE(IsBaseline(jpeg)) << e.id;
  // A quarter turn swaps the sides: for an entry of 480 x 800 in a turned project the stream must
  // measure 800 x 480.
  EXPECT_EQ(Djpeg(jpeg, scratch), turned ? QSize(e.height, e.width) : QSize(e.width, e.height)) << e.id;
}

TEST(BuildImages, TheExampleProjectsPictures) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("demo"));
  const CImagesRun run = CompileImages(CopyExample(root));
  ASSERT_EQ(run.status, 0) << run.log.toStdString();
  EXPECT_TRUE(run.log.contains(QStringLiteral("CImagePack::Write(IProjBinFileCreator* pCreator)\n")));

  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(root + QStringLiteral("/output/project.vrkbin")), S_OK);
  const QByteArray table = Resource(loader.get(), PRJ_RES_IMAGE_TABLE);
  const QByteArray data = Resource(loader.get(), PRJ_RES_IMAGE_DATA);
  const CImageTable t = ReadTable(table);
  ASSERT_FALSE(t.entries.empty());

  // Sorted by id, no id twice.
  for (size_t i = 1; i < t.entries.size(); ++i) EXPECT_LT(t.entries[i - 1].id, t.entries[i].id);
  // The digest: resource 8 is the table's first 16 bytes, the MD5 of the rest and the data.
  EXPECT_EQ(Resource(loader.get(), PRJ_RES_IMAGE_MD5), table.left(16));
  EXPECT_EQ(table.left(16), QCryptographicHash::hash(table.mid(16) + data, QCryptographicHash::Md5));

  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(root + QStringLiteral("/project.vrkprj")), S_OK);
  std::map<int, QString> records;
  CollectRecords(doc.Root(), records);
  std::set<uint32_t> formats;
  // Counts the pictures that got through all the filters below; without the minimum at the end, a
  // loop that skipped everything would pass.
  int compared = 0;
  for (const PRJ_IMAGE& e : t.entries) {
    formats.insert(PrjImageFormat(e));
    if (PrjImageFormat(e) == PRJ_IMAGE_JPEG) {
      CheckJpeg(e, data, false, dir.filePath(QStringLiteral("picture.jpg")));
      continue;
    }
    // An opaque raw picture of its file's own size is the file drawn 1:1.
    if (PrjImageFormat(e) != PRJ_IMAGE_RGB565 || !records.count(e.id)) continue;
    // The plug-in names files in upper case; the folder keeps the imported names.
    const QStringList names = QDir(root + QStringLiteral("/images")).entryList(QDir::Files);
    const auto name = std::find_if(names.begin(), names.end(), [&](const QString& n) {
      return n.compare(records[e.id], Qt::CaseInsensitive) == 0;
    });
    if (name == names.end()) continue;
    const QImage file(root + QStringLiteral("/images/") + *name);
    // With alpha the stored pixels could depend on what lies behind, and with another size on the
    // scaling, so such files have no 1:1 counterpart to compare with.
    if (file.isNull() || file.hasAlphaChannel() || file.size() != QSize(e.width, e.height)) continue;
    const QImage want = file.convertToFormat(QImage::Format_RGB16);
    std::span<const uint8_t> bytes;
    ASSERT_TRUE(PrjReadImageFrame(CPrjBytes(data.constData(), static_cast<size_t>(data.size())), e, 0, bytes));
    // Frames are packed tightly, two bytes a pixel and no padding between rows. QImage aligns its
    // scan lines to four bytes, so for an odd width the two layouts drift apart: width 3 takes 6
    // bytes here and 8 there. Hence the comparison row by row.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(e.width) * e.height * 2);
    for (int y = 0; y < e.height; ++y)
      ASSERT_EQ(std::memcmp(bytes.data() + static_cast<size_t>(y) * e.width * 2, want.constScanLine(y), e.width * 2u),
                0)
          << e.id << " row " << y;
    ++compared;
  }
  EXPECT_GE(compared, 2) << "the photo and the checkerboards";
  EXPECT_EQ(formats, (std::set<uint32_t>{PRJ_IMAGE_RGB565, PRJ_IMAGE_ARGB, PRJ_IMAGE_POINTS_RGB565, PRJ_IMAGE_JPEG}));
}

// prjdump writes every picture as PNG, point-list frames one by one.
TEST(BuildImages, PrjdumpWritesEveryPictureAsPng) {
  QTemporaryDir dir;
  // One RGB565 picture of 2 x 1, one ARGB of 1 x 1, one JPEG of 8 x 8 and two
  // point-list frames of a 4 x 4 picture (the second with one red point).
  QImage jpegSource(8, 8, QImage::Format_RGB32);
  jpegSource.fill(Qt::blue);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && jpegSource.save(&buffer, "JPEG"));
  QByteArray data;
  // Returns the offset at which the block begins, noted before anything is appended, and pads to a
  // multiple of four. The two RGB565 pixels thus lie at 0, the ARGB pixel at 4 and the JPEG at 8.
  const auto append = [&data](const void* p, size_t n) {
    const auto at = static_cast<uint32_t>(data.size());
    data.append(static_cast<const char*>(p), static_cast<qsizetype>(n));
    while (data.size() % 4) data.append('\0');
    return at;
  };
  const uint16_t raw[2] = {0xF800, 0x07E0};
  const uint32_t argb = 0x800000FF;
  std::vector<PRJ_IMAGE> entries;
  // The shift binds tighter than the OR, so 1 << 4 puts a frame count of one above the format
  // bits. The point-list entry uses 2 << 4, and its size 24 is that of one frame although the data
  // holds both.
  entries.push_back({1, PRJ_IMAGE_RGB565 | 1 << 4, 2, 1, 4, append(raw, 4)});
  entries.push_back({2, PRJ_IMAGE_ARGB | 1 << 4, 1, 1, 4, append(&argb, 4)});
  entries.push_back({3, PRJ_IMAGE_JPEG | 1 << 4, 8, 8, static_cast<uint32_t>(jpeg.size()),
                     append(jpeg.constData(), static_cast<size_t>(jpeg.size()))});
  // Zero-filled, as both frames take 24 bytes however few of them their head and points use.
  uint8_t frames[2][24] = {};
  const PRJ_POINT_FRAME empty{}, one{1, 2, 1, 1, 1};
  const PRJ_POINT_RGB565 point{1, 2, 0xF800};
  std::memcpy(frames[0], &empty, sizeof empty);
  std::memcpy(frames[1], &one, sizeof one);
  std::memcpy(frames[1] + sizeof one, &point, sizeof point);
  entries.push_back({4, PRJ_IMAGE_POINTS_RGB565 | 2 << 4, 4, 4, 24, append(frames, sizeof frames)});
  // The digest at the front stays zero; this table is for dumping pictures, and no digest resource
  // is added to the file.
  const PRJ_TABLE_HEAD head{{}, sizeof(PRJ_IMAGE), static_cast<uint32_t>(entries.size())};
  QByteArray table(reinterpret_cast<const char*>(&head), sizeof head);
  // Taken as raw memory at 16 bytes a record, which must equal the sizeof(PRJ_IMAGE) announced in
  // the head.
  table.append(reinterpret_cast<const char*>(entries.data()), static_cast<qsizetype>(entries.size() * 16));

  CVelObjPtr<IProjBinFileCreator> creator;
  ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
  ASSERT_EQ(creator->SetTarget(QStringLiteral("VRK070T")), S_OK);
  ASSERT_EQ(creator->AddResource(table.constData(), static_cast<UINT>(table.size()), PRJ_RES_IMAGE_TABLE), S_OK);
  ASSERT_EQ(creator->AddResource(data.constData(), static_cast<UINT>(data.size()), PRJ_RES_IMAGE_DATA), S_OK);
  const QString file = dir.filePath(QStringLiteral("pictures.vrkbin"));
  ASSERT_EQ(creator->Save(file), S_OK);

  QProcess p;
  const QString out = dir.filePath(QStringLiteral("png"));
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/prjdump"), {file, QStringLiteral("--pictures"), out});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QImage rgb(out + QStringLiteral("/1.png"));
  ASSERT_EQ(rgb.size(), QSize(2, 1));
  EXPECT_EQ(rgb.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(rgb.pixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(QImage(out + QStringLiteral("/2.png")).pixel(0, 0), argb);
  const QImage decoded(out + QStringLiteral("/3.png"));
  ASSERT_EQ(decoded.size(), QSize(8, 8));
  // JPEG is lossy, so the blue channel is held to a bound instead of an exact value.
  EXPECT_GT(qBlue(decoded.pixel(4, 4)), 200);
  const QImage frame0(out + QStringLiteral("/4_0.png")), frame1(out + QStringLiteral("/4_1.png"));
  ASSERT_EQ(frame1.size(), QSize(4, 4));
  EXPECT_EQ(qAlpha(frame0.pixel(1, 2)), 0);
  // The point's 0xF800 has red 31, which becomes 31 << 3 = 0xF8 here with zero low bits, while the
  // same value in the raw picture above is widened to 0xFF.
  EXPECT_EQ(frame1.pixel(1, 2), 0xFFF80000u);
  EXPECT_EQ(qAlpha(frame1.pixel(0, 0)), 0);

  // The listing names each entry.
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/prjdump"), {file});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString listing = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(listing.contains(QStringLiteral("images: 4 entries"))) << listing.toStdString();
  EXPECT_TRUE(listing.contains(QStringLiteral("image 4 points565 x2 4x4 frame 24 @"))) << listing.toStdString();
}

// A project turned by 90 degrees stores its JPEG pictures turned: the stream is
// as wide as the entry is high.
TEST(BuildImages, ATurnedProjectsJpegIsTurned) {
  QTemporaryDir dir;
  for (const char* sub : {"config", "output", "fonts", "images"}) QDir(dir.path()).mkpath(QString::fromLatin1(sub));
  QImage bk(480, 800, QImage::Format_RGB32);
  // Halving and quartering keep the channels within a byte: 479 / 2 = 239 and 799 / 4 = 199.
  for (int y = 0; y < bk.height(); ++y)
    for (int x = 0; x < bk.width(); ++x) bk.setPixel(x, y, qRgb(x / 2, y / 4, 128));
  ASSERT_TRUE(bk.save(dir.filePath(QStringLiteral("images/BK.BMP"))));
  QFile project(dir.filePath(QStringLiteral("turned.vrkprj")));
  ASSERT_TRUE(project.open(QIODevice::WriteOnly));
  project.write(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\">"
      "<Settings><Rotation>90</Rotation><Name>t</Name><StartupPage>-1</StartupPage><JpegQuality>80</JpegQuality>"
      "<JpegMinLength>1000</JpegMinLength></Settings><Pages><Page><Prop><ID>0</ID><Bk><Image><ID>8192</ID>"
      "<Checked>1</Checked><Src>BK.BMP</Src><Width>480</Width><Height>800</Height></Image></Bk></Prop><Items/>"
      "</Page></Pages></Project>");
  project.close();
  const CImagesRun run = CompileImages(project.fileName());
  ASSERT_EQ(run.status, 0) << run.log.toStdString();
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(dir.filePath(QStringLiteral("output/turned.vrkbin"))), S_OK);
  const CImageTable t = ReadTable(Resource(loader.get(), PRJ_RES_IMAGE_TABLE));
  ASSERT_EQ(t.entries.size(), 1u);
  const PRJ_IMAGE& e = t.entries[0];
  EXPECT_EQ(e.id, 8192);
  EXPECT_EQ(PrjImageFormat(e), PRJ_IMAGE_JPEG);
  // The entry keeps the project's unturned size; the stream alone is turned, which is why
  // CheckJpeg gets `true` below.
  EXPECT_EQ(e.width, 480);
  EXPECT_EQ(e.height, 800);
  CheckJpeg(e, Resource(loader.get(), PRJ_RES_IMAGE_DATA), true, dir.filePath(QStringLiteral("picture.jpg")));
}

}  // namespace
