// The build context of one in-process compile step for the tests: a shell whose
// reporter records every message, forge's strings current, and the packs the
// steps write into.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "build/builderext.h"
#include "build/fontpack.h"
#include "build/mainpack.h"
#include "forge_strings.h"
#include "modelcore/core/reporter.h"
#include "platform/strtable.h"

class CTestRecorder final : public CObjStaticImpl<CProjTextReporter> {
 public:
  QStringList errors;    // level 16
  QStringList warnings;  // level 48
  QStringList infos;     // everything else

 protected:
  int Show(UINT style, const QString& text) override {
    (style == 16 ? errors : style == 48 ? warnings : infos) << text;
    return 0;
  }
};

class CTestShell final : public CObjStaticImpl<IProjBuilderShell> {
 public:
  CTestRecorder reporter;
  BOOL IsStopRequested() override { return FALSE; }
  HRESULT GetParamReader(IProjParamReader** out) override { return E_FAIL; }
  HRESULT GetReporter(IProjReporter** out) override {
    *out = &reporter;
    return S_OK;
  }
};

class BuildStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjBuild::g_build = {};
    ProjBuild::g_build.shell = &shell;
    ProjBuild::g_build.reporter = &shell.reporter;
    ProjBuild::g_build.format = &format;
    ProjBuild::g_build.mainPack = &pack;
    ProjBuild::g_build.fontPack = &fonts;
    ASSERT_TRUE(output.isValid());
    fonts.SetSpoolFolder(output.path());
  }
  void TearDown() override { ProjBuild::g_build = {}; }

  // Runs a step that must end the build, and answers the error it reported.
  QString Fatal(const std::function<void()>& step) {
    const qsizetype before = shell.reporter.errors.size();
    EXPECT_THROW(step(), CUserException);
    return shell.reporter.errors.size() > before ? shell.reporter.errors.last() : QString();
  }
  // The text of forge's string `id`.
  static QString Text(UINT id) {
    const CStringTableScope strings(&kForgeStrings);
    return LoadStr(id);
  }

  const CStringTableScope strings{&kForgeStrings};
  CTestShell shell;
  CVelStrFormat format;
  CMainPack pack;
  QTemporaryDir output;  // where the glyphs wait, as beside an image
  CFontPack fonts;
};
