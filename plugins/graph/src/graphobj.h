// The drawing object: a surface of the caller's pixel memory with an origin and
// a clip, the primitive table of its pixel format, and the text state.
#pragma once

#include "modelcore/interfaces/graph.h"
#include "surface.h"
#include "textlayout.h"

// Callers work in logical coordinates, while the clip is kept in device pixels. Measuring text
// changes m_text just as drawing does, so even the text getters are not read-only and calls on one
// object must not overlap.
class CMyGraph : public CObjBaseImpl<IProjGraph> {
 public:
  CMyGraph();

  HRESULT Attach(int pixelFormat, int width, int height, int stride, void* bits) override;
  HRESULT GetSurface(GraphSurfaceInfo* out) override;
  POINT GetOrigin() override;
  void SetOrigin(int x, int y) override;
  void OffsetOrigin(int dx, int dy) override;
  // Device pixels, already cut to the surface.
  void GetClipRect(RECT* out) override;
  // The rectangle as last passed to SetClipRect, neither moved by the origin nor cut; the whole
  // surface after a reset.
  void GetClipBox(RECT* out) override;
  void SetClipRect(const RECT* rect) override;
  void OffsetClipRect(int dx, int dy) override;
  void ResetClipRect() override;

  void Clear(DWORD color) override;
  void InvertRect(const RECT* rect) override;
  void DrawFocusRect(int left, int top, int right, int bottom) override;
  void DrawLine(DWORD color, int x1, int y1, int x2, int y2) override;
  void FrameRectLtrb(DWORD color, int left, int top, int right, int bottom) override;
  void FrameRect(DWORD color, const RECT* rect) override;
  void FillRectLtrb(DWORD color, int left, int top, int right, int bottom) override;
  void FillRect(DWORD color, const RECT* rect) override;
  void FrameRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) override;
  void FrameRoundRect(DWORD color, const RECT* rect, int radius) override;
  void FillRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) override;
  void FillRoundRect(DWORD color, const RECT* rect, int radius) override;
  void FrameEllipseLtrb(DWORD color, int left, int top, int right, int bottom) override;
  void FrameEllipse(DWORD color, const RECT* rect) override;
  void FillEllipseLtrb(DWORD color, int left, int top, int right, int bottom) override;
  void FillEllipse(DWORD color, const RECT* rect) override;
  void DrawMonoBitmap(DWORD color, int x, int y, int width, int height, const BYTE* bits) override;

  int GetLineSpacing() override;
  void SetLineSpacing(int spacing) override;
  int GetCharSpacing() override;
  void SetCharSpacing(int spacing) override;
  int GetTextWidthA(IProjFont* font, const char* text, int length) override;
  // Length counts QString units here and bytes in the char form. Zero gives 0 in both; a negative
  // length is refused by the char form but handed on to Convert by this one.
  int GetTextWidthW(IProjFont* font, const QString& text, int length) override;
  SIZE GetTextExtentA(IProjFont* font, const char* text, int length) override;
  SIZE GetTextExtentW(IProjFont* font, const QString& text, int length) override;
  void TextOutA(IProjFont* font, DWORD color, int x, int y, const char* text, int length) override;
  void TextOutW(IProjFont* font, DWORD color, int x, int y, const QString& text, int length) override;
  void DrawTextA(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const char* text, int length,
                 BOOL wrap) override;
  void DrawTextW(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const QString& text, int length,
                 BOOL wrap) override;

 private:
  // Logical to device coordinates.
  DevRect ToDevice(int left, int top, int right, int bottom) const;
  // In device pixels, so the origin plays no part.
  RECT Bounds() const { return {0, 0, m_surface.width, m_surface.height}; }
  // The bounds cut to a device rectangle; empty when they do not meet.
  RECT ClipToBounds(const DevRect& r) const;

  // Null after Attach has met an unknown format, so drawing methods test it first. It points to a
  // static table and is not owned.
  const GraphPrimitiveTable* m_table;
  // Its bits point into the caller's memory and are not freed here.
  GraphSurface m_surface;
  // Keeps the spacing, the selected font and the last converted text, so each text call must
  // select its font before it converts, measures or draws.
  BitmapTextRenderer m_text;
};
