// Loading the plug-in libraries: what the build says when one cannot be loaded.
#include "build/projmgr.h"

#include "buildtest_util.h"
#include "platform/hresult_text.h"
#include "platform/winerror.h"

namespace {

using ProjBuild::CProjMgr;

class PlugInLoad : public BuildStep {};

TEST_F(PlugInLoad, AFailureNamesTheResultAndTheSystemsReason) {
  const QString missing = QStringLiteral(PROJ_BIN_DIR "/no_such_varbank.so");
  ProjBuild::CRegMgr regs;
  const HRESULT noLibrary = regs.LoadPlugin(missing);
  CProjGraphLib graph;  // the register library has no drawing factory
  // This library is present, so the failure comes from the export it lacks and carries another
  // code than a missing file.
  const HRESULT noExport =
      graph.Load<PFN_CreateGraphLibObject>(QStringLiteral(PROJ_BIN_DIR "/varbank.so"), "CreateGraphLibObject");
  // The expected texts below are built from these two codes, so the test stops here if either
  // differs.
  ASSERT_EQ(noLibrary, HResultFromWin32(ERROR_MOD_NOT_FOUND));
  ASSERT_EQ(noExport, HResultFromWin32(ERROR_PROC_NOT_FOUND));

  const struct {
    HRESULT hr;
    UINT id;
    QString loadError;
    QString start;  // the message begins with this
    QString names;  // and names this; empty: nothing follows the result
  } cases[] = {
      {noLibrary, 2024, regs.GetLoadError(),
       QStringLiteral("加载寄存器管理模块失败。") + DescribeHResult(noLibrary) + QLatin1Char('\n'),
       QStringLiteral("no_such_varbank.so")},
      {noExport, 2022, graph.GetLoadError(),
       QStringLiteral("加载图形管理对象失败。\n") + DescribeHResult(noExport) + QLatin1Char('\n'),
       QStringLiteral("CreateGraphLibObject")},
      {E_OUTOFMEMORY, 2009, QString(), QStringLiteral("加载字库管理组件失败。") + DescribeHResult(E_OUTOFMEMORY), {}},
  };
  for (const auto& c : cases) {
    const QString text = Fatal([&] { CProjMgr::CheckLoad(c.hr, c.id, c.loadError); });
    EXPECT_TRUE(text.startsWith(c.start)) << text.toStdString();
    // With no load error to add, the message has to end right after the result, without even a
    // line break.
    if (c.names.isEmpty())
      EXPECT_EQ(text, c.start);
    else
      EXPECT_TRUE(text.contains(c.names)) << text.toStdString();
  }
  // The count runs on through the loop: one error for each of the three cases.
  EXPECT_EQ(ProjBuild::g_build.errors, 3);
  // A successful result reports nothing even when an error text comes with it, so the recorder
  // still holds three messages.
  CProjMgr::CheckLoad(S_OK, 2024, QStringLiteral("ignored"));
  EXPECT_EQ(shell.reporter.errors.size(), 3);
}

}  // namespace
