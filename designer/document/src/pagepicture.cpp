/*
 * Saves a page as a picture file. PromptPicturePath asks for a file name, and SavePageAsPicture
 * renders the page at screen size into a bitmap in memory, then writes it in the format named by
 * the suffix.
 */
#include "document/pagepicture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "document/drawctx.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "modelcore/graphics/dib.h"
#include "uilib/filedialogs.h"

namespace {

// "PNG (*.png);;BMP (*.bmp)..." over the formats Qt can write.
QString WritableFormatsFilter() {
  QStringList parts;
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    const QString name = QString::fromLatin1(format);
    parts << QStringLiteral("%1 (*.%2)").arg(name.toUpper(), name);
  }
  return parts.join(QStringLiteral(";;"));
}

}  // namespace

BOOL PromptPicturePath(QString& path) {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::SaveFile;
  request.filter = WritableFormatsFilter();
  const QStringList chosen = RunFileDialog(request);
  // On cancel path keeps its old value.
  if (chosen.isEmpty() || chosen.front().isEmpty()) return FALSE;
  path = chosen.front();
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
  return TRUE;
}

BOOL SavePageAsPicture(CPageObj* page, const QString& path) {
  if (!page || path.isEmpty() || !page->GetProject()) return FALSE;
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // The suffix is checked before any drawing, so an unsupported format fails without creating a
  // file.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return FALSE;
  const SIZE size = page->GetScreenSize();
  CProjDIB dib;
  if (!dib.CreateObject(CProject::kPixelFormat, size.cx, size.cy)) return FALSE;
  IProjGraphLib* lib = page->GetProject()->GetGraphLib();
  CVelObjPtr<IProjGraph> graph;
  if (!lib || FAILED(lib->CreateGraph(&graph))) return FALSE;
  if (FAILED(graph->Attach(CProject::kPixelFormat, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits())))
    return FALSE;
  {
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    // Starts from opaque black, which remains wherever the page paints nothing.
    graph->Clear(0xFF000000u);
    page->DrawBackground(ctx);
    page->DrawObjs(ctx);
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing picture intact.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return FALSE;
  QImageWriter writer(&file, format);
  if (!writer.write(dib.GetImage())) return FALSE;
  return file.commit() ? TRUE : FALSE;
}
