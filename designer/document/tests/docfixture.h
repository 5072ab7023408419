// The application data of the document's tests: the designer's string table,
// the installed models plus test models in a folder of their own, the programs'
// folder as install folder (so the real plug-ins load), a project, a recorder of
// designer events and message boxes that answer OK and are remembered.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "document/designerevents.h"
#include "document/project.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "testapp.h"

// The header attributes of a project saved by this version for the default model.
inline constexpr const char* kCurrent = "Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\"";

class DocTest : public ::testing::Test {
 protected:
  struct Event {
    UINT code;
    ULONG_PTR p1;
    ULONG_PTR p2;
    friend bool operator==(const Event&, const Event&) = default;
  };

  void SetUp() override {
    TestApp();
    SetProgramStringTable(&kDesignerStrings);
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(WriteModels());
    ASSERT_TRUE(SUCCEEDED(CreateMsgBoxObject(&m_data.m_reporter)));
    ASSERT_TRUE(SUCCEEDED(CreateDevLibObject(&m_data.m_devLib)));
    ASSERT_TRUE(SUCCEEDED(m_data.m_devLib->Load(m_dir.filePath(QStringLiteral("models")))));
    ASSERT_TRUE(SUCCEEDED(CreateSysPathObject(&m_data.m_sysPath)));
    ASSERT_TRUE(SUCCEEDED(m_data.m_sysPath->SetRoot(QStringLiteral(PROJ_BIN_DIR))));
    m_data.m_project = std::make_shared<CProject>();
    theApp.m_pAppData = &m_data;
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED, EVT_PROJECT_CHANGED};
    m_data.m_eventLib.Register(this, &DocTest::OnEvent, codes, 3);
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages.emplace_back(text, style);
      return IDOK;
    });
  }

  void TearDown() override {
    m_data.m_project->ForceClose();
    theApp.m_pAppData = nullptr;
    SetMsgBoxPresenter({});
  }

  CProject& Project() { return *m_data.m_project; }

  // A project folder (with its four subfolders) named `name` holding
  // "<name>.vrkprj" with the given root attributes and settings.
  QString WriteProject(const QString& name, const QString& attributes,
                       const QString& settings = QStringLiteral("<Name>demo</Name>")) {
    const QDir folder(m_dir.filePath(name));
    for (const char* sub : {"config", "output", "fonts", "images"}) folder.mkpath(QString::fromLatin1(sub));
    const QString path = folder.filePath(name + QStringLiteral(".vrkprj"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project %1>\n<Settings>%2</Settings>\n</Project>\n")
                .arg(attributes, settings)
                .toUtf8());
    return path;
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  CAppData m_data;
  std::vector<Event> m_events;
  std::vector<std::pair<QString, UINT>> m_messages;

 private:
  static long OnEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2) {
    static_cast<DocTest*>(user)->m_events.push_back({code, p1, p2});
    return 0;
  }

  // The shipped 800 x 480 model, one whose colour library is missing, one that
  // uses the test model extension and one whose builder is the stand-in that
  // echoes its channel and project.
  bool WriteModels() {
    const QByteArray shipped = ReadFile(QStringLiteral(PROJ_BIN_DIR "/models/vrk070t.xml"));
    if (shipped.isEmpty() || !QDir(m_dir.path()).mkpath(QStringLiteral("models"))) return false;
    QByteArray noColor = shipped, testExt = shipped;
    noColor.replace("ID=\"VRK070T\"", "ID=\"NOCOLOR\"").replace("<Color>color.so</Color>", "<Color>nosuch.so</Color>");
    testExt.replace("ID=\"VRK070T\"", "ID=\"TESTEXT\"")
        .replace("<ModelExt>forge.so</ModelExt>", "<ModelExt>testlibs/docmodelext.so</ModelExt>");
    QByteArray testBuild = testExt;
    testBuild.replace("ID=\"TESTEXT\"", "ID=\"TESTBUILD\"")
        .replace("<Launcher>builder</Launcher>", "<Launcher>testbuilders/standin_builder</Launcher>")
        .replace("<Extension>forge.so</Extension>", "<Extension>echo</Extension>");
    for (const auto& [file, data] : {std::pair{"vrk070t.xml", shipped},
                                     {"nocolor.xml", noColor},
                                     {"testext.xml", testExt},
                                     {"testbuild.xml", testBuild}}) {
      QFile f(m_dir.filePath(QStringLiteral("models/") + QString::fromLatin1(file)));
      if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) return false;
    }
    return true;
  }
};
