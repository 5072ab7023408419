/*
 * Maps register types, each a single bit, to the string ids of their texts.
 */
#include "document/regtypes.h"

#include <iterator>

#include "platform/strtable.h"

namespace {

constexpr RegTypeInfo kRows[] = {
    {1, 1203, 1213, 1223},  {2, 1200, 1210, 1220},  {4, 1204, 1214, 1224},  {8, 1201, 1211, 1221},
    {16, 1205, 1215, 1225}, {32, 1202, 1212, 1222}, {64, 1206, 1216, 1226}, {128, 1207, 1217, 1227},
};

}  // namespace

int GetRegTypeTable(const RegTypeInfo** out) {
  if (out) *out = kRows;
  return static_cast<int>(std::size(kRows));
}

QString GetRegTypeName(int type) {
  for (const RegTypeInfo& row : kRows) {
    // The match is exact, so a combined value such as 3 finds no row and gives an empty name.
    if (static_cast<int>(row.type) == type) return LoadStr(row.nameId);
  }
  return QString();
}
