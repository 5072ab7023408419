/*
 * Turns failures into C++ exceptions. The helpers from ThrowLastError down fill the m_format of a
 * CProjException from a code, an id, a text or a combination, and GetErrorMessage later takes the
 * message from it.
 */
#include "modelcore/core/projexception.h"

#include "platform/winerror.h"

CProjException::~CProjException() = default;

QString CProjException::GetErrorMessage() const { return m_format.GetString(); }

// These four throw exception types of their own, so no m_format is filled for them.
void CProjException::ThrowUser() { throw CUserException(); }
void CProjException::ThrowOutOfMemory() { throw CMemoryException(); }
void CProjException::ThrowInvalidArg() { throw CInvalidArgException(); }
void CProjException::ThrowNotSupported() { throw CNotSupportedException(); }

// The error code is read before anything else runs, since a later system call could replace it.
void CProjException::ThrowLastError() { ThrowR(HResultFromWin32(static_cast<LONG>(GetLastError()))); }

// The handler receives an object made from e at the throw, so m_format must be filled before it.
void CProjException::ThrowR(HRESULT hr) {
  CProjException e;
  e.m_format.SetR(hr);
  throw e;
}

void CProjException::ThrowI(UINT id) {
  CProjException e;
  e.m_format.SetI(id);
  throw e;
}

void CProjException::ThrowS(const QString& text) {
  CProjException e;
  e.m_format.SetS(text);
  throw e;
}

void CProjException::ThrowIR(UINT id, HRESULT hr) {
  CProjException e;
  e.m_format.FormatIR(id, hr);
  throw e;
}

void CProjException::ThrowSR(const QString& text, HRESULT hr) {
  CProjException e;
  e.m_format.FormatSR(text, hr);
  throw e;
}

void CProjException::ThrowIA(UINT id, std::span<const CFmtArg> args) {
  CProjException e;
  e.m_format.FormatIA(id, args);
  throw e;
}

void CProjException::ThrowSA(const QString& format, std::span<const CFmtArg> args) {
  CProjException e;
  e.m_format.FormatSA(format, args);
  throw e;
}
