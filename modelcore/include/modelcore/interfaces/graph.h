// The graph plug-in's interfaces: a library that makes drawing objects, and the
// drawing object that draws shapes and bitmap-font text into pixel memory owned
// by its caller. The plug-in exports CreateGraphLibObject; hosts load it by file
// name and keep it loaded while any object of it lives.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/graphics/pixelformat.h"
#include "platform/wintypes.h"

struct IProjFont;

// Where a surface is, as IProjGraph::GetSurface reports it.
struct GraphSurfaceInfo {
  int pixelFormat = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  void* bits = nullptr;
};

// Text alignments that DrawTextA/DrawTextW tell apart; any other value draws
// left-aligned (text always starts at the top of the rectangle).
inline constexpr UINT kGraphAlignTopCenter = 10;
inline constexpr UINT kGraphAlignTopRight = 12;

// Draws into an attached surface. Coordinates are logical: the origin is added
// before anything is drawn. Colours are 32-bit ARGB. Drawing slots return
// nothing and draw nothing on null arguments or without a surface. Each shape
// comes twice: four coordinates (left, top, right, bottom) and a RECT.
struct IProjGraph : IObjBase {
  // pixelFormat is PixelFormat16bppRGB565 or PixelFormat32bppARGB; the caller
  // keeps `height` rows of `stride` bytes alive while they are attached.
  // E_INVALIDARG for anything else; an unsupported format also detaches.
  // Resets origin and clip; fonts and spacings stay.
  virtual HRESULT Attach(int pixelFormat, int width, int height, int stride, void* bits) = 0;
  virtual HRESULT GetSurface(GraphSurfaceInfo* out) = 0;
  virtual POINT GetOrigin() = 0;
  virtual void SetOrigin(int x, int y) = 0;
  virtual void OffsetOrigin(int dx, int dy) = 0;
  // The device clip rectangle (origin included).
  virtual void GetClipRect(RECT* out) = 0;
  // The logical rectangle last passed to SetClipRect.
  virtual void GetClipBox(RECT* out) = 0;
  // Null resets the clip to the whole surface.
  virtual void SetClipRect(const RECT* rect) = 0;
  virtual void OffsetClipRect(int dx, int dy) = 0;
  virtual void ResetClipRect() = 0;

  virtual void Clear(DWORD color) = 0;
  virtual void InvertRect(const RECT* rect) = 0;
  // A dashed frame that inverts; drawing it twice restores the pixels.
  virtual void DrawFocusRect(int left, int top, int right, int bottom) = 0;
  // Both end points are drawn.
  virtual void DrawLine(DWORD color, int x1, int y1, int x2, int y2) = 0;
  virtual void FrameRectLtrb(DWORD color, int left, int top, int right, int bottom) = 0;
  virtual void FrameRect(DWORD color, const RECT* rect) = 0;
  virtual void FillRectLtrb(DWORD color, int left, int top, int right, int bottom) = 0;
  virtual void FillRect(DWORD color, const RECT* rect) = 0;
  virtual void FrameRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) = 0;
  virtual void FrameRoundRect(DWORD color, const RECT* rect, int radius) = 0;
  virtual void FillRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) = 0;
  virtual void FillRoundRect(DWORD color, const RECT* rect, int radius) = 0;
  virtual void FrameEllipseLtrb(DWORD color, int left, int top, int right, int bottom) = 0;
  virtual void FrameEllipse(DWORD color, const RECT* rect) = 0;
  virtual void FillEllipseLtrb(DWORD color, int left, int top, int right, int bottom) = 0;
  virtual void FillEllipse(DWORD color, const RECT* rect) = 0;
  // `height` rows of ceil(width / 8) bytes, most significant bit leftmost; set
  // bits paint, clear bits leave the pixel alone.
  virtual void DrawMonoBitmap(DWORD color, int x, int y, int width, int height, const BYTE* bits) = 0;

  // Bitmap-font text. A forms take bytes of the font's code page, W forms text
  // that is converted to it; lengths count bytes or UTF-16 units (a W length
  // beyond the text, or negative, takes the whole text).
  virtual int GetLineSpacing() = 0;
  virtual void SetLineSpacing(int spacing) = 0;
  virtual int GetCharSpacing() = 0;
  virtual void SetCharSpacing(int spacing) = 0;
  // Width of the text as one line (line breaks count as glyphs).
  virtual int GetTextWidthA(IProjFont* font, const char* text, int length) = 0;
  virtual int GetTextWidthW(IProjFont* font, const QString& text, int length) = 0;
  // Size over all lines of the text.
  virtual SIZE GetTextExtentA(IProjFont* font, const char* text, int length) = 0;
  virtual SIZE GetTextExtentW(IProjFont* font, const QString& text, int length) = 0;
  // One line with its top-left corner at (x, y); line breaks are drawn as glyphs.
  virtual void TextOutA(IProjFont* font, DWORD color, int x, int y, const char* text, int length) = 0;
  virtual void TextOutW(IProjFont* font, DWORD color, int x, int y, const QString& text, int length) = 0;
  // Lines from the rectangle's top while they fit whole, aligned per line.
  virtual void DrawTextA(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const char* text, int length,
                         BOOL wrap) = 0;
  virtual void DrawTextW(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const QString& text,
                         int length, BOOL wrap) = 0;
};

struct IProjGraphLib : IObjBase {
  // S_OK with a new unattached drawing object; E_INVALIDARG for null; E_OUTOFMEMORY.
  virtual HRESULT CreateGraph(IProjGraph** out) = 0;
};

// The plug-in's export, as hosts look it up.
using PFN_CreateGraphLibObject = HRESULT (*)(IProjGraphLib** out);
extern "C" HRESULT CreateGraphLibObject(IProjGraphLib** out);
