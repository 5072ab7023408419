/*
 * Spools frames one after another to disk and keeps only their offsets and sizes in memory, so
 * Read can fetch a single frame by its index.
 */
#include "render/frameset.h"

#include <algorithm>

#include "build/builderext.h"

void CFrameSet::Reset(int width, int height) {
  m_width = width;
  m_height = height;
  m_largest = 0;
  m_spool.Truncate(0);
  m_offsets.clear();
  m_sizes.clear();
}

// The offset is taken before the append: after frames of 100 and 60 bytes, the third starts at
// 160.
void CFrameSet::Add(std::span<const BYTE> frame) {
  if (Count() >= kMaxFrames) ProjBuild::BuildFailOutOfMemory();
  m_offsets.push_back(m_spool.Size());
  m_sizes.push_back(static_cast<UINT>(frame.size()));
  m_spool.Append(frame.data(), frame.size());
  m_largest = std::max(m_largest, static_cast<UINT>(frame.size()));
}

void CFrameSet::Read(int index, std::vector<BYTE>& out) const {
  out.clear();
  if (index < 0 || index >= Count()) return;
  out.resize(m_sizes[static_cast<size_t>(index)]);
  m_spool.Read(m_offsets[static_cast<size_t>(index)], out.data(), out.size());
}
