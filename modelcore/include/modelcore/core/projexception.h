// The exception raised inside the programs, with its static throw functions.
#pragma once

#include <span>

#include "platform/exceptions.h"
#include "platform/strformat.h"

// Raises errors through static functions that never return, so code after a call to one is
// unreachable. The variadic templates pack their arguments into a local array and pass it to the
// span-taking overloads.
class CProjException : public CException {
 public:
  CProjException() = default;
  ~CProjException() override;
  // Overriding this one overload would hide the base's others, so the using-declaration brings
  // them back.
  QString GetErrorMessage() const override;
  using CException::GetErrorMessage;

  [[noreturn]] static void ThrowUser();
  [[noreturn]] static void ThrowOutOfMemory();
  [[noreturn]] static void ThrowInvalidArg();
  [[noreturn]] static void ThrowNotSupported();
  // Describes the thread's last Win32 error as an HRESULT (S_OK when it is 0).
  [[noreturn]] static void ThrowLastError();
  [[noreturn]] static void ThrowR(HRESULT hr);
  [[noreturn]] static void ThrowI(UINT id);
  [[noreturn]] static void ThrowS(const QString& text);
  [[noreturn]] static void ThrowIR(UINT id, HRESULT hr);
  [[noreturn]] static void ThrowSR(const QString& text, HRESULT hr);
  [[noreturn]] static void ThrowIA(UINT id, std::span<const CFmtArg> args);
  [[noreturn]] static void ThrowSA(const QString& format, std::span<const CFmtArg> args);
  template <class... A>
  [[noreturn]] static void ThrowIV(UINT id, A&&... a) {
    // Unwinding destroys this array, so the thrown exception must not keep the span that views it.
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    ThrowIA(id, args);
  }
  template <class... A>
  [[noreturn]] static void ThrowSV(const QString& format, A&&... a) {
    // Braces keep the arguments in call order: two values after the format give elements 0 and 1.
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    ThrowSA(format, args);
  }

 private:
  CVelStrFormat m_format;
};
