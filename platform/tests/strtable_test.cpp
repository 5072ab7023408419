/*
 * Checks that string ids resolve through the program's table unless a scope on the current thread
 * puts another table in front, and that the end of the scope brings the program's table back.
 */
#include "platform/strtable.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/strformat.h"

namespace {

// Both tables define id 100 with different texts, so the result shows which table answered.
constexpr StringTableEntry kProgram[] = {{100, "程序 %d"}, {101, "only here"}};
constexpr StringTableEntry kPlugin[] = {{100, "插件 %d"}};
constexpr CStringTable kProgramTable{kProgram};
constexpr CStringTable kPluginTable{kPlugin};

TEST(StringTable, ScopeOverridesProgramTableAndRestores) {
  SetProgramStringTable(&kProgramTable);
  EXPECT_EQ(LoadStr(100), QStringLiteral("程序 %d"));
  {
    CStringTableScope scope(&kPluginTable);
    EXPECT_EQ(LoadStr(100), QStringLiteral("插件 %d"));
    CVelStrFormat f;
    EXPECT_EQ(f.FormatIV(100, 7), QStringLiteral("插件 7"));
    // Other threads keep the program's table.
    QString other;
    // The join makes sure that other is written before it is read.
    std::thread([&] { other = LoadStr(100); }).join();
    EXPECT_EQ(other, QStringLiteral("程序 %d"));
  }
  EXPECT_EQ(LoadStr(100), QStringLiteral("程序 %d"));
  // An id that isn't found gives a visible placeholder rather than an empty text.
  EXPECT_EQ(LoadStr(999), QStringLiteral("<string 999>"));
  // Detaches the table so that it isn't left set for later tests.
  SetProgramStringTable(nullptr);
}

}  // namespace
