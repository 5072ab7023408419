#pragma once

#include <QString>

#include "platform/wintypes.h"

// A readable description of an HRESULT: the system's own text for the codes it
// names, the C library's text for Win32 codes that stand for an errno value, and
// "0x%08X" otherwise.
QString DescribeHResult(HRESULT hr);
