/*
 * Checks that the build and find panes each hold one log window, reachable both by object name and
 * by getter, and that after a grab at a set size the log window covers the pane's inner widget
 * exactly.
 */
#include "grab.h"
#include "logfixture.h"
#include "shelllogs/buildlogpane.h"
#include "shelllogs/buildlogwnd.h"
#include "shelllogs/findlogpane.h"
#include "shelllogs/findlogwnd.h"

TEST_F(LogTest, EachPaneHoldsItsLogWindowAsChildTwoFillingIt) {
  designer::CBuildLogPane build;
  designer::CFindLogPane find;
  EXPECT_EQ(build.objectName(), QStringLiteral("1107"));
  EXPECT_EQ(find.objectName(), QStringLiteral("1108"));
  EXPECT_EQ(build.windowTitle(), QStringLiteral("编译"));
  EXPECT_EQ(find.windowTitle(), QStringLiteral("查找"));
  EXPECT_EQ(build.findChild<designer::CBuildLogWnd*>(QStringLiteral("2")), build.GetLogWnd());
  EXPECT_EQ(find.findChild<designer::CFindLogWnd*>(QStringLiteral("2")), find.GetLogWnd());

  build.resize(420, 180);
  build.GetLogWnd()->AppendText(
      QStringLiteral("编译任务正在初始化......\n[i] 正在编译页面(PID=0)\n[!] 控件(IID=12)的字体不存在\n[x] "
                     "页面(PID=3)中的控件(IID=7)超出屏幕\n编译任务已经结束。\n"));
  // Lines count from 0, so this makes the [!] message about the font the current one.
  build.GetLogWnd()->SetCurLine(2);
  ASSERT_TRUE(WriteGrab(build, QStringLiteral("designer_buildlogpane")));
  // A child's geometry is relative to its parent, so it equals the parent's rect only when it
  // starts at (0, 0) and has the same size.
  EXPECT_EQ(build.GetLogWnd()->geometry(), build.widget()->rect());
  EXPECT_TRUE(build.GetLogWnd()->isVisible());

  find.resize(420, 120);
  find.GetLogWnd()->AppendText(
      QStringLiteral("查找寄存器0001H(1)的关联控件......\r\n页面(PID=0)中的控件(IID=3)\r\n\r\n查找结束，共找到1项。"));
  ASSERT_TRUE(WriteGrab(find, QStringLiteral("designer_findlogpane")));
  EXPECT_EQ(find.GetLogWnd()->geometry(), find.widget()->rect());
}
