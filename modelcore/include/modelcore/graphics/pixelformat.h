// GDI+ pixel-format numbers, as device models, surfaces and images report them.
#pragma once

// Each format number packs three fields: flag bits from bit 16 up, bits per pixel in the second
// byte and a format index in the low byte, so (format >> 8) & 0xFF gives the pixel size.
inline constexpr int PixelFormatIndexed = 0x00010000;
inline constexpr int PixelFormatGDI = 0x00020000;
inline constexpr int PixelFormatAlpha = 0x00040000;
inline constexpr int PixelFormatPAlpha = 0x00080000;
inline constexpr int PixelFormatExtended = 0x00100000;
inline constexpr int PixelFormatCanonical = 0x00200000;

inline constexpr int PixelFormatUndefined = 0;
inline constexpr int PixelFormat1bppIndexed = 0x00030101;
inline constexpr int PixelFormat4bppIndexed = 0x00030402;
inline constexpr int PixelFormat8bppIndexed = 0x00030803;
inline constexpr int PixelFormat16bppGrayScale = 0x00101004;
inline constexpr int PixelFormat16bppRGB555 = 0x00021005;
inline constexpr int PixelFormat16bppRGB565 = 0x00021006;
inline constexpr int PixelFormat16bppARGB1555 = 0x00061007;
inline constexpr int PixelFormat24bppRGB = 0x00021808;
inline constexpr int PixelFormat32bppRGB = 0x00022009;
// Canonical, Alpha and GDI flags, then 0x20 = 32 bits per pixel and index 10.
inline constexpr int PixelFormat32bppARGB = 0x0026200A;
// PAlpha marks colour channels already multiplied by alpha, so these pixels can't be blended as
// plain ARGB.
inline constexpr int PixelFormat32bppPARGB = 0x000E200B;
inline constexpr int PixelFormat48bppRGB = 0x0010300C;
inline constexpr int PixelFormat64bppARGB = 0x0034400D;
inline constexpr int PixelFormat64bppPARGB = 0x001A400E;
