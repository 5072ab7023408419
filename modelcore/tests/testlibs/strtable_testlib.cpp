// A plug-in stand-in with a string table of its own, loaded by the tests with dlopen.
#include "modelcore/core/projexception.h"
#include "modelcore/core/reporter.h"
#include "platform/strtable.h"

namespace {
constexpr StringTableEntry kEntries[] = {{4100, "插件消息 %d"}};
constexpr CStringTable kTable{kEntries};
}  // namespace

extern "C" void TestLibRaise(int v) {
  CStringTableScope scope(&kTable);
  CProjException::ThrowIV(4100, v);
}

extern "C" int TestLibReport(IProjReporter* reporter, int v) {
  CStringTableScope scope(&kTable);
  return reporter->ReportIV(MB_ICONERROR, 4100, v);
}
