// Shared by the image plug-in's tests: the plug-in loaded by file name as hosts
// load it, a project-like temporary folder and small real picture files.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "modelcore/interfaces/imagelib.h"

namespace imgtest {

inline void EnsureApp() {
  static int argc = 1;
  static char name[] = "image_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

inline PFN_CreateImageLibObject Factory() {
  static PFN_CreateImageLibObject f = [] {
    void* h = dlopen(PROJ_BIN_DIR "/image.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(h, nullptr) << dlerror();
    return h ? reinterpret_cast<PFN_CreateImageLibObject>(dlsym(h, kCreateImageLibObjectName)) : nullptr;
  }();
  return f;
}

inline CVelObjPtr<IProjImageLib> NewLib() {
  CVelObjPtr<IProjImageLib> lib;
  EXPECT_EQ(Factory()(&lib), S_OK);
  return lib;
}

// A picture file of one colour; `seed` varies the content.
inline QString WritePicture(const QString& path, int w, int h, QColor colour,
                            QImage::Format format = QImage::Format_ARGB32, const char* type = "PNG") {
  QImage img(w, h, format);
  img.fill(colour);
  EXPECT_TRUE(img.save(path, type)) << path.toStdString();
  return path;
}

// A picture whose pixel (x, y) encodes its position, to check what part is drawn.
inline QString WriteGradient(const QString& path, int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(x, y, (x + y) & 0xFF, 255));
  EXPECT_TRUE(img.save(path, "PNG"));
  return path;
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(data), data.size());
}

// The digest as the system's md5sum prints it, upper case.
inline QString Md5Sum(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("md5sum"), {path});
  EXPECT_TRUE(p.waitForFinished(-1));
  return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toUpper();
}

inline QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A temporary project: <tmp>/images is the image folder, <tmp>/src holds
// pictures the user picks.
class ImageFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  void SetUp() override {
    ASSERT_TRUE(m_tmp.isValid());
    ASSERT_TRUE(QDir(m_tmp.path()).mkpath(QStringLiteral("images")));
    ASSERT_TRUE(QDir(m_tmp.path()).mkpath(QStringLiteral("src")));
    ASSERT_EQ(Factory()(&m_lib), S_OK);
    ASSERT_TRUE(m_lib);
  }
  QString Images() const { return m_tmp.path() + QStringLiteral("/images"); }
  QString Src(const QString& name) const { return m_tmp.path() + QStringLiteral("/src/") + name; }
  QString Img(const QString& name) const { return Images() + QLatin1Char('/') + name; }
  CVelObjPtr<IProjImage> Add(const QString& file, UINT id, int w = 0, int h = 0) {
    CVelObjPtr<IProjImage> image;
    EXPECT_EQ(m_lib->AddImage(file, id, w, h, &image), S_OK) << file.toStdString();
    return image;
  }

  QTemporaryDir m_tmp;
  CVelObjPtr<IProjImageLib> m_lib;
};

}  // namespace imgtest
