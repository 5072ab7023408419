/*
 * Turns rendered pictures into rows of the image table and bytes of the data. The Add functions
 * for pictures place the bytes first and append the row only afterwards, so a picture that finds
 * no room leaves no row behind. Every row goes through AddEntry, which also marks the id in a bit
 * set that HasId reads. SetOptions affects only the RGB565 pictures added after it.
 */
#include "build/imagepack.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "build/builderext.h"
#include "pixconv/pixconv.h"
#include "render/frameset.h"
#include "render/rendersurface.h"

namespace {

constexpr UINT kMsgIdTaken = 3007;  // "图像ID(%lu)已经被使用。"
// The entry's format word holds the format in its low four bits and the frame count above them.
constexpr uint16_t kOneFrame = 1 << 4;

// Image ids (the image library's and the build's own) and picture sizes (no
// larger than the page) fit the entry's 16 bits.
uint16_t Word(LONGLONG v) { return ProjBuild::Narrow<uint16_t>(v); }

// Frames follow each other at the size of the largest, rounded up to 8.
UINT FrameStride(UINT largest) { return (largest + 7u) & ~7u; }

}  // namespace

void CImagePack::SetOptions(int jpegMinLength, int jpegQuality, int rotation) {
  m_jpegMinLength = jpegMinLength;
  m_jpegQuality = jpegQuality;
  m_rotation = rotation;
}

void CImagePack::AddEntry(const PRJ_IMAGE& entry) {
  if (HasId(entry.id)) ProjBuild::BuildFailFormat(kMsgIdTaken, static_cast<UINT>(entry.id));
  AppendEntry(&entry);
  m_ids.set(entry.id);
}

std::optional<UINT> CImagePack::AddData(const void* bytes, UINT size) {
  // An empty picture is a success with no offset, distinct from the empty optional that callers
  // turn into kNoRoom.
  if (size == 0) return kPrjNone32;
  return Data().AddAligned(bytes, size);
}

CImagePack::EStored CImagePack::AddRgb565(UINT id, const CRenderOutput& out) {
  const long long pixels = static_cast<long long>(out.width) * out.height;
  // The limit counts pixels, not bytes: with the default 614401 a picture of 1024 x 600 (614400
  // pixels) is still stored raw.
  if (pixels < m_jpegMinLength) {
    const auto data = AddData(out.pixels, out.size);
    if (!data) return EStored::kNoRoom;
    AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_RGB565 | kOneFrame, Word(out.width), Word(out.height), out.size, *data});
    return EStored::kStored;
  }
  // The pixels are in the panel's orientation: a turned picture is encoded turned.
  const bool across = m_rotation == 90 || m_rotation == 270;
  BYTE* jpeg = nullptr;
  ULONG length = 0;
  // Only the encoder sees the swapped sides. At a rotation of 90 an 800 x 480 picture is encoded
  // as 480 x 800, while its entry below keeps 800 x 480.
  if (!rgb565_to_jpeg(reinterpret_cast<const WORD*>(out.pixels), out.size, across ? out.height : out.width,
                      across ? out.width : out.height, &jpeg, &length, m_jpegQuality))
    return EStored::kNoData;
  // The encoder's buffer is owned from here on and freed on every return below.
  const std::unique_ptr<BYTE, decltype(&std::free)> stream(jpeg, &std::free);
  if (!jpeg || length == 0) return EStored::kNoData;
  const auto data = AddData(jpeg, length);
  if (!data) return EStored::kNoRoom;
  AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_JPEG | kOneFrame, Word(out.width), Word(out.height), length, *data});
  return EStored::kStored;
}

CImagePack::EStored CImagePack::AddArgb(UINT id, const CRenderOutput& out) {
  const auto data = AddData(out.pixels, out.size);
  if (!data) return EStored::kNoRoom;
  AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_ARGB | kOneFrame, Word(out.width), Word(out.height), out.size, *data});
  return EStored::kStored;
}

bool CImagePack::FramesFit(UINT count, UINT largest) const {
  // The product is taken in 64 bits, as two UINT values could wrap. It uses the padded stride, the
  // same size AddFrames really writes.
  return Data().HasRoom(static_cast<quint64>(count) * FrameStride(largest));
}

CImagePack::EStored CImagePack::AddFrames(UINT id, UINT format, const CFrameSet& frames) {
  const UINT count = static_cast<UINT>(frames.Count());
  if (count > kPrjMaxImageFrames) ProjBuild::BuildFailInternal();
  const UINT stride = FrameStride(frames.LargestSize());
  // Asked before any frame is read, so a set that cannot fit costs no copying.
  if (!FramesFit(count, frames.LargestSize())) return EStored::kNoRoom;
  // A set without frames still gets an entry, with no data offset.
  std::optional<UINT> data = kPrjNone32;
  if (count != 0) {
    // One frame at a time from the frame set into the data, each padded to the stride.
    CDataSpool& spool = Data();
    std::vector<BYTE> frame;
    spool.Begin();
    for (UINT i = 0; i < count; ++i) {
      frames.Read(static_cast<int>(i), frame);
      spool.Append(frame.data(), frame.size());
      // A frame of 13 bytes under a stride of 16 gets 3 zeros. No frame may exceed LargestSize(),
      // or this difference would wrap.
      spool.AppendZeros(stride - frame.size());
    }
    data = spool.End();
    if (!data) return EStored::kNoRoom;
  }
  // The size field holds the stride of one frame here, not the total: frame i starts at the data
  // offset plus i times the stride. Three frames of format 4 give the word 3 << 4 | 4 = 52.
  AddEntry(PRJ_IMAGE{Word(id), Word(count << 4 | format), Word(frames.Width()), Word(frames.Height()), stride, *data});
  return EStored::kStored;
}

void CImagePack::Sort() {
  const UINT count = GetCount();
  if (count < 2) return;
  BYTE* first = Table().GetData(sizeof(PRJ_TABLE_HEAD));
  std::vector<PRJ_IMAGE> entries(count);
  std::memcpy(entries.data(), first, count * sizeof(PRJ_IMAGE));
  // AddEntry admits each id once, so no two rows compare equal and an unstable sort gives one
  // definite order.
  std::sort(entries.begin(), entries.end(), [](const PRJ_IMAGE& a, const PRJ_IMAGE& b) { return a.id < b.id; });
  std::memcpy(first, entries.data(), count * sizeof(PRJ_IMAGE));
}

void CImagePack::Write(IProjBinFileCreator* creator) {
  std::fputs("CImagePack::Write(IProjBinFileCreator* pCreator)\n", stdout);
  std::fflush(stdout);
  WriteResources(creator, PRJ_RES_IMAGE_MD5, PRJ_RES_IMAGE_TABLE, PRJ_RES_IMAGE_DATA);
}
