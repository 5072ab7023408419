// Shared pieces of the simulator program's tests: the one application, settings
// in a temporary folder, the simulator's string table, message boxes and file
// dialogs answered without windows, and small compiled images that load.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <vector>

#include "grab.h"
#include "imagefile.h"
#include "simcore/simstrings.h"
#include "simtest.h"
#include "testapp.h"
#include "uilib/filedialogs.h"

class SimAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    SetProgramStringTable(&SimStringTable());
    SetFileDialogPresenter([this](const CFileDialogRequest& request) {
      m_requests.push_back(request);
      return m_answer;
    });
  }
  void TearDown() override { SetFileDialogPresenter({}); }

  // A loadable image for the 800 x 480 model, described as "测试工程".
  QString SaveImage(const QString& name = QStringLiteral("a.vrkbin")) {
    TestImageFile file;
    file.resources[PRJ_RES_MAIN] = TestMainData().Build();
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(file.Save(path), path);
    return path;
  }

  QTemporaryDir m_dir;
  MessageLog m_messages;
  std::vector<CFileDialogRequest> m_requests;
  QStringList m_answer;  // what the file dialog answers
};
