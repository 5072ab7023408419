// Pages compiled in-process for the tests: a "Project" element filled through the
// persistence classes, a page manager that loads and checks it, and the real
// packer that emits, merges and links it; every message is recorded.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "build/builderext.h"
#include "build/mainpack.h"
#include "forge_strings.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/text/locales.h"
#include "modelcore/project/pagepersist.h"
#include "modelcore/project/projpersist.h"
#include "modelcore/core/reporter.h"
#include "modelcore/project/shapepersist.h"
#include "pages/pagemgr.h"
#include "platform/strtable.h"

// The fixture here lets a test push hand-made project elements through the builder inside one
// process. It points the global build state at its own shell, reporter, format and pack, so what
// the builder reports lands in lists the test can read. A test adds pages and items to the project
// element, calls LoadAndCheck, then EmitMergeLink, and only then reads records back with PageAt,
// CtrlAt and Detail. All of this lives in the fixture object, which gtest builds anew for each
// test.
class CPageTestRecorder final : public CObjStaticImpl<CProjTextReporter> {
 public:
  QStringList errors;    // level 16
  QStringList warnings;  // level 48

 protected:
  // Returns 0 at once instead of waiting for a user; text of any style other than 16 and 48 is
  // dropped.
  int Show(UINT style, const QString& text) override {
    if (style == 16) errors << text;
    if (style == 48) warnings << text;
    return 0;
  }
};

class CPageTestShell final : public CObjStaticImpl<IProjBuilderShell> {
 public:
  CPageTestRecorder reporter;
  BOOL IsStopRequested() override { return FALSE; }
  HRESULT GetParamReader(IProjParamReader**) override { return E_FAIL; }
  // The pointer leads to a member and no reference is taken here, so it is good only as long as
  // the shell.
  HRESULT GetReporter(IProjReporter** out) override {
    *out = &reporter;
    return S_OK;
  }
};

class PageBuild : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 480;

  void SetUp() override {
    // The build state is global: it is reset before this fixture's members are put in. A derived
    // fixture that overrides SetUp has to call this one first.
    ProjBuild::g_build = {};
    ProjBuild::g_build.shell = &shell;
    ProjBuild::g_build.reporter = &shell.reporter;
    ProjBuild::g_build.format = &format;
    ProjBuild::g_build.mainPack = &pack;
  }
  // Runs before the members are destroyed, so the global state is not left pointing at them.
  void TearDown() override { ProjBuild::g_build = {}; }

  // A page element of `kind` appended to its group, with an empty "Items".
  CVelXmlNode AddPage(int kind, int id, DWORD bkColor = 0, int defaultItem = -1, LCID lcid = kProjDefaultLcid) {
    // Indexed by kind, in step with items below: 0 is a page, 1 a keyboard, 2 a menu.
    const QString groups[] = {CProjPersist::TagGroupPages(), CProjPersist::TagGroupKeyboards(),
                              CProjPersist::TagGroupMenus()};
    const QString items[] = {CProjPersist::TagItemOfPages(), CProjPersist::TagItemOfKeyboards(),
                             CProjPersist::TagItemOfMenus()};
    CVelXmlNode group = project.FindChild(groups[kind]);
    if (!group) group = project.AppendElement(groups[kind]);
    CVelXmlNode page = group.AppendElement(items[kind]);
    CPagePersist prop;
    prop.m_nID = id;
    prop.m_nDefItem = defaultItem;
    prop.m_lcid = lcid;
    prop.m_crBk = bkColor;
    prop.Save(page);
    // AddItem and AddRawItem look this element up, so it has to exist before the first item.
    page.AppendElement(CPagePersist::TagItems());
    return page;
  }
  // Appends the widget `persist` describes to the page's "Items".
  static void AddItem(const CVelXmlNode& page, CDrawObjPersist& persist) {
    CVelXmlNode item = page.FindChild(CPagePersist::TagItems()).AppendElement(CPagePersist::TagItem());
    persist.Save(item);
  }
  // An element of any Type with only an id.
  static void AddRawItem(const CVelXmlNode& page, const QString& type, int id) {
    CVelXmlNode item = page.FindChild(CPagePersist::TagItems()).AppendElement(CPagePersist::TagItem());
    item.SetAttribute(CDrawObjPersist::TagType(), type);
    item.WriteInt(CDrawObjPersist::TagID(), id);
  }
  // The corners are stored as given, not put in order, so a test can pass a rectangle drawn
  // backwards.
  static CDrawRectPersist Rect(int id, RECT r, DWORD color = 0xFF00FF00, BOOL filled = TRUE) {
    CDrawRectPersist p;
    p.m_nID = id;
    p.m_rect = r;
    p.m_color = color;
    p.m_bFilled = filled;
    return p;
  }
  static CDrawLinePersist Line(int id, POINT a, POINT b, DWORD color = 0xFF0000FF) {
    CDrawLinePersist p;
    p.m_nID = id;
    p.m_pt1 = a;
    p.m_pt2 = b;
    p.m_color = color;
    return p;
  }

  // The size given here reaches only the page manager; EmitMergeLink gives the pack kWidth and
  // kHeight.
  void LoadAndCheck(int width = kWidth, int height = kHeight) {
    pages.Load(project, width, height);
    pages.Check();
  }
  // Emission, merge and link, as the build's phases run them.
  void EmitMergeLink() {
    pages.Emit(pack);
    pack.SetScreen(kWidth, kHeight);
    pack.Merge();
    pages.Link(pack);
  }
  const PRJ_MAIN_HEADER& Header() const { return pack.Header(); }
  CPrjBytes Main() const { return pack.View(); }
  PRJ_PAGE PageAt(UINT index) const {
    PRJ_PAGE p{};
    // EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(Main().ReadAt(Header().pageTable, Header().pageCount, index, p)) << index;
    return p;
  }
  PRJ_CTRL CtrlAt(const PRJ_PAGE& page, UINT index) const {
    PRJ_CTRL c{};
    EXPECT_TRUE(Main().ReadAt(page.firstCtrl, page.ctrlCount, index, c)) << index;
    return c;
  }
  template <class T>
  T Detail(const PRJ_CTRL& ctrl) const {
    T v{};
    // Nothing compares T with ctrl.type, so the caller has to name the record that belongs to the
    // control.
    EXPECT_TRUE(Main().Read(ctrl.detail, v));
    return v;
  }
  const QStringList& Errors() const { return shell.reporter.errors; }
  const QStringList& Warnings() const { return shell.reporter.warnings; }

  // Declared first, so the strings are in place before the other members are built and until they
  // are gone.
  const CStringTableScope strings{&kForgeStrings};
  CPageTestShell shell;
  CVelStrFormat format;
  CMainPack pack;
  CVelXmlNode project = CVelXmlNode::NewElement(CProjPersist::TagProject());
  ProjBuild::CPageMgr pages;
};
