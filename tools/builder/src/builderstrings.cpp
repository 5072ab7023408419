/*
 * Pairs each of the builder's three message ids with its text in one constant table.
 */
#include "builderstrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {kMsgBuilderBanner, "Panelwright 编译工具 3.0\n"},
    {kMsgLoadModule, "加载编译模块失败。%s\r\n"},
    {kMsgBadParams, "参数错误。"},
};

}  // namespace

const CStringTable kBuilderStrings{kEntries};
