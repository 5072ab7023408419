// The user-image pane: the project's user images, added through the image
// picker and renumbered through CUserImageID.
#include <QItemSelectionModel>
#include <algorithm>
#include <exception>

#include "document/designerevents.h"
#include "document/project.h"
#include "document/sudopagerd.h"
#include "document/userimagelist.h"
#include "document/userimagepicker.h"
#include "modelcore/core/reporter.h"
#include "platform/exceptions.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shelllists/listctrls.h"
#include "shelllists/listpanes.h"
#include "shelllists/listseams.h"
#include "shelllists/userimageid.h"
#include "uilib/wuxgdipimage.h"

namespace {

constexpr CMenuTableItem kImagePopup[] = {
    {20020, "添加新项(&N)"},
    {0, nullptr},
    {20021, "删除(&D)"},
    {0, nullptr},
    {20023, "全部选择(&A)"},
    {20022, "反向选择(&R)"},
    {0, nullptr},
    {20024, "移到顶部"},
    {20025, "上移"},
    {20026, "下移"},
    {20027, "移到底部"},
    {0, nullptr},
    {20028, "按顺序批量调整图像ID"},
};
// Same positions as in the page panes, but the ninth command is in use here: 20028 renumbers the
// selected images.
constexpr CListPaneCmds kImageCmds{20020, 20021, 20022, 20023, 20024, 20025, 20026, 20027, 20028};

// Held in a function so that the presenter exists from its first use on. It starts empty, which
// means that the real picker is shown.
ImagePickPresenter& PickPresenter() {
  static ImagePickPresenter presenter;
  return presenter;
}
ModalDialogRunner& DialogRunner() {
  static ModalDialogRunner runner;
  return runner;
}

// Fills pick from the presenter if one is set, otherwise from the picker dialog. Width and height
// are written only in the given-size mode; in other modes they keep the values pick came with.
bool RunPicker(const QString& filter, QWidget* parent, CImagePick& pick) {
  if (PickPresenter()) return PickPresenter()(filter, pick);
  CUserImagePicker picker(filter, parent);
  if (picker.exec() != QDialog::Accepted) return false;
  pick.paths = picker.GetPaths();
  if (picker.GetMode() == CUserImagePicker::kModeGiven) {
    pick.width = static_cast<int>(picker.GetWidth());
    pick.height = static_cast<int>(picker.GetHeight());
  }
  return true;
}

}  // namespace

void SetImagePickPresenter(ImagePickPresenter presenter) { PickPresenter() = std::move(presenter); }
void SetModalDialogRunner(ModalDialogRunner runner) { DialogRunner() = std::move(runner); }
// An empty runner means the dialog's own exec(), so setting an empty one brings back the normal
// behaviour.
int RunModalDialog(QDialog& dialog) { return DialogRunner() ? DialogRunner()(dialog) : dialog.exec(); }

CUserImagePane::CUserImagePane(QWidget* parent)
    : CListPane(kPaneId, kStrPaneUserImages, 124, "UserImagePanePopup", kImageCmds, kStrQueryDeleteImages,
                new CUserImageListCtrl, parent) {
  // The comma expression registers the menu and yields the value for the static, so this happens
  // once however many panes are built.
  static const bool registered = (RegisterMenuTable(124, kImagePopup), true);
  (void)registered;
  static const UINT codes[] = {EVT_IMAGE_ADDED,    EVT_IMAGE_REMOVED,  EVT_IMAGE_CHANGED,
                               EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED, EVT_VIEW_CHANGED};
  RegisterEvents(codes);
}

CUserImageListCtrl* CUserImagePane::GetImageList() const { return static_cast<CUserImageListCtrl*>(GetListCtrl()); }

std::vector<int> CUserImagePane::SnapshotIds() const {
  std::vector<int> ids;
  if (const CUserImageList* list = GetImageList()->GetList()) {
    for (IProjImage* image : list->GetImages()) ids.push_back(image->GetId());
  }
  return ids;
}

sudo::SudoRd* CUserImagePane::MakeRecord() const {
  CUserImageList* list = GetImageList()->GetList();
  return list ? new sudo::ImagelistRd(list) : nullptr;
}

void CUserImagePane::AddImages() {
  CProject* project = TheProject();
  if (!project || !project->IsOpen()) return;
  // One handler covers the filter, the picker and the adding. An exception from one file ends the
  // batch, and the files after it are not tried.
  try {
    CImagePick pick;
    const QString filter = CWuxGdipImage::GetOpenFilter(LoadStr(kStrAllImageTypes));
    if (!RunPicker(filter, window(), pick)) return;
    AddFiles(pick.paths, pick.width, pick.height);
  } catch (const CException& e) {
    if (theApp.m_pAppData && theApp.m_pAppData->m_reporter) theApp.m_pAppData->m_reporter->ReportE(MB_ICONERROR, &e);
  }
}

void CUserImagePane::AddFiles(const QStringList& files, int width, int height) {
  CProject* project = TheProject();
  if (!project || !project->IsOpen()) return;
  // One side that is zero or negative is enough to make each file use its own size; a size given
  // in full is passed on without a limit.
  const bool ownSize = width <= 0 || height <= 0;
  for (const QString& file : files) {
    int w = width, h = height;
    if (ownSize) {
      SIZE size{0, 0};
      GetImageFileSize(file, &size);
      // Each side is limited to the screen by itself, so the proportions can change: a 1000 by 300
      // image on an 800 by 480 screen is added as 800 by 300.
      w = std::min<int>(size.cx, project->GetScreenWidth());
      h = std::min<int>(size.cy, project->GetScreenHeight());
    }
    project->GetUserImages().Add(file, w, h);
  }
}

void CUserImagePane::RemoveSelected() {
  CUserImageListCtrl* ctrl = GetImageList();
  CUserImageList* list = ctrl->GetList();
  if (!list) return;
  // All rows go in a single call, so no removal order has to be kept here, unlike in the page
  // panes.
  list->RemoveAt(ctrl->GetSelectedRows());
  if (!ctrl->IsSuspended()) {
    ctrl->RefreshCount();
    ctrl->viewport()->update();
  }
  ctrl->DeselectAll();
  if (CProject* project = TheProject()) project->SetModified(TRUE);
}

// Renumbers the selected images in the order of the selected rows: the first gets the start id,
// the next one start + 1.
void CUserImagePane::OnRenumber() {
  CUserImageListCtrl* ctrl = GetImageList();
  CUserImageList* list = ctrl->GetList();
  if (!list) return;
  std::vector<UINT> ids;
  for (int row : ctrl->GetSelectedRows()) ids.push_back(static_cast<UINT>(list->GetIdAt(row)));
  if (ids.empty()) return;
  CUserImageID dialog(ids, window());
  // The dialog's accept() has already moved the ids when this returns Accepted, so what remains is
  // to bring the view up to date.
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  if (!ctrl->IsSuspended()) ctrl->RefreshCount();
  ctrl->DeselectAll();
  // The rows are looked up anew by id, as the old row numbers need not hold after the move. The
  // start id belongs to the first image moved.
  ctrl->SelectItem(list->IndexOfId(static_cast<int>(dialog.GetStartId())));
  ctrl->viewport()->update();
}

void CUserImagePane::OnEvent(UINT event, ULONG_PTR, ULONG_PTR p2) {
  CUserImageListCtrl* ctrl = GetImageList();
  switch (event) {
    case EVT_PROJECT_OPENED:
    case EVT_PROJECT_CLOSED:
    case EVT_IMAGE_ADDED:
    case EVT_IMAGE_REMOVED:
      // While the control is suspended these events leave it alone; whoever suspended it has to
      // refresh the count afterwards.
      if (!ctrl->IsSuspended()) {
        ctrl->RefreshCount();
        ctrl->viewport()->update();
      }
      break;
    // The number of images is unchanged, so the rows are only repainted.
    case EVT_IMAGE_CHANGED: ctrl->viewport()->update(); break;
    case EVT_VIEW_CHANGED: OnViewChanged(p2); break;
    default: break;
  }
}
