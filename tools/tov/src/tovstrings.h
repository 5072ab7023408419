// tov's messages and the message-box styles they are shown with.
#pragma once

#include "platform/strtable.h"

inline constexpr UINT kMsgNoSource = 1000;
inline constexpr UINT kMsgNoOutput = 1001;
inline constexpr UINT kMsgCreateFailed = 2001;  // "%s": the HRESULT's text, as the next three
inline constexpr UINT kMsgNoLoader = 2002;
inline constexpr UINT kMsgLoadFailed = 2003;
inline constexpr UINT kMsgReadFailed = 2004;
inline constexpr UINT kMsgWriteFailed = 2005;
inline constexpr UINT kMsgOverwrite = 2006;  // "%s": the output path
inline constexpr UINT kMsgDone = 2007;       // "%s": the output path

inline constexpr UINT kStyleWarning = MB_ICONWARNING;
inline constexpr UINT kStyleError = MB_ICONERROR;
inline constexpr UINT kStyleOverwrite = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
inline constexpr UINT kStyleDone = MB_ICONINFORMATION;

extern const CStringTable kTovStrings;
