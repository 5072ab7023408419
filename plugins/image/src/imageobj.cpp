/*
 * Ties one library slot's display settings to a picture file that several images may share.
 * Everything about the picture itself is asked of the file entry, on which this object holds one
 * reference; the Checked mark, crop and display size stay here. Drawing checks the painter first,
 * then fetches the decoded picture, then paints. The library pointer is not counted and becomes
 * null on Detach, after which id changes, cloning and new imports fail while drawing still works.
 */
#include "imageobj.h"

#include <QPainter>

#include "imagelib.h"
#include "pathresolve.h"

namespace {

// The painter settings every image is drawn with; they stay set afterwards.
void PrepareGraphics(QPainter& painter) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// On success lastStatus is left as it was, so an earlier error stays visible to the caller.
bool CheckGraphics(CProjGraphics& g, const RECT* destination) {
  if (destination && g.painter && g.painter->isActive()) return true;
  g.lastStatus = PROJ_GFX_INVALID_PARAMETER;
  return false;
}

// Converts before subtracting, so extreme coordinates cannot overflow int. Right and bottom are
// exclusive: {5, 7, 55, 47} gives 50 x 40.
QRectF TargetOf(const RECT& r) {
  return QRectF(r.left, r.top, static_cast<qreal>(r.right) - r.left, static_cast<qreal>(r.bottom) - r.top);
}

}  // namespace

CImageObj::CImageObj(CImageLib* lib, CImageFile* file) : m_lib(lib), m_file(file) {}

// The slot holds a plain pointer, so it must be emptied here or the library would keep a dangling
// one.
CImageObj::~CImageObj() {
  if (m_lib) m_lib->Vacate(this);
  if (m_file) m_file->Release();
}

HRESULT CImageObj::GetLib(IProjImageLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!m_lib) return E_FAIL;
  m_lib->AddRef();
  *out = m_lib;
  return S_OK;
}

BOOL CImageObj::SetChecked(BOOL checked) {
  m_checked = checked;
  return TRUE;
}

// The id is also the slot index, so the library has to make the change.
HRESULT CImageObj::SetId(UINT id) { return m_lib ? m_lib->ChangeId(this, id) : E_FAIL; }

QString CImageObj::GetFilePath() { return m_file ? m_file->FilePath() : QString(); }

QString CImageObj::GetFileName() { return m_file ? m_file->FileName() : QString(); }

BOOL CImageObj::SetCropEnabled(BOOL enabled) {
  m_cropEnabled = enabled;
  return TRUE;
}

BOOL CImageObj::SetCropOrigin(int x, int y) {
  m_cropOrigin = POINT{x, y};
  return TRUE;
}

SIZE CImageObj::GetImageSize() { return m_file ? m_file->GetSize() : SIZE{-1, -1}; }

BOOL CImageObj::SetSize(int width, int height) {
  m_size = SIZE{width, height};
  return TRUE;
}

// The new file is imported before the old reference is released, so a failed import leaves the
// image as it was. Naming the current file succeeds without an import, even after Detach.
BOOL CImageObj::SetFile(const QString& path) {
  if (path.isEmpty()) return FALSE;
  if (m_file && imgpath::SameFile(path, m_file->FilePath())) return TRUE;
  if (!m_lib) return FALSE;
  CImageFile* file = m_lib->ImportFile(path);
  if (!file) return FALSE;
  if (m_file) m_file->Release();
  m_file = file;
  return TRUE;
}

BOOL CImageObj::Draw(CProjGraphics& g, const RECT* destination) {
  return m_cropEnabled ? DrawPart(g, destination, &m_cropOrigin) : DrawStretched(g, destination);
}

BOOL CImageObj::DrawStretched(CProjGraphics& g, const RECT* destination) {
  if (!CheckGraphics(g, destination)) return FALSE;
  const QImage picture = GetGdipImage();
  // An undecodable picture returns FALSE but leaves lastStatus alone; only bad arguments set it.
  if (picture.isNull()) return FALSE;
  PrepareGraphics(*g.painter);
  g.painter->drawImage(TargetOf(*destination), picture);
  return TRUE;
}

BOOL CImageObj::DrawPart(CProjGraphics& g, const RECT* destination, const POINT* sourceOrigin) {
  if (!CheckGraphics(g, destination)) return FALSE;
  if (!sourceOrigin) {
    g.lastStatus = PROJ_GFX_INVALID_PARAMETER;
    return FALSE;
  }
  const QImage picture = GetGdipImage();
  if (picture.isNull()) return FALSE;
  PrepareGraphics(*g.painter);
  const QRectF target = TargetOf(*destination);
  // The source part has the target's size, so nothing is scaled: origin (10, 20) with a 50 x 40
  // target reads columns 10 to 59 and rows 20 to 59.
  g.painter->drawImage(target, picture, QRectF(QPointF(sourceOrigin->x, sourceOrigin->y), target.size()));
  return TRUE;
}

// Acts on the shared entry, so other images of the same file lose the decoded picture too.
void CImageObj::Unload() {
  if (m_file) m_file->Unload();
}

int CImageObj::GetImageType() { return m_file ? m_file->GetType() : kProjImageTypeUnknown; }

int CImageObj::GetPixelFormat() { return m_file ? m_file->GetPixelFormat() : 0; }

QImage CImageObj::GetGdipImage() { return m_file ? m_file->Decode() : QImage(); }

HRESULT CImageObj::Save(CVelXmlNode& record) {
  if (record.IsNull()) return E_INVALIDARG;
  if (!m_file) return E_FAIL;
  record.WriteInt(QStringLiteral("ID"), m_id);
  record.WriteBool(QStringLiteral("Checked"), m_checked);
  record.WriteStr(QStringLiteral("Src"), m_file->FileName());
  // The size is written only when both sides are positive; 0 x 50 writes neither.
  if (m_size.cx > 0 && m_size.cy > 0) {
    record.WriteInt(QStringLiteral("Width"), m_size.cx);
    record.WriteInt(QStringLiteral("Height"), m_size.cy);
  }
  if (m_cropEnabled) {
    CVelXmlNode crop;
    if (SUCCEEDED(record.CreateElement(QStringLiteral("Crop"), crop))) {
      crop.WriteInt(QStringLiteral("X"), m_cropOrigin.x);
      crop.WriteInt(QStringLiteral("Y"), m_cropOrigin.y);
      record.AppendChild(crop);
    }
  }
  return S_OK;
}

HRESULT CImageObj::Clone(UINT newId, IProjImage** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!m_lib || !m_file) return E_FAIL;
  if (newId > kProjImageMaxId) return E_OUTOFMEMORY;
  if (m_lib->SlotAt(newId)) return kProjImageIdTaken;
  // MakeImage takes over one reference, so the copy needs its own besides the one held here.
  m_file->AddRef();
  CImageObj* copy = nullptr;
  const HRESULT hr = m_lib->MakeImage(m_file, static_cast<int>(newId), out, &copy);
  if (SUCCEEDED(hr)) copy->CopyLook(*this);
  return hr;
}

// Leaves out the id, library and file, which MakeImage has already settled for the copy.
void CImageObj::CopyLook(const CImageObj& from) {
  m_checked = from.m_checked;
  m_cropEnabled = from.m_cropEnabled;
  m_cropOrigin = from.m_cropOrigin;
  m_size = from.m_size;
}
