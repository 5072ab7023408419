// The frames of one point-list rendering (a pointer's needle positions): each
// frame a PRJ_POINT_FRAME head followed by its points, kept one after another on
// disk, so that a gauge of many large frames holds one frame in memory at a time.
#pragma once

#include <span>
#include <vector>

#include "build/spoolfile.h"
#include "platform/wintypes.h"

class CFrameSet {
 public:
  // Frames collected at most; an image entry holds one fewer (12-bit count).
  static constexpr int kMaxFrames = 4096;

  void SetFolder(const QString& folder) { m_spool.SetFolder(folder); }
  // Empties the set for a picture of `width` x `height`.
  void Reset(int width, int height);
  // Appends one frame; more than kMaxFrames ends the build (out of memory).
  void Add(std::span<const BYTE> frame);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Count() const { return static_cast<int>(m_offsets.size()); }
  UINT LargestSize() const { return m_largest; }
  // Frame `index` into `out`; empty outside the set.
  void Read(int index, std::vector<BYTE>& out) const;

 private:
  int m_width = 0;
  int m_height = 0;
  UINT m_largest = 0;
  CSpoolFile m_spool;
  std::vector<quint64> m_offsets;
  std::vector<UINT> m_sizes;
};
