// Project files changed by hand or by a careless tool: the designer opens them
// with every value it draws or sizes from held to what its property editor
// takes (or the widget's default), shows their pages and keeps running; the
// reopen at start of such a project leaves the designer up.
#include <QCoreApplication>
#include <climits>
#include <functional>
#include <vector>

#include "document/drawobjview.h"
#include "document/objidtable.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "frametest.h"
#include "grab.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbuttonbase.h"
#include "widgets/drawline.h"
#include "widgets/drawpointer.h"
#include "widgets/drawprogress.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawshape.h"
#include "widgets/drawslider.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtrendchart.h"

namespace {

// Widget positions are held to -kMax..kMax; the rectangles expected below are worked out from it.
constexpr LONG kMax = CDrawObj::kMaxCoord;

// Where the paths of a change start.
enum class At { kItem, kPage, kReg, kRoot };

// One text to be written into the project file. `at` and `id` pick the element to start from, and
// `path` leads down from there, as in "Thumb/Width".
struct Change {
  At at;
  int id;            // the widget's, page's or register's; none at the root
  const char* path;  // child elements below it, made when missing
  // Written as it is, with no check of range or type, since getting bad values into the file is
  // the point.
  QString text;
};

// The first element named `name` below `node` (any depth) whose "ID" (or
// "Addr") child reads `id`.
CVelXmlNode FindById(const CVelXmlNode& node, const QString& name, const QString& key, int id) {
  // Searches depth first in document order and tests an element before its children, so the first
  // match wins. With no match the result is a null node, which counts as false in the test of
  // `found`.
  for (CVelXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
    if (child.Kind() != XML_NODE_ELEMENT) continue;
    if (child.Name() == name && child.FindChild(key).Text().trimmed() == QString::number(id)) return child;
    if (CVelXmlNode found = FindById(child, name, key, id)) return found;
  }
  return CVelXmlNode();
}

// Writes the changes into the project file.
void EditProject(const QString& file, const std::vector<Change>& changes) {
  // Applies the changes in order and saves over the same file. An ASSERT that fails on the way
  // returns before Save, so the file on disk stays as it was.
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(file), S_OK);
  const CVelXmlNode root = doc.Root();
  for (const Change& c : changes) {
    CVelXmlNode node = root;
    if (c.at == At::kItem) node = FindById(root, QStringLiteral("Item"), QStringLiteral("ID"), c.id);
    if (c.at == At::kReg) node = FindById(root, QStringLiteral("Reg"), QStringLiteral("Addr"), c.id);
    if (c.at == At::kPage) {
      // A page's id sits in its "Prop" element, so page paths start inside that one.
      node = FindById(root, QStringLiteral("Prop"), QStringLiteral("ID"), c.id);
    }
    // The starting element must exist; only the steps below it are created.
    ASSERT_FALSE(node.IsNull()) << c.path;
    // For "Text/Precision" the first round finds or appends Text, the second finds or appends
    // Precision below it, and SetText then writes to that last node.
    for (const QString& step : QString::fromLatin1(c.path).split(QLatin1Char('/'))) {
      CVelXmlNode next = node.FindChild(step);
      node = next ? next : node.AppendElement(step);
    }
    node.SetText(c.text);
  }
  ASSERT_EQ(doc.Save(file), S_OK);
}

class Limits : public FrameTest {
 public:
  // For the checks of the table.
  using FrameTest::Project;

  // A copy of the demo with the changes, opened with `page` shown and painted.
  void OpenShown(const QString& name, const std::vector<Change>& changes, int page) {
    // Each call within a test needs its own name: QFile::copy doesn't overwrite, so a second copy
    // into the same folder would keep the edited project file.
    const QString path = CopyDemo(name);
    EditProject(path, changes);
    ASSERT_TRUE(Project().OpenPath(path)) << name.toStdString();
    Project().OpenPageById(page);
    Paint(page);
  }
  // The view shows `page` and paints it.
  void Paint(int page) {
    // Compares with the page found by id, so a view that still shows an earlier page fails here.
    CDrawObjView* view = Frame().GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetPage(), Project().GetPageMgr().FindById(page));
    // Grabbing renders the view at once, so the widgets' drawing code really runs with the changed
    // values.
    EXPECT_FALSE(view->viewport()->grab().isNull());
  }
  template <class Kind>
  Kind* Widget(int id) {
    // The cast gives null both for an id that isn't in the table and for a widget of another kind;
    // either one is reported with the id.
    auto* obj = dynamic_cast<Kind*>(Project().GetObjIdTable().Get(static_cast<UINT>(id)));
    EXPECT_NE(obj, nullptr) << id;
    return obj;
  }
  // Builds the rectangle through a call because the commas in a braced RECT{...} would be taken as
  // separators between the arguments of EXPECT_EQ.
  static RECT Rect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }
};

// Fields at the ends of their types: a slider of INT_MAX steps on a register of
// 0..4e9 and a trend chart, both at X near INT_MIN with a negative width.
const std::vector<Change> kSliderSteps = {{At::kItem, 203, "X", QStringLiteral("-2147483548")},
                                          {At::kItem, 203, "Width", QStringLiteral("-200")},
                                          {At::kItem, 203, "Steps", QStringLiteral("2147483647")},
                                          {At::kItem, 203, "Ticks/Type", QStringLiteral("disabled")},
                                          {At::kReg, 1, "Type", QStringLiteral("U32")},
                                          {At::kReg, 1, "Max", QStringLiteral("4000000000")}};
// X is INT_MIN + 10, so adding the width of -21 would pass the lower end of a 32-bit integer. The
// slider above does the same with INT_MIN + 100 and -200.
const std::vector<Change> kTrendWide = {{At::kItem, 206, "X", QStringLiteral("-2147483638")},
                                        {At::kItem, 206, "Width", QStringLiteral("-21")},
                                        {At::kItem, 206, "RegChannelSel", QStringLiteral("-1")}};

// Runs a table of bad values. Each case edits a fresh copy of the demo, opens and paints the page
// with the widget, and then compares what the widget holds. Some values are held to the nearest
// limit, others fall back to a default.
TEST_F(Limits, OutOfRangeFieldsOpenWithWhatTheEditorTakes) {
  const QString longText(5000, QLatin1Char('x'));
  struct Case {
    const char* what;
    int page;
    std::vector<Change> changes;
    // Gets the fixture as an argument, since the checks are lambdas without captures.
    std::function<void(Limits&)> check;
  };
  const Case cases[] = {
      {"slider of INT_MAX steps far left, width -200", 4, kSliderSteps,
       [](Limits& t) {
         // The negative width becomes 200 to the right, and the left edge is held at -kMax; the
         // size is kept rather than cut.
         auto* s = t.Widget<CDrawSlider>(203);
         EXPECT_EQ(s->GetRect(), Rect(-kMax, 120, -kMax + 200, 200));
         EXPECT_EQ(s->GetSteps(), INT_MAX);  // the setter takes it; the drawing shows it does not fit
         UINT placeholder = 0;
         EXPECT_FALSE(s->GetLayout(nullptr, &placeholder));
         EXPECT_EQ(placeholder, kStrSliderTooSmall);
       }},
      {"trend chart far left, width -21", 4, kTrendWide,
       [](Limits& t) {
         // Again the width loses its sign, 21 instead of -21, and the left edge stops at -kMax.
         // Selector -1 leaves the channel without a register.
         auto* c = t.Widget<CDrawTrendChart>(206);
         EXPECT_EQ(c->GetRect(), Rect(-kMax, 240, -kMax + 21, 420));
         EXPECT_EQ(c->ChannelSel().GetReg(), nullptr);
       }},
      {"size above 1024, negative height",
       4,
       {{At::kItem, 201, "Width", QStringLiteral("5000")}, {At::kItem, 201, "Height", QStringLiteral("-30")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawProgress>(201)->GetRect(), Rect(260, -10, 260 + 1024, 20)); }},
      {"position INT_MAX",
       4,
       {{At::kItem, 202, "X", QStringLiteral("2147483647")}, {At::kItem, 202, "Y", QStringLiteral("-2147483648")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawObj>(202)->GetRect(), Rect(kMax - 300, -kMax, kMax, -kMax + 30)); }},
      {"negative steps, thumb sizes outside 1..1023",
       4,
       {{At::kItem, 203, "Steps", QStringLiteral("-5")},
        {At::kItem, 203, "Thumb/Width", QStringLiteral("5000")},
        {At::kItem, 203, "Thumb/Height", QStringLiteral("0")}},
       [](Limits& t) {
         // One thumb size is too large and the other too small, yet both become 24: the default is
         // taken, not the nearest limit. Negative steps become 0.
         auto* s = t.Widget<CDrawSlider>(203);
         EXPECT_EQ(s->GetSteps(), 0);
         EXPECT_EQ(s->GetThumbWidth(), 24);
         EXPECT_EQ(s->GetThumbHeight(), 24);
       }},
      {"text: alignment not offered, negative margin and gap, long text",
       2,
       {{At::kItem, 30, "Align", QStringLiteral("BottomRight")},
        {At::kItem, 30, "MarginH", QStringLiteral("-5")},
        {At::kItem, 30, "CharGap", QStringLiteral("-3")},
        {At::kItem, 30, "Text", longText}},
       [](Limits& t) {
         // An alignment that isn't offered falls back to left, negative distances become 0, and
         // the text of 5000 characters is cut to its limit.
         auto* text = t.Widget<CDrawTextStc>(30);
         EXPECT_EQ(text->GetAlign(), CDrawTextBase::kAlignLeft);
         EXPECT_EQ(text->GetMarginH(), 0);
         EXPECT_EQ(text->GetCharGap(), 0);
         EXPECT_EQ(text->GetText().size(), CDrawTextBase::kMaxTakenText);
       }},
      {"register text precision 99",
       2,
       {{At::kItem, 33, "Precision", QStringLiteral("99")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawTextDyn>(33)->GetPrecision(), -1); }},
      {"progress precision 50",
       4,
       {{At::kItem, 201, "Text/Precision", QStringLiteral("50")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawProgress>(201)->GetPrecision(), 0); }},
      {"QR code scale 0, version 41, margin -1",
       5,
       {{At::kItem, 213, "ScaleFactor", QStringLiteral("0")},
        {At::kItem, 213, "Version", QStringLiteral("41")},
        {At::kItem, 213, "Margin", QStringLiteral("-1")}},
       [](Limits& t) {
         // QR versions end at 40, so 41 becomes 0 instead of being lowered to 40. The scale is
         // raised to 1 and the margin returns to 10.
         auto* qr = t.Widget<CDrawQRCode>(213);
         EXPECT_EQ(qr->GetScaleFactor(), 1);
         EXPECT_EQ(qr->GetVersion(), 0);
         EXPECT_EQ(qr->GetMargin(), 10);
       }},
      {"rounded rectangle radius -7",
       0,
       {{At::kItem, 2, "Radius", QStringLiteral("-7")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawRoundRect>(2)->GetRadius(), 0); }},
      {"rounded rectangle radius 300",
       0,
       {{At::kItem, 2, "Radius", QStringLiteral("300")}},
       [](Limits& t) { EXPECT_EQ(t.Widget<CDrawRoundRect>(2)->GetRadius(), 255); }},
      {"needle 3000 by 0",
       4,
       {{At::kItem, 200, "PointerWidth", QStringLiteral("3000")},
        {At::kItem, 200, "PointerHeight", QStringLiteral("0")}},
       [](Limits& t) {
         // The width of 3000 becomes 0 as well; it isn't lowered to a maximum.
         auto* p = t.Widget<CDrawPointer>(200);
         EXPECT_EQ(p->GetPointerWidth(), 0);
         EXPECT_EQ(p->GetPointerHeight(), 0);
       }},
      {"line end points at INT_MIN and INT_MAX",
       0,
       {{At::kItem, 4, "X1", QStringLiteral("-2147483648")}, {At::kItem, 4, "Y2", QStringLiteral("2147483647")}},
       [](Limits& t) {
         // Only X1 and Y2 are changed. The 300 and the 40 are the demo's own Y1 and X2 and must
         // stay untouched.
         auto* line = t.Widget<CDrawLine>(4);
         EXPECT_EQ(line->GetPoint1(), (POINT{CDrawLine::kPointRange.lo, 300}));
         EXPECT_EQ(line->GetPoint2(), (POINT{40, CDrawLine::kPointRange.hi}));
       }},
      {"button label of 40000 characters",
       3,
       {{At::kItem, 40, "LookAndFeel/Normal/Text/Label", QString(40000, QLatin1Char('y'))}},
       [](Limits& t) {
         EXPECT_EQ(t.Widget<CDrawButtonBase>(40)->GetLook().GetNormal().GetText().size(),
                   CDrawButtonBase::kMaxLabelLength);
       }},
      {"names too long for their edits",
       2,
       {{At::kItem, 31, "Name", longText}, {At::kPage, 2, "Name", longText}, {At::kRoot, 0, "Settings/Name", longText}},
       [](Limits& t) {
         // Widget and page names are cut to 47 characters, while the project's name has a limit of
         // its own.
         EXPECT_EQ(t.Widget<CDrawObj>(31)->GetName().size(), 47);
         EXPECT_EQ(t.Project().GetPageMgr().FindById(2)->GetName().size(), 47);
         EXPECT_EQ(t.Project().GetName().size(), CProject::kMaxNameLength);
       }},
      {"grid spacing 0 by 500",
       0,
       {{At::kRoot, 0, "Settings/Grid/Width", QStringLiteral("0")},
        {At::kRoot, 0, "Settings/Grid/Height", QStringLiteral("500")}},
       [](Limits& t) {
         // Too small and too large both end at 4.
         EXPECT_EQ(t.Project().GetGridWidth(), 4);
         EXPECT_EQ(t.Project().GetGridHeight(), 4);
       }},
  };
  // One run of the designer serves all cases; each OpenPath replaces the project of the case
  // before.
  ASSERT_TRUE(Start());
  int n = 0;
  for (const Case& c : cases) {
    // Adds the case's description to each failure below, including those inside OpenShown and
    // Paint.
    SCOPED_TRACE(c.what);
    OpenShown(QStringLiteral("case%1").arg(n++), c.changes, c.page);
    c.check(*this);
    // Opening must not raise a message box either. The text after << is evaluated only on failure,
    // so front() isn't called on an empty list.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front().first.toStdString();
  }
  EXPECT_TRUE(Frame().isVisible());
}

// The designer started with each case as its last project opens it, shows its
// page and keeps running.
TEST_F(Limits, ReopenAtStartShowsTheChangedProject) {
  // Loops over pointers so that the address can tell the two lists apart when the folder is named.
  for (const auto* changes : {&kSliderSteps, &kTrendWide}) {
    const QString path = CopyDemo(changes == &kSliderSteps ? QStringLiteral("steps") : QStringLiteral("wide"));
    EditProject(path, *changes);
    // Both settings must be in place before Start, which reads them to choose the project and page
    // to reopen. Page 4 holds the changed widgets.
    SetSetting(QStringLiteral("Settings/LastProject"), path);
    SetSetting(QStringLiteral("Settings/LastPage"), 4);
    ASSERT_TRUE(Start());
    // The test never calls OpenPath, so the path shows that the start opened the project.
    EXPECT_EQ(Project().GetPath(), path);
    Paint(4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().isVisible());
    // Ends this run before the loop writes new settings and starts the next one.
    ASSERT_TRUE(Stop());
  }
}

// A slider of INT_MAX steps in plain sight shows why it cannot be drawn.
TEST_F(Limits, TooManyStepsShowTheirPlaceholder) {
  // Unlike the slider in the table above, this one keeps its position, so its pixels can be
  // examined.
  ASSERT_TRUE(Start());
  OpenShown(QStringLiteral("placeholder"),
            {{At::kItem, 203, "Steps", QStringLiteral("2147483647")},
             {At::kReg, 1, "Type", QStringLiteral("U32")},
             {At::kReg, 1, "Max", QStringLiteral("4000000000")}},
            4);
  ASSERT_FALSE(GrabPicture(Frame(), QStringLiteral("designer_limits_slider_steps")).isNull());
  auto* slider = Widget<CDrawSlider>(203);
  EXPECT_EQ(slider->GetSteps(), INT_MAX);
  // The placeholder's grey frame and text instead of the white background.
  CDrawObjView* view = Frame().GetActiveView();
  const QImage shown = view->viewport()->grab().toImage();
  // The widget's rectangle is in page coordinates; adding this origin gives the pixel in the
  // grabbed viewport.
  const QPoint origin = view->GetPageOrigin();
  const RECT& r = slider->GetRect();
  // The whole slider must be in view, or the loops below would read pixels outside the image.
  ASSERT_TRUE(
      shown.rect().contains(QRect(origin.x() + r.left, origin.y() + r.top, r.right - r.left, r.bottom - r.top)));
  // Counts the fully white, opaque pixels over the whole rectangle; a single one means the normal
  // background shows through.
  int white = 0;
  for (LONG y = r.top; y < r.bottom; ++y) {
    for (LONG x = r.left; x < r.right; ++x) white += shown.pixel(origin.x() + x, origin.y() + y) == 0xFFFFFFFFu;
  }
  EXPECT_EQ(white, 0);
  // Looks at the middle of the bottom edge. The rectangle excludes r.bottom, so its last row is
  // r.bottom - 1; a grey value below 0xC0 means the frame is drawn there.
  EXPECT_LT(qGray(shown.pixel(origin.x() + (r.left + r.right) / 2, origin.y() + r.bottom - 1)), 0xC0);
}

}  // namespace
