/*
 * Keeps the display strings in a constant table keyed by number; TextStr looks an id up and
 * returns the text by value.
 */
#include "textstrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {20000, "普通"}, {20300, "左上"}, {20301, "中上"}, {20302, "右上"}, {20303, "左中"},
    {20304, "中间"}, {20305, "右中"}, {20306, "左下"}, {20307, "中下"}, {20308, "右下"},
};
constexpr CStringTable kTable{kEntries};

}  // namespace

const CStringTable& TextStrings() { return kTable; }

QString TextStr(UINT id) {
  QString text;
  kTable.Find(id, text);
  return text;
}
