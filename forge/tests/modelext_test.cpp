/*
 * Checks how the model-extension library is created and how it hands out services by identifier.
 * One test loads the plug-in and resolves the creating function by name; the others call it
 * directly and pass identifiers to QueryLib. The contract covered is the same throughout: success
 * yields an object holding one reference that the caller must release, and failure yields an error
 * code, with the out pointer cleared where QueryLib was given one.
 */
#include <dlfcn.h>

#include <array>
#include <cstring>

#include "modelext_fixture.h"

namespace {

struct NamedId {
  const char* name;
  const GUID* iid;
};

// The loops below run over this table, so a service missing here gets neither the reference-count
// nor the altered-identifier checks.
const NamedId kServices[] = {
    {"IProjSysRegLib", &IID_IProjSysRegLib},
    {"IProjInitParamLib", &IID_IProjInitParamLib},
    {"IProjCreator", &IID_IProjCreator},
    {"IProjBackupLib", &IID_IProjBackupLib},
};

CVelObjPtr<IProjModelExtLib> NewLib() {
  CVelObjPtr<IProjModelExtLib> lib;
  EXPECT_EQ(CreateModelExtLibObject(&lib), S_OK);
  return lib;
}

TEST(ModelExtLib, ExportedUnderItsNameFromTheLoadedPlugin) {
  void* so = dlopen(PROJ_BIN_DIR "/forge.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(so, nullptr) << dlerror();
  const auto create = reinterpret_cast<PFN_CreateModelExtLibObject>(dlsym(so, "CreateModelExtLibObject"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(nullptr), E_INVALIDARG);
  // The pointer starts as a non-null dummy so that the creator must overwrite it. The last Release
  // has to come before dlclose, because the object's code lives in the loaded plug-in.
  IProjModelExtLib* lib = reinterpret_cast<IProjModelExtLib*>(0x1);
  ASSERT_EQ(create(&lib), S_OK);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->AddRef(), 2);
  EXPECT_EQ(lib->Release(), 1);
  EXPECT_EQ(lib->Release(), 0);
  dlclose(so);
}

TEST(ModelExtLib, IdentifiersHaveTheWindowsByteLayout) {
  // The first three GUID fields are stored little-endian and the last eight bytes in written
  // order: 0C BA 29 E5 is the 32-bit field 0xE529BA0C.
  const std::array<uint8_t, 16> sysreg = {0x0C, 0xBA, 0x29, 0xE5, 0xE1, 0x61, 0x5C, 0x48,
                                          0xB0, 0xBC, 0x46, 0x6C, 0x9A, 0xB5, 0x9A, 0x9E};
  EXPECT_EQ(std::memcmp(&IID_IProjSysRegLib, sysreg.data(), 16), 0);
  const std::array<uint8_t, 16> backup = {0x68, 0xC7, 0x5E, 0xC7, 0xF5, 0xDA, 0xAC, 0x48,
                                          0x8D, 0xCF, 0x45, 0x46, 0x84, 0xAA, 0xAA, 0xDA};
  EXPECT_EQ(std::memcmp(&IID_IProjBackupLib, backup.data(), 16), 0);
}

TEST(ModelExtLib, EachIdentifierGivesANewObjectWithOneReference) {
  CVelObjPtr<IProjModelExtLib> lib = NewLib();
  for (const NamedId& s : kServices) {
    SCOPED_TRACE(s.name);
    // Raw pointers keep the counting explicit; a smart pointer would release on its own. Both
    // objects are alive when compared, so different addresses prove that they are separate.
    IObjBase* first = nullptr;
    IObjBase* second = nullptr;
    ASSERT_EQ(lib->QueryLib(s.iid, &first), S_OK);
    ASSERT_EQ(lib->QueryLib(s.iid, &second), S_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->AddRef(), 2);
    EXPECT_EQ(first->Release(), 1);
    EXPECT_EQ(first->Release(), 0);  // deleted: ASan reports any later use
    EXPECT_EQ(second->Release(), 0);
  }
}

TEST(ModelExtLib, ServicesAnswerAsTheirInterfaces) {
  // Each service object, taken as the interface its identifier names, runs that
  // interface's first operation (null arguments are refused without side effects).
  CVelObjPtr<IProjSysRegLib> sysregs = QueryService<IProjSysRegLib>(IID_IProjSysRegLib);
  ASSERT_TRUE(sysregs);
  EXPECT_EQ(sysregs->LoadSysRegs(nullptr, nullptr), E_INVALIDARG);
  CVelObjPtr<IProjInitParamLib> init = QueryService<IProjInitParamLib>(IID_IProjInitParamLib);
  ASSERT_TRUE(init);
  EXPECT_EQ(init->GetInitParams(nullptr, nullptr, nullptr, 44), E_INVALIDARG);
  CVelObjPtr<IProjCreator> creator = QueryService<IProjCreator>(IID_IProjCreator);
  ASSERT_TRUE(creator);
  EXPECT_EQ(creator->CreateProject(nullptr, nullptr), E_INVALIDARG);
  CVelObjPtr<IProjBackupLib> backup = QueryService<IProjBackupLib>(IID_IProjBackupLib);
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->BackupProject(nullptr, nullptr, 0), E_INVALIDARG);
}

TEST(ModelExtLib, UnknownIdentifiersAreRefusedWithANullOut) {
  CVelObjPtr<IProjModelExtLib> lib = NewLib();
  // Every single-byte change of every identifier, and one that is none of them.
  for (const NamedId& s : kServices) {
    for (size_t i = 0; i < sizeof(GUID); ++i) {
      GUID other = *s.iid;
      // Flipping one bit in each of the 16 bytes in turn shows that the whole identifier is
      // compared, not just a leading part.
      reinterpret_cast<uint8_t*>(&other)[i] ^= 0x01;
      IObjBase* out = reinterpret_cast<IObjBase*>(0x1);
      EXPECT_EQ(lib->QueryLib(&other, &out), E_NOINTERFACE) << s.name << " byte " << i;
      EXPECT_EQ(out, nullptr);
    }
  }
  const GUID zero{};
  IObjBase* out = reinterpret_cast<IObjBase*>(0x1);
  EXPECT_EQ(lib->QueryLib(&zero, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST(ModelExtLib, NullArgumentsAreInvalid) {
  CVelObjPtr<IProjModelExtLib> lib = NewLib();
  EXPECT_EQ(CreateModelExtLibObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(lib->QueryLib(&IID_IProjCreator, nullptr), E_INVALIDARG);
  IObjBase* out = reinterpret_cast<IObjBase*>(0x1);
  EXPECT_EQ(lib->QueryLib(nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
