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
constexpr uint16_t kOneFrame = 1 << 4;

uint16_t Word(int v) { return static_cast<uint16_t>(v); }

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

UINT CImagePack::AddData(const void* bytes, UINT size) {
  return size == 0 ? kPrjNone32 : Data().AddAligned(bytes, size);
}

BOOL CImagePack::AddRgb565(UINT id, const CRenderOutput& out) {
  const long long pixels = static_cast<long long>(out.width) * out.height;
  if (pixels < m_jpegMinLength) {
    AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_RGB565 | kOneFrame, Word(out.width), Word(out.height), out.size,
                       AddData(out.pixels, out.size)});
    return TRUE;
  }
  // The pixels are in the panel's orientation: a turned picture is encoded turned.
  const bool across = m_rotation == 90 || m_rotation == 270;
  BYTE* jpeg = nullptr;
  ULONG length = 0;
  if (!rgb565_to_jpeg(reinterpret_cast<const WORD*>(out.pixels), out.size, across ? out.height : out.width,
                      across ? out.width : out.height, &jpeg, &length, m_jpegQuality))
    return FALSE;
  const std::unique_ptr<BYTE, decltype(&std::free)> stream(jpeg, &std::free);
  if (!jpeg || length == 0) return FALSE;
  AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_JPEG | kOneFrame, Word(out.width), Word(out.height), length,
                     AddData(jpeg, length)});
  return TRUE;
}

void CImagePack::AddArgb(UINT id, const CRenderOutput& out) {
  AddEntry(PRJ_IMAGE{Word(id), PRJ_IMAGE_ARGB | kOneFrame, Word(out.width), Word(out.height), out.size,
                     AddData(out.pixels, out.size)});
}

void CImagePack::AddFrames(UINT id, UINT format, const CFrameSet& frames) {
  const UINT count = static_cast<UINT>(frames.Count());
  if (count > kPrjMaxImageFrames) ProjBuild::BuildFailInternal();
  const UINT stride = (frames.LargestSize() + 7u) & ~7u;
  std::vector<BYTE> block(static_cast<size_t>(count) * stride, 0);
  for (UINT i = 0; i < count; ++i) {
    const auto frame = frames.Frame(static_cast<int>(i));
    std::copy(frame.begin(), frame.end(), block.begin() + static_cast<std::ptrdiff_t>(i) * stride);
  }
  AddEntry(PRJ_IMAGE{Word(id), static_cast<uint16_t>(count << 4 | format), Word(frames.Width()), Word(frames.Height()),
                     stride, AddData(block.data(), static_cast<UINT>(block.size()))});
}

void CImagePack::Sort() {
  const UINT count = GetCount();
  if (count < 2) return;
  BYTE* first = Table().GetData(sizeof(PRJ_TABLE_HEAD));
  std::vector<PRJ_IMAGE> entries(count);
  std::memcpy(entries.data(), first, count * sizeof(PRJ_IMAGE));
  std::sort(entries.begin(), entries.end(), [](const PRJ_IMAGE& a, const PRJ_IMAGE& b) { return a.id < b.id; });
  std::memcpy(first, entries.data(), count * sizeof(PRJ_IMAGE));
}

void CImagePack::Write(IProjBinFileCreator* creator) {
  std::fputs("CImagePack::Write(IProjBinFileCreator* pCreator)\n", stdout);
  std::fflush(stdout);
  WriteResources(creator, PRJ_RES_IMAGE_MD5, PRJ_RES_IMAGE_TABLE, PRJ_RES_IMAGE_DATA);
}
