/*
 * Exercises reference counting, the object factories and the smart pointer. CTest adds to the
 * shared g_alive when it is built and subtracts when it is destroyed, which lets a test see
 * whether an object still exists. The expected counts are absolute, so a leaked CTest would also
 * upset the next test that reads them.
 */
#include "modelcore/core/objbase.h"

#include <gtest/gtest.h>

#include "modelcore/core/reporter.h"

namespace {

int g_alive = 0;

struct ITest : IObjBase {
  virtual int Value() = 0;
};

class CTest final : public CObjBaseImpl<ITest> {
 public:
  CTest() { ++g_alive; }
  ~CTest() override { --g_alive; }
  int Value() override { return 42; }
};

class CStaticTest final : public CObjStaticImpl<ITest> {
 public:
  int Value() override { return 7; }
};

TEST(ObjBase, CountStartsAtOneAndReleaseFrees) {
  ITest* p = nullptr;
  ASSERT_EQ(ProjNewObject<CTest>(&p), S_OK);
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(p->AddRef(), 2);
  EXPECT_EQ(p->Release(), 1);
  EXPECT_EQ(p->Release(), 0);
  EXPECT_EQ(g_alive, 0);
}

TEST(ObjBase, UncountedObjectSurvivesRelease) {
  static CStaticTest s;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Release(), 1);
  EXPECT_EQ(s.AddRef(), 1);
  EXPECT_EQ(s.Value(), 7);
}

struct CThrowing final : public CObjBaseImpl<ITest> {
  CThrowing() { throw CMemoryException(); }
  int Value() override { return 0; }
};

TEST(ObjBase, FailedConstructionIsOutOfMemoryWithNullResult) {
  ITest* p = nullptr;
  EXPECT_EQ(ProjNewObject<CThrowing>(&p), E_OUTOFMEMORY);
  EXPECT_EQ(p, nullptr);
}

TEST(ObjBase, FactoryConvention) {
  EXPECT_EQ(CreateMsgBoxObject(nullptr), E_INVALIDARG);
  // Starts from a junk address: a factory that used the old value, or left it there, would crash
  // here or at Release.
  IProjReporter* r = reinterpret_cast<IProjReporter*>(0x1);
  ASSERT_EQ(CreateMsgBoxObject(&r), S_OK);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Release(), 0);
}

TEST(ObjBase, SmartPointerKeepsSelfAssignmentAlive) {
  CVelObjPtr<ITest> a;
  ASSERT_EQ(ProjNewObject<CTest>(&a), S_OK);
  ITest* raw = a.get();
  a.Reset(raw);  // the same object: must stay alive
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(a->Value(), 42);
  // The copy takes its own reference, so the object outlives a.Reset() and goes with b.
  CVelObjPtr<ITest> b = a;
  a.Reset();
  EXPECT_EQ(g_alive, 1);
  b.Reset();
  EXPECT_EQ(g_alive, 0);
}

}  // namespace
