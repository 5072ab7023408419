// A plug-in stand-in for the holder tests: records when its object is released
// and when the library itself is unloaded.
#include "holder_testlib.h"

namespace {

std::string* g_log = nullptr;

class CHolderTest final : public CObjBaseImpl<IHolderTest> {
 public:
  explicit CHolderTest(int value) : m_value(value) {}
  ~CHolderTest() override {
    if (g_log) g_log->append("release;");
  }
  int Value() override { return m_value; }

 private:
  int m_value;
};

__attribute__((destructor)) void OnUnload() {
  if (g_log) g_log->append("unload;");
}

}  // namespace

extern "C" HRESULT CreateHolderTestObject(std::string* log, int value, HRESULT result, IHolderTest** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  g_log = log;
  if (result != S_OK) return result;
  return ProjNewObject<CHolderTest>(out, value);
}

extern "C" HRESULT CreateHolderPlainObject(IHolderTest** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CHolderTest>(out, 7);
}
