// The designer started for real inside the test program: settings in a
// temporary folder, the programs' folder as install folder, stand-in widget
// kinds, message boxes and file dialogs answered by the test, and a copy of the
// demo project.
#pragma once

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "document/project.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellframe/appframe.h"
#include "standinkinds.h"
#include "testapp.h"
#include "uilib/filedialogs.h"

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    RegisterStandInKinds();
    ASSERT_TRUE(m_dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages.emplace_back(text, style);
      return m_answer;
    });
    SetFileDialogPresenter([this](const CFileDialogRequest&) { return m_chosen; });
  }

  void TearDown() override {
    if (theApp.m_pMainWnd) Frame().close();
    m_answer = IDNO;
    theApp.ExitInstance();
    SetMsgBoxPresenter({});
    SetFileDialogPresenter({});
  }

  bool Start() { return theApp.InitInstance(QStringLiteral(PROJ_BIN_DIR)); }
  // Closes the frame as the user does and ends the run; true when it closed.
  bool Stop() {
    m_answer = IDNO;
    const bool closed = Frame().close();
    theApp.ExitInstance();
    return closed;
  }
  CAppFrame& Frame() { return *theApp.m_pMainWnd; }
  CProject& Project() { return *TheProject(); }

  // A copy of examples/demo under `name`; the project file's path.
  QString CopyDemo(const QString& name = QStringLiteral("demo")) {
    const QString from = QStringLiteral(PROJ_SOURCE_DIR "/examples/demo");
    const QString to = m_dir.filePath(name);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
      QDir().mkpath(QFileInfo(target).absolutePath());
      QFile::copy(file, target);
    }
    return QDir(to).filePath(QStringLiteral("project.vrkprj"));
  }

  // A value under the designer's key ("Settings/LastProject").
  static QVariant Setting(const QString& key) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QDN"), QStringLiteral("VRK_DEV"));
    return s.value(QStringLiteral("V3.1/Panelwright/") + key);
  }
  static void SetSetting(const QString& key, const QVariant& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QDN"), QStringLiteral("VRK_DEV"));
    s.setValue(QStringLiteral("V3.1/Panelwright/") + key, value);
  }

  QTemporaryDir m_dir;
  std::vector<std::pair<QString, UINT>> m_messages;
  int m_answer = IDOK;
  QStringList m_chosen;
};
