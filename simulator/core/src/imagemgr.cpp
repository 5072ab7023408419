#include "simcore/imagemgr.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "pixconv/pixconv.h"
#include "simcore/loadlimits.h"

// Where a frame goes: the clipped rectangle of the target in pixels, and the
// target position of the image's top-left corner.
struct CImageObj::Target {
  BYTE* bits;
  int stride;
  RECT rect;
  int originX;
  int originY;
};

namespace {

uint16_t Load16(const BYTE* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t Load32(const BYTE* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store16(BYTE* p, uint16_t v) { std::memcpy(p, &v, 2); }

bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

int PixelBytes(int format) { return format == PRJ_IMAGE_ARGB ? 4 : 2; }

// Whether every frame of the entry lies inside the pixel section. What is sized
// from a frame's W x H at load (the turn's buffer) never exceeds the frame, so
// a frame inside the section bounds it by the data the image really holds.
bool FramesFit(const PRJ_IMAGE& e, const CPrjBytes& pixels) {
  return e.data == kPrjNone32 || pixels.Contains(e.data, static_cast<uint64_t>(e.format >> 4) * e.frameSize);
}

// Rows of RGB565 pixels (row length `width`) copied into the target, optionally
// leaving out the colour key.
void CopyRows(const BYTE* src, int width, int sx, int sy, int cw, int ch, const CImageObj::Target& t, const BYTE* key) {
  for (int r = 0; r < ch; ++r) {
    const BYTE* from = src + (static_cast<size_t>(sy + r) * width + sx) * 2;
    BYTE* to = t.bits + static_cast<size_t>(t.rect.top + r) * t.stride + static_cast<size_t>(t.rect.left) * 2;
    if (!key) {
      std::memcpy(to, from, static_cast<size_t>(cw) * 2);
      continue;
    }
    for (int c = 0; c < cw; ++c)
      if (std::memcmp(from + c * 2, key, 2) != 0) std::memcpy(to + c * 2, from + c * 2, 2);
  }
}

// Where the rows of a JPEG frame, stored as the turned screen stores them, land
// in the target by the index rules of TurnPixels: stored row first + i begins at
// start + i x across, and its pixel from + c x step goes c x along further, for
// `count` pixels. Only the rows that hold visible pixels are decoded.
struct StoredRows {
  int first;
  int rows;
  int from;
  int step;
  int count;
  BYTE* start;
  std::ptrdiff_t across;
  std::ptrdiff_t along;
};

StoredRows MapStoredRows(const CImageObj::Target& t, int w, int h, int sx, int sy, int cw, int ch, int rotation) {
  const std::ptrdiff_t pixel = 2, row = t.stride;
  BYTE* const corner = t.bits + static_cast<size_t>(t.rect.top) * t.stride + static_cast<size_t>(t.rect.left) * 2;
  switch (rotation) {
    case 90:  // page pixel (l, k) is stored at row l, column h - 1 - k
      return {sx, cw, h - 1 - sy, -1, ch, corner, pixel, row};
    case 180:  // at row h - 1 - k, column w - 1 - l
      return {h - sy - ch, ch, w - 1 - sx, -1, cw, corner + (ch - 1) * row, -row, pixel};
    case 270:  // at row w - 1 - l, column k
      return {w - sx - cw, cw, sy, 1, ch, corner + (cw - 1) * pixel, -pixel, row};
    default: return {sy, ch, sx, 1, cw, corner, row, pixel};
  }
}

void DrawStoredRow(void* context, int row, const WORD* pixels) {
  const auto& m = *static_cast<const StoredRows*>(context);
  BYTE* to = m.start + (row - m.first) * m.across;
  const WORD* from = pixels + m.from;
  if (m.step == 1 && m.along == 2) {
    std::memcpy(to, from, static_cast<size_t>(m.count) * 2);
    return;
  }
  for (int c = 0; c < m.count; ++c, to += m.along, from += m.step) Store16(to, *from);
}

}  // namespace

// ---- CJpegRows ------------------------------------------------------------------

// The stored rows of the JPEG stream drawn last, as its draw decoded them: a
// draw of rows among them, as every control that shows the same picture asks
// for, copies them instead of decoding the stream again. What is kept is the
// rows one draw shows, so never more than the page. Draws come from one thread.
class CJpegRows {
 public:
  // Hands rows first to first + count - 1 of a stream that passed
  // jpeg_check_rgb565 at width x height to `sink`, as jpeg_rows_to_rgb565 does:
  // from the rows kept when they hold them all, else decoded and then kept in
  // their place. Of a stream that fails to decode, the sound rows handed on
  // before the damage are kept, none after it.
  void Draw(const BYTE* jpeg, ULONG size, int width, int height, int first, int count, jpeg_row_sink sink,
            void* context);
  void Clear();

 private:
  struct Keeping {
    CJpegRows& rows;
    jpeg_row_sink sink;
    void* context;
  };
  static void Keep(void* context, int row, const WORD* pixels);

  const BYTE* m_jpeg = nullptr;  // none while nothing is kept
  ULONG m_size = 0;
  int m_width = 0;
  int m_height = 0;
  int m_first = 0;
  int m_count = 0;
  std::vector<WORD> m_rows;
};

void CJpegRows::Draw(const BYTE* jpeg, ULONG size, int width, int height, int first, int count, jpeg_row_sink sink,
                     void* context) {
  if (!jpeg || width < 1 || height < 1 || first < 0 || count < 1 || first > height - count) return;
  if (jpeg == m_jpeg && size == m_size && width == m_width && height == m_height && first >= m_first &&
      first + count <= m_first + m_count) {
    for (int r = first; r < first + count; ++r)
      sink(context, r, m_rows.data() + static_cast<size_t>(r - m_first) * static_cast<size_t>(width));
    return;
  }
  m_jpeg = nullptr;
  m_width = width;
  m_first = first;
  m_count = 0;
  m_rows.resize(static_cast<size_t>(count) * static_cast<size_t>(width));
  Keeping keeping{*this, sink, context};
  jpeg_rows_to_rgb565(jpeg, size, width, height, first, count, Keep, &keeping);
  if (m_count == 0) return;
  m_jpeg = jpeg;
  m_size = size;
  m_height = height;
}

// Rows come in order from the first on.
void CJpegRows::Keep(void* context, int row, const WORD* pixels) {
  const auto& k = *static_cast<const Keeping*>(context);
  const size_t width = static_cast<size_t>(k.rows.m_width);
  std::memcpy(k.rows.m_rows.data() + static_cast<size_t>(k.rows.m_count) * width, pixels, width * 2);
  ++k.rows.m_count;
  k.sink(k.context, row, pixels);
}

void CJpegRows::Clear() {
  m_jpeg = nullptr;
  std::vector<WORD>().swap(m_rows);
}

void TurnPixels(const BYTE* stored, BYTE* turned, int width, int height, int rotation, int size) {
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height), n = w * h;
  for (size_t k = 0; k < h; ++k)
    for (size_t l = 0; l < w; ++l) {
      size_t from;
      switch (rotation) {
        case 90: from = l * h + (h - 1 - k); break;
        case 180: from = n - 1 - (k * w + l); break;
        case 270: from = (w - 1 - l) * h + k; break;
        default: from = k * w + l; break;
      }
      std::memcpy(turned + (k * w + l) * size, stored + from * size, static_cast<size_t>(size));
    }
}

// ---- CImageObj -------------------------------------------------------------------

const BYTE* CImageObj::GetFrame(int index) const {
  const CPrjBytes pixels = m_owner.PixelData();
  if (m_entry.data == kPrjNone32 || index < 0 || index >= GetFrameCount() || !pixels.Data()) return nullptr;
  const uint64_t at = m_entry.data + static_cast<uint64_t>(index) * m_entry.frameSize;
  return pixels.Contains(at, m_entry.frameSize) ? pixels.Data() + at : nullptr;
}

void CImageObj::Draw(CProjDIB& dib, int x, int y, int frame) const {
  if (!GetWidth() || !GetHeight() || dib.GetPixelFormat() != kPixelFormat16bppRGB565 || !dib.GetBits()) return;
  RECT rect;
  if (!Intersect({x, y, x + GetWidth(), y + GetHeight()}, {0, 0, dib.GetWidth(), dib.GetHeight()}, rect)) return;
  Blit({dib.GetBits(), dib.GetStride(), rect, x, y}, frame);
}

void CImageObj::Draw(IProjGraph* graph, const RECT& destination, int offsetX, int offsetY, int frame) const {
  GraphSurfaceInfo surface;
  if (!graph || !GetWidth() || !GetHeight() || FAILED(graph->GetSurface(&surface)) ||
      surface.pixelFormat != kPixelFormat16bppRGB565 || !surface.bits)
    return;
  RECT clip, inside, rect;
  graph->GetClipRect(&clip);
  if (!Intersect(destination, clip, inside) || !Intersect(inside, {0, 0, surface.width, surface.height}, rect)) return;
  Blit({static_cast<BYTE*>(surface.bits), surface.stride, rect, destination.left - offsetX, destination.top - offsetY},
       frame);
}

void CImageObj::Blit(const Target& t, int frame) const {
  const BYTE* data = GetFrame(frame);
  if (!data) return;
  const int w = GetWidth(), h = GetHeight();
  const int sx = t.rect.left - t.originX, sy = t.rect.top - t.originY;
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  const int cw = std::min<int>(t.rect.right - t.rect.left, w - sx);
  const int ch = std::min<int>(t.rect.bottom - t.rect.top, h - sy);
  const uint64_t pixels = static_cast<uint64_t>(w) * h;
  const uint32_t size = m_entry.frameSize;
  switch (GetFormat()) {
    case 0:
    case 1:
      if (size / 2 < pixels) return;  // the frame must hold every pixel
      CopyRows(data, w, sx, sy, cw, ch, t, GetFormat() == 1 ? data : nullptr);
      break;
    case PRJ_IMAGE_ARGB:
      if (size / 4 < pixels) return;
      for (int r = 0; r < ch; ++r) {
        const BYTE* from = data + (static_cast<size_t>(sy + r) * w + sx) * 4;
        BYTE* to = t.bits + static_cast<size_t>(t.rect.top + r) * t.stride + static_cast<size_t>(t.rect.left) * 2;
        for (int c = 0; c < cw; ++c) Store16(to + c * 2, BlendArgb(Load16(to + c * 2), Load32(from + c * 4)));
      }
      break;
    case PRJ_IMAGE_POINTS_RGB565:
    case PRJ_IMAGE_POINTS_ARGB: {
      const bool argb = GetFormat() == PRJ_IMAGE_POINTS_ARGB;
      const uint32_t record = argb ? 8 : 6;
      if (size < sizeof(PRJ_POINT_FRAME)) return;
      // Only the records inside the frame are read, whatever the count says,
      // and no more than the picture has pixels: the compiler writes one for
      // each visible pixel, and the walk is every draw's cost.
      const uint32_t count = static_cast<uint32_t>(
          std::min<uint64_t>({Load32(data + 8), (size - static_cast<uint32_t>(sizeof(PRJ_POINT_FRAME))) / record,
                              static_cast<uint64_t>(w) * static_cast<uint64_t>(h)}));
      const BYTE* p = data + sizeof(PRJ_POINT_FRAME);
      for (uint32_t i = 0; i < count; ++i, p += record) {
        const int x = Load16(p), y = Load16(p + 2);
        const int tx = t.originX + x, ty = t.originY + y;
        if (x < sx || y < sy || tx >= t.rect.right || ty >= t.rect.bottom) continue;
        BYTE* to = t.bits + static_cast<size_t>(ty) * t.stride + static_cast<size_t>(tx) * 2;
        Store16(to, argb ? BlendArgb(Load16(to), Load32(p + 4)) : Load16(p + 4));
      }
      break;
    }
    case PRJ_IMAGE_JPEG: {
      // Drawn a stored row at a time: the memory is that of a strip of rows
      // and of the stored rows shown, never more than the page.
      const int rotation = m_owner.GetRotation();
      const bool across = rotation == 90 || rotation == 270;
      StoredRows rows = MapStoredRows(t, w, h, sx, sy, cw, ch, rotation);
      m_owner.JpegRows().Draw(data, size, across ? h : w, across ? w : h, rows.first, rows.rows, DrawStoredRow, &rows);
      break;
    }
    default: break;
  }
}

// ---- Lists and manager -------------------------------------------------------------

CImageObj* CImageObjList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

CImageObj* CImageObjList::Find(int id) const {
  const auto it = std::lower_bound(m_items.begin(), m_items.end(), id,
                                   [](const CImageObj* image, int key) { return image->GetId() < key; });
  return it != m_items.end() && (*it)->GetId() == id ? *it : nullptr;
}

CImageMgr::CImageMgr() : m_jpegRows(std::make_unique<CJpegRows>()) {}

CImageMgr::~CImageMgr() = default;

void CImageMgr::Load(IProjBinFileLoader* reader) {
  Unload();
  PRJ_TABLE_HEAD head;
  if (FAILED(m_table.Load(reader, PRJ_RES_IMAGE_TABLE)) || !m_table.View().Read(0, head) ||
      head.entrySize != sizeof(PRJ_IMAGE) || head.count == 0 || FAILED(m_pixels.Load(reader, PRJ_RES_IMAGE_DATA))) {
    Unload();
    return;
  }
  UnloadOnRefusal([&] { LoadEntries(head); });
}

void CImageMgr::LoadEntries(const PRJ_TABLE_HEAD& head) {
  const CPrjBytes table = m_table.View();
  for (uint32_t i = 0; i < head.count; ++i) {
    PRJ_IMAGE entry;
    if (!table.ReadAt(sizeof(PRJ_TABLE_HEAD), head.count, i, entry)) break;  // the table ends early
    // A frame that claims more than its data is a damaged image, refused before
    // anything is sized from it; a JPEG picture is one stream.
    RequireImage(FramesFit(entry, m_pixels.View()));
    RequireImage(PrjImageFormat(entry) != PRJ_IMAGE_JPEG || entry.data == kPrjNone32 || PrjImageFrames(entry) == 1);
    m_objects.push_back(std::make_unique<CImageObj>(entry, *this));
    m_all.Add(m_objects.back().get());
    if (entry.id <= kMaxUserImageId) m_user.Add(m_objects.back().get());
  }
}

void CImageMgr::Unload() {
  m_jpegRows->Clear();
  m_user.Clear();
  m_all.Clear();
  m_objects.clear();
  m_pixels.Free();
  m_table.Free();
  m_rotation = 0;
}

template <class Step>
void CImageMgr::UnloadOnRefusal(Step step) {
  try {
    step();
  } catch (...) {
    Unload();
    throw;
  }
}

void CImageMgr::Rotate(int rotation, SIZE page) {
  m_rotation = rotation;
  UnloadOnRefusal([&] {
    CheckSizes(page);
    CheckJpegFrames();
    TurnFrames();
  });
}

// A JPEG picture is decoded by whole stored rows and a point list is walked
// whole, so a draw of either costs the picture's size, not the part it shows
// (a draw of stored pixels copies that part alone). The compiler draws every
// picture on a page-sized surface: one larger than the page is none it wrote.
void CImageMgr::CheckSizes(SIZE page) const {
  for (const auto& image : m_objects) {
    const int format = image->GetFormat();
    if (format == PRJ_IMAGE_JPEG || format == PRJ_IMAGE_POINTS_RGB565 || format == PRJ_IMAGE_POINTS_ARGB)
      RequireImage(image->GetWidth() <= page.cx && image->GetHeight() <= page.cy);
  }
}

void CImageMgr::CheckJpegFrames() const {
  const bool across = m_rotation == 90 || m_rotation == 270;
  // The size each stream was checked for: entries that share a stream must all
  // declare the size its header does. Distinct streams together cannot claim
  // more than the pixel data holds, so the checks read no more than it.
  std::map<std::pair<uint32_t, uint32_t>, std::pair<int, int>> checked;
  CUseBudget streams(m_pixels.GetSize());
  for (const auto& image : m_objects) {
    const BYTE* frame = image->GetFormat() == PRJ_IMAGE_JPEG ? image->GetFrame(0) : nullptr;
    if (!frame) continue;
    const PRJ_IMAGE& e = image->Entry();
    const std::pair<int, int> stored = across ? std::pair(image->GetHeight(), image->GetWidth())
                                              : std::pair(image->GetWidth(), image->GetHeight());
    const auto [at, added] = checked.try_emplace({e.data, e.frameSize}, stored);
    if (!added) {
      RequireImage(at->second == stored);
      continue;
    }
    streams.Charge(1, e.frameSize);
    RequireImage(jpeg_check_rgb565(frame, e.frameSize, stored.first, stored.second));
  }
}

void CImageMgr::TurnFrames() {
  const int rotation = m_rotation;
  if (rotation != 90 && rotation != 180 && rotation != 270) return;
  std::unordered_set<uint32_t> seen;  // data shared by several entries is turned once
  // Turned blocks at different offsets cannot together be more than the pixel
  // data: overlapping blocks would make the work grow with the entries.
  CUseBudget turned(m_pixels.GetSize());
  std::vector<BYTE> temp;
  const CPrjBytes pixels = m_pixels.View();
  for (const auto& image : m_objects) {
    const int format = image->GetFormat();
    const PRJ_IMAGE& e = image->Entry();
    if ((format != PRJ_IMAGE_RGB565 && format != PRJ_IMAGE_ARGB) || e.data == kPrjNone32 || !seen.insert(e.data).second)
      continue;
    const int size = PixelBytes(format);
    const uint64_t bytes = static_cast<uint64_t>(e.width) * e.height * size;
    // Loading refused frames that do not fit; the buffer is sized only for frames
    // that lie inside the section and hold their pixels.
    if (bytes == 0 || e.frameSize < bytes ||
        !pixels.Contains(e.data, static_cast<uint64_t>(image->GetFrameCount()) * e.frameSize))
      continue;
    turned.Charge(static_cast<uint64_t>(image->GetFrameCount()), bytes);
    temp.resize(static_cast<size_t>(bytes));
    for (int f = 0; f < image->GetFrameCount(); ++f) {
      BYTE* frame = m_pixels.GetData() + e.data + static_cast<uint64_t>(f) * e.frameSize;
      std::memcpy(temp.data(), frame, temp.size());
      TurnPixels(temp.data(), frame, e.width, e.height, rotation, size);
    }
  }
}
