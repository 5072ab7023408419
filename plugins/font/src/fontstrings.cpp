/*
 * Holds the font dialog's messages in one constant table keyed by FontStringId;
 * CFontObj::EditProperties puts the table in scope while the dialog runs.
 */
#include "fontstrings.h"

namespace {

// An entry with "%s" takes one argument, the name or value it quotes.
constexpr StringTableEntry kEntries[] = {
    {IDS_FONT_NEED_ID, "请输入ID数值，这是必须信息。"},
    {IDS_FONT_BAD_ID, "ID不正确。"},
    {IDS_FONT_NEED_NAME, "请输入字体名称，这是必须信息。"},
    {IDS_FONT_NAME_EXISTS, "指定的字体名称“%s”已经存在，请使用另一不同的名称再试。"},
    {IDS_FONT_NEED_CHARSET, "请选择字符集，这是必须信息。"},
    {IDS_FONT_BAD_CHARSET, "错误的字符集！"},
    {IDS_FONT_NEED_HEIGHT, "没有字体高度，这是必须信息。"},
    {IDS_FONT_BAD_HEIGHT, "错误的字体高度“%s”。"},
    {IDS_FONT_BAD_MBC_WIDTH, "错误的多字节字符宽度“%s”。"},
    {IDS_FONT_BAD_SBC_WIDTH, "错误的单字节字符宽度“%s”。"},
    {IDS_FONT_NEED_PART, "“多字节字符部分”或“单字节字符部分”请至少指定一个。"},
};
constexpr CStringTable kTable{kEntries};

}  // namespace

const CStringTable& FontStrings() { return kTable; }
