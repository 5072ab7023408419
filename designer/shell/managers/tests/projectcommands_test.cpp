// The project's register and font commands reach the provider only while a
// project is open, and answer what it answers.
#include "managersfixture.h"

namespace {

class CCountingShell : public CFindLogShell {
 public:
  int RunRegisterManager() override {
    ++m_calls;
    return m_answer;
  }
  int RunFontManager() override {
    ++m_calls;
    return m_answer;
  }
  int m_calls = 0;
  int m_answer = IDOK;
};

class ProjectCommands : public ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    SetShellServices(&m_counting);
  }
  CCountingShell m_counting;
};

TEST_F(ProjectCommands, DialogsRunOnlyWithAnOpenProject) {
  EXPECT_FALSE(Project().OnRegisterMgr());
  EXPECT_FALSE(Project().OnFontMgr());
  EXPECT_EQ(m_counting.m_calls, 0);
  OpenProject();
  EXPECT_TRUE(Project().OnRegisterMgr());
  EXPECT_TRUE(Project().OnFontMgr());
  m_counting.m_answer = IDCANCEL;
  EXPECT_FALSE(Project().OnRegisterMgr());
  EXPECT_FALSE(Project().OnFontMgr());
  EXPECT_EQ(m_counting.m_calls, 4);
}

TEST_F(ProjectCommands, ACancelledNewProjectOpensNothing) {
  Project().OnNewProject();  // the provider's default answers Cancel
  EXPECT_FALSE(Project().IsOpen());
}

}  // namespace
