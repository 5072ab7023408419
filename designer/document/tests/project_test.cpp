/*
 * Exercises the project object itself: its setters, rotation, loading, closing and path handling.
 * Project files are written to a temporary folder and loaded, and results are read back through
 * the getters. The fixture collects events in m_events and message boxes in m_messages, so a test
 * can show both that something was reported and that nothing was. Both lists keep growing until a
 * test clears them, which is why many checks compare the whole list or its size.
 */
#include "document/project.h"

#include <QFileInfo>

#include "docfixture.h"

namespace {

using ProjectDocument = DocTest;

TEST_F(ProjectDocument, SettingsChangeOnlyWhenTheValueDoes) {
  CProject& p = Project();
  // A name holds at most 63 characters. With 64 it is refused outright and not shortened, so the
  // name stays empty.
  EXPECT_FALSE(p.SetName(QString(64, QChar(u'名'))));
  EXPECT_EQ(p.GetName(), QString());
  EXPECT_FALSE(p.IsModified());
  EXPECT_TRUE(m_events.empty());

  EXPECT_TRUE(p.SetName(QString(63, QChar(u'名'))));
  EXPECT_TRUE(p.IsModified());
  EXPECT_EQ(m_events, (std::vector<Event>{{EVT_PROJECT_CHANGED, 0, EVT_CHANGED_NAME}}));

  // The same values again: accepted, nothing marked or sent.
  p.SetModified(FALSE);
  m_events.clear();
  EXPECT_TRUE(p.SetName(QString(63, QChar(u'名'))));
  // -1 and the 10 by 10 grid are the values a fresh project already has, so setting them is no
  // change.
  EXPECT_TRUE(p.SetStartupPage(-1));
  p.SetGridSpacing(10, 10);
  EXPECT_TRUE(p.SetJpegQuality(p.GetJpegQuality()));
  EXPECT_TRUE(p.SetJpegMinLength(p.GetJpegMinLength()));
  EXPECT_FALSE(p.IsModified());
  EXPECT_TRUE(m_events.empty());

  // Refused grid spacings change nothing.
  p.SetGridSpacing(0, 8);
  // Each call has one valid value and one out of range. Neither may be applied in part, so the
  // width stays 10 although the second call offers 8.
  p.SetGridSpacing(8, -1);
  EXPECT_EQ(p.GetGridWidth(), 10);
  EXPECT_FALSE(p.IsModified());

  EXPECT_TRUE(p.SetStartupPage(7));
  EXPECT_EQ(m_events, (std::vector<Event>{{EVT_PROJECT_CHANGED, 0, EVT_CHANGED_STARTUP_PAGE}}));
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three would have different types and could not share one initializer list.
  for (auto setter : {+[](CProject& q) { q.SetGridSpacing(8, 10); }, +[](CProject& q) { q.SetJpegQuality(75); },
                      +[](CProject& q) { q.SetJpegMinLength(1000); }}) {
    p.SetModified(FALSE);
    setter(p);
    EXPECT_TRUE(p.IsModified());
  }
  EXPECT_EQ(p.GetGridWidth(), 8);
  EXPECT_EQ(p.GetJpegQuality(), 75);
  EXPECT_EQ(p.GetJpegMinLength(), 1000);
}

TEST_F(ProjectDocument, RotationTurnsTheScreen) {
  CProject& p = Project();
  p.SetRotation(90);  // nothing while closed
  EXPECT_EQ(p.GetRotation(), 0);
  ASSERT_TRUE(p.Load(WriteProject(QStringLiteral("turn"), QString::fromLatin1(kCurrent))));
  EXPECT_EQ(p.GetScreenWidth(), 800);
  m_events.clear();

  // Angles that are not supported count as 0. At rotation 0 this is no change and sends nothing;
  // after 90 the same call turns the screen back and sends a second event.
  p.SetRotation(45);  // counts as 0, which it is
  EXPECT_TRUE(m_events.empty());
  EXPECT_FALSE(p.IsModified());

  p.SetRotation(90);
  EXPECT_EQ(p.GetRotation(), 90);
  // The 800 by 480 screen has its sides swapped at 90 degrees, and likewise at 270.
  EXPECT_EQ(p.GetScreenWidth(), 480);
  EXPECT_EQ(p.GetScreenHeight(), 800);
  EXPECT_TRUE(p.IsModified());
  EXPECT_EQ(m_events, (std::vector<Event>{{EVT_PROJECT_CHANGED, 0, EVT_CHANGED_ROTATION}}));

  p.SetRotation(45);  // back to 0
  EXPECT_EQ(p.GetRotation(), 0);
  EXPECT_EQ(p.GetScreenWidth(), 800);
  EXPECT_EQ(m_events.size(), 2u);
}

TEST_F(ProjectDocument, AMinimalProjectOpensWithItsHeader) {
  const QString path =
      WriteProject(QStringLiteral("mini"), QString::fromLatin1(kCurrent),
                   QStringLiteral("<Name>最小</Name><Rotation>270</Rotation><StartupPage>3</StartupPage>"
                                  "<JpegQuality>80</JpegQuality><JpegMinLength>4096</JpegMinLength>"
                                  "<Grid><Color>FF102030</Color><Width>6</Width><Height>7</Height></Grid>"));
  CProject& p = Project();
  ASSERT_TRUE(p.Load(path));
  EXPECT_TRUE(m_messages.empty());
  EXPECT_TRUE(p.IsOpen());
  EXPECT_FALSE(p.IsModified());
  EXPECT_EQ(m_events, (std::vector<Event>{{EVT_PROJECT_OPENED, 0, 0}}));
  EXPECT_EQ(p.GetName(), QStringLiteral("最小"));
  EXPECT_EQ(p.GetRotation(), 270);
  EXPECT_EQ(p.GetScreenWidth(), 480);
  EXPECT_EQ(p.GetScreenHeight(), 800);
  EXPECT_EQ(p.GetPixelFormat(), CProject::kPixelFormat);
  EXPECT_EQ(p.GetStartupPage(), 3);
  EXPECT_EQ(p.GetJpegQuality(), 80);
  EXPECT_EQ(p.GetJpegMinLength(), 4096);
  EXPECT_EQ(p.GetGridColor(), 0xFF102030u);
  EXPECT_EQ(p.GetGridWidth(), 6);
  EXPECT_EQ(p.GetGridHeight(), 7);
  EXPECT_FALSE(p.GetJpegQualities().empty());
  EXPECT_EQ(p.GetPath(), path);
  // The output file goes to an "output" folder beside the project and takes the project's base
  // name, here "mini".
  EXPECT_EQ(p.GetOutputPath(), QFileInfo(path).absolutePath() + QStringLiteral("/output/mini.vrkbin"));
  // Every plug-in of the model is loaded, the system registers of the real extension among them.
  EXPECT_NE(p.GetRegLib(), nullptr);
  EXPECT_NE(p.GetFontLib(), nullptr);
  EXPECT_NE(p.GetImageLib(), nullptr);
  EXPECT_NE(p.GetGraphLib(), nullptr);
  EXPECT_NE(p.GetColorLib(), nullptr);
  EXPECT_NE(p.GetSysRegLib(), nullptr);
  // This address counts as used although the project file defines no registers; it comes from the
  // system registers. A model without them leaves it free.
  EXPECT_TRUE(p.GetRegLib()->IsAddrUsed(0xFF00));

  // Closing empties the name, paths, screen size and libraries but not the rotation. The event
  // list still holds just the opening event.
  p.ForceClose();
  EXPECT_FALSE(p.IsOpen());
  EXPECT_EQ(p.GetName(), QString());
  EXPECT_EQ(p.GetScreenWidth(), 0);
  EXPECT_EQ(p.GetPath(), QString());
  EXPECT_EQ(p.GetRotation(), 270);  // kept until the next load
  EXPECT_EQ(p.GetRegLib(), nullptr);
  EXPECT_EQ(m_events.size(), 1u);  // no EVT_PROJECT_CLOSED
}

// A failed open reports once, leaves nothing loaded and sends nothing.
TEST_F(ProjectDocument, FailedOpensLeaveTheProjectClosed) {
  struct Case {
    const char* name;
    QString attributes;
    QString message;
  };
  const Case cases[] = {
      {"uninstalled", QStringLiteral("Target=\"VRK999X\""), QStringLiteral("“VRK999X”\n该设备配置信息不存在。")},
      {"notarget", QString(), QStringLiteral("“”\n该设备配置信息不存在。")},
      {"nocolor", QStringLiteral("Target=\"NOCOLOR\""), QStringLiteral("加载颜色管理组件失败。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages.clear();
    CProject& p = Project();
    EXPECT_FALSE(p.Load(WriteProject(QString::fromLatin1(c.name), c.attributes)));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, c.message);
    // Only the icon bits are compared, so the buttons or other flags in the style do not matter.
    EXPECT_EQ(m_messages[0].second & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(p.IsOpen());
    // The libraries loaded before the failing step are freed again.
    EXPECT_EQ(p.GetPlugins().ModelExt().GetModule(), nullptr);
    EXPECT_EQ(p.GetPlugins().Graph().GetModule(), nullptr);
    EXPECT_EQ(p.GetPlugins().Color().GetModule(), nullptr);
    // The list is never cleared inside the loop, so this covers the failed loads so far, not just
    // the current one.
    EXPECT_TRUE(m_events.empty());
  }
}

TEST_F(ProjectDocument, NotAProjectFileOrNoFile) {
  const QString path = m_dir.filePath(QStringLiteral("other.vrkprj"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Well-formed XML with a different root element: the file can be read but is no project. The
  // missing file below fails earlier and gets a message that names its path.
  f.write("<Other/>");
  f.close();
  EXPECT_FALSE(Project().Load(path));
  const QString missing = m_dir.filePath(QStringLiteral("missing.vrkprj"));
  EXPECT_FALSE(Project().Load(missing));
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("工程加载失败，不是合法的工程文件。"));
  EXPECT_EQ(m_messages[1].first, QStringLiteral("“%1”\n加载工程失败。").arg(missing));
}

TEST_F(ProjectDocument, AModelExtensionWithoutSystemRegistersOpens) {
  qputenv("DOCMODELEXT_BACKUP", "none");
  CProject& p = Project();
  ASSERT_TRUE(p.Load(WriteProject(QStringLiteral("ext"), QStringLiteral("Target=\"TESTEXT\""))));
  EXPECT_TRUE(p.IsOpen());
  EXPECT_EQ(p.GetSysRegLib(), nullptr);
  EXPECT_FALSE(p.GetRegLib()->IsAddrUsed(0xFF00));
}

// A long file name is never cut: the output path names the whole file.
TEST_F(ProjectDocument, PathsAreKeptWhole) {
  const QString folder = m_dir.filePath(QStringLiteral("p"));
  const QString name = QString(240, QLatin1Char('n'));
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".vrkprj");
  // 259 characters is the most a Windows MAX_PATH buffer of 260 holds beside its terminating zero.
  // The check makes sure the path is really longer, whatever the temporary folder's length.
  ASSERT_GT(path.size(), 259);
  ASSERT_TRUE(QDir().mkpath(folder));
  // Sets the paths without loading, so no project file of that name needs to exist.
  Project().SetPaths(path);
  EXPECT_EQ(Project().GetPath(), path);
  EXPECT_EQ(Project().GetOutputPath(), folder + QStringLiteral("/output/") + name + QStringLiteral(".vrkbin"));
  EXPECT_EQ(Project().GetPaths()->GetRoot(), folder);
}

TEST_F(ProjectDocument, LocalesAreFilledOnFirstUse) {
  // No project is loaded here, so the list does not depend on one.
  CProjLocales* locales = Project().GetLocales();
  ASSERT_NE(locales, nullptr);
  EXPECT_GT(locales->GetCount(), 0);
}

}  // namespace
