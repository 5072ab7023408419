// The exception family of the system. Exceptions are thrown by value and caught
// by reference (catch (const CException&)); the user exception is the silent
// abort that reporters never show.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CException {
 public:
  virtual ~CException();
  // The message of the exception.
  virtual QString GetErrorMessage() const = 0;
  // Copies the message into buf, cut to size - 1 UTF-16 units and terminated.
  // FALSE for a null buffer or a size of 0. The help context is not written.
  BOOL GetErrorMessage(char16_t* buf, UINT size, UINT* helpContext = nullptr) const;
};

// An abort whose message was already shown, or a stop the user asked for.
class CUserException : public CException {
 public:
  QString GetErrorMessage() const override;
};

class CMemoryException : public CException {
 public:
  QString GetErrorMessage() const override;
};

class CInvalidArgException : public CException {
 public:
  QString GetErrorMessage() const override;
};

class CNotSupportedException : public CException {
 public:
  QString GetErrorMessage() const override;
};

// Carries an HRESULT; its message is the HRESULT's description.
class COleException : public CException {
 public:
  explicit COleException(HRESULT hr) : m_hr(hr) {}
  HRESULT Code() const { return m_hr; }
  QString GetErrorMessage() const override;

 private:
  HRESULT m_hr;
};

// Turns an HRESULT into the matching exception: E_OUTOFMEMORY the memory
// exception, anything else the OLE exception carrying it.
[[noreturn]] void ThrowHResult(HRESULT hr);
// Judges the result of a bounded C-runtime copy: 0 and 80 (truncated) pass, 12
// raises the memory exception, anything else the invalid-argument exception.
void CheckCopyResult(int err);
