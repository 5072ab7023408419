/*
 * Exercises a single register: its type, value and field setters, the raw and converting reads,
 * the text formatting and the list of owners. Most tests are tables whose rows carry a setter as a
 * lambda; the loop makes a fresh register, attaches a recording owner, runs the setter and
 * compares the result code, the stored state and the calls the owner received. A refused setter
 * must leave state and owners untouched. The registers are created by a library but not added to
 * it, so the test's own pointers decide when they go.
 */
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

#include "commalocale.h"
#include "varbank_host.h"

namespace {

using namespace Qt::StringLiterals;

class RegObj : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use the library and
  // the register without checking them again.
  void SetUp() override {
    ASSERT_TRUE(lib) << dlerror();
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->AddOwner(owner.get()), S_OK);
  }
  // The order of the members matters: the register is created from the library, so the library
  // must be initialised first. On the way out the order is reversed and the library goes last.
  CVelObjPtr<IProjRegLib> lib = NewRegLib();
  // Owners are told the register's address, so 0x10 is the number the tests expect in the recorded
  // calls.
  CVelObjPtr<IProjReg> reg = NewReg(lib.get(), 0x10);
  CVelObjPtr<CRecordingOwner> owner = CRecordingOwner::Make();
};

TEST_F(RegObj, FreshRegisterDefaults) {
  CVelObjPtr<IProjReg> r = NewReg(lib.get());
  EXPECT_EQ(r->GetAddr(), -1);
  EXPECT_EQ(r->GetType(), PROJ_REG_NONE);
  // All eleven edit bits are set, so a new register allows every kind of edit.
  EXPECT_EQ(r->GetEditMask(), 0x7FFu);
  EXPECT_FALSE(r->GetMarked());
  EXPECT_TRUE(r->GetReadable());
  EXPECT_TRUE(r->GetWritable());
  EXPECT_TRUE(r->GetNotify());
  EXPECT_TRUE(r->GetName().isEmpty());
  CVelObjPtr<IProjRegLib> back;
  EXPECT_EQ(r->GetLib(&back), S_OK);
  EXPECT_EQ(back.get(), lib.get());
  EXPECT_EQ(r->GetLib(nullptr), E_INVALIDARG);
}

// Type setters: the edit mask first, then the range in the type's width.
TEST_F(RegObj, TypeSetters) {
  struct Row {
    const char* what;
    // Bits as these tests use them: 0x1 type, 0x4 address, 0x8 name, 0x10 comment, 0x20 value,
    // 0x40 marked, 0x80 readable, 0x100 writable, 0x200 notify, 0x400 showing the value.
    UINT mask;
    std::function<HRESULT(IProjReg*)> set;
    HRESULT want;
    UINT type = 0;
    // Wide enough for both INT32_MIN and the upper half of the unsigned 32-bit range.
    int64_t value = 0;  // GetValueInt / GetValueUInt afterwards (when S_OK)
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Arguments are cut to the type's width before the range check: 200 as S8 is 200 - 256 = -56,
  // which fails in 0..100 but passes in -100..100, and 40000 as S16 is 40000 - 65536 = -25536. R32
  // limits give way by FLT_EPSILON, about 1.19e-7, so -1e-7 passes against a minimum of 0 while
  // 1.0000003 fails against a maximum of 1. NaN is refused. The row with 200 and mask 0x7FE would
  // fail the range as well, so its E_ACCESSDENIED proves that the mask comes first.
  const Row rows[] = {
      {"S8 200 in 0..100 reads -56", 0x7FF, [](IProjReg* r) { return r->SetTypeS8(200, 0, 100); }, E_FAIL},
      {"S8 200 in -100..100", 0x7FF, [](IProjReg* r) { return r->SetTypeS8(200, -100, 100); }, S_OK, PROJ_REG_S8, -56},
      {"U8 200 in 0..255", 0x7FF, [](IProjReg* r) { return r->SetTypeU8(200, 0, 255); }, S_OK, PROJ_REG_U8, 200},
      {"U8 256 cut to 0", 0x7FF, [](IProjReg* r) { return r->SetTypeU8(256, 0, 255); }, S_OK, PROJ_REG_U8, 0},
      {"S16 40000 reads -25536", 0x7FF, [](IProjReg* r) { return r->SetTypeS16(40000, -30000, 0); }, S_OK, PROJ_REG_S16,
       -25536},
      {"U16 min above max", 0x7FF, [](IProjReg* r) { return r->SetTypeU16(5, 6, 4); }, E_FAIL},
      {"S32 at its ends", 0x7FF, [](IProjReg* r) { return r->SetTypeS32(INT32_MIN, INT32_MIN, INT32_MAX); }, S_OK,
       PROJ_REG_S32, INT32_MIN},
      {"U32 compared unsigned", 0x7FF, [](IProjReg* r) { return r->SetTypeU32(0x80000000u, 0, 0xFFFFFFFFu); }, S_OK,
       PROJ_REG_U32, 0x80000000u},
      {"U32 above max", 0x7FF, [](IProjReg* r) { return r->SetTypeU32(11, 0, 10); }, E_FAIL},
      {"R32 within FLT_EPSILON above", 0x7FF, [](IProjReg* r) { return r->SetTypeR32(1.0000001f, 0, 1); }, S_OK,
       PROJ_REG_R32, 1},
      {"R32 within FLT_EPSILON below", 0x7FF, [](IProjReg* r) { return r->SetTypeR32(-1e-7f, 0, 1); }, S_OK,
       PROJ_REG_R32, 0},
      {"R32 two steps above", 0x7FF, [](IProjReg* r) { return r->SetTypeR32(1.0000003f, 0, 1); }, E_FAIL},
      {"R32 NaN", 0x7FF, [nan](IProjReg* r) { return r->SetTypeR32(nan, 0, 1); }, E_FAIL},
      {"mask 0x1 clear", 0x7FE, [](IProjReg* r) { return r->SetTypeS8(1, 0, 2); }, E_ACCESSDENIED},
      {"mask before range", 0x7FE, [](IProjReg* r) { return r->SetTypeS8(200, 0, 100); }, E_ACCESSDENIED},
      {"STR zh-CN", 0x7FF, [](IProjReg* r) { return r->SetTypeStr(u"abc"_s, 10, 0x0804); }, S_OK, PROJ_REG_STR},
      {"STR locale without code page", 0x7FF, [](IProjReg* r) { return r->SetTypeStr(u"abc"_s, 10, 0x0439); }, E_FAIL},
      {"STR unknown locale", 0x7FF, [](IProjReg* r) { return r->SetTypeStr(u"abc"_s, 10, 0x1234); }, E_FAIL},
      {"STR mask", 0x7FE, [](IProjReg* r) { return r->SetTypeStr(u"abc"_s, 10, 0x0804); }, E_ACCESSDENIED},
      {"BIN null data", 0x7FF, [](IProjReg* r) { return r->SetTypeBin(nullptr, 0, 4); }, E_FAIL},
      {"BIN zero maximum", 0x7FF, [](IProjReg* r) { return r->SetTypeBin("\x01", 0, 0); }, E_FAIL},
      {"BIN longer than maximum", 0x7FF, [](IProjReg* r) { return r->SetTypeBin("\x01\x02", 2, 1); }, E_FAIL},
      {"BIN", 0x7FF, [](IProjReg* r) { return r->SetTypeBin("\x01\x02", 2, 8); }, S_OK, PROJ_REG_BIN},
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), 1);
    auto o = CRecordingOwner::Make();
    r->AddOwner(o.get());
    // Needs the type bit, so it comes before the row's mask is set.
    ASSERT_EQ(r->SetTypeU16(7, 0, 9), S_OK);  // a failed setter must leave this
    // Drops the call caused by the setup, so that what follows counts only the setter under test.
    o->calls.clear();
    r->SetEditMask(row.mask);
    EXPECT_EQ(row.set(r.get()), row.want) << row.what;
    if (row.want == S_OK) {
      EXPECT_EQ(r->GetType(), row.type) << row.what;
      // Exactly one call, carrying this register's address 1.
      EXPECT_EQ(o->calls, std::vector<UINT>{1}) << row.what;
      int i = 0;
      UINT u = 0;
      // U32 is read unsigned because 0x80000000 does not fit an int. The other numeric types go
      // through GetValueInt, which drops fractions: this is how the R32 rows can expect a plain 1
      // and 0. Text and binary rows have no number to compare and stop at the type and the call.
      if (row.type == PROJ_REG_U32) {
        EXPECT_TRUE(r->GetValueUInt(&u));
        EXPECT_EQ(u, static_cast<UINT>(row.value)) << row.what;
      } else if (row.type < PROJ_REG_STR) {
        EXPECT_TRUE(r->GetValueInt(&i));
        EXPECT_EQ(i, row.value) << row.what;
      }
    } else {
      // All of the old definition must survive, the maximum included: a setter that stored the new
      // limits before checking the value would show up here.
      EXPECT_EQ(r->GetType(), PROJ_REG_U16) << row.what;
      EXPECT_EQ(r->GetValueU16(), 7) << row.what;
      EXPECT_EQ(r->GetMaxU16(), 9) << row.what;
      EXPECT_TRUE(o->calls.empty()) << row.what;
    }
  }
}

// A type setter tells the owners on every success, even when nothing differs. The value and field
// setters stay silent in that case.
TEST_F(RegObj, TypeSettersNotifyEvenWithoutChange) {
  ASSERT_EQ(reg->SetTypeS32(1, 0, 2), S_OK);
  ASSERT_EQ(reg->SetTypeS32(1, 0, 2), S_OK);
  EXPECT_EQ(owner->calls, (std::vector<UINT>{0x10, 0x10}));
}

TEST_F(RegObj, StrAndBinTypes) {
  ASSERT_EQ(reg->SetTypeStr(u"温度"_s, 16, 0x0804), S_OK);
  EXPECT_EQ(reg->GetValueStr(), u"温度"_s);
  EXPECT_EQ(reg->GetLcid(), 0x0804u);
  // The code page follows from the locale given to SetTypeStr: 0x0804 is Simplified Chinese, whose
  // code page is 936.
  EXPECT_EQ(reg->GetCodePage(), 936u);
  EXPECT_EQ(reg->GetMaxStrLength(), 16u);
  EXPECT_EQ(reg->GetMinU32(), 0u);
  // Numbers of a text register read 0; conversions refuse.
  EXPECT_EQ(reg->GetValueS32(), 0);
  EXPECT_EQ(reg->GetValueR32(), 0.0f);
  // Null, not merely empty: a register of another type has no bytes at all, which differs from a
  // binary register of length 0.
  EXPECT_TRUE(reg->GetValueBin().isNull());
  // Starts nonzero so that a refused conversion can be seen to write 0.
  int i = 5;
  EXPECT_FALSE(reg->GetValueInt(&i));
  EXPECT_EQ(i, 0);

  // The cast is needed because 0xAB does not fit a signed char, and a braced list does not allow
  // narrowing.
  const char bytes[] = {1, 2, char(0xAB)};
  ASSERT_EQ(reg->SetTypeBin(bytes, 3, 8), S_OK);
  EXPECT_EQ(reg->GetValueBin(), QByteArray(bytes, 3));
  EXPECT_TRUE(reg->GetValueStr().isNull());
  EXPECT_EQ(reg->GetMaxBinLength(), 8u);
  EXPECT_EQ(reg->SetValueBin(bytes, 3), E_FAIL);
  double d = 5;
  EXPECT_FALSE(reg->GetValueDouble(&d));
  EXPECT_EQ(d, 0.0);
}

// Value setters: type, edit mask, equality, range, in that order.
TEST_F(RegObj, ValueSettersCheckOrder) {
  struct Row {
    const char* what;
    std::function<HRESULT(IProjReg*)> type;
    UINT mask;
    std::function<HRESULT(IProjReg*)> set;
    HRESULT want;
    // Says whether the stored value must differ afterwards, which also decides whether the owner
    // is called once or not at all.
    bool changes;
  };
  const auto s16 = [](IProjReg* r) { return r->SetTypeS16(5, 0, 100); };
  // The same numbers as s16 in another type, so the rows that use it can fail only on the type
  // check.
  const auto u16 = [](IProjReg* r) { return r->SetTypeU16(5, 0, 100); };
  const auto r32 = [](IProjReg* r) { return r->SetTypeR32(1.0f, 0, 1); };
  // The maximum length is 2, yet the first STR row expects "abcdef" to be stored: SetValueStr does
  // not refuse text for its length.
  const auto str = [](IProjReg* r) { return r->SetTypeStr(u"ab"_s, 2, 0x0409); };
  // Rows marked "before" break two rules at once, and the code returned shows which check ran
  // first. For instance 101 with the value bit clear is both masked and out of range and must give
  // E_ACCESSDENIED. Equality is judged after the cut: 0x10005 keeps its low 16 bits, 5, and so
  // equals the stored value. For R32 a difference below FLT_EPSILON is no change, and the old
  // value stays.
  const Row rows[] = {
      {"stored", s16, 0x7FF, [](IProjReg* r) { return r->SetValueS16(7); }, S_OK, true},
      {"other type", u16, 0x7FF, [](IProjReg* r) { return r->SetValueS16(7); }, E_FAIL, false},
      {"type before mask", u16, 0, [](IProjReg* r) { return r->SetValueS16(7); }, E_FAIL, false},
      {"mask", s16, 0, [](IProjReg* r) { return r->SetValueS16(7); }, E_ACCESSDENIED, false},
      {"mask before equality", s16, 0x7DF, [](IProjReg* r) { return r->SetValueS16(5); }, E_ACCESSDENIED, false},
      {"equal", s16, 0x7FF, [](IProjReg* r) { return r->SetValueS16(5); }, S_OK, false},
      {"equal after the cut", s16, 0x7FF, [](IProjReg* r) { return r->SetValueS16(0x10005); }, S_OK, false},
      {"out of range", s16, 0x7FF, [](IProjReg* r) { return r->SetValueS16(101); }, E_FAIL, false},
      {"mask before range", s16, 0x7DF, [](IProjReg* r) { return r->SetValueS16(101); }, E_ACCESSDENIED, false},
      {"R32 equal within FLT_EPSILON", r32, 0x7FF, [](IProjReg* r) { return r->SetValueR32(1.0f - 5e-8f); }, S_OK,
       false},
      {"R32 range tolerance", r32, 0x7FF, [](IProjReg* r) { return r->SetValueR32(0.0f - 1e-7f); }, S_OK, true},
      {"R32 out of range", r32, 0x7FF, [](IProjReg* r) { return r->SetValueR32(1.001f); }, E_FAIL, false},
      {"STR", str, 0x7FF, [](IProjReg* r) { return r->SetValueStr(u"abcdef"_s); }, S_OK, true},
      {"STR equal", str, 0x7FF, [](IProjReg* r) { return r->SetValueStr(u"ab"_s); }, S_OK, false},
      {"STR on S16", s16, 0x7FF, [](IProjReg* r) { return r->SetValueStr(u"ab"_s); }, E_FAIL, false},
      {"S16 on STR", str, 0x7FF, [](IProjReg* r) { return r->SetValueS16(1); }, E_FAIL, false},
      {"STR mask", str, 0x7DF, [](IProjReg* r) { return r->SetValueStr(u"x"_s); }, E_ACCESSDENIED, false},
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), 3);
    ASSERT_EQ(row.type(r.get()), S_OK) << row.what;
    // Taken while the mask is still full. Formatting serves as a comparison that works for every
    // type in the table.
    QString before;
    r->FormatValue(before, 64, -1);
    // Attached only after the type setter has run, so the list of calls starts empty without a
    // clear.
    auto o = CRecordingOwner::Make();
    r->AddOwner(o.get());
    // The show bit is always kept. Without it FormatValue would write "*", and every row would
    // seem to have changed its value.
    r->SetEditMask(row.mask | PROJ_REG_EDIT_SHOW);
    EXPECT_EQ(row.set(r.get()), row.want) << row.what;
    QString after;
    r->FormatValue(after, 64, -1);
    EXPECT_EQ(after != before, row.changes) << row.what << ": " << after.toStdString();
    // The sharper check for the R32 row with 1 - 5e-8: at six decimals both values print as
    // 1.000000, so only the missing call proves that nothing was stored.
    EXPECT_EQ(o->calls.size(), row.changes ? 1u : 0u) << row.what;
  }
}

TEST_F(RegObj, FieldSettersMaskAndNotify) {
  struct Row {
    const char* what;
    // The one edit bit that the field's setter must test.
    UINT bit;
    std::function<HRESULT(IProjReg*)> set;
    std::function<bool(IProjReg*)> applied;
  };
  const Row rows[] = {
      {"addr", 0x4, [](IProjReg* r) { return r->SetAddr(0x20); }, [](IProjReg* r) { return r->GetAddr() == 0x20; }},
      {"name", 0x8, [](IProjReg* r) { return r->SetName(u"n"_s); }, [](IProjReg* r) { return r->GetName() == u"n"; }},
      {"comment", 0x10, [](IProjReg* r) { return r->SetComment(u"c"_s); },
       [](IProjReg* r) { return r->GetComment() == u"c"; }},
      {"marked", 0x40, [](IProjReg* r) { return r->SetMarked(TRUE); }, [](IProjReg* r) { return r->GetMarked(); }},
      {"readable", 0x80, [](IProjReg* r) { return r->SetReadable(FALSE); },
       [](IProjReg* r) { return !r->GetReadable(); }},
      {"writable", 0x100, [](IProjReg* r) { return r->SetWritable(FALSE); },
       [](IProjReg* r) { return !r->GetWritable(); }},
      {"notify", 0x200, [](IProjReg* r) { return r->SetNotify(FALSE); }, [](IProjReg* r) { return !r->GetNotify(); }},
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), 0x10);
    auto o = CRecordingOwner::Make();
    r->AddOwner(o.get());
    // First every bit but the field's own, then that bit alone: together the two passes prove that
    // the setter depends on this bit and on no other.
    r->SetEditMask(0x7FF & ~row.bit);
    EXPECT_EQ(row.set(r.get()), E_ACCESSDENIED) << row.what;
    EXPECT_FALSE(row.applied(r.get())) << row.what;
    r->SetEditMask(row.bit);
    EXPECT_EQ(row.set(r.get()), S_OK) << row.what;
    EXPECT_TRUE(row.applied(r.get())) << row.what;
    EXPECT_EQ(row.set(r.get()), S_OK) << row.what;  // unchanged: nobody told
    // One call although the setter succeeded twice. In the address row the expected number is
    // 0x20, since the owner is told the address the register has after the change.
    EXPECT_EQ(o->calls, std::vector<UINT>{static_cast<UINT>(r->GetAddr())}) << row.what;
  }
  EXPECT_EQ(reg->SetAddr(0x10000), E_INVALIDARG);
  // Bits above the eleven known ones are dropped without an error.
  reg->SetEditMask(0xFFFFFFFF);
  EXPECT_EQ(reg->GetEditMask(), 0x7FFu);
  EXPECT_TRUE(owner->calls.empty());  // the edit mask tells nobody
}

TEST_F(RegObj, CellsReadThroughAnyType) {
  // An S8 keeps only the byte 0xFF for -1. Reading it as S32 does not extend the sign and gives
  // 255; getting -1 as an int takes GetValueInt.
  ASSERT_EQ(reg->SetTypeS8(-1, -2, 3), S_OK);
  EXPECT_EQ(reg->GetValueU8(), 0xFF);
  EXPECT_EQ(reg->GetValueS32(), 0xFF);  // the low byte only
  EXPECT_EQ(reg->GetMinS8(), -2);
  EXPECT_EQ(reg->GetMaxU16(), 3);
  EXPECT_TRUE(reg->GetValueStr().isNull());
  ASSERT_EQ(reg->SetTypeR32(1.0f, 0, 2), S_OK);
  // The IEEE 754 single-precision bits of 1.0, not the number 1.
  EXPECT_EQ(reg->GetValueU32(), 0x3F800000u);
  EXPECT_EQ(reg->GetMaxR32(), 2.0f);
}

TEST_F(RegObj, Conversions) {
  struct Row {
    std::function<HRESULT(IProjReg*)> type;
    int i;
    UINT u;
    double d;
  };
  // Integers convert as C++ casts do: S8 -1 becomes 0xFFFFFFFF unsigned, and U32 0xFFFFFFFF
  // becomes -1 as an int. Floats lose their fraction toward zero and are held to the target's
  // range: -1.75 gives -1 as an int but 0 unsigned, and 3e9 gives INT32_MAX as an int but fits
  // unsigned. The last row casts its double from -1e20f because single precision cannot hold -1e20
  // exactly.
  const Row rows[] = {
      {[](IProjReg* r) { return r->SetTypeS8(-1, -1, 0); }, -1, 0xFFFFFFFFu, -1.0},
      {[](IProjReg* r) { return r->SetTypeU8(255, 0, 255); }, 255, 255, 255.0},
      {[](IProjReg* r) { return r->SetTypeS16(-300, -300, 0); }, -300, 0xFFFFFED4u, -300.0},
      {[](IProjReg* r) { return r->SetTypeU16(65535, 0, 65535); }, 65535, 65535, 65535.0},
      {[](IProjReg* r) { return r->SetTypeS32(-5, -5, 0); }, -5, 0xFFFFFFFBu, -5.0},
      {[](IProjReg* r) { return r->SetTypeU32(0xFFFFFFFFu, 0, 0xFFFFFFFFu); }, -1, 0xFFFFFFFFu, 4294967295.0},
      {[](IProjReg* r) { return r->SetTypeR32(-1.75f, -2, 0); }, -1, 0, -1.75},
      {[](IProjReg* r) { return r->SetTypeR32(2.75f, 0, 3); }, 2, 2, 2.75},
      {[](IProjReg* r) { return r->SetTypeR32(3e9f, 0, 4e9f); }, INT32_MAX, 3000000000u, 3e9},
      {[](IProjReg* r) { return r->SetTypeR32(-1e20f, -1e21f, 0); }, INT32_MIN, 0, static_cast<double>(-1e20f)},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(row.type(reg.get()), S_OK);
    int i = 0;
    UINT u = 0;
    double d = 0;
    EXPECT_TRUE(reg->GetValueInt(&i));
    EXPECT_TRUE(reg->GetValueUInt(&u));
    EXPECT_TRUE(reg->GetValueDouble(&d));
    EXPECT_EQ(i, row.i);
    EXPECT_EQ(u, row.u);
    EXPECT_EQ(d, row.d);
    // Only the success of the limit conversions is checked here, for each numeric type; the values
    // are left to the rows above.
    EXPECT_TRUE(reg->GetMinInt(&i));
    EXPECT_TRUE(reg->GetMaxDouble(&d));
  }
  EXPECT_FALSE(reg->GetValueInt(nullptr));
  CVelObjPtr<IProjReg> untyped = NewReg(lib.get());
  // Starts at 1 to show that the refused conversion on an untyped register still writes 0.
  double d = 1;
  EXPECT_FALSE(untyped->GetMinDouble(&d));
  EXPECT_EQ(d, 0.0);
}

// Expected texts made with python3's own '%.*d', '%.*u' and '%.*f' (float values
// rounded to single precision first), digits mapped as FormatValue maps them.
struct FormatRow {
  UINT type;
  // Used by the integer rows; R32 rows leave it 0 and use the float instead.
  int64_t i;
  float f;
  // For integers the least number of digits, sign not counted; for R32 the number of decimals.
  int digits;
  const char* want;
};
// Each value runs through the same seven digit counts to pin down the mapping. Anything above 24
// acts as 24. For R32, -1 means the usual six decimals and lower numbers act as 0. An integer 0
// with 0 digits still gives "0", where plain printf with precision 0 would print nothing. Floats
// show the exact stored value, so -0.1 with 24 decimals ends in 1490116119384766, and halves round
// to even: 1.5 and 2.5 both give "2".
const FormatRow kFormatRows[] = {
    // clang-format off
      {PROJ_REG_S8, -128, 0.0f, -5, "-128"},
      {PROJ_REG_S8, -128, 0.0f, -1, "-128"},
      {PROJ_REG_S8, -128, 0.0f, 0, "-128"},
      {PROJ_REG_S8, -128, 0.0f, 1, "-128"},
      {PROJ_REG_S8, -128, 0.0f, 4, "-0128"},
      {PROJ_REG_S8, -128, 0.0f, 24, "-000000000000000000000128"},
      {PROJ_REG_S8, -128, 0.0f, 30, "-000000000000000000000128"},
      {PROJ_REG_S8, -1, 0.0f, -5, "-1"},
      {PROJ_REG_S8, -1, 0.0f, -1, "-1"},
      {PROJ_REG_S8, -1, 0.0f, 0, "-1"},
      {PROJ_REG_S8, -1, 0.0f, 1, "-1"},
      {PROJ_REG_S8, -1, 0.0f, 4, "-0001"},
      {PROJ_REG_S8, -1, 0.0f, 24, "-000000000000000000000001"},
      {PROJ_REG_S8, -1, 0.0f, 30, "-000000000000000000000001"},
      {PROJ_REG_S8, 0, 0.0f, -5, "0"},
      {PROJ_REG_S8, 0, 0.0f, -1, "0"},
      {PROJ_REG_S8, 0, 0.0f, 0, "0"},
      {PROJ_REG_S8, 0, 0.0f, 1, "0"},
      {PROJ_REG_S8, 0, 0.0f, 4, "0000"},
      {PROJ_REG_S8, 0, 0.0f, 24, "000000000000000000000000"},
      {PROJ_REG_S8, 0, 0.0f, 30, "000000000000000000000000"},
      {PROJ_REG_S8, 5, 0.0f, -5, "5"},
      {PROJ_REG_S8, 5, 0.0f, -1, "5"},
      {PROJ_REG_S8, 5, 0.0f, 0, "5"},
      {PROJ_REG_S8, 5, 0.0f, 1, "5"},
      {PROJ_REG_S8, 5, 0.0f, 4, "0005"},
      {PROJ_REG_S8, 5, 0.0f, 24, "000000000000000000000005"},
      {PROJ_REG_S8, 5, 0.0f, 30, "000000000000000000000005"},
      {PROJ_REG_S8, 127, 0.0f, -5, "127"},
      {PROJ_REG_S8, 127, 0.0f, -1, "127"},
      {PROJ_REG_S8, 127, 0.0f, 0, "127"},
      {PROJ_REG_S8, 127, 0.0f, 1, "127"},
      {PROJ_REG_S8, 127, 0.0f, 4, "0127"},
      {PROJ_REG_S8, 127, 0.0f, 24, "000000000000000000000127"},
      {PROJ_REG_S8, 127, 0.0f, 30, "000000000000000000000127"},
      {PROJ_REG_U8, 0, 0.0f, -5, "0"},
      {PROJ_REG_U8, 0, 0.0f, -1, "0"},
      {PROJ_REG_U8, 0, 0.0f, 0, "0"},
      {PROJ_REG_U8, 0, 0.0f, 1, "0"},
      {PROJ_REG_U8, 0, 0.0f, 4, "0000"},
      {PROJ_REG_U8, 0, 0.0f, 24, "000000000000000000000000"},
      {PROJ_REG_U8, 0, 0.0f, 30, "000000000000000000000000"},
      {PROJ_REG_U8, 200, 0.0f, -5, "200"},
      {PROJ_REG_U8, 200, 0.0f, -1, "200"},
      {PROJ_REG_U8, 200, 0.0f, 0, "200"},
      {PROJ_REG_U8, 200, 0.0f, 1, "200"},
      {PROJ_REG_U8, 200, 0.0f, 4, "0200"},
      {PROJ_REG_U8, 200, 0.0f, 24, "000000000000000000000200"},
      {PROJ_REG_U8, 200, 0.0f, 30, "000000000000000000000200"},
      {PROJ_REG_U8, 255, 0.0f, -5, "255"},
      {PROJ_REG_U8, 255, 0.0f, -1, "255"},
      {PROJ_REG_U8, 255, 0.0f, 0, "255"},
      {PROJ_REG_U8, 255, 0.0f, 1, "255"},
      {PROJ_REG_U8, 255, 0.0f, 4, "0255"},
      {PROJ_REG_U8, 255, 0.0f, 24, "000000000000000000000255"},
      {PROJ_REG_U8, 255, 0.0f, 30, "000000000000000000000255"},
      {PROJ_REG_S16, -32768, 0.0f, -5, "-32768"},
      {PROJ_REG_S16, -32768, 0.0f, -1, "-32768"},
      {PROJ_REG_S16, -32768, 0.0f, 0, "-32768"},
      {PROJ_REG_S16, -32768, 0.0f, 1, "-32768"},
      {PROJ_REG_S16, -32768, 0.0f, 4, "-32768"},
      {PROJ_REG_S16, -32768, 0.0f, 24, "-000000000000000000032768"},
      {PROJ_REG_S16, -32768, 0.0f, 30, "-000000000000000000032768"},
      {PROJ_REG_S16, 42, 0.0f, -5, "42"},
      {PROJ_REG_S16, 42, 0.0f, -1, "42"},
      {PROJ_REG_S16, 42, 0.0f, 0, "42"},
      {PROJ_REG_S16, 42, 0.0f, 1, "42"},
      {PROJ_REG_S16, 42, 0.0f, 4, "0042"},
      {PROJ_REG_S16, 42, 0.0f, 24, "000000000000000000000042"},
      {PROJ_REG_S16, 42, 0.0f, 30, "000000000000000000000042"},
      {PROJ_REG_U16, 65535, 0.0f, -5, "65535"},
      {PROJ_REG_U16, 65535, 0.0f, -1, "65535"},
      {PROJ_REG_U16, 65535, 0.0f, 0, "65535"},
      {PROJ_REG_U16, 65535, 0.0f, 1, "65535"},
      {PROJ_REG_U16, 65535, 0.0f, 4, "65535"},
      {PROJ_REG_U16, 65535, 0.0f, 24, "000000000000000000065535"},
      {PROJ_REG_U16, 65535, 0.0f, 30, "000000000000000000065535"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, -5, "-2147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, -1, "-2147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, 0, "-2147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, 1, "-2147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, 4, "-2147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, 24, "-000000000000002147483648"},
      {PROJ_REG_S32, INT32_MIN, 0.0f, 30, "-000000000000002147483648"},
      {PROJ_REG_S32, -42, 0.0f, -5, "-42"},
      {PROJ_REG_S32, -42, 0.0f, -1, "-42"},
      {PROJ_REG_S32, -42, 0.0f, 0, "-42"},
      {PROJ_REG_S32, -42, 0.0f, 1, "-42"},
      {PROJ_REG_S32, -42, 0.0f, 4, "-0042"},
      {PROJ_REG_S32, -42, 0.0f, 24, "-000000000000000000000042"},
      {PROJ_REG_S32, -42, 0.0f, 30, "-000000000000000000000042"},
      {PROJ_REG_S32, 0, 0.0f, -5, "0"},
      {PROJ_REG_S32, 0, 0.0f, -1, "0"},
      {PROJ_REG_S32, 0, 0.0f, 0, "0"},
      {PROJ_REG_S32, 0, 0.0f, 1, "0"},
      {PROJ_REG_S32, 0, 0.0f, 4, "0000"},
      {PROJ_REG_S32, 0, 0.0f, 24, "000000000000000000000000"},
      {PROJ_REG_S32, 0, 0.0f, 30, "000000000000000000000000"},
      {PROJ_REG_S32, 42, 0.0f, -5, "42"},
      {PROJ_REG_S32, 42, 0.0f, -1, "42"},
      {PROJ_REG_S32, 42, 0.0f, 0, "42"},
      {PROJ_REG_S32, 42, 0.0f, 1, "42"},
      {PROJ_REG_S32, 42, 0.0f, 4, "0042"},
      {PROJ_REG_S32, 42, 0.0f, 24, "000000000000000000000042"},
      {PROJ_REG_S32, 42, 0.0f, 30, "000000000000000000000042"},
      {PROJ_REG_S32, 2147483647, 0.0f, -5, "2147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, -1, "2147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, 0, "2147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, 1, "2147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, 4, "2147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, 24, "000000000000002147483647"},
      {PROJ_REG_S32, 2147483647, 0.0f, 30, "000000000000002147483647"},
      {PROJ_REG_U32, 0, 0.0f, -5, "0"},
      {PROJ_REG_U32, 0, 0.0f, -1, "0"},
      {PROJ_REG_U32, 0, 0.0f, 0, "0"},
      {PROJ_REG_U32, 0, 0.0f, 1, "0"},
      {PROJ_REG_U32, 0, 0.0f, 4, "0000"},
      {PROJ_REG_U32, 0, 0.0f, 24, "000000000000000000000000"},
      {PROJ_REG_U32, 0, 0.0f, 30, "000000000000000000000000"},
      {PROJ_REG_U32, 42, 0.0f, -5, "42"},
      {PROJ_REG_U32, 42, 0.0f, -1, "42"},
      {PROJ_REG_U32, 42, 0.0f, 0, "42"},
      {PROJ_REG_U32, 42, 0.0f, 1, "42"},
      {PROJ_REG_U32, 42, 0.0f, 4, "0042"},
      {PROJ_REG_U32, 42, 0.0f, 24, "000000000000000000000042"},
      {PROJ_REG_U32, 42, 0.0f, 30, "000000000000000000000042"},
      {PROJ_REG_U32, 4294967295, 0.0f, -5, "4294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, -1, "4294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, 0, "4294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, 1, "4294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, 4, "4294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, 24, "000000000000004294967295"},
      {PROJ_REG_U32, 4294967295, 0.0f, 30, "000000000000004294967295"},
      {PROJ_REG_R32, 0, 1.5f, -5, "2"},
      {PROJ_REG_R32, 0, 1.5f, -1, "1.500000"},
      {PROJ_REG_R32, 0, 1.5f, 0, "2"},
      {PROJ_REG_R32, 0, 1.5f, 1, "1.5"},
      {PROJ_REG_R32, 0, 1.5f, 4, "1.5000"},
      {PROJ_REG_R32, 0, 1.5f, 24, "1.500000000000000000000000"},
      {PROJ_REG_R32, 0, 1.5f, 30, "1.500000000000000000000000"},
      {PROJ_REG_R32, 0, -0.1f, -5, "-0"},
      {PROJ_REG_R32, 0, -0.1f, -1, "-0.100000"},
      {PROJ_REG_R32, 0, -0.1f, 0, "-0"},
      {PROJ_REG_R32, 0, -0.1f, 1, "-0.1"},
      {PROJ_REG_R32, 0, -0.1f, 4, "-0.1000"},
      {PROJ_REG_R32, 0, -0.1f, 24, "-0.100000001490116119384766"},
      {PROJ_REG_R32, 0, -0.1f, 30, "-0.100000001490116119384766"},
      {PROJ_REG_R32, 0, 0.0f, -5, "0"},
      {PROJ_REG_R32, 0, 0.0f, -1, "0.000000"},
      {PROJ_REG_R32, 0, 0.0f, 0, "0"},
      {PROJ_REG_R32, 0, 0.0f, 1, "0.0"},
      {PROJ_REG_R32, 0, 0.0f, 4, "0.0000"},
      {PROJ_REG_R32, 0, 0.0f, 24, "0.000000000000000000000000"},
      {PROJ_REG_R32, 0, 0.0f, 30, "0.000000000000000000000000"},
      {PROJ_REG_R32, 0, 2.5f, -5, "2"},
      {PROJ_REG_R32, 0, 2.5f, -1, "2.500000"},
      {PROJ_REG_R32, 0, 2.5f, 0, "2"},
      {PROJ_REG_R32, 0, 2.5f, 1, "2.5"},
      {PROJ_REG_R32, 0, 2.5f, 4, "2.5000"},
      {PROJ_REG_R32, 0, 2.5f, 24, "2.500000000000000000000000"},
      {PROJ_REG_R32, 0, 2.5f, 30, "2.500000000000000000000000"},
      {PROJ_REG_R32, 0, 0.125f, -5, "0"},
      {PROJ_REG_R32, 0, 0.125f, -1, "0.125000"},
      {PROJ_REG_R32, 0, 0.125f, 0, "0"},
      {PROJ_REG_R32, 0, 0.125f, 1, "0.1"},
      {PROJ_REG_R32, 0, 0.125f, 4, "0.1250"},
      {PROJ_REG_R32, 0, 0.125f, 24, "0.125000000000000000000000"},
      {PROJ_REG_R32, 0, 0.125f, 30, "0.125000000000000000000000"},
      {PROJ_REG_R32, 0, -123.456f, -5, "-123"},
      {PROJ_REG_R32, 0, -123.456f, -1, "-123.456001"},
      {PROJ_REG_R32, 0, -123.456f, 0, "-123"},
      {PROJ_REG_R32, 0, -123.456f, 1, "-123.5"},
      {PROJ_REG_R32, 0, -123.456f, 4, "-123.4560"},
      {PROJ_REG_R32, 0, -123.456f, 24, "-123.456001281738281250000000"},
      {PROJ_REG_R32, 0, -123.456f, 30, "-123.456001281738281250000000"},
      {PROJ_REG_R32, 0, 1e-07f, -5, "0"},
      {PROJ_REG_R32, 0, 1e-07f, -1, "0.000000"},
      {PROJ_REG_R32, 0, 1e-07f, 0, "0"},
      {PROJ_REG_R32, 0, 1e-07f, 1, "0.0"},
      {PROJ_REG_R32, 0, 1e-07f, 4, "0.0000"},
      {PROJ_REG_R32, 0, 1e-07f, 24, "0.000000100000001168609742"},
      {PROJ_REG_R32, 0, 1e-07f, 30, "0.000000100000001168609742"},
      {PROJ_REG_R32, 0, 3.4e+38f, -5, "339999995214436424907732413799364296704"},
      {PROJ_REG_R32, 0, 3.4e+38f, -1, "339999995214436424907732413799364296704.000000"},
      {PROJ_REG_R32, 0, 3.4e+38f, 0, "339999995214436424907732413799364296704"},
      {PROJ_REG_R32, 0, 3.4e+38f, 1, "339999995214436424907732413799364296704.0"},
      {PROJ_REG_R32, 0, 3.4e+38f, 4, "339999995214436424907732413799364296704.0000"},
      {PROJ_REG_R32, 0, 3.4e+38f, 24, "339999995214436424907732413799364296704.000000000000000000000000"},
      {PROJ_REG_R32, 0, 3.4e+38f, 30, "339999995214436424907732413799364296704.000000000000000000000000"},
    // clang-format on
};

// Uses one number as value, minimum and maximum. The range check then passes for any row, and all
// three formatters must produce the same text.
HRESULT SetAll(IProjReg* r, UINT type, int64_t i, float f) {
  switch (type) {
    case PROJ_REG_S8: return r->SetTypeS8(int(i), int(i), int(i));
    case PROJ_REG_U8: return r->SetTypeU8(UINT(i), UINT(i), UINT(i));
    case PROJ_REG_S16: return r->SetTypeS16(int(i), int(i), int(i));
    case PROJ_REG_U16: return r->SetTypeU16(UINT(i), UINT(i), UINT(i));
    case PROJ_REG_S32: return r->SetTypeS32(int32_t(i), int32_t(i), int32_t(i));
    case PROJ_REG_U32: return r->SetTypeU32(UINT(i), UINT(i), UINT(i));
    default: return r->SetTypeR32(f, f, f);
  }
}

// Reuses one register for all rows, so every row also changes the type left by the row before. A
// failed ASSERT leaves only this helper, not the test that called it.
void ExpectFormatTable(IProjReg* reg) {
  for (const FormatRow& row : kFormatRows) {
    ASSERT_EQ(SetAll(reg, row.type, row.i, row.f), S_OK);
    const QString want = QString::fromLatin1(row.want);
    QString v, lo, hi;
    // The longest text, 3.4e38 with 24 decimals, has 39 + 1 + 24 = 64 characters, so a size of 128
    // cuts none of them. The result is the length written, without a terminator.
    EXPECT_EQ(reg->FormatValue(v, 128, row.digits), want.size());
    EXPECT_EQ(v, want) << "type " << row.type << " value " << row.i << "/" << row.f << " digits " << row.digits;
    EXPECT_EQ(reg->FormatMin(lo, 128, row.digits), want.size());
    EXPECT_EQ(reg->FormatMax(hi, 128, row.digits), want.size());
    EXPECT_EQ(lo, want);
    EXPECT_EQ(hi, want);
  }
}

TEST_F(RegObj, FormatMatchesPrintfTable) { ExpectFormatTable(reg.get()); }

TEST_F(RegObj, FormatIgnoresCommaDecimalLocale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The locale is built inside the temporary directory, which therefore has to last for the whole
  // test. Where that cannot be done, the test is skipped instead of failing.
  if (!UseCommaDecimalLocale(dir)) GTEST_SKIP() << "no comma-decimal locale can be built here";
  // Under such a locale plain printf would write 1,500000 for 1.5. The same table has to pass
  // unchanged, with points.
  ExpectFormatTable(reg.get());
  // The locale belongs to the whole process, so it is put back for the tests that follow. This
  // line is reached even when a row failed, because the helper's ASSERT returns only from the
  // helper.
  RestoreCLocale();
}

TEST_F(RegObj, FormatIntoSmallBuffers) {
  struct Row {
    std::function<HRESULT(IProjReg*)> type;
    UINT mask;
    // Room in characters including a terminator: a size of 6 takes five digits of 123456, and all
    // six need 7.
    UINT size;
    int want;
    const char16_t* text;
  };
  const auto s32 = [](IProjReg* r) { return r->SetTypeS32(123456, 0, 1000000); };
  const auto str = [](IProjReg* r) { return r->SetTypeStr(u"hello"_s, 8, 0x0409); };
  // Formats as two upper-case hex digits per byte.
  const auto bin = [](IProjReg* r) { return r->SetTypeBin("\x01\x02\xAB\xCD", 4, 4); };
  const auto none = [](IProjReg*) { return S_OK; };
  // With 0x3FF the show bit is clear and the value appears as "*". A size of 0 is refused even
  // then and leaves the buffer as it was, while a size of 1 succeeds with an empty text. Binary
  // text may be cut in the middle of a byte: a size of 4 leaves "010" of 0102ABCD. A register
  // without a type gives an empty text and 0, not an error.
  const Row rows[] = {
      {s32, 0x7FF, 0, E_INVALIDARG, u"keep"},
      {s32, 0x7FF, 1, 0, u""},
      {s32, 0x7FF, 2, 1, u"1"},
      {s32, 0x7FF, 6, 5, u"12345"},
      {s32, 0x7FF, 7, 6, u"123456"},
      {s32, 0x3FF, 2, 1, u"*"},
      {s32, 0x3FF, 1, 0, u""},
      {s32, 0x3FF, 0, E_INVALIDARG, u"keep"},
      {str, 0x7FF, 3, 2, u"he"},
      {str, 0x7FF, 64, 5, u"hello"},
      {bin, 0x7FF, 64, 8, u"0102ABCD"},
      {bin, 0x7FF, 4, 3, u"010"},
      {none, 0x7FF, 64, 0, u""},
  };
  for (const Row& row : rows) {
    CVelObjPtr<IProjReg> r = NewReg(lib.get(), 1);
    ASSERT_EQ(row.type(r.get()), S_OK);
    r->SetEditMask(row.mask);
    // Filled beforehand so that an untouched buffer can be told from an emptied one.
    QString buf = u"keep"_s;
    EXPECT_EQ(r->FormatValue(buf, row.size, -1), row.want) << "size " << row.size;
    EXPECT_EQ(buf, QString::fromUtf16(row.text)) << "size " << row.size;
  }
  // The maximum of a text register is its length; the mask hides the value only.
  ASSERT_EQ(reg->SetTypeStr(u"hello"_s, 8, 0x0409), S_OK);
  reg->SetEditMask(0x3FF);
  QString lo, hi;
  // A text register's minimum reads as the number 0, so it formats as "0" even with the show bit
  // clear.
  EXPECT_EQ(reg->FormatMin(lo, 8, -1), 1);
  EXPECT_EQ(reg->FormatMax(hi, 8, -1), 1);
  EXPECT_EQ(lo, u"0"_s);
  EXPECT_EQ(hi, u"8"_s);
}

TEST_F(RegObj, OwnersListAndNotifications) {
  auto second = CRecordingOwner::Make();
  // The fixture has already added this owner once, so the list now holds it at 0 and 1, and the
  // second owner goes to 2.
  ASSERT_EQ(reg->AddOwner(owner.get()), S_OK);  // the same owner twice
  ASSERT_EQ(reg->AddOwner(second.get()), S_OK);
  EXPECT_EQ(reg->AddOwner(nullptr), E_FAIL);
  EXPECT_EQ(reg->GetOwnerCount(), 3);
  // One reference from the fixture and one from each of the two list entries.
  EXPECT_EQ(Refs(owner.get()), 3);
  EXPECT_EQ(reg->FindOwner(second.get()), 2);
  EXPECT_EQ(reg->FindOwner(nullptr), -1);

  ASSERT_EQ(reg->SetTypeS32(1, 0, 9), S_OK);
  // Told once per entry, so a single change reaches this owner twice.
  EXPECT_EQ(owner->calls, (std::vector<UINT>{0x10, 0x10}));
  EXPECT_EQ(second->calls, std::vector<UINT>{0x10});

  IProjRegOwner* got = nullptr;
  EXPECT_EQ(reg->GetOwner(2, &got), S_OK);
  EXPECT_EQ(got, second.get());
  // GetOwner returned a counted reference; without this Release the counts checked below would be
  // one too high.
  got->Release();
  // Index 3 is one past the end. The result is cleared as well, so the old pointer cannot be used
  // by mistake.
  EXPECT_EQ(reg->GetOwner(3, &got), PROJ_E_REG_NOT_FOUND);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(reg->GetOwner(0, nullptr), E_INVALIDARG);

  EXPECT_EQ(reg->RemoveOwner(owner.get()), S_OK);  // the first entry
  // The list closed up after the removal, which leaves the owner's other entry at 0.
  EXPECT_EQ(reg->FindOwner(owner.get()), 0);
  EXPECT_EQ(reg->RemoveOwnerAt(0), S_OK);
  // Both entries are gone by now, so there is nothing left to remove.
  EXPECT_EQ(reg->RemoveOwner(owner.get()), E_FAIL);
  EXPECT_EQ(reg->RemoveOwnerAt(1), E_FAIL);
  // Both list references have been released, and only the fixture's own is left.
  EXPECT_EQ(Refs(owner.get()), 1);
  EXPECT_EQ(reg->GetOwnerCount(), 1);

  // The register releases its owners when it goes.
  EXPECT_EQ(Refs(second.get()), 2);
  // The fixture's pointer was the only reference, because this register was never added to the
  // library. Resetting it therefore destroys the register.
  reg.Reset();
  EXPECT_EQ(Refs(second.get()), 1);
}

// An owner that detaches itself and lets the register go while it is told.
class CLeavingOwner : public CObjBaseImpl<IProjRegOwner> {
 public:
  // Takes its own reference to the register. The register in turn holds this owner, and the two
  // keep each other alive until the callback breaks the circle.
  explicit CLeavingOwner(IProjReg* r) : reg(r) {}
  void OnRegChanged(UINT) override {
    ++calls;
    // Detach empties the member and hands over its reference, so a second call would only count,
    // and the member's destructor has nothing left to release.
    if (IProjReg* r = reg.Detach()) {
      // Must come before the Release, which may destroy the register. The owner itself survives
      // losing this entry because the test still holds it.
      r->RemoveOwner(this);
      r->Release();
    }
  }
  BOOL GetObjectId(int*) override { return FALSE; }
  CVelObjPtr<IProjReg> reg;
  int calls = 0;
};

TEST_F(RegObj, OwnerMayLeaveWhileNotified) {
  CVelObjPtr<IProjReg> r = NewReg(lib.get(), 5);
  // Adopt takes over the reference that a new object starts with instead of adding one, so the
  // count is not left too high.
  auto leaving = CVelObjPtr<CLeavingOwner>::Adopt(new CLeavingOwner(r.get()));
  auto after = CRecordingOwner::Make();
  r->AddOwner(leaving.get());
  r->AddOwner(after.get());
  // Gives up the pointer without releasing, so the test can drop the reference itself and still
  // make the call below.
  IProjReg* raw = r.Detach();
  raw->Release();                         // the owner now holds the only reference
  EXPECT_EQ(raw->SetName(u"x"_s), S_OK);  // the register goes during this call
  EXPECT_EQ(leaving->calls, 1);
  // The first owner left the list during the walk, yet the second must be told. Stepping by index
  // through the live list would skip it, since it moves from 1 to 0.
  EXPECT_EQ(after->calls, std::vector<UINT>{5});
  // Back to the test's own reference, which shows that the register was really destroyed and
  // released its remaining owner.
  EXPECT_EQ(Refs(after.get()), 1);
}

}  // namespace
