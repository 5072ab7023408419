// A drawing object for the controls' tests: it draws through the real graph
// plug-in into its own RGB565 surface of the screen's size, and keeps the lines,
// filled rectangles and texts it was asked to draw.
#pragma once

#include <string>
#include <vector>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "simcore/projruntime.h"

// Stands between a control and the plug-in's graph: calls are handed on to m_real, which draws
// into the pixels of m_dib, and three of them first note their arguments in a list. A test can
// therefore check either what was asked for or which pixels came out. Attach with a runtime has to
// succeed first, since the other calls use m_real without a check; Reset then clears the lists and
// the surface between drawings. What the plug-in calls within itself does not come back through
// here and is not listed.
class RecordingGraph : public CObjStaticImpl<IProjGraph> {
 public:
  struct Line {
    DWORD color;
    int x1, y1, x2, y2;
  };
  struct Fill {
    DWORD color;
    RECT rect;
  };
  struct Text {
    std::string text;
    RECT rect;
  };

  // False when the runtime has no graph plug-in.
  bool Attach(CProjRuntime& runtime, int width = 800, int height = 480) {
    // Releases a graph from an earlier Attach before the pointer is filled anew. If a later step
    // fails, m_real may be set without having a surface, so the result must be checked before
    // drawing.
    m_real.Reset();
    if (!runtime.GetGraphLib() || FAILED(runtime.GetGraphLib()->CreateGraph(&m_real))) return false;
    if (!m_dib.CreateObject(PixelFormat16bppRGB565, width, height)) return false;
    // The plug-in receives the address of m_dib's bits, so m_dib must not be created anew without
    // attaching again.
    return SUCCEEDED(m_real->Attach(m_dib.GetPixelFormat(), width, height, m_dib.GetStride(), m_dib.GetBits()));
  }
  // Needs a successful Attach. `background` is a raw RGB565 value, for example 0xF800 for red, and
  // is written straight into the surface, past origin and clipping. The origin and the spacings
  // are not set back here.
  void Reset(uint16_t background = 0) {
    lines.clear();
    fills.clear();
    texts.clear();
    m_real->ResetClipRect();
    for (int y = 0; y < m_dib.GetHeight(); ++y)
      for (int x = 0; x < m_dib.GetWidth(); ++x) Pixels(y)[x] = background;
  }
  // Lets the graph plug-in go before the image that loaded it.
  void Drop() { m_real.Reset(); }
  // The coordinates are surface pixels and are not checked, so they must lie within the attached
  // size.
  uint16_t Pixel(int x, int y) const { return Pixels(y)[x]; }
  CProjDIB& Dib() { return m_dib; }

  // The interface's own Attach points the plug-in at the caller's memory; after that, Pixel and
  // Dib no longer show what is drawn.
  HRESULT Attach(int f, int w, int h, int s, void* b) override { return m_real->Attach(f, w, h, s, b); }
  HRESULT GetSurface(GraphSurfaceInfo* out) override { return m_real->GetSurface(out); }
  POINT GetOrigin() override { return m_real->GetOrigin(); }
  void SetOrigin(int x, int y) override { m_real->SetOrigin(x, y); }
  void OffsetOrigin(int dx, int dy) override { m_real->OffsetOrigin(dx, dy); }
  void GetClipRect(RECT* out) override { m_real->GetClipRect(out); }
  void GetClipBox(RECT* out) override { m_real->GetClipBox(out); }
  void SetClipRect(const RECT* rect) override { m_real->SetClipRect(rect); }
  void OffsetClipRect(int dx, int dy) override { m_real->OffsetClipRect(dx, dy); }
  void ResetClipRect() override { m_real->ResetClipRect(); }
  void Clear(DWORD color) override { m_real->Clear(color); }
  void InvertRect(const RECT* rect) override { m_real->InvertRect(rect); }
  void DrawFocusRect(int l, int t, int r, int b) override { m_real->DrawFocusRect(l, t, r, b); }
  // The coordinates are kept as the caller passed them, before the plug-in applies origin and
  // clipping. With an origin of (10, 20), a line from (0, 0) is still listed as starting at (0,
  // 0).
  void DrawLine(DWORD color, int x1, int y1, int x2, int y2) override {
    lines.push_back({color, x1, y1, x2, y2});
    m_real->DrawLine(color, x1, y1, x2, y2);
  }
  void FrameRectLtrb(DWORD c, int l, int t, int r, int b) override { m_real->FrameRectLtrb(c, l, t, r, b); }
  void FrameRect(DWORD c, const RECT* rect) override { m_real->FrameRect(c, rect); }
  void FillRectLtrb(DWORD color, int l, int t, int r, int b) override {
    fills.push_back({color, {l, t, r, b}});
    m_real->FillRectLtrb(color, l, t, r, b);
  }
  // Goes through FillRectLtrb so that either form ends up in `fills` exactly once. A null
  // rectangle is dropped here, neither listed nor passed on.
  void FillRect(DWORD color, const RECT* rect) override {
    if (rect) FillRectLtrb(color, rect->left, rect->top, rect->right, rect->bottom);
  }
  void FrameRoundRectLtrb(DWORD c, int l, int t, int r, int b, int radius) override {
    m_real->FrameRoundRectLtrb(c, l, t, r, b, radius);
  }
  void FrameRoundRect(DWORD c, const RECT* rect, int radius) override { m_real->FrameRoundRect(c, rect, radius); }
  void FillRoundRectLtrb(DWORD c, int l, int t, int r, int b, int radius) override {
    m_real->FillRoundRectLtrb(c, l, t, r, b, radius);
  }
  void FillRoundRect(DWORD c, const RECT* rect, int radius) override { m_real->FillRoundRect(c, rect, radius); }
  void FrameEllipseLtrb(DWORD c, int l, int t, int r, int b) override { m_real->FrameEllipseLtrb(c, l, t, r, b); }
  void FrameEllipse(DWORD c, const RECT* rect) override { m_real->FrameEllipse(c, rect); }
  void FillEllipseLtrb(DWORD c, int l, int t, int r, int b) override { m_real->FillEllipseLtrb(c, l, t, r, b); }
  void FillEllipse(DWORD c, const RECT* rect) override { m_real->FillEllipse(c, rect); }
  void DrawMonoBitmap(DWORD c, int x, int y, int w, int h, const BYTE* bits) override {
    m_real->DrawMonoBitmap(c, x, y, w, h, bits);
  }
  int GetLineSpacing() override { return m_real->GetLineSpacing(); }
  void SetLineSpacing(int spacing) override { m_real->SetLineSpacing(spacing); }
  int GetCharSpacing() override { return m_real->GetCharSpacing(); }
  void SetCharSpacing(int spacing) override { m_real->SetCharSpacing(spacing); }
  int GetTextWidthA(IProjFont* f, const char* t, int n) override { return m_real->GetTextWidthA(f, t, n); }
  int GetTextWidthW(IProjFont* f, const QString& t, int n) override { return m_real->GetTextWidthW(f, t, n); }
  SIZE GetTextExtentA(IProjFont* f, const char* t, int n) override { return m_real->GetTextExtentA(f, t, n); }
  SIZE GetTextExtentW(IProjFont* f, const QString& t, int n) override { return m_real->GetTextExtentW(f, t, n); }
  void TextOutA(IProjFont* f, DWORD c, int x, int y, const char* t, int n) override {
    m_real->TextOutA(f, c, x, y, t, n);
  }
  void TextOutW(IProjFont* f, DWORD c, int x, int y, const QString& t, int n) override {
    m_real->TextOutW(f, c, x, y, t, n);
  }
  // `n` must be the real byte count: -1 would become a huge size_t and make std::string throw. The
  // rectangle is copied, so it can't be null. DrawTextW and both TextOut calls draw without being
  // listed.
  void DrawTextA(IProjFont* f, UINT a, DWORD c, const RECT* rect, const char* t, int n, BOOL wrap) override {
    texts.push_back({std::string(t, static_cast<size_t>(n)), *rect});
    m_real->DrawTextA(f, a, c, rect, t, n, wrap);
  }
  void DrawTextW(IProjFont* f, UINT a, DWORD c, const RECT* rect, const QString& t, int n, BOOL wrap) override {
    m_real->DrawTextW(f, a, c, rect, t, n, wrap);
  }

  std::vector<Line> lines;
  std::vector<Fill> fills;
  std::vector<Text> texts;

 private:
  // The cast lets the const Pixel use GetBits. Rows are stepped in bytes before the change to
  // 16-bit pixels: with a stride of 1600, row 2 starts 3200 bytes in.
  uint16_t* Pixels(int y) const {
    BYTE* bits = const_cast<CProjDIB&>(m_dib).GetBits();
    return reinterpret_cast<uint16_t*>(bits + static_cast<size_t>(y) * m_dib.GetStride());
  }

  CVelObjPtr<IProjGraph> m_real;
  CProjDIB m_dib;
};
