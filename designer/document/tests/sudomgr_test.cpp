/*
 * Checks the project's undo history: the order in which records are applied, when entries are
 * recorded or dropped, and what a clear destroys. Records write to one shared log both when
 * applied and when destroyed, so a single string shows the order of both. Widgets, pages and
 * images count themselves in an int of the test, which shows who is still alive after a clear.
 * Entries are pushed inside a scope, since the history discards what is pushed outside one.
 */
#include "document/sudomgr.h"

#include <string>

#include "docfixture.h"
#include "document/drawobj.h"
#include "document/pageobj.h"
#include "document/sudoscope.h"
#include "standinkinds.h"
#include "stubimage.h"

namespace {

// Records write their name into a shared log when applied and destroyed.
class CLogRd : public sudo::SudoRd {
 public:
  CLogRd(std::string* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  // Writes through the pointer at destruction too, so the string must outlive every record that
  // refers to it.
  ~CLogRd() override { *m_log += "~" + m_name + " "; }
  void apply() override { *m_log += m_name + " "; }

 private:
  std::string* m_log;
  std::string m_name;
};

class CCountedWidget : public CStandInObj {
 public:
  explicit CCountedWidget(int* alive) : m_alive(alive) { ++*m_alive; }
  ~CCountedWidget() override { --*m_alive; }

 private:
  int* m_alive;
};

class CCountedPage : public CPageObj {
 public:
  explicit CCountedPage(int* alive) : m_alive(alive) { ++*m_alive; }
  ~CCountedPage() override { --*m_alive; }

 private:
  int* m_alive;
};

// An image that counts the living ones.
class CCountedImage : public CStubImage {
 public:
  explicit CCountedImage(int* alive) : m_alive(alive) { ++*m_alive; }
  ~CCountedImage() override { --*m_alive; }
  int GetId() override { return 0; }
  HRESULT Save(CVelXmlNode&) override { return E_NOTIMPL; }

 private:
  int* m_alive;
};

class History : public DocTest {
 protected:
  sudo::SudoMgr& Mgr() { return Project().GetSudoMgr(); }
  // One entry "b<n>"/"a<n>" pushed inside a scope.
  void Edit(int n) {
    // The scope ends with this function, so every call leaves an entry of its own. The history
    // takes over the entry and both its records.
    sudo::SudoScope scope;
    Mgr().push(
        new sudo::Sudo(new CLogRd(&m_log, "b" + std::to_string(n)), new CLogRd(&m_log, "a" + std::to_string(n))));
  }
  std::string m_log;
};

TEST_F(History, UndoAppliesAfterThenBeforeAndRedoTheReverse) {
  Edit(1);
  Edit(2);
  ASSERT_TRUE(Mgr().can_undo());
  EXPECT_FALSE(Mgr().can_redo());
  Mgr().undo();
  EXPECT_EQ(m_log, "a2 b2 ");
  Mgr().undo();
  Mgr().redo();
  // Two undos and one redo leave entry 1 to undo and entry 2 to redo, which is why both questions
  // answer yes below.
  EXPECT_EQ(m_log, "a2 b2 a1 b1 b1 a1 ");
  EXPECT_TRUE(Mgr().can_undo());
  EXPECT_TRUE(Mgr().can_redo());
}

TEST_F(History, APushDropsTheRedoEntries) {
  Edit(1);
  Edit(2);
  Mgr().undo();
  m_log.clear();
  // Entry 2 is waiting for redo at this point; the push destroys it, its after record first, and
  // neither record is applied.
  Edit(3);
  EXPECT_EQ(m_log, "~a2 ~b2 ");
  EXPECT_FALSE(Mgr().can_redo());
  Mgr().undo();
  Mgr().undo();
  EXPECT_EQ(m_log, "~a2 ~b2 a3 b3 a1 b1 ");
  EXPECT_FALSE(Mgr().can_undo());
}

TEST_F(History, NothingIsRecordedOutsideAScope) {
  // An entry refused for want of a scope is destroyed at once, hence "~b" in the log. The missing
  // after record and the null entry are both tolerated.
  Mgr().push(new sudo::Sudo(new CLogRd(&m_log, "b"), nullptr));
  Mgr().push(nullptr);
  EXPECT_EQ(m_log, "~b ");
  EXPECT_FALSE(Mgr().can_undo());
  EXPECT_FALSE(Mgr().is_recording());
}

TEST_F(History, UndoAndRedoMarkModifiedEvenWhenNothingChanges) {
  Mgr().undo();  // empty: nothing
  EXPECT_FALSE(Project().IsModified());
  {
    sudo::SudoScope scope;
    // An entry without records still counts as one, so undo has something to step over and marks
    // the project.
    Mgr().push(new sudo::Sudo(nullptr, nullptr));
  }
  Mgr().undo();
  EXPECT_TRUE(Project().IsModified());
  // Reset so that the flag seen after the redo can only come from the redo.
  Project().SetModified(FALSE);
  Mgr().redo();
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(History, OnlyTheOuterScopeEndsRecording) {
  {
    sudo::SudoScope outer;
    {
      sudo::SudoScope inner;
      EXPECT_TRUE(Mgr().is_recording());
    }
    EXPECT_TRUE(Mgr().is_recording());
  }
  EXPECT_FALSE(Mgr().is_recording());
}

TEST_F(History, ClearDestroysExactlyWhatTheLiveSetsHold) {
  int widgets = 0, pages = 0;
  // Neither widget is handed to the history by the test, yet the clear destroys the second one:
  // being constructed is enough to be in the live set. Deletion has to take a widget out again, or
  // the clear would destroy it twice.
  auto* kept = new CCountedWidget(&widgets);
  new CCountedWidget(&widgets);  // taken off its page: only the history holds it
  delete kept;                   // destroyed by its owner: leaves the set
  new CCountedPage(&pages);
  int images = 0;
  Mgr().track_image(new CCountedImage(&images));  // the history takes this reference
  // Never given to track_image, so the clear must leave it alone; the smart pointer releases it
  // when the test ends.
  const CVelObjPtr<IProjImage> other = CVelObjPtr<IProjImage>::Adopt(new CCountedImage(&images));
  Edit(1);
  Edit(2);
  // Leaves entry 1 on the undo side and entry 2 on the redo side, so the clear has both to empty.
  Mgr().undo();
  m_log.clear();

  Mgr().clear();
  EXPECT_EQ(m_log, "~a1 ~b1 ~a2 ~b2 ");  // undo newest first, then redo
  EXPECT_EQ(widgets, 0);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(images, 1);  // the untracked one lives on
  EXPECT_FALSE(Mgr().can_undo());
  EXPECT_FALSE(Mgr().can_redo());

  // Cleared sets: a second clear destroys nothing more.
  Mgr().clear();
  EXPECT_EQ(images, 1);
}

TEST_F(History, SizeLinesAreTracedWhenTheyChange) {
  testing::internal::CaptureStdout();
  Mgr().can_undo();
  Mgr().can_undo();  // unchanged: no line
  Edit(1);
  Mgr().can_undo();
  Mgr().can_redo();
  Mgr().undo();
  const std::string out = testing::internal::GetCapturedStdout();
  // Counts how often a text occurs in the output, moving on one character after each hit.
  auto count = [&out](const std::string& s) {
    size_t n = 0;
    for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("[sudo::SudoMgr::can_undo:"), 3u);  // separator, size 0, size 1
  EXPECT_EQ(count("] undo size: 0\n"), 1u);
  EXPECT_EQ(count("] undo size: 1\n"), 1u);
  EXPECT_EQ(count("] redo size: 0\n"), 1u);
  // Three size lines appear in turn: undo 0, undo 1 and redo 0. A separator stands before the
  // first and the third, which makes two.
  EXPECT_EQ(count("------------\n"), 2u);  // before every other size line
  EXPECT_EQ(count("[sudo::SudoMgr::undo:"), 1u);
  EXPECT_EQ(out.substr(out.size() - 5), "undo\n");
}

}  // namespace
