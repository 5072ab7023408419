/*
 * Pairs each message id with its Chinese text, whose "%s" takes the detail.
 */
#include "hoststrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {kMsgOpenImage, "打开工程编译文件失败。\n%s"},
    {kMsgNoModel, "找不到工程的设备型号“%s”。"},
    {kMsgNoExtension, "设备型号“%s”没有上传扩展。"},
    {kMsgLoadExtension, "加载上传扩展失败。\n%s"},
};

}  // namespace

const CStringTable kHostStrings{kEntries};
