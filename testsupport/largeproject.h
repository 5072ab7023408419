// A generated project of many pages for whole builds: the fonts and
// configuration of the example project, `pages` pages (every tenth one a menu) of
// `widgets` shape widgets each, page backgrounds, show and hide bytes that pages
// share, and `regs` registers of every type. Pages are written through the
// persistence classes, registers in the register library's XML form, so the file
// is what the designer would save. The same arguments always give the same file.
// Needs modelcore; PROJ_SOURCE_DIR names the source tree.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <numeric>

#include "modelcore/project/pagepersist.h"
#include "modelcore/project/projpersist.h"
#include "modelcore/project/shapepersist.h"
#include "platform/velxml.h"

namespace LargeProject {

namespace Detail {

constexpr DWORD kColors[] = {0xFF1F4E79, 0xFF70AD47, 0xFFC00000, 0xFF404040, 0xFFFFC000, 0xFF7F6000, 0xFF00B0F0};

inline bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + file.mid(from.size());
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
  }
  return true;
}

inline void AddItem(CVelXmlNode& items, CDrawObjPersist& widget) {
  CVelXmlNode item = items.AppendElement(CPagePersist::TagItem());
  widget.Save(item);
}

// Widget k of the page with first widget id `firstId`: rectangles, rounded
// rectangles, ellipses and lines in turn, spread over an 800 x 480 page.
inline void AddWidget(CVelXmlNode& items, LONG firstId, int k) {
  const LONG id = firstId + k;
  const LONG x = (k * 37) % 700;
  const LONG y = (k * 53) % 400;
  const DWORD color = kColors[(firstId + k) % std::size(kColors)];
  switch (k % 4) {
    case 0:
    case 1:
    case 2: {
      const RECT bounds{x, y, x + 20 + (k % 9) * 10, y + 15 + (k % 7) * 10};
      auto fill = [&](CDrawFillShapePersist& shape) {
        shape.m_nID = id;
        shape.m_rect = bounds;
        shape.m_color = color;
        shape.m_bFilled = (k / 4) % 2;
        AddItem(items, shape);
      };
      if (k % 4 == 0) {
        CDrawRectPersist shape;
        fill(shape);
      } else if (k % 4 == 1) {
        CDrawRoundRectPersist shape;
        shape.m_nRadius = 4 + k % 12;
        fill(shape);
      } else {
        CDrawEllipsePersist shape;
        fill(shape);
      }
      break;
    }
    default: {
      CDrawLinePersist line;
      line.m_nID = id;
      line.m_pt1 = {x + 50, y};
      line.m_pt2 = {x, y + 30};
      line.m_color = color;
      AddItem(items, line);
    }
  }
}

inline void SetBytes(CBinData& bytes, int seed, UINT n) {
  BYTE* p = bytes.Alloc(n);
  for (UINT i = 0; i < n; ++i) p[i] = static_cast<BYTE>(seed * 31 + i);
}

// Entry i of `pages`: the page id (file order differs from id order), its kind,
// background, show and hide bytes and default widget.
inline void AddPage(CVelXmlNode& group, const QString& tag, LONG id, int i, int widgets, LONG firstWidgetId) {
  CVelXmlNode page = group.AppendElement(tag);
  CPagePersist prop;
  prop.m_nID = id;
  prop.m_strName = QStringLiteral("页面%1").arg(i);
  prop.m_lcid = 0x0804;
  if (i % 5 != 4) prop.m_crBk = kColors[i % std::size(kColors)];
  if (i % 3 == 0) SetBytes(prop.m_onShow, i % 4, 4 + i % 4);  // four distinct blocks, each shared
  if (i % 7 == 0) SetBytes(prop.m_onHide, 100 + i % 2, 32);
  if (i % 2 == 0 && widgets > 0) prop.m_nDefItem = firstWidgetId + (i % widgets);
  prop.Save(page);
  CVelXmlNode items = page.AppendElement(CPagePersist::TagItems());
  for (int k = 0; k < widgets; ++k) AddWidget(items, firstWidgetId, k);
}

inline QByteArray RegsXml(int regs) {
  static const char* const kTypes[] = {"S8", "U8", "S16", "U16", "S32", "U32", "R32", "STR"};
  QByteArray xml;
  for (int i = 0; i < regs; ++i) {
    const QByteArray n = QByteArray::number(i);
    xml += "<Reg><Addr>" + n + "</Addr><Name>R" + n + "</Name><Readable>1</Readable><Writable>" +
           QByteArray::number(i % 2) + "</Writable><Notify>" + QByteArray::number(i % 3 == 0) + "</Notify><Type>" +
           kTypes[i % 8] + "</Type>";
    if (i % 8 == 7)
      xml += "<Min>0</Min><Max>" + QByteArray::number(16 + i % 32) + "</Max><Ini>" +
             QStringLiteral("值%1").arg(i % 100).toUtf8() + "</Ini><LCID>804</LCID>";
    else if (i % 8 == 6)
      xml += "<Min>-1.5</Min><Max>100.25</Max><Ini>" + QByteArray::number(i % 50) + ".5</Ini>";
    else
      xml += "<Min>0</Min><Max>" + QByteArray::number(100 + i % 27) + "</Max><Ini>" + QByteArray::number(i % 100) +
             "</Ini>";
    xml += "</Reg>";
  }
  return xml;
}

}  // namespace Detail

// Writes the project into `folder`, which must not exist yet; the project file's
// path, or an empty text when something could not be written.
inline QString Write(const QString& folder, int pages, int widgets, int regs) {
  using namespace Detail;
  const QString demo = QStringLiteral(PROJ_SOURCE_DIR "/examples/demo");
  if (QFileInfo::exists(folder) || !QDir().mkpath(folder)) return {};
  for (const char* sub : {"output", "images"}) QDir(folder).mkpath(QString::fromLatin1(sub));
  for (const char* sub : {"/config", "/fonts"}) {
    if (!CopyFolder(demo + QLatin1String(sub), folder + QLatin1String(sub))) return {};
  }

  // Ids in a file order of their own: entry i gets (i * step) mod count.
  auto scatter = [](int count, int step, int i) { return std::gcd(count, step) == 1 ? (i * step) % count : i; };
  const int menus = pages / 10;
  const int plain = pages - menus;

  CVelXmlDoc doc;
  CProjPersist project;
  project.m_strTarget = QStringLiteral("VRK070T");
  project.m_strName = QStringLiteral("large");
  project.m_nVerMajor = 3;
  project.m_nVerMinor = 1;
  project.m_nStartupPage = plain > 1 ? 1 : -1;
  project.Save(doc);
  CVelXmlNode root = project.GetRoot();
  CVelXmlNode group = root.AppendElement(CProjPersist::TagGroupPages());
  LONG firstWidgetId = 1;
  for (int i = 0; i < plain; ++i, firstWidgetId += widgets)
    AddPage(group, CProjPersist::TagItemOfPages(), scatter(plain, 37, i), i, widgets, firstWidgetId);
  group = root.AppendElement(CProjPersist::TagGroupMenus());
  for (int i = 0; i < menus; ++i, firstWidgetId += widgets)
    AddPage(group, CProjPersist::TagItemOfMenus(), 5120 + scatter(menus, 7, i), plain + i, widgets, firstWidgetId);
  root.AppendElement(CProjPersist::TagGroupUserImages());
  // The registers go in as the register library writes them.
  QByteArray text = doc.SaveToString();
  const QByteArray images = "<" + CProjPersist::TagGroupUserImages().toUtf8();
  const qsizetype at = text.lastIndexOf(images);
  if (at < 0) return {};
  const QByteArray regsTag = CProjPersist::TagGroupRegs().toUtf8();
  text.insert(at, "<" + regsTag + ">" + RegsXml(regs) + "</" + regsTag + ">");
  const QString file = folder + QStringLiteral("/large.vrkprj");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return {};
  return file;
}

}  // namespace LargeProject
