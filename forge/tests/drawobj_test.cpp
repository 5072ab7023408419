/*
 * Exercises what widgets share: drawing what lies beneath them, the common rectangle checks,
 * binding to registers, and reporting messages. A probe widget stands in for real ones and writes
 * its name to a log when drawn, so the order of drawing can be compared as a list. The fixtures
 * build a small project, load its pages and add probes to them; messages and counts pass through
 * the global build state, which some tests point to their own project manager or shell. The
 * register plug-in must be loaded and that manager set before a reference is bound.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <limits>
#include <vector>

#include "build/projmgr.h"
#include "pages/regref.h"
#include "pagetest_util.h"

namespace {

using ProjBuild::CDrawObj;
using ProjBuild::CPageObj;
using ProjBuild::CRenderGraphics;

// A widget with a fixed rectangle that writes its name into a log when drawn.
class CProbe final : public CDrawObj {
 public:
  // The log is kept by reference and must outlive the drawing of the probe.
  CProbe(QString name, RECT rect, bool dynamic, std::vector<QString>& log)
      : CDrawObj(0), m_dynamic(dynamic), m_log(log) {
    m_strName = std::move(name);
    m_rect = rect;
  }
  void Load(const CVelXmlNode&) override {}
  BOOL Check() override { return CheckCommon(); }
  void Emit(CMainPack&) override {}
  void Link(CMainPack&) override {}
  void DrawLook(CRenderGraphics&, int frame, BOOL isSubject) override {
    // A star marks the widget drawn as the subject, and an exclamation mark any frame other than
    // 0, so "W*" means W drawn as subject in frame 0.
    m_log.push_back(m_strName + (isSubject ? "*" : "") + (frame ? "!" : ""));
  }
  void FreeLook() override {}
  BOOL IsDynamic() override { return m_dynamic; }
  BOOL MayLieOutside() override { return m_exempt; }
  BOOL MayBeEmpty() override { return m_exempt; }
  BOOL MayExceedSize() override { return m_exempt; }

  void SetId(int id) { m_nCtrlId = id; }
  // Exempt from the rectangle's checks, as a timer is.
  bool m_exempt = false;

 private:
  bool m_dynamic;
  std::vector<QString>& m_log;
};

// A page of five overlapping widgets. W is on top, D lies wholly inside it, the line L crosses W
// at y = 120 but passes above D, which starts at 150, and "far" touches neither. New probes go to
// the bottom of the stack.
class Beneath : public PageBuild {
 protected:
  void SetUp() override {
    PageBuild::SetUp();
    AddPage(0, 0);
    pages.Load(project, kWidth, kHeight);
    CPageObj& page = pages.GetAt(0);
    // Index 0 is the top-most.
    subject = Add(page, "W", {100, 100, 200, 200}, false);
    dynamic = Add(page, "D", {150, 150, 160, 160}, true);
    Add(page, "L", {90, 120, 300, 120}, false);  // a horizontal line: no height
    Add(page, "far", {500, 300, 600, 400}, false);
    Add(page, "bk", {0, 0, 800, 480}, false);
  }
  CDrawObj* Add(CPageObj& page, const char* name, RECT r, bool dyn) {
    return page.AddObject(std::make_unique<CProbe>(QString::fromLatin1(name), r, dyn, log));
  }
  std::vector<QString> log;
  CDrawObj* subject = nullptr;
  CDrawObj* dynamic = nullptr;
  CRenderGraphics g;
};

TEST_F(Beneath, AWidgetAboveADynamicOneIsNotStatic) {
  // D is dynamic and lies under W, so what is below W may change between draws.
  EXPECT_FALSE(subject->IsStaticBelow());
  EXPECT_TRUE(dynamic->IsStaticBelow());  // the line passes above it, not through it
}

TEST_F(Beneath, DrawingWalksFromTheBottomAndWidensFlatWidgets) {
  subject->DrawWithBelow(g);
  // "bk" is the lowest and comes first, the subject last. L has no height but still counts as
  // lying beneath, and "far" is skipped because it does not meet W.
  EXPECT_EQ(log, (std::vector<QString>{"bk", "L", "D", "W*"}));
  log.clear();
  // The same walk without the subject itself.
  subject->DrawBelow(g);
  EXPECT_EQ(log, (std::vector<QString>{"bk", "L", "D"}));
}

// Sides at the ends of the 32-bit range are widened and compared without overflow.
TEST_F(Beneath, FlatWidgetsAtTheEndOfTheRangeAreNotBeneath) {
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  // Added last, this dynamic widget is below all others in the stack, so only its rectangle keeps
  // it out. Widening its flat side past the largest 32-bit value would wrap to the smallest and
  // make it seem to reach across the page.
  Add(pages.GetAt(0), "edge", {kMax, 150, kMax, kMax}, true);
  EXPECT_TRUE(dynamic->IsStaticBelow());
  subject->DrawBelow(g);
  EXPECT_EQ(log, (std::vector<QString>{"bk", "L", "D"}));
}

// The rectangle checks with and without the exemptions a timer has, on a widget
// that holds its id. An exempt rectangle is still held to the control record's
// 16-bit edges.
TEST_F(PageBuild, CommonChecksAndTheirExemptions) {
  constexpr LONG kMin = std::numeric_limits<LONG>::min(), kMax = std::numeric_limits<LONG>::max();
  const QString empty = QStringLiteral("(IID=7)该对象面积为零，可能导致不可见。");
  const QString outside = QStringLiteral("(IID=7)对象位于页面之外，不可见。");
  const QString tooLarge = QStringLiteral("(IID=7)对象的尺寸超出限制。");
  // Builds the range message for one field, with the refused value followed by the lowest and
  // highest allowed ones.
  const auto range = [](const char* field, long long v, long long lo, long long hi) {
    return QStringLiteral("(IID=7)页面(ID=0)中这个控件的“%1”数值(%2)超出范围，有效范围是【%3 - %4】。")
        .arg(QLatin1String(field))
        .arg(v)
        .arg(lo)
        .arg(hi);
  };
  // For exempt widgets the size limit is 32767 less the near edge. From -32768 that allows 65535,
  // so a right edge of 32767 passes and 32768 gives 65536, one too many. From 32767 it allows 0,
  // so a height of 1 is refused. When X and Y themselves are out of range, no size message
  // follows.
  const struct {
    RECT rect;
    bool exempt;
    QStringList errors, warnings;
  } cases[] = {
      {{900, 10, 900, 2000}, true, {}, {}},
      {{900, 10, 900, 2000}, false, {outside, tooLarge}, {empty}},
      {{kMin, 0, kMax, 10}, false, {tooLarge}, {}},
      {{0, kMin, 10, kMax}, false, {tooLarge}, {}},
      {{kMin, kMin, kMax, kMax}, true, {range("X", kMin, -32768, 32767), range("Y", kMin, -32768, 32767)}, {}},
      {{-32768, -32768, 32767, 32767}, true, {}, {}},
      {{-32768, 0, 32768, 10}, true, {range("Width", 65536, 0, 65535)}, {}},
      {{0, 32767, 10, 32768}, true, {range("Height", 1, 0, 0)}, {}},
  };
  AddPage(0, 0);
  pages.Load(project, kWidth, kHeight);
  CPageObj& page = pages.GetAt(0);
  std::vector<QString> log;
  for (const auto& c : cases) {
    // The recorder collects messages across calls, so it is emptied for each case.
    shell.reporter.errors.clear();
    shell.reporter.warnings.clear();
    auto probe = std::make_unique<CProbe>(QString(), c.rect, false, log);
    probe->SetId(7);
    probe->m_exempt = c.exempt;
    CDrawObj* w = page.AddObject(std::move(probe));
    // The probe is entered as the holder of id 7, so that no id message mixes with the
    // rectangle's. It is removed at the end of the round so that the next probe can take the same
    // id.
    page.GetIdTable().Enter(w, 7);
    // A warning alone also makes the check return false.
    EXPECT_EQ(w->CheckCommon() != FALSE, c.errors.isEmpty() && c.warnings.isEmpty())
        << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(Errors(), c.errors) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(Warnings(), c.warnings) << c.rect.left << "," << c.rect.top;
    page.GetIdTable().Remove(w, 7);
  }
}

// Register references against the register plug-in, reached as every widget
// reaches it: through the build's project manager.
class RegRef : public PageBuild {
 protected:
  void SetUp() override {
    PageBuild::SetUp();
    ASSERT_EQ(mgr.Regs().LoadPlugin(QDir(QStringLiteral(PROJ_BIN_DIR)).filePath(QStringLiteral("varbank.so"))), S_OK);
    // References find the registers through this global pointer, so it must be set before any of
    // them is bound.
    ProjBuild::g_build.projMgr = &mgr;
    IProjRegLib* lib = mgr.Regs().GetInterface();
    // Registers 1 and 3 are 16-bit numbers and register 2 is a string, giving the tests both a
    // matching and a refused type.
    for (auto [addr, str] : {std::pair{1u, false}, {2u, true}, {3u, false}}) {
      CVelObjPtr<IProjReg> reg;
      ASSERT_EQ(lib->CreateReg(&reg), S_OK);
      reg->SetAddr(addr);
      if (str)
        reg->SetTypeStr(QStringLiteral("x"), 8, kProjDefaultLcid);
      else
        reg->SetTypeS16(0, -5, 5);
      ASSERT_EQ(lib->AddReg(reg.get()), S_OK);
    }
    AddPage(0, 0);
    pages.Load(project, kWidth, kHeight);
    widget = pages.GetAt(0).AddObject(std::make_unique<CProbe>(QString(), RECT{}, false, log));
  }
  void TearDown() override {
    // The pages belong to the base class and would outlive the log and the manager declared here,
    // so the widgets that refer to the log are destroyed first.
    pages.Clear();
    PageBuild::TearDown();
  }
  int Owners(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    EXPECT_EQ(mgr.Regs()->GetRegByAddr(addr, &reg), S_OK);
    // A missing register gives -1, which cannot be mistaken for a register without owners.
    return reg ? reg->GetOwnerCount() : -1;
  }
  ProjBuild::CProjMgr mgr;
  std::vector<QString> log;
  CDrawObj* widget = nullptr;
};

TEST_F(RegRef, BindsOnlyRegistersOfItsTypesAndKeepsTheEarlierBinding) {
  ProjBuild::CRegRef ref(ProjBuild::kRegMaskNumeric, widget->GetRegOwner());
  EXPECT_FALSE(ref.Bind(2));  // a STR register
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref.Bind(1));
  EXPECT_EQ(ref.Get()->GetAddr(), 1);
  EXPECT_EQ(Owners(1), 1);
  // A failed bind, whether for a wrong type or a missing address, leaves register 1 bound; only a
  // successful one replaces it and gives up its ownership.
  EXPECT_FALSE(ref.Bind(2));
  EXPECT_FALSE(ref.Bind(77));  // no register there
  EXPECT_EQ(ref.Get()->GetAddr(), 1);
  EXPECT_TRUE(ref.Bind(3));
  EXPECT_EQ(Owners(1), 0);
  EXPECT_EQ(Owners(3), 1);

  // The owner leads the register to the widget's page and control.
  CVelObjPtr<IProjRegOwner> owner;
  CVelObjPtr<IProjReg> reg;
  ASSERT_EQ(mgr.Regs()->GetRegByAddr(3, &reg), S_OK);
  ASSERT_EQ(reg->GetOwner(0, &owner), S_OK);
  // The cast relies on the owner being the one the widget passed in when the reference was made.
  const auto* user = static_cast<ProjBuild::CRegOwner*>(owner.get())->GetUser();
  EXPECT_EQ(user->GetRegUserPageId(), 0);
  EXPECT_EQ(user->GetRegUserCtrlIndex(), -1);  // not emitted
}

TEST_F(RegRef, WithoutAnOwnerTheWidgetIsNoUserAndUnbindingLeavesTheRegister) {
  {
    // Without an owner the reference binds but adds nothing to the register's count. Both
    // references hold register 2 at once, and leaving the block destroys them, which brings the
    // count back to 0.
    ProjBuild::CRegRef any(ProjBuild::kRegMaskAny, nullptr);
    EXPECT_TRUE(any.Bind(2));
    EXPECT_EQ(Owners(2), 0);
    ProjBuild::CRegRef owned(ProjBuild::kRegMaskStr, widget->GetRegOwner());
    EXPECT_TRUE(owned.Bind(2));
    EXPECT_EQ(Owners(2), 1);
  }
  EXPECT_EQ(Owners(2), 0);
}

// A shell that asks to stop at its first stop test.
class CStoppingShell final : public CObjStaticImpl<IProjBuilderShell> {
 public:
  CPageTestRecorder reporter;
  BOOL IsStopRequested() override { return TRUE; }
  HRESULT GetParamReader(IProjParamReader**) override { return E_FAIL; }
  // Hands out the shell's own recorder, so messages sent after the switch are collected apart from
  // the fixture's.
  HRESULT GetReporter(IProjReporter** out) override {
    *out = &reporter;
    return S_OK;
  }
};

TEST_F(PageBuild, WidgetAndPageMessages) {
  AddPage(0, 12);
  pages.Load(project, kWidth, kHeight);
  std::vector<QString> log;
  CDrawObj* w = pages.GetAt(0).AddObject(std::make_unique<CProbe>(QString(), RECT{}, false, log));

  // Style 16 is an error and 48 a warning. An unknown string number must not raise the error count
  // either.
  w->ReportFormat(16, 999999, 1);  // no such string: nothing at all
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_EQ(ProjBuild::g_build.errors, 0);

  w->ReportId(48, 5002);
  w->ReportText(QString(2000, u'x'));
  pages.GetAt(0).ReportFormat(16, 4010, 5);
  EXPECT_EQ(Warnings(), QStringList{QStringLiteral("(IID=-1)该对象面积为零，可能导致不可见。")});
  ASSERT_EQ(Errors().size(), 2);
  // A message is cut to 1023 characters including its prefix. "(IID=-1)" takes 8 of them, which
  // leaves 1015 of the 2000 letters. The id is -1 because this probe was never given one.
  EXPECT_EQ(Errors()[0], QStringLiteral("(IID=-1)") + QString(1023 - 8, u'x'));
  EXPECT_EQ(Errors()[1], QStringLiteral("(PID=12)未能找到默认控件(ID=5)。"));
  EXPECT_EQ(ProjBuild::g_build.errors, 2);
  EXPECT_EQ(ProjBuild::g_build.warnings, 1);

  // A stop request ends the build right after the message that noticed it.
  CStoppingShell stopping;
  // Shell and reporter are replaced together, so that the stop request and the message both reach
  // the stopping shell.
  ProjBuild::g_build.shell = &stopping;
  ProjBuild::g_build.reporter = &stopping.reporter;
  // The message is recorded before the exception leaves, so the user still sees what was reported
  // last.
  EXPECT_THROW(w->ReportId(16, 5001), CUserException);
  EXPECT_EQ(stopping.reporter.errors, QStringList{QStringLiteral("(IID=-1)控件ID数值错误。")});
}

TEST_F(PageBuild, APageWithoutPropEndsTheBuild) {
  CVelXmlNode group = project.AppendElement(CProjPersist::TagGroupPages());
  // The page gets its item list but no properties, which loading treats as an invalid project: it
  // reports one error and throws instead of skipping the page.
  group.AppendElement(CProjPersist::TagItemOfPages()).AppendElement(CPagePersist::TagItems());
  EXPECT_THROW(pages.Load(project, kWidth, kHeight), CUserException);
  EXPECT_EQ(Errors(), QStringList{QStringLiteral("加载工程失败：不是合法的工程文件。")});
}

}  // namespace
