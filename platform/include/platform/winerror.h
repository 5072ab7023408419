// Win32 error codes, errno and HRESULT conversions, and the thread's last error.
#pragma once

#include "platform/wintypes.h"

// A positive Win32 code c becomes 0x80070000 | (c & 0xFFFF); zero and negative
// values pass unchanged (so a failure that left error 0 yields S_OK here: callers
// that detected a failure use HResultFromFailure instead).
constexpr HRESULT HResultFromWin32(LONG code) {
  return code > 0 ? MakeHResult(0x80070000u | (static_cast<uint32_t>(code) & 0xFFFFu)) : code;
}
// For a failure that has been detected: never S_OK.
constexpr HRESULT HResultFromFailure(LONG code) {
  const HRESULT hr = HResultFromWin32(code);
  return hr == S_OK ? E_FAIL : hr;
}

// Maps an errno value to the Win32 error that stands for it (0 stays 0).
DWORD Win32FromErrno(int err);
// The Win32 error for errno, as an HRESULT; E_FAIL when errno is 0.
HRESULT HResultFromErrno(int err);

// The calling thread's last error, as GetLastError/SetLastError keep it.
DWORD GetLastError();
void SetLastError(DWORD code);
// Stores the Win32 error for the current errno as the last error and returns it.
DWORD SetLastErrorFromErrno();
