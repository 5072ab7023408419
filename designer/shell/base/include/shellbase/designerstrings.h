// The designer's string table: user texts by number. Later parts of the
// designer add their entries to the same table.
#pragma once

#include "platform/strtable.h"

inline constexpr UINT kStrAllImageTypes = 1001;
inline constexpr UINT kStrInitFailed = 4000;    // "%s": the system text of the error
inline constexpr UINT kStrStartFailed = 4001;   // "%s": the system text of the error
inline constexpr UINT kStrReaderFailed = 4002;  // "%s": the system text of the error
inline constexpr UINT kStrInternalError = 4003;
inline constexpr UINT kStrBuildCancelled = 4004;
inline constexpr UINT kStrBuildStarting = 4005;
inline constexpr UINT kStrBuildEnded = 4006;
inline constexpr UINT kStrAppTitle = 57344;
inline constexpr UINT kStrIdle = 57345;

extern const CStringTable kDesignerStrings;
