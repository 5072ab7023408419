// A temporary fonts folder with glyph files and a fonts.xml, for the tests.
#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "modelcore/interfaces/fontlib.h"

// The directory is deleted with this object, so it must outlive whatever still reads glyph files
// from it.
struct FontFolder {
  QTemporaryDir dir;
  QString Path() const { return dir.path(); }
  QString File(const QString& name) const { return QDir(dir.path()).filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    // The file is closed when f goes out of scope, so the bytes can be read as soon as Write
    // returns.
    QFile f(File(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const QString& name) const {
    QFile f(File(name));
    // A file that can't be opened reads as empty, the same as one with no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The body goes in unescaped, so it must already be XML.
  void WriteList(const QByteArray& fontsBody) const {
    Write("fonts.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Fonts>" + fontsBody + "</Fonts>");
  }
  CVelObjPtr<IProjFontLib> Lib(int first = 0, int last = 31) const {
    CVelObjPtr<IProjFontLib> lib;
    EXPECT_EQ(CreateFontLibObject(Path(), first, last, &lib), S_OK);
    return lib;
  }
};

// One "Font" record; empty arguments leave the child out.
inline QByteArray FontRecord(const QByteArray& id, const QByteArray& name, const QByteArray& type = "gbk",
                             const QByteArray& height = "16", const QByteArray& sbcWidth = "8",
                             const QByteArray& sbcFile = "asc16.bin", const QByteArray& mbcWidth = {},
                             const QByteArray& mbcFile = {}, const QByteArray& checked = {}) {
  QByteArray r = "<Font>";
  auto add = [&](const char* tag, const QByteArray& v) {
    // Tests for null, not empty: {} leaves the child out, while "" writes an element with no text.
    if (!v.isNull()) r += QByteArray("<") + tag + ">" + v + "</" + tag + ">";
  };
  add("Checked", checked);
  add("ID", id);
  add("Type", type);
  add("Height", height);
  add("Name", name);
  add("SBCWidth", sbcWidth);
  add("SBCFile", sbcFile);
  add("MBCWidth", mbcWidth);
  add("MBCFile", mbcFile);
  return r + "</Font>";
}
