// docgrab: writes a PNG of every window of the designer document into a folder,
// drawn as the tests draw them (offscreen, Fusion, fixed palette, CJK font).
//   docgrab [folder]     (default: the current folder)
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "document/designerevents.h"
#include "document/dlgqueryupdateproject.h"
#include "document/drawobjpane.h"
#include "document/drawobjprop.h"
#include "document/keyboardobj.h"
#include "document/keyboardprop.h"
#include "document/menuobj.h"
#include "document/menuprop.h"
#include "document/pageprop.h"
#include "document/projprop.h"
#include "document/userimagepicker.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "document/propctrllocale.h"
#include "document/propctrlpage.h"
#include "document/proppage.h"
#include "document/proppane.h"
#include "document/propwnd.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "standinkinds.h"
#include "testapp.h"

namespace {

bool Grab(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  // Handles the pending show, layout and paint events first, so that the picture has the finished
  // window. The window stays shown afterwards, and a failed save is both printed and returned.
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool ok = window.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

class CNamedPage : public CPageObj {
 public:
  explicit CNamedPage(const QString& name) { m_strName = name; }
};

// A property page holding every kind of property control, each enabled and
// disabled.
class CAllControlsProp : public CPropPage {
  Q_OBJECT

 public:
  CAllControlsProp() {
    setWindowTitle(QStringLiteral("全部控件"));
    auto* grid = new QGridLayout(this);
    // Two passes of eight controls give sixteen rows, the enabled ones above the disabled ones.
    for (const bool enabled : {true, false}) {
      auto* combo = new CPropCtrlCbx;
      combo->FillYesNo();
      combo->SelectBool(TRUE);
      auto* font = new CPropCtrlFont;
      auto* locale = new CPropCtrlLocale;
      locale->FillLocales();
      // Has to follow FillLocales, as it selects among the entries already in the list.
      locale->SelectByData(0x0804);
      auto* pages = new CPropCtrlPage(0);
      pages->AddFixedItem(kStrChoiceNo, -1);
      pages->FillPages();
      // Index 0 is the fixed "no" entry and index 1 the first page from the list source, so the
      // source must be set before this page is built.
      pages->setCurrentIndex(enabled ? 1 : 0);
      auto* edit = new CPropCtrlEdit;
      edit->setText(QStringLiteral("Text1"));
      auto* link = new CPropCtrlLink;
      link->SetColor(0xFF3366CC, TRUE);
      auto* bytes = new CPropCtrlLink;
      const BYTE data[] = {0xEE, 0xB1, 0x00, 0xFF, 0xFC, 0xFF, 0xFF};
      bytes->SetBytes(data, 7, FALSE);
      auto* two = new CPropCtrlLink;
      two->SetTwoLinks(QStringLiteral("Pick"), kStrLinkSet, QStringLiteral("Edit"), kStrLinkClear, QString());
      const QString suffix = enabled ? QString() : QStringLiteral("（禁用）");
      // Controls and labels are matched by position; both arrays and the bound of the loop below
      // must change together.
      QWidget* controls[] = {combo, font, locale, pages, edit, link, bytes, two};
      const char* labels[] = {"选择：", "字体：", "语言：", "页面：", "名称：", "颜色：", "数据：", "图像："};
      for (int i = 0; i < 8; ++i) {
        // Read once per pair, because adding the label already makes the grid grow and a second
        // reading would put the control one row lower.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]) + suffix), row, 0);
        grid->addWidget(controls[i], row, 1);
        controls[i]->setEnabled(enabled);
      }
      // Only the enabled choice is remembered, since a disabled widget cannot take the focus.
      if (enabled) m_focus = combo;
    }
    // The empty row after the last one takes all spare height, which keeps the controls together
    // at the top.
    grid->setRowStretch(grid->rowCount(), 1);
  }
  QWidget* m_focus = nullptr;
};

bool GrabPropPane(const QDir& folder) {
  CNamedPage main(QStringLiteral("主页面")), settings(QStringLiteral("设置"));
  // The source refers to two local pages, so it is taken away again before this function returns.
  // It must be in place before GetPage builds the page below, whose page list is filled from it.
  CPropCtrlPage::SetListSource([&](int) { return std::vector<CPageObj*>{&main, &settings}; });
  CPropWnd::RegisterPageClass<CAllControlsProp>();
  QMainWindow frame;
  frame.resize(340, 520);
  auto* pane = new CPropPane;
  // The frame becomes the pane's parent and deletes it, so there is no delete here.
  frame.addDockWidget(Qt::RightDockWidgetArea, pane);
  frame.setCentralWidget(new QWidget);
  // With the centre held to one pixel, the docked pane gets nearly the whole width of the picture.
  frame.centralWidget()->setMaximumWidth(1);
  auto* page = static_cast<CAllControlsProp*>(pane->GetPropWnd()->GetPage(&CAllControlsProp::staticMetaObject));
  // Only its address matters: the page shown here never reads it, and Detach is given the same
  // address.
  int object = 0;
  page->Attach(&object, 0xFFFFFFFF);
  frame.show();
  // A widget has the keyboard focus only in the active window, so the order is show, activate,
  // focus. The line printed next tells whether it worked.
  QApplication::setActiveWindow(&frame);
  page->m_focus->setFocus();
  std::printf("focus on the choice: %d\n", page->m_focus->hasFocus() ? 1 : 0);
  bool ok = Grab(frame, folder, QStringLiteral("proppane"));
  page->Detach(&object);
  // The second picture shows the pane with nothing attached. Grab stands before "&& ok" so that it
  // runs even when an earlier picture failed; the other functions combine their results in the
  // same way.
  ok = Grab(frame, folder, QStringLiteral("proppane_empty")) && ok;
  CPropCtrlPage::SetListSource({});
  return ok;
}

// Each page in a property pane of its own, bound to an object without a project.
bool GrabPage(const QDir& folder, const QMetaObject* pageClass, void* object, const QString& name) {
  CPropPane pane;
  pane.resize(280, 330);
  CPropPage* page = pane.GetPropWnd()->GetPage(pageClass);
  // Without a page for the class nothing can be drawn, and the run is reported as failed.
  if (!page) return false;
  page->Attach(object, 0xFFFFFFFF);
  const bool ok = Grab(pane, folder, name);
  // Unbinds the page while the caller's object still exists.
  page->Detach(object);
  return ok;
}

bool GrabPropertyPages(const QDir& folder) {
  CPropWnd::RegisterPageClass<CDrawObjProp>();
  // These objects are locals that outlive all four calls below, each of which attaches and
  // detaches one of them.
  CStandInObj widget(10, 20, 30, false, &CDrawObjProp::staticMetaObject);
  widget.SetRect({20, 30, 140, 54});
  widget.SetName(QStringLiteral("Text1"));
  CNamedPage page(QStringLiteral("主页面"));
  CKeyboardObj keyboard(nullptr, 4096, QStringLiteral("KEYBOARD0"));
  CMenuObj menu(nullptr, 8192, QStringLiteral("MENU0"));
  bool ok = GrabPage(folder, &CDrawObjProp::staticMetaObject, &widget, QStringLiteral("drawobjprop"));
  ok = GrabPage(folder, &CPageProp::staticMetaObject, &page, QStringLiteral("pageprop")) && ok;
  ok = GrabPage(folder, &CKeyboardProp::staticMetaObject, &keyboard, QStringLiteral("keyboardprop")) && ok;
  ok = GrabPage(folder, &CMenuProp::staticMetaObject, &menu, QStringLiteral("menuprop")) && ok;
  return ok;
}

bool GrabDialogs(const QDir& folder) {
  // Reads the project through the application data, so main must have set both before this is
  // called.
  CProjProp props(*theApp.m_pAppData->m_project);
  bool ok = Grab(props, folder, QStringLiteral("projprop"));
  CUserImagePicker picker(LoadStr(kStrAllImageTypes) + QStringLiteral("|*.png;*.bmp;*.jpg||"));
  ok = Grab(picker, folder, QStringLiteral("userimagepicker_mode1")) && ok;
  // The dialog opens in mode 1, which is drawn first; entry 1 of the choice then switches the same
  // dialog to mode 0.
  picker.findChild<QComboBox*>(QStringLiteral("5051"))->setCurrentIndex(1);
  return Grab(picker, folder, QStringLiteral("userimagepicker_mode0")) && ok;
}

// The widget list pane over a sample page, one of its widgets locked and one
// selected.
bool GrabDrawObjPane(const QDir& folder) {
  QMainWindow frame;
  frame.resize(380, 300);
  auto* pane = new CDrawObjPane(QStringLiteral("控件列表"));
  frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
  frame.setCentralWidget(new QWidget);
  frame.centralWidget()->setMaximumWidth(1);
  CNamedPage page(QStringLiteral("主页面"));
  const struct {
    int type;
    RECT rect;
    const char* name;
  } widgets[] = {{2, {20, 10, 200, 40}, "标题"},
                 {4, {20, 60, 120, 100}, "确定"},
                 {6, {140, 60, 240, 100}, "返回"},
                 {10, {300, 200, 420, 232}, "温度"},
                 {12, {500, 40, 700, 240}, "背景"}};
  for (const auto& w : widgets) {
    auto* obj = new CStandInObj(w.type, w.rect.left, w.rect.top);
    obj->SetRect(w.rect);
    obj->SetName(QString::fromUtf8(w.name));
    page.AddObj(obj);
  }
  page.GetObjAt(3)->SetLocked(TRUE);
  // The pane is never handed the page directly; it is told by this event, sent once the page has
  // all its widgets.
  BroadcastEvent(EVT_PAGE_OPEN, &page, 0);
  frame.show();
  pane->GetList()->SelectItem(1);
  pane->UpdateActions();
  const bool ok = Grab(frame, folder, QStringLiteral("drawobjpane"));
  // The page is declared after the frame and so is destroyed before it. This tells the pane to let
  // go of the page while both still exist.
  BroadcastEvent(EVT_PAGE_REMOVED, &page, 0);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform the user has already chosen. It must come before TestApp,
  // as Qt reads the variable when the application is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TestApp();
  // Needed before the first window is built, because the windows load their texts from this table.
  SetProgramStringTable(&kDesignerStrings);
  CAppData data;
  data.m_project = std::make_shared<CProject>();
  theApp.m_pAppData = &data;
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  // Succeeds when the folder is already there. The exit code is 2 when it cannot be made, 1 when a
  // picture failed and 0 otherwise.
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "docgrab: cannot make %s\n", argv[1]);
    return 2;
  }
  bool ok = true;
  {
    // The block destroys the dialog before the next windows are drawn.
    CDlgQueryUpdateProject dlg;
    ok = Grab(dlg, folder, QStringLiteral("queryupdateproject")) && ok;
  }
  ok = GrabPropPane(folder) && ok;
  ok = GrabPropertyPages(folder) && ok;
  ok = GrabDialogs(folder) && ok;
  ok = GrabDrawObjPane(folder) && ok;
  // The data are a local of main, so the global pointer is cleared before they are destroyed.
  theApp.m_pAppData = nullptr;
  return ok ? 0 : 1;
}

#include "docgrab.moc"
