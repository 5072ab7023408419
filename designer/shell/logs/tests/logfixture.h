// The application data of the log windows' tests: the programs' folder as the
// install folder with its device models, the designer's string table, the
// project document (the example project opened on request), message boxes and
// pop-up menus answered by the test, and the ids of the pages opened.
#pragma once

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "document/designerevents.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "exampleproject.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "shellbase/shellutil.h"
#include "shelllogs/mylogwnd.h"
#include "standinkinds.h"
#include "testapp.h"

class LogTest : public ::testing::Test {
 protected:
  // One shown pop-up menu: its name, where it opened and its items ("-" for a
  // separator, " [off]" after a disabled item).
  struct ShownMenu {
    QString name;
    QPoint at;
    QStringList items;
  };

  void SetUp() override {
    TestApp();
    RegisterStandInKinds();  // until the widget kinds exist
    SetProgramStringTable(&kDesignerStrings);
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(m_data.Init());
    ASSERT_EQ(m_data.m_sysPath->SetRoot(QStringLiteral(PROJ_BIN_DIR)), S_OK);
    ASSERT_EQ(m_data.m_devLib->Load(QStringLiteral(PROJ_BIN_DIR "/models")), S_OK);
    m_data.m_project = std::make_shared<CProject>();
    theApp.m_pAppData = &m_data;
    SetMsgBoxPresenter([this](const QString& text, UINT) {
      m_messages << text;
      return IDOK;
    });
    static const UINT opened[] = {EVT_PAGE_OPEN, EVT_KEYBOARD_OPEN, EVT_MENU_OPEN};
    m_data.m_eventLib.Register(this, &LogTest::OnPageOpened, opened, 3);
    SetPopupMenuPresenter([this](QMenu& menu, const QPoint& at) -> QAction* {
      ShownMenu shown{menu.objectName(), at, {}};
      QAction* chosen = nullptr;
      for (QAction* a : menu.actions()) {
        shown.items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " [off]"));
        if (!a->isSeparator() && a->data().toUInt() == m_choose) chosen = a;
      }
      m_menus.push_back(shown);
      return chosen;
    });
  }

  void TearDown() override {
    Project().GetBuildTask().Cancel();
    Project().ForceClose();
    SetFrameHooks({});
    SetPopupMenuPresenter({});
    m_data.m_eventLib.Unregister(this);
    SetMsgBoxPresenter({});
    theApp.m_pAppData = nullptr;
  }

  CProject& Project() { return *m_data.m_project; }

  // A copy of the example project, opened; its project file.
  QString OpenExample() {
    const QString path = CopyExample(m_dir.filePath(QStringLiteral("demo")));
    EXPECT_TRUE(Project().Load(path)) << m_messages.join(QLatin1Char('|')).toStdString();
    return path;
  }

  static QStringList Lines(const ::CMyLogWnd& log) {
    QStringList lines;
    for (int i = 0; i < log.GetLineCount(); ++i) lines << log.GetLineText(i);
    return lines;
  }
  // Lets queued appends arrive until the log holds `text` (or a generous guard expires).
  static void WaitForLine(const ::CMyLogWnd& log, const QString& text) {
    const QDeadlineTimer guard(60000);
    while (!Lines(log).contains(text) && !guard.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  // Opens the window's context menu as a right-click at `pos` (in the window's
  // viewport) or, with no position, from the keyboard; `choose` is the command
  // to pick (0: none).
  ShownMenu OpenContextMenu(designer::CMyLogWnd& log, UINT choose, const QPoint* pos = nullptr) {
    m_choose = choose;
    m_menus.clear();
    QWidget* target = pos ? log.viewport() : static_cast<QWidget*>(&log);
    const QPoint local = pos ? *pos : QPoint(0, 0);
    QContextMenuEvent event(pos ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard, local,
                            target->mapToGlobal(local));
    QCoreApplication::sendEvent(target, &event);
    return m_menus.empty() ? ShownMenu{} : m_menus.back();
  }

  QTemporaryDir m_dir;
  CAppData m_data;
  QStringList m_messages;
  std::vector<int> m_opened;
  std::vector<ShownMenu> m_menus;
  UINT m_choose = 0;

 private:
  static long OnPageOpened(void* user, UINT, ULONG_PTR page, ULONG_PTR) {
    static_cast<LogTest*>(user)->m_opened.push_back(reinterpret_cast<CPageObj*>(page)->GetId());
    return 0;
  }
};
