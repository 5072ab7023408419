/*
 * Supplies the message text of the exception classes and turns result codes into throws.
 * COleException words its HRESULT through DescribeHResult, while ThrowHResult gives E_OUTOFMEMORY
 * its own type so that handlers can catch it apart.
 */
#include "platform/exceptions.h"

#include <algorithm>

#include "platform/hresult_text.h"

CException::~CException() = default;

BOOL CException::GetErrorMessage(char16_t* buf, UINT size, UINT* /*helpContext*/) const {
  if (!buf || size == 0) return FALSE;
  const QString text = GetErrorMessage();
  // One unit is kept for the terminator: with size 4 at most three are copied, and a longer text
  // is cut without an error.
  const auto n = std::min<qsizetype>(text.size(), static_cast<qsizetype>(size) - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buf);
  buf[n] = u'\0';
  return TRUE;
}

QString CUserException::GetErrorMessage() const { return QString(); }

QString CMemoryException::GetErrorMessage() const { return QStringLiteral("内存不足。"); }

QString CInvalidArgException::GetErrorMessage() const { return QStringLiteral("遇到无效的参数。"); }

QString CNotSupportedException::GetErrorMessage() const { return QStringLiteral("不支持此操作。"); }

QString COleException::GetErrorMessage() const { return DescribeHResult(m_hr); }

void ThrowHResult(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) throw CMemoryException();
  throw COleException(hr);
}

void CheckCopyResult(int err) {
  if (err == 0 || err == 80) return;
  if (err == 12) throw CMemoryException();
  throw CInvalidArgException();
}
