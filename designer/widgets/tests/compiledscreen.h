// The designer-versus-module comparison of the widget kinds' tests: the open
// project is saved, compiled through buildlaunch and shown by simhost, whose
// screen (without its border) is compared with widgets drawn by the designer on
// a cleared surface of the project's pixel format.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "document/drawctx.h"
#include "document/drawobj.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "modelcore/graphics/dib.h"

namespace compiledscreen {

constexpr int kScreenBorder = 5;  // simhost's black border around the screen

// Runs a tool of the build; its exit code, or -1 when it did not finish.
inline int RunTool(const QString& tool, const QStringList& args, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/") + tool, args);
  const bool done = p.waitForFinished(300000);
  *output = QString::fromUtf8(p.readAll());
  return done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Saves the open project (kept in `dir`) and compiles it through buildlaunch;
// the compiled image's path, empty after a failure, with the tools' output in *log.
inline QString CompileProject(CProject& project, const QTemporaryDir& dir, QString* log) {
  project.SaveProject();
  if (RunTool(QStringLiteral("buildlaunch"), {project.GetPath()}, log) != 0) return QString();
  return dir.filePath(QStringLiteral("output/project.vrkbin"));
}

// The screen inside simhost's border.
inline QImage WithoutBorder(const QImage& shown, int width, int height) {
  return shown.convertToFormat(QImage::Format_RGB32).copy(kScreenBorder, kScreenBorder, width, height);
}

// The module's screen of the saved and compiled project (RGB32, without the
// border); a null image after a failure, with the tools' output in *log.
inline QImage ModuleScreen(CProject& project, const QTemporaryDir& dir, int width, int height, QString* log) {
  const QString image = CompileProject(project, dir, log);
  if (image.isEmpty()) return QImage();
  const QString shot = dir.filePath(QStringLiteral("screen.png"));
  if (RunTool(QStringLiteral("simhost"), {QStringLiteral("--image"), image, QStringLiteral("--png"), shot}, log) != 0)
    return QImage();
  return WithoutBorder(QImage(shot), width, height);
}

// The widgets drawn in order by the designer on a cleared surface (RGB32), each
// clipped to its rectangle as the module paints its controls: a line's last end
// point may lie on the exclusive edges, which the designer shows and the module
// cuts off. With a page, its background (colour or picture) is drawn first.
inline QImage DesignerScreen(CProject& project, const std::vector<CDrawObj*>& objs, int width, int height,
                             CPageObj* background = nullptr) {
  CProjDIB dib;
  if (!dib.CreateObject(project.GetPixelFormat(), width, height)) return QImage();
  CVelObjPtr<IProjGraph> graph;
  if (project.GetGraphLib()->CreateGraph(&graph) != S_OK ||
      graph->Attach(project.GetPixelFormat(), width, height, dib.GetStride(), dib.GetBits()) != S_OK)
    return QImage();
  {
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    if (background) background->DrawBackground(ctx);
    for (CDrawObj* obj : objs) {
      ctx.SetClip(&obj->GetRect());
      obj->Draw(ctx);
    }
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of `area` that differ between the two screens.
inline int CountDiffering(const QImage& a, const QImage& b, const QRect& area) {
  int differ = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
  }
  return differ;
}

}  // namespace compiledscreen
