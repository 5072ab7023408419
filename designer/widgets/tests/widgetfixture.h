// The application data of the widget kinds' tests: the designer's string
// table, the installed models and plug-ins, the example project opened from a
// copy, the built kinds registered (stand-ins for the others), a dialog provider that answers as told and
// message boxes that answer OK.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "document/drawctx.h"
#include "document/drawobj.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/regref.h"
#include "document/shellservices.h"
#include "document/sudomgr.h"
#include "exampleproject.h"
#include "modelcore/graphics/dib.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "testapp.h"
#include "widgets/widgetkinds.h"

// Answers the choosers without a window; an empty answer cancels.
class CFakeShell : public IShellServices {
 public:
  int RunRegisterDialog(CRegRef& ref) override {
    if (!regAddress) return IDCANCEL;
    ref.Clear();
    if (*regAddress >= 0) ref.SetAddress(static_cast<UINT>(*regAddress));
    return IDOK;
  }
  int RunPointerDialog(CDrawObj* pointer) override { return pointerDialog ? pointerDialog(pointer) : IDCANCEL; }
  int ChooseImageFileIn(QString& path, const QString& folder) override {
    lastFolder = folder;
    return ChooseImageFile(path);
  }
  int ChooseColor(DWORD* colour) override {
    ++colorCalls;
    if (!color) return IDCANCEL;
    *colour = *color;
    return IDOK;
  }
  int ChooseImageFile(QString& path) override {
    ++fileCalls;
    if (!file) return IDCANCEL;
    path = *file;
    return IDOK;
  }
  int RunImageCropDialog(IProjImage*, CDrawObj*, RECT& rect) override {
    if (!crop) return IDCANCEL;
    rect = *crop;
    return IDOK;
  }

  std::optional<DWORD> color;
  std::optional<QString> file;
  std::optional<RECT> crop;
  std::optional<int> regAddress;  // the register the register dialog binds (-1: none)
  std::function<int(CDrawObj*)> pointerDialog;
  QString lastFolder;
  int colorCalls = 0;
  int fileCalls = 0;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    SetProgramStringTable(&kDesignerStrings);
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(SUCCEEDED(CreateMsgBoxObject(&m_data.m_reporter)));
    ASSERT_TRUE(SUCCEEDED(CreateDevLibObject(&m_data.m_devLib)));
    ASSERT_TRUE(SUCCEEDED(m_data.m_devLib->Load(QStringLiteral(PROJ_BIN_DIR "/models"))));
    ASSERT_TRUE(SUCCEEDED(CreateSysPathObject(&m_data.m_sysPath)));
    ASSERT_TRUE(SUCCEEDED(m_data.m_sysPath->SetRoot(QStringLiteral(PROJ_BIN_DIR))));
    m_data.m_project = std::make_shared<CProject>();
    theApp.m_pAppData = &m_data;
    SetMsgBoxPresenter([this](const QString& text, UINT) {
      m_messages.push_back(text);
      return IDOK;
    });
    SetShellServices(&m_shell);
    // The kinds not built yet stand in, so that the example project loads.
    RegisterStandInKinds();
    RegisterWidgetKinds();
    SetLastColor(0xFF000000);
    g_bShowTextBorder = FALSE;
    ASSERT_TRUE(Project().OpenPath(CopyExample(m_dir.path()))) << m_messages.join(QStringLiteral("|")).toStdString();
  }

  void TearDown() override {
    m_data.m_project->ForceClose();
    theApp.m_pAppData = nullptr;
    SetShellServices(nullptr);
    SetMsgBoxPresenter({});
    g_bShowTextBorder = FALSE;
  }

  CProject& Project() { return *m_data.m_project; }
  sudo::SudoMgr& History() { return Project().GetSudoMgr(); }
  CPageObj* FirstOf(int kind) { return Project().GetPageMgr().GetList(kind)->GetAt(0); }
  // Adds the widget to the first page of `kind` (which then owns it).
  template <class Kind>
  Kind* Place(Kind* obj, int kind = PAGE_KIND_PAGE) {
    return FirstOf(kind)->AddObj(obj) ? obj : nullptr;
  }
  // The number of entries undo can take back, undoing them all.
  int UndoAll() {
    int count = 0;
    while (History().can_undo()) {
      History().undo();
      ++count;
    }
    return count;
  }
  QString ImagePath(const char* name) const { return m_dir.filePath(QStringLiteral("images/") + QLatin1String(name)); }

  // A surface of that size cleared to `back`, with the project's graph plug-in
  // attached.
  struct Surface {
    CProjDIB dib;
    CVelObjPtr<IProjGraph> graph;
  };
  std::unique_ptr<Surface> NewSurface(int width, int height, QRgb back) {
    auto s = std::make_unique<Surface>();
    EXPECT_TRUE(s->dib.CreateObject(kPixelFormat32bppARGB, width, height));
    s->dib.GetImage().fill(back);
    EXPECT_EQ(Project().GetGraphLib()->CreateGraph(&s->graph), S_OK);
    EXPECT_EQ(s->graph->Attach(kPixelFormat32bppARGB, width, height, s->dib.GetStride(), s->dib.GetBits()), S_OK);
    return s;
  }
  // The widget drawn alone on such a surface.
  QImage DrawOn(CDrawObj& obj, int width, int height, QRgb back) {
    auto s = NewSurface(width, height, back);
    {
      CDrawCtx ctx(&s->dib.GetImage(), s->graph.get());
      obj.Draw(ctx);
    }
    return s->dib.GetImage().copy();
  }

  QTemporaryDir m_dir;
  CAppData m_data;
  CFakeShell m_shell;
  QStringList m_messages;
};
