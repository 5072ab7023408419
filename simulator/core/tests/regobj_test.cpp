/*
 * Checks register objects and the free register functions on a table of ten records that the
 * fixture builds in memory, loads into a CRegMgr and makes the current image. Writes go through a
 * CRegObj or by address, and the tests compare the result code and then the value left behind. A
 * log window collects what a notifying register sends. Tests change their registers step by step,
 * so the order of statements and of table rows matters. The last two tests do without the fixture:
 * one has no image, the other loads tables that are partly refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simcore/commmgr.h"
#include "simtest.h"

namespace {

class Registers : public ::testing::Test {
 protected:
  void SetUp() override {
    TestCoreApp();
    log.SetWindow(&window);
    comm.SetLogSink(&log);
    env.comm = &comm;
    env.log = &log;
    t.Add(0x0001, PRJ_REG_TYPE_U8, R | W, 0, 0, 255);
    // The minimum goes in as the 16-bit pattern 0xFC18, which is 64536 in the 32-bit field; only
    // read as an S16 is it -1000.
    t.Add(0x0002, PRJ_REG_TYPE_S16, R | W, 7, static_cast<uint16_t>(-1000), 1000);
    t.Add(0x0003, PRJ_REG_TYPE_U8, R | W, 5, 5, 10);
    t.AddF(0x0004, R | W, 1.5f, -100.0f, 100.0f);
    // The capacity counts the ending zero, so 17 leaves room for 16 bytes of text.
    t.AddStr(0x0005, R | W, 17, "hello");
    t.Add(0x0006, PRJ_REG_TYPE_U16, R | W | N, 0x1234, 0, 0xFFFF);
    t.Add(0x0007, PRJ_REG_TYPE_S32, R, 1, INT32_MIN, INT32_MAX);
    t.AddF(0x0008, R | W, 0.0f, -1e20f, 1e20f);
    t.Add(0x0009, PRJ_REG_TYPE_U32, R | W, 0, 0, UINT32_MAX);
    t.Add(0x000A, 0x0F, R | W, 1, 2, 3);  // no type
    ASSERT_TRUE(t.Load(regs, &env));
    // RegGetInt, RegCopy and the other free functions find registers through this image; without
    // one they return -2.
    RegApiSetImage(&regs);
  }
  // The fixture's regs is destroyed after TearDown, so the API must let go of it here.
  void TearDown() override { RegApiSetImage(nullptr); }

  // The odd start value shows up in the caller's comparison if a failed read leaves v untouched.
  int Int(int addr) {
    int v = -12345;
    EXPECT_EQ(RegGetInt(addr, &v), 0);
    return v;
  }
  CRegObj* Reg(int addr) { return regs.Find(addr); }

  // Members are destroyed in reverse order, so regs goes first, while the env, comm, log and
  // window it was set up with still exist.
  TestLogWindow window;
  CLogMgr log;
  CCommMgr comm;
  CRegEnv env;
  TestRegs t;
  CRegMgr regs;
};

// Rows share the registers and build on each other: -2.5 leaves -3 in register 2, which the later
// NaN row expects to find unchanged. 300 is 0x12C, whose low byte 0x2C is 44; 300.7 then gives 44
// again and so counts as unchanged.
TEST_F(Registers, WritesFollowTheTypeAndTheRange) {
  struct Case {
    const char* what;
    int addr;
    std::function<int(CRegObj*)> write;
    // 0 is written and 1 unchanged; -1 is a null text, -4 not writable, -5 a type that does not
    // take the value, -6 outside the range.
    int result;
    int value;
  };
  const Case cases[] = {
      {"300 into U8 keeps its low byte", 0x0001, [](CRegObj* r) { return r->SetInt(300, 0); }, 0, 44},
      {"2.5 into S16 rounds to even", 0x0002, [](CRegObj* r) { return r->SetFloat(2.5f, 0); }, 0, 2},
      {"3.5 into S16 rounds to even", 0x0002, [](CRegObj* r) { return r->SetFloat(3.5f, 0); }, 0, 4},
      {"-2.5 double rounds away from zero", 0x0002, [](CRegObj* r) { return r->SetDouble(-2.5, 0); }, 0, -3},
      {"300.7 into U8 truncates and cuts to 44 again", 0x0001, [](CRegObj* r) { return r->SetFloat(300.7f, 0); }, 1,
       44},
      {"below the minimum", 0x0003, [](CRegObj* r) { return r->SetInt(4, 0); }, -6, 5},
      {"the current value", 0x0003, [](CRegObj* r) { return r->SetUInt(5, 0); }, 1, 5},
      {"not writable", 0x0007, [](CRegObj* r) { return r->SetInt(2, 0); }, -4, 1},
      {"a number into STR", 0x0005, [](CRegObj* r) { return r->SetInt(2, 0); }, -5, 0},
      {"a text into a number", 0x0001, [](CRegObj* r) { return r->SetString("1", 0); }, -5, 0},
      {"no type", 0x000A, [](CRegObj* r) { return r->SetInt(2, 0); }, -5, 0},
      {"null text", 0x0005, [](CRegObj* r) { return r->SetString(nullptr, 0); }, -1, 0},
      {"NaN is refused", 0x0002, [](CRegObj* r) { return r->SetFloat(NAN, 0); }, -6, -3},
      {"infinity is refused", 0x0004, [](CRegObj* r) { return r->SetDouble(INFINITY, 0); }, -6, 2},
      {"beyond 64 bits is refused", 0x0009, [](CRegObj* r) { return r->SetFloat(1e30f, 0); }, -6, 0},
      {"R32 within tolerance is unchanged", 0x0004, [](CRegObj* r) { return r->SetFloat(1.50000001f, 0); }, 1, 2},
      {"R32 outside its range", 0x0004, [](CRegObj* r) { return r->SetInt(101, 0); }, -6, 2},
  };
  for (const Case& c : cases) {
    CRegObj* r = Reg(c.addr);
    EXPECT_EQ(c.write(r), c.result) << c.what;
    // A value of 0 beside a nonzero result means the row has no value to compare. R32 values are
    // read rounded, so 1.5 is expected as 2.
    if (c.value != 0 || c.result == 0) {
      int v;
      if (r->GetInt(&v) == 0) {
        EXPECT_EQ(v, c.value) << c.what;
      }
    }
  }
}

TEST_F(Registers, StringsAreCutToTheirCapacity) {
  int cap = 0;
  EXPECT_EQ(Reg(5)->GetStrCapacity(&cap), 0);
  EXPECT_EQ(cap, 17);
  EXPECT_EQ(Reg(5)->SetString("abcdefghijklmnopqrstuvwxyz", 0), 0);
  const char* text = nullptr;
  EXPECT_EQ(RegGetString(5, &text), 0);
  EXPECT_STREQ(text, "abcdefghijklmnop");
  // The comparison with the current text comes after the cut, so a different tail past byte 16 is
  // no change.
  EXPECT_EQ(Reg(5)->SetString("abcdefghijklmnopXYZ", 0), 1);  // the same 16 bytes
  EXPECT_EQ(Reg(5)->SetString("", 0), 0);
  EXPECT_EQ(Reg(5)->SetString("", 0), 1);
  char buf[32];
  // For a text the two limits are the capacity with its zero, 17, and the longest text, 16; the
  // result is the number of characters written.
  EXPECT_EQ(Reg(5)->FormatMin(buf, sizeof buf, -1), 2);
  EXPECT_STREQ(buf, "17");
  EXPECT_EQ(Reg(5)->FormatMax(buf, sizeof buf, -1), 2);
  EXPECT_STREQ(buf, "16");
}

// The last argument is the least number of digits for an integer and the number of decimals for a
// real; -1 asks for the default.
TEST_F(Registers, Formats) {
  char buf[64];
  EXPECT_EQ(Reg(4)->Format(buf, sizeof buf, -1), 8);
  EXPECT_STREQ(buf, "1.500000");
  EXPECT_EQ(Reg(2)->Format(buf, sizeof buf, 3), 3);
  EXPECT_STREQ(buf, "007");
  // The sign is not counted among the three digits, so -7 takes four characters.
  Reg(2)->SetInt(-7, 0);
  Reg(2)->Format(buf, sizeof buf, 3);
  EXPECT_STREQ(buf, "-007");
  // No digits asked: a zero still shows as "0", other values as usual.
  Reg(2)->SetInt(0, 0);
  EXPECT_EQ(Reg(2)->Format(buf, sizeof buf, 0), 1);
  EXPECT_STREQ(buf, "0");
  Reg(2)->SetInt(-7, 0);
  Reg(2)->Format(buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "-7");
  Reg(4)->Format(buf, sizeof buf, 30);  // clamped to 24 decimals
  EXPECT_STREQ(buf, "1.500000000000000000000000");
  // Three characters and the zero fill the 4 bytes; the result is what was written, not the 5 that
  // the whole text needs.
  EXPECT_EQ(Reg(5)->Format(buf, 4, -1), 3);  // cut to the buffer
  EXPECT_STREQ(buf, "hel");
  EXPECT_EQ(Reg(3)->FormatMax(buf, sizeof buf, -1), 2);
  EXPECT_STREQ(buf, "10");
  EXPECT_EQ(Reg(3)->Format(nullptr, 10, -1), 0);
}

// The second argument allows wrapping. A sum past one limit lands exactly on the other limit,
// whatever the excess: in 5..10, 10 + 1 gives 5 and 5 - 1 gives 10.
TEST_F(Registers, AddWrapsOrRefuses) {
  CRegObj* u8 = Reg(3);  // 5..10
  u8->SetInt(10, 0);
  EXPECT_EQ(u8->AddInt(1, FALSE, 0), -6);
  EXPECT_EQ(Int(3), 10);
  EXPECT_EQ(u8->AddInt(1, TRUE, 0), 0);
  EXPECT_EQ(Int(3), 5);
  EXPECT_EQ(u8->AddUInt(-1, TRUE, 0), 0);
  EXPECT_EQ(Int(3), 10);
  CRegObj* full = Reg(1);  // 0..255: 255 + 1 is refused, not wrapped to 0
  full->SetInt(255, 0);
  EXPECT_EQ(full->AddUInt(1, FALSE, 0), -6);
  EXPECT_EQ(full->AddInt(1, FALSE, 0), -6);
  EXPECT_EQ(Int(1), 255);
  // 99.5 + 1 is 100.5, past 100, so a real wraps to its minimum too.
  CRegObj* real = Reg(4);  // -100..100
  real->SetFloat(99.5f, 0);
  EXPECT_EQ(real->AddFloat(1.0f, FALSE, 0), -6);
  EXPECT_EQ(real->AddFloat(1.0f, TRUE, 0), 0);
  float f;
  real->GetFloat(&f);
  EXPECT_EQ(f, -100.0f);
  EXPECT_EQ(Reg(5)->AddInt(1, TRUE, 0), -5);
}

TEST_F(Registers, CopyAndText) {
  // The target comes first, then the source. Equal addresses are refused with -2, while CopyFrom
  // on the same object below merely reports no change.
  EXPECT_EQ(RegCopy(1, 1, 0), -2);
  EXPECT_EQ(RegCopy(1, 0x0100, 0), -3);
  EXPECT_EQ(RegCopy(6, 5, 0), -5);  // a text into U16
  EXPECT_EQ(RegCopy(1, 2, 0), 0);   // S16 7 into U8
  EXPECT_EQ(Int(1), 7);
  EXPECT_EQ(RegCopy(5, 2, 0), -5);  // a number into STR
  EXPECT_EQ(Reg(1)->CopyFrom(Reg(1), 0), 1);
  EXPECT_EQ(Reg(1)->CopyFrom(nullptr, 0), -1);

  struct Case {
    int addr;
    const char* text;
    int result;
  };
  // -2 is a text that does not start a number, -6 a number that the type or range cannot hold;
  // 4294967296 is one more than a U32 takes.
  const Case cases[] = {
      {1, "  12", 0},       {1, "", -2},    {1, "abc", -2},        {1, "-5", -6},  {9, "4294967296", -6},
      {9, "4294967295", 0}, {2, "-300", 0}, {2, "3000000000", -6}, {4, "2.25", 0}, {4, "1e40", -6},
      {4, "nan", -6},       {5, "text", 0}, {1, nullptr, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Reg(c.addr)->SetFromText(c.text, 0), c.result) << (c.text ? c.text : "null");
  // The refused texts after "  12" and "-300" left both values alone.
  EXPECT_EQ(Int(1), 12);
  EXPECT_EQ(Int(2), -300);
  float f;
  Reg(4)->GetFloat(&f);
  EXPECT_EQ(f, 2.25f);
}

TEST_F(Registers, ReadsOfRealsAreChecked) {
  CRegObj* real = Reg(8);  // range -1e20..1e20
  int lo, hi;
  // Limits beyond the asked type are clamped to it, unlike values: 3e9 read as an int below gives
  // 0, still with a success result.
  EXPECT_EQ(real->GetRangeInt(&lo, &hi), 0);
  EXPECT_EQ(lo, INT32_MIN);
  EXPECT_EQ(hi, INT32_MAX);
  unsigned ulo, uhi;
  EXPECT_EQ(real->GetRangeUInt(&ulo, &uhi), 0);
  EXPECT_EQ(ulo, 0u);
  EXPECT_EQ(uhi, UINT32_MAX);
  real->SetFloat(3e9f, 0);
  int v = -1;
  EXPECT_EQ(real->GetInt(&v), 0);
  EXPECT_EQ(v, 0);  // overflows an int
  unsigned u = 0;
  EXPECT_EQ(real->GetUInt(&u), 0);
  EXPECT_EQ(u, 3000000000u);
  // Reading rounds the half to even, giving -2, where writing the double -2.5 into an S16 gives
  // -3. A negative value reads as 0 when unsigned.
  real->SetFloat(-2.5f, 0);
  real->GetInt(&v);
  EXPECT_EQ(v, -2);
  real->GetUInt(&u);
  EXPECT_EQ(u, 0u);
  // The type is checked before the pointers are needed: lo may be null, and hi is still set to 0.
  EXPECT_EQ(Reg(5)->GetRangeInt(nullptr, &hi), -5);
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(Reg(5)->GetInt(&v), -5);
  EXPECT_EQ(Reg(1)->GetInt(nullptr), -1);
}

// Three things must hold before a frame goes out: the caller passes TRUE, the record has the N
// flag, and the value really changes. Register 6 is the one flagged here.
TEST_F(Registers, NotifiesOnlyWhenAskedFlaggedAndChanged) {
  comm.SetHeader(0xA5, 0x5A);
  EXPECT_EQ(Reg(6)->SetInt(0x1234, TRUE), 1);   // unchanged: nothing sent
  EXPECT_EQ(Reg(6)->SetInt(0x2345, FALSE), 0);  // a host write: nothing sent
  EXPECT_TRUE(window.lines.empty());
  EXPECT_EQ(Reg(6)->SetInt(0x1234, TRUE), 0);
  EXPECT_EQ(Reg(1)->SetInt(9, TRUE), 0);  // not flagged
  ASSERT_EQ(window.lines.size(), 1u);
  EXPECT_EQ(window.lines[0].kind, LOG_TX);  // the port is closed: logged, not sent
  // The header bytes, the count 0x0005 of the bytes that follow it, 0x82, then address 0x0006 and
  // value 0x1234, high bytes first.
  EXPECT_EQ(window.lines[0].bytes, (Bytes{0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x06, 0x12, 0x34}));
  EXPECT_EQ(RegIsChanged(6), 1);
  RegClearChanged(6);
  EXPECT_EQ(RegIsChanged(6), 0);
}

TEST(RegisterApi, WithoutAnImage) {
  RegApiSetImage(nullptr);
  // The null pointer is noticed before the missing image, hence -1 and not -2.
  EXPECT_EQ(RegGetType(1, nullptr), -1);
  int v;
  EXPECT_EQ(RegGetType(1, &v), -2);
  EXPECT_EQ(RegExists(1), -2);
  EXPECT_EQ(RegIsReadable(1), 0);
  EXPECT_EQ(RegIsChanged(1), 0);
  EXPECT_EQ(RegGetInt(1, &v), -2);
  EXPECT_EQ(RegSetString(1, "x", 0), -2);
  EXPECT_EQ(RegCopy(1, 2, 0), -2);
  EXPECT_EQ(IsTouchEnabled(), 0);
  EXPECT_EQ(GetScreenBrightness(), 0);
}

TEST(RegisterLoad, StopsAtTheFirstRecordThatCannotBeMade) {
  TestCoreApp();
  // Two ways to spoil the second record: a capacity of 0, or a text block offset far beyond the
  // data.
  for (bool outside : {false, true}) {
    TestRegs t;
    t.Add(0x0001, PRJ_REG_TYPE_U8, TestRegs::R, 1, 0, 9);
    t.AddStr(0x0002, TestRegs::R, outside ? 4 : 0, "", outside);
    t.Add(0x0003, PRJ_REG_TYPE_U8, TestRegs::R, 1, 0, 9);
    CRegMgr regs;
    EXPECT_FALSE(t.Load(regs, nullptr));
    // What was made before the bad record stays in the manager; the sound third record is not
    // reached.
    EXPECT_EQ(regs.GetCount(), 1);
    EXPECT_EQ(regs.Find(3), nullptr);
  }
  TestRegs t;  // a later record with the same address takes it; both stay owned
  t.Add(0x0001, PRJ_REG_TYPE_U8, TestRegs::R, 1, 0, 9);
  t.Add(0x0001, PRJ_REG_TYPE_U8, TestRegs::R, 2, 0, 9);
  // The block holds "abcd" with no zero, and the read gives "abc": the last byte of the capacity
  // is kept for the zero.
  t.AddStr(0x0002, TestRegs::R, 4, "abcdef");
  CRegMgr regs;
  EXPECT_TRUE(t.Load(regs, nullptr));
  EXPECT_EQ(regs.GetCount(), 3);
  EXPECT_EQ(regs.Find(1), regs.GetAt(1));
  const char* text;
  EXPECT_EQ(regs.Find(2)->GetString(&text), 0);
  EXPECT_STREQ(text, "abc");
  // Addresses outside 16 bits find nothing instead of being cut to a valid one.
  EXPECT_EQ(regs.Find(-1), nullptr);
  EXPECT_EQ(regs.Find(0x10000), nullptr);
}

}  // namespace
