/*
 * Drives CProjObjDll through loading a test library, calling a named factory in it and dropping
 * both again. The factory gets a log string, to which "release;" and "unload;" are appended, so
 * the tests can check that the interface goes before the code behind it. LibraryLoaded asks the
 * system itself whether the library is still in the process, independently of what the holder
 * reports.
 */
#include "modelcore/core/objdll.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "testlibs/holder_testlib.h"

namespace {

const QString kLib = QStringLiteral(PROJ_TEST_LIB_DIR "/holder_testlib.so");
using TestFactory = decltype(&CreateHolderTestObject);

bool LibraryLoaded() {
  // RTLD_NOLOAD yields a handle only if the library is already in the process. A successful call
  // still adds a reference, so without the dlclose the probe itself would keep the library loaded.
  void* h = dlopen(PROJ_TEST_LIB_DIR "/holder_testlib.so", RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST(ObjDll, LoadsTheFactoryAndReleasesBeforeUnloading) {
  std::string log;
  CProjObjDll<IHolderTest> holder;
  ASSERT_EQ(holder.Load<TestFactory>(kLib, "CreateHolderTestObject", &log, 42, S_OK), S_OK);
  ASSERT_NE(holder.GetInterface(), nullptr);
  EXPECT_NE(holder.GetModule(), nullptr);
  EXPECT_EQ(holder->Value(), 42);
  EXPECT_TRUE(LibraryLoaded());
  holder.Unload();
  EXPECT_EQ(log, "release;unload;");
  EXPECT_EQ(holder.GetInterface(), nullptr);
  EXPECT_EQ(holder.GetModule(), nullptr);
  EXPECT_FALSE(LibraryLoaded());
  holder.Unload();  // holding nothing: nothing happens
  EXPECT_EQ(log, "release;unload;");
}

TEST(ObjDll, DestructionUnloads) {
  // Declared outside the holder's scope because the holder's destruction still writes to it.
  std::string log;
  {
    CProjObjDll<IHolderTest> holder;
    ASSERT_EQ(holder.Load<TestFactory>(kLib, "CreateHolderTestObject", &log, 1, S_OK), S_OK);
  }
  EXPECT_EQ(log, "release;unload;");
}

TEST(ObjDll, ASecondLoadKeepsTheHeldInterface) {
  CProjObjDll<IHolderTest> holder;
  ASSERT_EQ(holder.Load(kLib, "CreateHolderPlainObject"), S_OK);
  IHolderTest* first = holder.GetInterface();
  EXPECT_EQ(first->Value(), 7);
  // No such file exists, so S_OK can only come from the interface already held; the new names are
  // not tried.
  EXPECT_EQ(holder.Load(QStringLiteral("/nowhere/other.so"), "Anything"), S_OK);
  EXPECT_EQ(holder.GetInterface(), first);
}

TEST(ObjDll, NamesAreMappedAndNeverSearched) {
  CProjObjDll<IHolderTest> windowsName;
  EXPECT_EQ(windowsName.Load(QStringLiteral(PROJ_TEST_LIB_DIR "/holder_testlib.dll"), "CreateHolderPlainObject"), S_OK);
  // A relative name is taken under the running program's folder, where the tests
  // and their libraries are built.
  CProjObjDll<IHolderTest> relative;
  EXPECT_EQ(relative.Load(QStringLiteral("holder_testlib.so"), "CreateHolderPlainObject"), S_OK);
  // A system library by bare name is not found through the system's search path.
  CProjObjDll<IHolderTest> bare;
  EXPECT_EQ(bare.Load(QStringLiteral("libm.so.6"), "cos"), static_cast<HRESULT>(0x8007007E));
}

TEST(ObjDll, FailuresGiveTheirResultsAndText) {
  CProjObjDll<IHolderTest> missingFile;
  EXPECT_EQ(missingFile.Load(QStringLiteral(PROJ_TEST_LIB_DIR "/no_such_lib.so"), "CreateHolderPlainObject"),
            static_cast<HRESULT>(0x8007007E));
  EXPECT_TRUE(missingFile.GetLoadError().contains(QLatin1String("no_such_lib.so")))
      << missingFile.GetLoadError().toStdString();
  EXPECT_EQ(missingFile.GetModule(), nullptr);

  CProjObjDll<IHolderTest> missingExport;
  // Here the file loads and the lookup of the name fails, which gives another result than a
  // missing file and leaves a module to unload.
  EXPECT_EQ(missingExport.Load(kLib, "CreateNothingObject"), static_cast<HRESULT>(0x8007007F));
  EXPECT_TRUE(missingExport.GetLoadError().contains(QLatin1String("CreateNothingObject")))
      << missingExport.GetLoadError().toStdString();
  EXPECT_NE(missingExport.GetModule(), nullptr);  // kept until Unload
  missingExport.Unload();
  EXPECT_EQ(missingExport.GetModule(), nullptr);
}

TEST(ObjDll, AFailingFactoryLeavesTheLibraryForUnload) {
  std::string log;
  CProjObjDll<IHolderTest> holder;
  EXPECT_EQ(holder.Load<TestFactory>(kLib, "CreateHolderTestObject", &log, 1, E_ACCESSDENIED), E_ACCESSDENIED);
  EXPECT_EQ(holder.GetInterface(), nullptr);
  EXPECT_NE(holder.GetModule(), nullptr);
  // Trying again does not stack a second load on the first.
  EXPECT_EQ(holder.Load<TestFactory>(kLib, "CreateHolderTestObject", &log, 2, S_OK), S_OK);
  // The one "unload;" is the first try's library, dropped by the second Load. No "release;"
  // precedes it because the failing factory handed out no interface.
  EXPECT_EQ(log, "unload;");
  holder.Unload();
  EXPECT_EQ(log, "unload;release;unload;");
  EXPECT_FALSE(LibraryLoaded());
}

}  // namespace
