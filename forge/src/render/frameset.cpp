#include "render/frameset.h"

#include <algorithm>

#include "build/builderext.h"

void CFrameSet::Reset(int width, int height) {
  m_width = width;
  m_height = height;
  m_largest = 0;
  m_store.clear();
  m_offsets.clear();
  m_sizes.clear();
}

void CFrameSet::Add(std::span<const BYTE> frame) {
  if (Count() >= kMaxFrames) ProjBuild::BuildFailOutOfMemory();
  m_offsets.push_back(m_store.size());
  m_sizes.push_back(static_cast<UINT>(frame.size()));
  m_store.insert(m_store.end(), frame.begin(), frame.end());
  m_largest = std::max(m_largest, static_cast<UINT>(frame.size()));
}

std::span<const BYTE> CFrameSet::Frame(int index) const {
  if (index < 0 || index >= Count()) return {};
  return std::span<const BYTE>(m_store.data() + m_offsets[static_cast<size_t>(index)],
                               m_sizes[static_cast<size_t>(index)]);
}
