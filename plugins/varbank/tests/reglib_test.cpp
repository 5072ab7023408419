/*
 * Exercises the register library through its public interface: lookups, the search for a free
 * address, adding, removing, renumbering and the library's end. The library keeps registers both
 * in a table by address and in a list by insertion order, and most of the tests check that the two
 * agree. Reference counts matter as much as return codes, because a removed register stays listed
 * until its last outside holder lets go. Tests build a fresh library each, so addresses can be
 * reused freely between them.
 */
#include <functional>

#include "varbank_host.h"

namespace {

// Table and list in step: every listed register is found at its address, and
// every used address belongs to a listed register.
void ExpectConsistent(IProjRegLib* lib) {
  // Each listed register being found at its own address makes those addresses distinct. With the
  // equal count, no used address can then be left without a listed register.
  int used = 0;
  for (UINT a = 0; a <= PROJ_REG_MAX_ADDR; ++a) used += lib->IsAddrUsed(a) ? 1 : 0;
  EXPECT_EQ(used, lib->GetCount());
  for (int i = 0; i < lib->GetCount(); ++i) {
    CVelObjPtr<IProjReg> r, at;
    ASSERT_EQ(lib->GetRegAt(i, &r), S_OK);
    ASSERT_EQ(lib->GetRegByAddr(static_cast<UINT>(r->GetAddr()), &at), S_OK);
    EXPECT_EQ(at.get(), r.get());
  }
}

TEST(RegLib, FactoryAndLookups) {
  ASSERT_TRUE(RegLibFactory()) << dlerror();
  EXPECT_EQ(RegLibFactory()(nullptr), E_INVALIDARG);
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  EXPECT_EQ(lib->GetCount(), 0);
  auto a = AddReg(lib.get(), 0xFFFF);
  auto b = AddReg(lib.get(), 0);
  ASSERT_TRUE(a && b);

  // Starts as a junk pointer so that the failed lookup can be seen to set it to null.
  IProjReg* out = reinterpret_cast<IProjReg*>(1);
  EXPECT_EQ(lib->GetRegByAddr(5, &out), PROJ_E_REG_NOT_FOUND);
  EXPECT_EQ(out, nullptr);
  // One past the last address is a bad argument, while a valid but unused address such as 5 is
  // merely not found.
  EXPECT_EQ(lib->GetRegByAddr(0x10000, &out), E_INVALIDARG);
  EXPECT_EQ(lib->GetRegByAddr(0, nullptr), E_INVALIDARG);
  ASSERT_EQ(lib->GetRegByAddr(0xFFFF, &out), S_OK);
  EXPECT_EQ(out, a.get());
  // The lookup handed out a counted reference in a plain pointer, so it has to be given back by
  // hand.
  out->Release();
  ASSERT_EQ(lib->GetRegAt(1, &out), S_OK);  // insertion order
  EXPECT_EQ(out, b.get());
  out->Release();
  EXPECT_EQ(lib->GetRegAt(2, &out), E_INVALIDARG);
  EXPECT_EQ(lib->GetRegAt(-1, &out), E_INVALIDARG);
  EXPECT_EQ(lib->CreateReg(nullptr), E_INVALIDARG);
  EXPECT_TRUE(lib->IsAddrUsed(0xFFFF));
  EXPECT_FALSE(lib->IsAddrUsed(0x10000));
  EXPECT_FALSE(lib->IsAddrUsed(1));
}

TEST(RegLib, FindFreeAddr) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  for (int a : {10, 11, 12, 0xFFFF}) AddReg(lib.get(), a);
  struct Row {
    int first, last, fallback, want;
  };
  // With 10, 11, 12 and 0xFFFF taken, 10..20 gives 13. A reversed range or one reaching outside
  // 0..0xFFFF gives the fallback even where it contains free addresses, as -1..5 does. The
  // differing fallbacks show that the caller's own number comes back.
  const Row rows[] = {
      {10, 12, -1, -1},
      {10, 20, -1, 13},
      {12, 10, -7, -7},
      {0, 5, -1, 0},
      {-1, 5, -2, -2},
      {0, 0x10000, -3, -3},
      {0xFFFE, 0xFFFF, -1, 0xFFFE},
      {0xFFFF, 0xFFFF, 9, 9},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(lib->FindFreeAddr(r.first, r.last, r.fallback), r.want) << r.first << ".." << r.last;
  }
}

TEST(RegLib, AddRegRefusals) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  CVelObjPtr<IProjRegLib> other = NewRegLib();
  auto first = AddReg(lib.get(), 7, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(lib->AddReg(nullptr), E_INVALIDARG);
  EXPECT_EQ(lib->AddReg(NewReg(lib.get()).get()), E_FAIL);       // no address
  EXPECT_EQ(lib->AddReg(NewReg(other.get(), 8).get()), E_FAIL);  // another library's
  EXPECT_EQ(lib->AddReg(NewReg(lib.get(), 7).get()), E_FAIL);    // taken
  EXPECT_EQ(lib->AddReg(first.get()), E_FAIL);                   // already added
  ASSERT_EQ(first->SetAddr(9), S_OK);                            // its own address only
  EXPECT_EQ(lib->AddReg(first.get()), E_FAIL);                   // still added once
  EXPECT_EQ(lib->GetCount(), 1);
  CVelObjPtr<IProjReg> at7;
  ASSERT_EQ(lib->GetRegByAddr(7, &at7), S_OK);
  EXPECT_EQ(at7.get(), first.get());
  EXPECT_FALSE(lib->IsAddrUsed(9));
  EXPECT_EQ(Refs(first.get()), 3);  // ours, at7's and the library's
}

TEST(RegLib, RemovedRegisterStaysWhileHeld) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  auto widget = AddReg(lib.get(), 0x20);
  AddReg(lib.get(), 0x21);
  EXPECT_EQ(lib->RemoveReg(0x10000), E_INVALIDARG);
  EXPECT_EQ(lib->RemoveReg(0x22), E_FAIL);
  ASSERT_EQ(lib->RemoveReg(0x20), S_OK);
  EXPECT_TRUE(lib->IsAddrUsed(0x20));  // the widget still holds it
  EXPECT_EQ(lib->GetCount(), 2);
  // The library gave up its reference on the first call. This one must not release again, or it
  // would take the widget's.
  ASSERT_EQ(lib->RemoveReg(0x20), S_OK);  // nothing more to drop
  EXPECT_EQ(Refs(widget.get()), 1);
  widget.Reset();
  EXPECT_FALSE(lib->IsAddrUsed(0x20));
  EXPECT_EQ(lib->GetCount(), 1);
  ExpectConsistent(lib.get());
}

TEST(RegLib, RemoveAllKeepsHeldRegisters) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  auto held = AddReg(lib.get(), 3);
  AddReg(lib.get(), 1);
  AddReg(lib.get(), 2);
  ASSERT_EQ(lib->RemoveAll(), S_OK);
  EXPECT_EQ(lib->GetCount(), 1);
  EXPECT_TRUE(lib->IsAddrUsed(3));
  // Only the test's reference is left: the register's place in the table and the list does not
  // count as one.
  EXPECT_EQ(Refs(held.get()), 1);
  ASSERT_EQ(lib->RemoveAll(), S_OK);
  held.Reset();
  EXPECT_EQ(lib->GetCount(), 0);
}

TEST(RegLib, MoveAddrs) {
  struct Row {
    const char* what;
    std::vector<int> regs;    // addresses, in insertion order
    std::vector<UINT> addrs;  // the move
    // The entry at position i of the move goes to first + i, whether or not the entries before it
    // moved.
    UINT first;
    std::vector<int> want;  // the same registers' addresses afterwards
  };
  // A move is refused when its target stays occupied, and that can cascade: with 5, 6 and 7 in
  // use, moving 5 and 6 to 6 fails for 6 because 7 stays, and then for 5 because 6 stays. A target
  // whose holder moves away is free, so 1 and 2 can swap. For an address listed twice the first
  // position counts: 1 goes to 10, not 11. In the row with gaps, 3 stands at position 2 and lands
  // on 50 + 2 = 52.
  const Row rows[] = {
      {"two in order", {5, 6}, {5, 6}, 100, {100, 101}},
      {"reversed list", {5, 6}, {6, 5}, 100, {101, 100}},
      {"swap", {1, 2}, {2, 1}, 1, {2, 1}},
      {"shift by one onto itself", {5, 6}, {5, 6}, 6, {6, 7}},
      {"target of a register not moved", {5, 6, 101}, {5, 6}, 100, {100, 6, 101}},
      {"a staying register blocks the one behind", {5, 6, 7}, {5, 6}, 6, {5, 6, 7}},
      {"chain of blocks", {1, 2, 3, 4}, {1, 2, 3}, 2, {1, 2, 3, 4}},
      {"a blocked register holds back no other", {1, 2, 3, 9}, {1, 2, 3}, 7, {7, 8, 3, 9}},
      {"past 0xFFFF", {0xFFFE, 0xFFFF}, {0xFFFE, 0xFFFF}, 0xFFFF, {0xFFFE, 0xFFFF}},
      {"partly past 0xFFFF", {1, 2, 3}, {1, 2, 3}, 0xFFFE, {0xFFFE, 0xFFFF, 3}},
      {"listed twice", {1}, {1, 1}, 10, {10}},
      {"gaps keep their position", {3}, {7, 0x20000, 3}, 50, {52}},
      {"nothing to move", {3}, {4}, 50, {3}},
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjRegLib> lib = NewRegLib();
    std::vector<CVelObjPtr<IProjReg>> regs;
    for (int a : row.regs) regs.push_back(AddReg(lib.get(), a, a));
    auto o = CRecordingOwner::Make();
    for (auto& r : regs) r->AddOwner(o.get());
    ASSERT_EQ(lib->MoveAddrs(row.addrs.data(), static_cast<int>(row.addrs.size()), row.first), S_OK) << row.what;
    for (size_t i = 0; i < regs.size(); ++i) {
      EXPECT_EQ(regs[i]->GetAddr(), row.want[i]) << row.what << " register " << i;
      CVelObjPtr<IProjReg> at;
      EXPECT_EQ(lib->GetRegAt(static_cast<int>(i), &at), S_OK);
      EXPECT_EQ(at.get(), regs[i].get()) << row.what << ": list order";
    }
    ExpectConsistent(lib.get());
    // Renumbering by the library is silent, unlike SetAddr, which tells the owners.
    EXPECT_TRUE(o->calls.empty()) << row.what;
  }
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  const UINT one = 1;
  EXPECT_EQ(lib->MoveAddrs(nullptr, 1, 0), E_INVALIDARG);
  EXPECT_EQ(lib->MoveAddrs(&one, 0, 0), E_INVALIDARG);
  EXPECT_EQ(lib->MoveAddrs(&one, 1, 0x10000), E_INVALIDARG);
}

TEST(RegLib, RegistersOutliveTheirLibraryDetached) {
  CVelObjPtr<IProjReg> held;
  CVelObjPtr<IProjReg> created;
  {
    CVelObjPtr<IProjRegLib> lib = NewRegLib();
    held.Reset(AddReg(lib.get(), 4, 1).get());
    AddReg(lib.get(), 5);
    AddReg(lib.get(), 6);
    lib->RemoveReg(6);
    created.Reset(NewReg(lib.get(), 7).get());  // never added
    // Declared after the library pointer and so destroyed before it: this register goes while its
    // library still exists, whereas the two outer ones outlive it.
    CVelObjPtr<IProjReg> removedButHeld = AddReg(lib.get(), 8);
    lib->RemoveReg(8);
  }
  ASSERT_TRUE(held && created);
  EXPECT_EQ(Refs(held.get()), 1);
  EXPECT_EQ(held->GetValueS32(), 1);
  EXPECT_EQ(held->SetValueS32(2), S_OK);
  // Junk again, to show that GetLib clears the result when it fails.
  IProjRegLib* lib = reinterpret_cast<IProjRegLib*>(1);
  EXPECT_EQ(held->GetLib(&lib), E_FAIL);
  EXPECT_EQ(lib, nullptr);
  EXPECT_EQ(created->GetAddr(), 7);
}

// Every address in use: the whole table reversed in one move.
TEST(RegLib, FullTable) {
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  for (int a = 0; a <= 0xFFFF; ++a) AddReg(lib.get(), a);
  EXPECT_EQ(lib->GetCount(), 0x10000);
  EXPECT_EQ(lib->FindFreeAddr(0, 0xFFFF, -1), -1);
  std::vector<UINT> all(0x10000);
  // The register at 0xFFFF is to go to 0 and the one at 0 to 0xFFFF. No address is free, so the
  // move can only work if targets held by other moving registers count as available.
  for (UINT a = 0; a <= 0xFFFF; ++a) all[a] = 0xFFFF - a;
  EXPECT_EQ(lib->MoveAddrs(all.data(), 0x10000, 0), S_OK);
  ExpectConsistent(lib.get());
  CVelObjPtr<IProjReg> first;
  ASSERT_EQ(lib->GetRegAt(0, &first), S_OK);
  // The list keeps its insertion order, so position 0 is still the register added at 0.
  EXPECT_EQ(first->GetAddr(), 0xFFFF);
  first.Reset();
  EXPECT_EQ(lib->RemoveAll(), S_OK);
  EXPECT_EQ(lib->GetCount(), 0);
}

}  // namespace
