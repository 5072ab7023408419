// A surface in test memory with a drawing object attached, read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "modelcore/interfaces/graph.h"

inline constexpr DWORD kWhite = 0xFFFFFFFF;

class Canvas {
 public:
  // A stride with slack and guard bytes after the last row, so that writes past
  // a row or the surface show up.
  Canvas(int format, int width, int height)
      : m_format(format),
        m_width(width),
        m_height(height),
        m_bpp(format == PixelFormat32bppARGB ? 4 : 2),
        m_stride(width * m_bpp + 8),
        m_mem(static_cast<size_t>(m_stride) * height + kGuard, kFill) {
    EXPECT_EQ(CreateGraphLibObject(&m_lib), S_OK);
    EXPECT_EQ(m_lib->CreateGraph(&m_graph), S_OK);
    Clear();
    EXPECT_EQ(m_graph->Attach(format, width, height, m_stride, m_mem.data()), S_OK);
  }

  IProjGraph* operator->() const { return m_graph.get(); }
  IProjGraph* get() const { return m_graph.get(); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Sets every pixel to 0 and the slack to the fill byte.
  void Clear() {
    std::fill(m_mem.begin(), m_mem.end(), kFill);
    for (int y = 0; y < m_height; ++y) std::memset(Row(y), 0, static_cast<size_t>(m_width) * m_bpp);
  }

  uint32_t At(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, Row(y) + x * m_bpp, m_bpp);
    return v;
  }
  void Set(int x, int y, uint32_t v) { std::memcpy(Row(y) + x * m_bpp, &v, m_bpp); }

  // One text row per surface row: '#' where the pixel is not 0, '.' elsewhere.
  std::string Mask() const {
    std::string s;
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) s += At(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  // The same for a part of the surface.
  std::string Mask(int left, int top, int right, int bottom) const {
    std::string s;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) s += At(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  // Pixels set, as (x, y) pairs in row order.
  std::vector<std::pair<int, int>> Points() const {
    std::vector<std::pair<int, int>> p;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (At(x, y)) p.emplace_back(x, y);
    return p;
  }
  // True when nothing outside the pixels (row slack, bytes after the surface) changed.
  bool GuardsIntact() const {
    for (int y = 0; y < m_height; ++y)
      for (int i = m_width * m_bpp; i < m_stride; ++i)
        if (Row(y)[i] != kFill) return false;
    for (size_t i = static_cast<size_t>(m_stride) * m_height; i < m_mem.size(); ++i)
      if (m_mem[i] != kFill) return false;
    return true;
  }

 private:
  static constexpr size_t kGuard = 64;
  static constexpr BYTE kFill = 0xA5;
  BYTE* Row(int y) { return m_mem.data() + static_cast<size_t>(y) * m_stride; }
  const BYTE* Row(int y) const { return m_mem.data() + static_cast<size_t>(y) * m_stride; }

  int m_format;
  int m_width;
  int m_height;
  int m_bpp;
  int m_stride;
  std::vector<BYTE> m_mem;
  CVelObjPtr<IProjGraphLib> m_lib;
  CVelObjPtr<IProjGraph> m_graph;
};

// Rows of '#' and '.' for compact expected masks.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) (s += r) += '\n';
  return s;
}
