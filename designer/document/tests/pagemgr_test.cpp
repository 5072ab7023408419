/*
 * Checks how a loaded project keeps its pages, menus, keyboards and user images: ids and names,
 * capacities, order, undo and the file they are saved to. Tests change the lists through their
 * managers and compare ids, pointers and counts. For undo, a scope is opened, a record is taken
 * before and after the change, and the pair is pushed to the project's history, which undo and
 * redo then apply; some setters record themselves. File tests save, close and reopen the project,
 * sometimes after editing the XML in between, and compare bytes or counts. Widget creators must be
 * registered before a project with widgets is loaded.
 */
#include "document/pagemgr.h"

#include <QFile>

#include "docfixture.h"
#include "document/drawobjkinds.h"
#include "document/imageref.h"
#include "document/keyboardobj.h"
#include "document/menuobj.h"
#include "document/pageobj.h"
#include "document/shellservices.h"
#include "document/sudodrawobjrd.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "document/userimagelist.h"
#include "standinkinds.h"

namespace {

// Loads a project that has no pages yet, so ids and indices in the tests count from zero.
// UserImageTest builds on this fixture.
class PageMgrTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("pages"), QString::fromLatin1(kCurrent))));
  }
  CPageMgr& Mgr() { return Project().GetPageMgr(); }
  CPageList& Pages() { return *Mgr().GetList(PAGE_KIND_PAGE); }
  // Saves the project over an emptied file: what the save wrote.
  QByteArray SaveOverEmptied() {
    // The file is emptied first, so a save that wrote nothing returns an empty array and not the
    // old content, which would pass a comparison unnoticed.
    QFile file(Project().GetPath());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    Project().SaveProject();
    return ReadFile(Project().GetPath());
  }
  // A stand-in text widget (type 10) at the rectangle.
  static CDrawObj* Obj(RECT r, int type = 10) {
    // The caller gets a raw pointer and hands it to a page, which then owns it.
    auto* obj = new CStandInObj(type, r.left, r.top);
    obj->SetRect(r);
    return obj;
  }
};

TEST_F(PageMgrTest, NewEntriesTakeTheLowestFreeIdAndTheirDefaultNames) {
  // Six pages take the ids 0 to 5. Removing the fourth frees id 3, and the next page takes that
  // one rather than 6; its default name follows the id.
  for (int i = 0; i < 6; ++i) ASSERT_NE(Mgr().AddPage(), nullptr);
  EXPECT_EQ(Pages().GetAt(0)->GetId(), 0);
  EXPECT_EQ(Pages().GetAt(0)->GetName(), QStringLiteral("PAGE0"));
  Pages().RemoveAt(3);  // kept alive by the history
  CPageObj* again = Mgr().AddPage();
  EXPECT_EQ(again->GetId(), 3);
  EXPECT_EQ(again->GetName(), QStringLiteral("PAGE3"));
  // Names are looked up without regard to case.
  EXPECT_EQ(Pages().FindByName(QStringLiteral("page0")), Pages().GetAt(0));
  // Menu ids start at 5120 and the menu list holds 1024, so 6143 is the last of them and 6144 lies
  // just past it. An id outside the ranges finds nothing and is no error.
  EXPECT_EQ(Mgr().FindById(6144), nullptr);
  EXPECT_EQ(Mgr().FindById(-1), nullptr);
  EXPECT_EQ(Mgr().FindById(3), again);

  CMenuObj* menu = Mgr().AddMenu();
  EXPECT_EQ(menu->GetId(), 5120);
  EXPECT_EQ(menu->GetName(), QStringLiteral("菜单0"));
  CKeyboardObj* keyboard = Mgr().AddKeyboard();
  EXPECT_EQ(keyboard->GetName(), QStringLiteral("KEYBOARD0"));
  // A new keyboard already has two widgets, its input box and its limits. AddDefaultInput()
  // therefore returns the existing box, and adding another box by hand is refused, which leaves
  // the count at 2.
  ASSERT_NE(keyboard->GetInput(), nullptr);
  ASSERT_NE(keyboard->GetLimits(), nullptr);
  EXPECT_EQ(keyboard->GetInput()->GetRect().right, 400);
  EXPECT_EQ(keyboard->AddDefaultInput(), keyboard->GetInput());
  EXPECT_FALSE(keyboard->AddObj(Obj({0, 0, 5, 5}, CKeyboardObj::kInputType)));
  EXPECT_EQ(keyboard->GetObjCount(), 2);
}

TEST_F(PageMgrTest, ListsAreFullAtTheirCapacity) {
  CPageList& menus = *Mgr().GetList(PAGE_KIND_MENU);
  // The capacity equals the number of ids in the range, 5120 to 6143 for menus and 0 to 4095 for
  // pages. A full list answers with null and keeps its count.
  for (int i = 0; i < 1024; ++i) ASSERT_NE(Mgr().AddMenu(), nullptr);
  EXPECT_EQ(Mgr().AddMenu(), nullptr);
  EXPECT_EQ(menus.GetCount(), 1024);
  for (int i = 0; i < 4096; ++i) ASSERT_NE(Mgr().AddPage(), nullptr);
  EXPECT_EQ(Mgr().AddPage(), nullptr);
}

TEST_F(PageMgrTest, MoveTable) {
  for (int i = 0; i < 5; ++i) Mgr().AddPage();
  struct Case {
    int from, to, result;
    std::vector<int> order;
  };
  // The cases run on one list, so each starts from the order the previous one left. The target is
  // an insertion point counted before the removal: moving 2 to 3 is the item's own place, and
  // moving 0 to 5 puts it at the end, where its index is 4. With five pages, 6 is past the end and
  // gives -1 without a change.
  const Case cases[] = {{2, 3, 2, {0, 1, 2, 3, 4}},
                        {2, 2, 2, {0, 1, 2, 3, 4}},
                        {2, 0, 0, {2, 0, 1, 3, 4}},
                        {0, 5, 4, {0, 1, 3, 4, 2}},
                        {0, 6, -1, {0, 1, 3, 4, 2}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pages().Move(c.from, c.to), c.result) << c.from << "->" << c.to;
    std::vector<int> order;
    for (CPageObj* page : Pages().GetPages()) order.push_back(page->GetId());
    EXPECT_EQ(order, c.order);
  }
  // The first page cannot go up and the last cannot go down; both answer -1 like a bad target.
  EXPECT_EQ(Pages().MoveUp(0), -1);
  EXPECT_EQ(Pages().MoveDown(4), -1);
}

TEST_F(PageMgrTest, WidgetsStackAndRefuseTheTwoHundredFiftySixth) {
  CPageObj* page = Mgr().AddPage();
  CDrawObj* low = Obj({0, 0, 50, 50});
  CDrawObj* high = Obj({10, 10, 60, 60});
  ASSERT_TRUE(page->AddObj(low));
  ASSERT_TRUE(page->AddObj(high));
  EXPECT_EQ(page->GetObjAt(0), high);  // the newest on top
  // The point lies in both widgets, and the one on top wins.
  EXPECT_EQ(page->HitTestObj({20, 20}), high);
  low->SetLocked(TRUE);
  // These two fail for different reasons: low is locked, and high is already at the top.
  EXPECT_EQ(page->MoveObjToTop(low), -1);
  EXPECT_EQ(page->MoveObjUp(high), -1);
  low->SetLocked(FALSE);
  EXPECT_EQ(page->MoveObjToTop(low), 0);

  // Two widgets are there already, so the loop stops with the page exactly full.
  for (int i = 2; i < CPageObj::kMaxObjs; ++i) ASSERT_TRUE(page->AddObj(Obj({0, 0, 5, 5})));
  m_messages.clear();
  EXPECT_FALSE(page->AddObj(Obj({0, 0, 5, 5})));  // freed, as ASan checks
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_TRUE(m_messages[0].first.contains(QStringLiteral("255")));
  EXPECT_EQ(page->GetObjCount(), 255);
}

TEST_F(PageMgrTest, IdAndNameRules) {
  CPageObj* first = Mgr().AddPage();
  CPageObj* second = Mgr().AddPage();
  // The startup page is stored as an id, so it has to follow when that page's id changes to 7.
  ASSERT_TRUE(Project().SetStartupPage(0));
  // Id 0 belongs to the first page, and 4096 is just past the page range.
  EXPECT_FALSE(second->SetId(0));
  EXPECT_FALSE(second->SetId(4096));
  EXPECT_TRUE(first->SetId(7));
  EXPECT_EQ(Project().GetStartupPage(), 7);
  // The first page is still called PAGE0 after its id change, and names that differ only in case
  // collide. The first page itself may take the new spelling, since a page does not collide with
  // its own name.
  EXPECT_FALSE(second->SetName(QStringLiteral("page0")));
  EXPECT_FALSE(second->SetName(QString()));
  EXPECT_TRUE(first->SetName(QStringLiteral("page0")));
  EXPECT_EQ(first->GetName(), QStringLiteral("page0"));
}

TEST_F(PageMgrTest, BackgroundUndoAndRedo) {
  CPageObj* page = Mgr().AddPage();
  const QString image = m_dir.filePath(QStringLiteral("bk.png"));
  QImage(8, 8, QImage::Format_RGB32).save(image);
  {
    // The setters record themselves while a scope is open. Two scopes are used, so the image and
    // the colour become two entries.
    sudo::SudoScope scope;
    ASSERT_TRUE(page->SetBackgroundImage(image));
  }
  ASSERT_NE(page->GetBackgroundImage(), nullptr);
  EXPECT_EQ(page->GetBackgroundColor(), 0u);
  {
    sudo::SudoScope scope;
    page->SetBackgroundColor(0xFF112233);
  }
  // Image and colour exclude each other: setting the colour dropped the image, just as setting the
  // image left the colour at 0. One undo therefore has to bring back both values.
  EXPECT_EQ(page->GetBackgroundImage(), nullptr);
  sudo::SudoMgr& history = Project().GetSudoMgr();
  history.undo();
  EXPECT_NE(page->GetBackgroundImage(), nullptr);
  EXPECT_EQ(page->GetBackgroundColor(), 0u);
  history.redo();
  EXPECT_EQ(page->GetBackgroundImage(), nullptr);
  EXPECT_EQ(page->GetBackgroundColor(), 0xFF112233u);
}

TEST_F(PageMgrTest, UndoOfDeletingTwoWidgetsAndOfAPage) {
  CPageObj* page = Mgr().AddPage();
  CDrawObj* a = Obj({0, 0, 5, 5});
  CDrawObj* b = Obj({0, 0, 6, 6});
  CDrawObj* c = Obj({0, 0, 7, 7});
  for (CDrawObj* obj : {a, b, c}) page->AddObj(obj);  // order c, b, a
  {
    sudo::SudoScope scope;
    // A page record holds the widget list as it is when the record is made, so one is taken before
    // the removals and one after. Both removals lie between them and are undone together.
    auto* before = new sudo::PageObjRd(page);
    page->RemoveObj(c, FALSE);
    page->RemoveObj(a, FALSE);
    sudo::PushPair(before, new sudo::PageObjRd(page));
  }
  EXPECT_EQ(page->GetObjs(), (std::vector<CDrawObj*>{b}));
  Project().GetSudoMgr().undo();
  EXPECT_EQ(page->GetObjs(), (std::vector<CDrawObj*>{c, b, a}));

  // A record of the present count changes nothing, even in another order.
  sudo::PageObjRd same(page);
  // This changes the order from c, b, a to b, a, c and leaves the count at three, the same as in
  // the record.
  page->MoveObj(0, 3);
  same.apply();
  EXPECT_EQ(page->GetObjs(), (std::vector<CDrawObj*>{b, a, c}));

  struct FakeShell : IShellServices {
    int RunRegisterDialog(CRegRef&) override { return IDCANCEL; }
    void OnPageListsRestored() override { ++restored; }
    int restored = 0;
  } shell;
  // The services are held by pointer and the fake is a local, so the pointer is cleared again
  // before the test returns.
  SetShellServices(&shell);
  {
    sudo::SudoScope scope;
    auto* before = new sudo::PagelistRd(&Pages());
    // The removed page stays alive through the history; after the undo the very same object is
    // back in the list.
    Pages().RemoveAt(0);
    sudo::PushPair(before, new sudo::PagelistRd(&Pages()));
  }
  EXPECT_EQ(Pages().GetCount(), 0);
  Project().GetSudoMgr().undo();
  EXPECT_EQ(Pages().GetAt(0), page);
  EXPECT_EQ(shell.restored, 2);  // the client drops its view on both records
  SetShellServices(nullptr);
}

TEST_F(PageMgrTest, SaveLoadRoundTrip) {
  CPageObj* page = Mgr().AddPage();
  page->AddObj(Obj({1, 2, 30, 40}));
  page->AddObj(Obj({5, 6, 70, 80}));
  const BYTE show[] = {1, 2, 3};
  page->SetOnShowData(show, 3);
  Mgr().AddPage();  // no widgets: an empty "Items"
  Mgr().AddKeyboard();
  Project().SaveProject();
  EXPECT_FALSE(Project().IsModified());
  const QString path = Project().GetPath();
  const QByteArray first = ReadFile(path);
  // An empty menu list leaves no element in the file, whereas a page without widgets still writes
  // its empty Items.
  EXPECT_FALSE(first.contains("<Menus"));
  EXPECT_TRUE(first.contains("<Items />"));

  // Closing and reopening makes the checks below read what came from the file, not what was still
  // in memory.
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_FALSE(Project().IsModified());
  EXPECT_EQ(Pages().GetCount(), 2);
  EXPECT_EQ(Mgr().GetList(PAGE_KIND_MENU)->GetCount(), 0);
  CPageObj* loaded = Pages().GetAt(0);
  ASSERT_EQ(loaded->GetObjCount(), 2);
  EXPECT_EQ(loaded->GetObjAt(0)->GetRect().left, 5);  // file order is the z-order
  EXPECT_TRUE(loaded->GetOnShowData().IsEqual(show, 3));
  Project().SetModified(TRUE);
  // Nothing was edited since the load, so the bytes must match the first save; anything lost or
  // added on the way would show here.
  Project().SaveProject();
  EXPECT_EQ(ReadFile(path), first);
}

TEST_F(PageMgrTest, GroupsStopAtAForeignElementAndSkipForeignTags) {
  const QString path = WriteProject(QStringLiteral("groups"), QString::fromLatin1(kCurrent));
  QByteArray text = ReadFile(path);
  // The XML holds one case for each rule. The note is skipped, the unknown language falls back to
  // the default, and the MenuItem is dropped while the Rect beside it is kept. The stray Item
  // between the pages ends the group, so page B is not read.
  text.replace("</Project>",
               "<Pages><!-- note --><Page><Prop><ID>0</ID><Name>A</Name><LCID>12345</LCID></Prop>"
               "<Items><Item Type=\"MenuItem\"/><Item Type=\"Rect\"/></Items></Page>"
               "<Item/><Page><Prop><ID>1</ID><Name>B</Name></Prop></Page></Pages></Project>");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
  f.close();
  ASSERT_TRUE(Project().OpenPath(path)) << (m_messages.empty() ? QString() : m_messages.back().first).toStdString();
  ASSERT_EQ(Pages().GetCount(), 1);
  EXPECT_EQ(Pages().GetAt(0)->GetLanguage(), kProjDefaultLcid);
  EXPECT_EQ(Pages().GetAt(0)->GetObjCount(), 1);
}

TEST_F(PageMgrTest, CloseAsksWhenModified) {
  Mgr().AddPage();
  ASSERT_TRUE(Project().IsModified());
  // The presenter captures this by reference, so the same message box first cancels and later
  // answers No.
  int answer = IDCANCEL;
  SetMsgBoxPresenter([&](const QString& text, UINT) {
    m_messages.emplace_back(text, 0);
    return answer;
  });
  // Cleared before both attempts, so the single closed event checked below also shows that the
  // cancelled one raised none.
  m_events.clear();
  EXPECT_FALSE(Project().QueryClose());
  EXPECT_TRUE(Project().IsOpen());
  EXPECT_TRUE(m_messages.back().first.contains(QStringLiteral("demo")));
  answer = IDNO;
  // Answering No closes without saving, so the file must keep these bytes although a page was
  // added.
  const QByteArray before = ReadFile(Project().GetPath());
  EXPECT_TRUE(Project().QueryClose());
  EXPECT_FALSE(Project().IsOpen());
  EXPECT_EQ(m_events, (std::vector<Event>{{EVT_PROJECT_CLOSED, 0, 0}}));
  EXPECT_EQ(ReadFile(m_dir.filePath(QStringLiteral("pages/pages.vrkprj"))), before);
}

}  // namespace

namespace {

// Adds a picture file of 6 x 4 pixels and a log of the image events, so that tests can check in
// which order removals are announced.
class UserImageTest : public PageMgrTest {
 protected:
  void SetUp() override {
    PageMgrTest::SetUp();
    static const UINT codes[] = {EVT_IMAGE_REMOVING, EVT_IMAGE_REMOVED};
    // The fixture is passed along as user data, because the handler is a static function and has
    // no other way to reach the log.
    m_data.m_eventLib.Register(this, &UserImageTest::OnImageEvent, codes, 2);
    m_picture = m_dir.filePath(QStringLiteral("pic.png"));
    QImage(6, 4, QImage::Format_RGB32).save(m_picture);
  }
  CUserImageList& Images() { return Project().GetUserImages(); }

  QString m_picture;
  std::vector<std::pair<UINT, IProjImage*>> m_imageEvents;

 private:
  static long OnImageEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR) {
    static_cast<UserImageTest*>(user)->m_imageEvents.emplace_back(code, reinterpret_cast<IProjImage*>(p1));
    return 0;
  }
};

TEST_F(UserImageTest, RangesRemovalOrderAndUndo) {
  IProjImage* file = nullptr;
  ASSERT_TRUE(CreateFileImage(&Project(), m_picture, &file));
  // Images made from a file outside the list take ids from 8192 on, past the range of user images,
  // which starts at 0.
  EXPECT_EQ(file->GetId(), 8192);
  // The caller owns a reference to an image from CreateFileImage() and gives it back here. The
  // pointers from Add() are not released, as the list owns those images.
  file->Release();
  std::vector<IProjImage*> added;
  for (int i = 0; i < 5; ++i) {
    IProjImage* image = nullptr;
    ASSERT_TRUE(Images().Add(m_picture, 6, 4, &image));
    added.push_back(image);
  }
  EXPECT_EQ(Images().GetIdAt(0), 0);
  SIZE size;
  EXPECT_TRUE(GetImageFileSize(m_picture, &size));
  EXPECT_EQ(size.cx, 6);

  {
    sudo::SudoScope scope;
    auto* before = new sudo::ImagelistRd(&Images());
    // The indices come unsorted and with a duplicate. They are worked off from the highest down,
    // so removing 3 does not shift 1, and image 3 goes once. Both images are announced as being
    // removed before either is reported as gone.
    Images().RemoveAt({3, 1, 3});  // sorted, each once
    sudo::PushPair(before, new sudo::ImagelistRd(&Images()));
  }
  const std::vector<std::pair<UINT, IProjImage*>> expected{{EVT_IMAGE_REMOVING, added[3]},
                                                           {EVT_IMAGE_REMOVING, added[1]},
                                                           {EVT_IMAGE_REMOVED, added[3]},
                                                           {EVT_IMAGE_REMOVED, added[1]}};
  EXPECT_EQ(m_imageEvents, expected);
  EXPECT_EQ(Images().GetCount(), 3);
  Project().GetSudoMgr().undo();
  // The undo restores the same image objects in their old places, not new ones read from the file.
  EXPECT_EQ(Images().GetImages(), added);
  Project().GetSudoMgr().redo();
  EXPECT_EQ(Images().GetCount(), 3);
  // Closing releases the listed and the removed images once each (ASan).
}

TEST_F(UserImageTest, SavedAndReloadedAndFilteredByRange) {
  Project().SaveProject();
  // An empty image list is still written, unlike an empty menu list.
  EXPECT_TRUE(ReadFile(Project().GetPath()).contains("<Images />"));
  ASSERT_TRUE(Images().Add(m_picture, 6, 4));
  ASSERT_TRUE(Images().Add(m_picture, 6, 4));
  Project().SaveProject();
  const QString path = Project().GetPath();
  QByteArray text = ReadFile(path);
  // The second record moves out of the user range.
  const int second = text.lastIndexOf("<ID>1</ID>");
  ASSERT_GT(second, 0);
  // The replaced text, <ID>1</ID>, is 10 characters long. An id of 9000 is no user image, so that
  // record is dropped on loading and one image is left.
  text.replace(second, 10, "<ID>9000</ID>");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
  f.close();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_EQ(Images().GetCount(), 1);
  // A loaded image removed is released with the history, not leaked.
  Images().RemoveAt({0});
  EXPECT_EQ(Images().GetCount(), 0);
}

TEST_F(PageMgrTest, TheDemoProjectOpensAndSavesTheSameTwice) {
  // The demo is copied into the temporary folder, so the saves never touch the source tree that
  // the result is compared with.
  const QString folder = m_dir.filePath(QStringLiteral("demo"));
  for (const char* sub : {"config", "output", "fonts", "images"}) QDir(folder).mkpath(QString::fromLatin1(sub));
  const QString src = QStringLiteral(PROJ_SOURCE_DIR "/examples/demo");
  // Only these three folders are copied; output is created but stays empty.
  for (const QString& sub : {QStringLiteral("fonts"), QStringLiteral("images"), QStringLiteral("config")}) {
    for (const QString& name : QDir(src + u'/' + sub).entryList(QDir::Files)) {
      QFile::copy(src + u'/' + sub + u'/' + name, folder + u'/' + sub + u'/' + name);
    }
  }
  const QString path = folder + QStringLiteral("/project.vrkprj");
  ASSERT_TRUE(QFile::copy(src + QStringLiteral("/project.vrkprj"), path));
  // If the open fails, the last message shown to the user becomes the test's failure text.
  ASSERT_TRUE(Project().OpenPath(path)) << (m_messages.empty() ? QString() : m_messages.back().first).toStdString();
  EXPECT_GT(Pages().GetCount(), 0);
  EXPECT_FALSE(Project().IsModified());
  // Saved, and saved again after a reopen, the file is the source as it came:
  // a field that loading or saving loses or adds shows here.
  const QByteArray source = ReadFile(src + QStringLiteral("/project.vrkprj"));
  EXPECT_EQ(SaveOverEmptied(), source);
  // The second pass reads the file the program wrote itself, so a difference that arises only from
  // its own output is caught too.
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_EQ(SaveOverEmptied(), source);
  // Reopening the same file through another spelling does nothing.
  Project().SetModified(TRUE);
  EXPECT_TRUE(Project().OpenPath(folder + QStringLiteral("/./project.vrkprj")));
  // A real reopen would have cleared the modified flag, so it still being set shows that the
  // project was left alone.
  EXPECT_TRUE(Project().IsModified());
}

}  // namespace

namespace {

TEST_F(PageMgrTest, RecordsOfWidgetFields) {
  CPageObj* page = Mgr().AddPage();
  CDrawObj* objs[3] = {Obj({0, 0, 10, 10}), Obj({20, 0, 30, 10}), Obj({40, 0, 50, 10})};
  for (CDrawObj* obj : objs) page->AddObj(obj);
  objs[1]->SetLocked(TRUE);
  {
    // A move of three, one of them locked: the after record holds the movers.
    sudo::SudoScope scope;
    auto* before = new sudo::DrawObjsRectRd;
    auto* after = new sudo::DrawObjsRectRd;
    // The before record takes all three widgets because it is not yet known which will move. The
    // after record takes those whose left edge changed, so the locked one is left out; the redo
    // then sets 45 for the third and does not touch the second.
    for (CDrawObj* obj : objs) before->add(obj);
    for (CDrawObj* obj : objs) {
      const RECT old = obj->GetRect();
      obj->MoveTo(old.left + 5, old.top + 5);
      if (obj->GetRect().left != old.left) after->add(obj);
    }
    sudo::PushPair(before, after);
  }
  Project().GetSudoMgr().undo();
  EXPECT_EQ(objs[0]->GetRect().left, 0);
  EXPECT_EQ(objs[1]->GetRect().left, 20);
  EXPECT_EQ(objs[2]->GetRect().left, 40);
  Project().GetSudoMgr().redo();
  EXPECT_EQ(objs[2]->GetRect().left, 45);
  EXPECT_EQ(objs[1]->GetRect().left, 20);

  {
    // A handle drag: position and size come back together.
    sudo::SudoScope scope;
    // After the redo above this widget is at (5, 5, 15, 15), which is what the undo has to return
    // to.
    auto* before = new sudo::DrawObjRd(objs[0], DRAWOBJ_CHANGED_SIZE);
    objs[0]->SetRect({1, 2, 80, 90});
    sudo::PushPair(before, new sudo::DrawObjRd(objs[0], DRAWOBJ_CHANGED_SIZE));
  }
  Project().GetSudoMgr().undo();
  const RECT back = objs[0]->GetRect();
  EXPECT_EQ(std::vector<LONG>({back.left, back.top, back.right, back.bottom}), std::vector<LONG>({5, 5, 15, 15}));

  // A record can be applied without the history. It noted the lock as set when the widget was
  // added, so applying it locks the widget again.
  sudo::DrawObjsLockRd locks;
  locks.add(objs[1]);
  objs[1]->SetLocked(FALSE);
  locks.apply();
  EXPECT_TRUE(objs[1]->IsLocked());
}

// Records the page changes it is told of.
class CListeningObj : public CStandInObj {
 public:
  void OnProjectChange(int what, int newValue, int oldValue) override { heard.push_back({what, newValue, oldValue}); }
  std::vector<std::vector<int>> heard;
};

TEST_F(PageMgrTest, IdChangesReachEveryListAndFollowUndo) {
  CPageObj* page = Mgr().AddPage();
  CMenuObj* menu = Mgr().AddMenu();
  auto* listener = new CListeningObj;
  ASSERT_TRUE(page->AddObj(listener));
  {
    sudo::SudoScope scope;
    // The menu sits in another list than the page with the listener, yet the widget is told, with
    // the new id before the old one.
    ASSERT_TRUE(menu->SetId(5130));
  }
  EXPECT_EQ(listener->heard, (std::vector<std::vector<int>>{{1, 5130, 5120}}));
  Project().GetSudoMgr().undo();
  EXPECT_EQ(menu->GetId(), 5120);
  // An undo sends the notice as well, with the two ids swapped, so widgets that refer to the menu
  // can follow it back.
  EXPECT_EQ(listener->heard.back(), (std::vector<int>{1, 5120, 5130}));
}

TEST_F(PageMgrTest, AnAcceptedTagWithoutCreatorEndsTheOpen) {
  int rectType = -1;
  // The type number is looked up by its tag, so the test does not depend on where Rect stands in
  // the table.
  for (const DrawObjKind& kind : DrawObjKinds()) {
    if (kind.tag() == QStringLiteral("Rect")) rectType = kind.type;
  }
  ASSERT_GE(rectType, 0);
  ASSERT_TRUE(RegisterDrawObjCreator(rectType, [](int, int) -> CDrawObj* { return nullptr; }));
  CPageObj* page = Mgr().AddPage();
  CVelXmlNode item = CVelXmlNode::NewElement(QStringLiteral("Item"));
  item.SetAttribute(QStringLiteral("Type"), QStringLiteral("Rect"));
  try {
    page->CreateObjFromXml(item);
    ADD_FAILURE() << "no exception";
  } catch (const CException& e) {
    EXPECT_TRUE(e.GetErrorMessage().contains(QStringLiteral("Rect")));
  }
  // A tag that this page does not accept is turned away before a creator matters, so the result is
  // null and nothing is thrown.
  item.SetAttribute(QStringLiteral("Type"), QStringLiteral("MenuItem"));
  EXPECT_EQ(page->CreateObjFromXml(item), nullptr);  // not a page's kind: skipped
  RegisterStandInKinds();
}

TEST_F(UserImageTest, ImageIdsStayInTheUserRange) {
  IProjImage* a = nullptr;
  IProjImage* b = nullptr;
  ASSERT_TRUE(Images().Add(m_picture, 6, 4, &a));
  ASSERT_TRUE(Images().Add(m_picture, 6, 4, &b));
  CImageRef ref(a);
  m_events.clear();
  // 8192 is the first id past the user range, and the id of b is taken. The image's present id and
  // the free id 7 are accepted.
  EXPECT_FALSE(ref.ChangeId(8192));
  EXPECT_FALSE(ref.ChangeId(b->GetId()));
  EXPECT_TRUE(ref.ChangeId(a->GetId()));
  EXPECT_TRUE(ref.ChangeId(7));
  // A new id does not move the image: it stays at index 0, and no sorting takes place.
  EXPECT_EQ(Images().IndexOfId(7), 0);
  // The output size replaces the 6 x 4 given to Add() as the size the image reports.
  EXPECT_TRUE(ref.ChangeOutputSize(3, 2));
  EXPECT_EQ(a->GetSize().cx, 3);
}

}  // namespace

namespace {

TEST_F(PageMgrTest, YesSavesAndAFailedSaveKeepsTheProjectOpen) {
  Mgr().AddPage();
  SetMsgBoxPresenter([&](const QString& text, UINT) {
    m_messages.emplace_back(text, 0);
    // One presenter serves two boxes and tells them apart by their text: the question about
    // unsaved changes gets Yes, the failure message gets OK.
    return text.contains(QStringLiteral("已经被修改")) ? IDYES : IDOK;
  });
  const QString path = Project().GetPath();
  // A folder in the file's place cannot be replaced.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkpath(path));
  // A failed save stops the close, and the project stays open and modified, so no work is lost.
  EXPECT_FALSE(Project().Close());
  EXPECT_TRUE(Project().IsOpen());
  EXPECT_TRUE(Project().IsModified());
  EXPECT_TRUE(m_messages.back().first.contains(QStringLiteral("保存工程失败")));

  ASSERT_TRUE(QDir(path).removeRecursively());
  // With the folder gone, the same answer leads to a save that works, and the page reaches the
  // file.
  EXPECT_TRUE(Project().Close());
  EXPECT_TRUE(ReadFile(path).contains("<Name>PAGE0</Name>"));
}

TEST_F(PageMgrTest, EditUndoCloseReopenCycles) {
  const QString path = Project().GetPath();
  for (int round = 0; round < 3; ++round) {
    CPageObj* page = Mgr().AddPage();
    {
      sudo::SudoScope scope;
      // Adding the widget is not taken back by the undos, while removing it is, so the page is
      // saved with one widget in it.
      page->AddObj(Obj({0, 0, 10, 10}));
      page->RemoveObjAt(0, FALSE);
      page->SetBackgroundColor(0xFF00FF00);
    }
    Project().GetSudoMgr().undo();
    Project().GetSudoMgr().undo();
    Project().SaveProject();
    // The project is closed with edits still waiting to be redone, so the history has to release
    // what it holds without touching the page.
    ASSERT_TRUE(Project().Close());
    ASSERT_TRUE(Project().OpenPath(path));
  }
  // Each round adds a page to the file left by the round before, which makes three.
  EXPECT_EQ(Pages().GetCount(), 3);
  EXPECT_EQ(Pages().GetAt(0)->GetObjCount(), 1);

  // Every list and a user image: saved, reopened, saved twice alike.
  Mgr().AddMenu()->AddObj(Obj({0, 0, 4, 4}));
  const QString picture = m_dir.filePath(QStringLiteral("pic.png"));
  QImage(6, 4, QImage::Format_RGB32).save(picture);
  ASSERT_TRUE(Project().GetUserImages().Add(picture, 6, 4));
  Project().SaveProject();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_EQ(Mgr().GetList(PAGE_KIND_MENU)->GetAt(0)->GetObjCount(), 1);
  EXPECT_EQ(Project().GetUserImages().GetCount(), 1);
  Project().SaveProject();
  const QByteArray first = ReadFile(path);
  // The file is saved twice from the same state and must come out byte for byte alike, now with
  // pages, a menu and an image in it.
  EXPECT_EQ(SaveOverEmptied(), first);
}

}  // namespace
