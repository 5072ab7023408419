/*
 * Maps message ids to their UTF-8 texts. The three failure texts hold one %s for the error
 * description, and the build log texts end with a newline.
 */
#include "shellbase/designerstrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {kStrAllImageTypes, "所有支持的图像类型"},
    {kStrInitFailed, "初始化失败：%s\n"},
    {kStrStartFailed, "启动编译器失败：%s\n"},
    {kStrReaderFailed, "启动异步信息捕捉失败：%s\n"},
    {kStrInternalError, "内部错误\n"},
    {kStrBuildCancelled, "用户取消操作\n"},
    {kStrBuildStarting, "编译任务正在初始化......\n"},
    {kStrBuildEnded, "编译任务已经结束。\n"},
    {kStrAppTitle, "Panelwright"},
    {kStrIdle, "就绪"},
};

}  // namespace

const CStringTable kDesignerStrings{kEntries};
