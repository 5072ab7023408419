/*
 * Shows one user image in the property window and applies edits to its id, file and output size.
 * UpdateFromObject fills the fields its mask selects. The edit handlers try a change through
 * CImageRef; those for id and size then read the image back, so a refused entry gives way to the
 * real value. Events about removed images and closed projects make the page let go of its image.
 */
#include "document/userimageprop.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/designerevents.h"
#include "document/imageref.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/propwnd.h"
#include "platform/numparse.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"

namespace {

// Separate bits, so that one update can refresh several groups of fields.
enum : UINT { kMaskId = 1, kMaskFile = 2, kMaskOutput = 4, kMaskNatural = 8 };

// User images open this page from the property window.
const bool kUserImagePropRegistered = [] {
  // Runs while static objects are initialised, so the page class is registered without an explicit
  // call.
  CPropWnd::RegisterPageClass<CUserImageProp>();
  CImageRef::SetPropPageClass(&CUserImageProp::staticMetaObject);
  return true;
}();

CPropCtrlEdit* MakeEdit(int id, bool readOnly = false) {
  auto* edit = new CPropCtrlEdit;
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(readOnly);
  return edit;
}

}  // namespace

CUserImageProp::CUserImageProp()
    : m_grid(new QGridLayout),
      m_id(MakeEdit(1021)),
      m_file(new CPropCtrlLink),
      m_width(MakeEdit(1023, true)),
      m_height(MakeEdit(1024, true)),
      m_outWidth(MakeEdit(1025)),
      m_outHeight(MakeEdit(1026)) {
  setWindowTitle(QStringLiteral("属性-用户图像"));
  m_file->setObjectName(QStringLiteral("1022"));
  m_file->SetLinkText(QString());
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(m_grid);
  outer->addStretch();
  m_grid->setColumnStretch(1, 1);
  AddRow(QStringLiteral("ID："), m_id);
  AddRow(QStringLiteral("文件："), m_file);
  AddRow(QStringLiteral("原始宽度："), m_width);
  AddRow(QStringLiteral("原始高度："), m_height);
  AddRow(QStringLiteral("输出宽度："), m_outWidth);
  AddRow(QStringLiteral("输出高度："), m_outHeight);
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_IMAGE_REMOVING, EVT_PROJECT_CLOSED};
    theApp.m_pAppData->m_eventLib.Register(this, &CUserImageProp::OnProjEvent, codes, 2);
    // Remembered so that the destructor unregisters only a page that was registered.
    m_registered = true;
  }
  connect(m_id, &CMyNotifyEdit::EntryFinished, this, [this] { OnId(); });
  connect(m_file, &QLabel::linkActivated, this, [this] { OnFile(); });
  connect(m_outWidth, &CMyNotifyEdit::EntryFinished, this, [this] { OnOutputSize(true); });
  connect(m_outHeight, &CMyNotifyEdit::EntryFinished, this, [this] { OnOutputSize(false); });
}

CUserImageProp::~CUserImageProp() {
  // The application data can be gone before the page is, hence the second test.
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CUserImageProp::AddRow(const QString& label, QWidget* control) {
  const int row = m_grid->rowCount();
  m_grid->addWidget(new QLabel(label), row, 0);
  m_grid->addWidget(control, row, 1);
}

long CUserImageProp::OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR) {
  auto* self = static_cast<CUserImageProp*>(user);
  // A closed project drops whatever image is shown, while a removal counts only if its image is
  // the shown one. CUserImageList::RemoveAt sends that event before erasing, so the page detaches
  // while the image is still listed.
  const bool ours = self->Image() && (code == EVT_PROJECT_CLOSED || reinterpret_cast<IProjImage*>(p1) == self->Image());
  if (ours) self->Release();
  return 0;
}

void CUserImageProp::Release() {
  Detach(GetObject());
  // Cleared by hand, since UpdateFromObject returns at once for a null object and would leave the
  // old values standing.
  for (CPropCtrlEdit* edit : {m_id, m_width, m_height, m_outWidth, m_outHeight}) edit->clear();
  m_file->SetLinkText(QString());
}

void CUserImageProp::UpdateFromObject(void* object, UINT mask) {
  // The cast from void* checks nothing, so callers must pass an IProjImage pointer.
  auto* image = static_cast<IProjImage*>(object);
  if (!image) return;
  if (mask & kMaskId) m_id->setText(QString::number(image->GetId()));
  if (mask & kMaskFile) m_file->SetLinkText(image->GetFileName());
  if (mask & kMaskNatural) {
    const SIZE natural = image->GetImageSize();
    m_width->setText(QString::number(natural.cx));
    m_height->setText(QString::number(natural.cy));
  }
  if (mask & kMaskOutput) {
    const SIZE size = image->GetSize();
    m_outWidth->setText(QString::number(size.cx));
    m_outHeight->setText(QString::number(size.cy));
  }
}

void CUserImageProp::OnId() {
  if (!Image()) return;
  CImageRef image(Image());
  int32_t id = 0;
  if (NumParse::ParseInt32(m_id->text(), id) && image.ChangeId(id)) {
    // Rewritten on success too, so that the field shows the id as the image reports it.
    UpdateFromObject(image.get(), kMaskId);
    return;
  }
  UpdateFromObject(image.get(), kMaskId);
  ShowStatusMessageId(3, kStrBadObjId);
}

void CUserImageProp::OnFile() {
  if (!Image() || !theApp.m_pAppData) return;
  CImageRef image(Image());
  QString file;
  // A cancelled choice stops before ChangeFile. A new file brings its own natural size, so those
  // fields are refreshed with the name.
  if (theApp.m_pAppData->m_fileMgr.ChooseFile(file) && image.ChangeFile(file))
    UpdateFromObject(image.get(), kMaskFile | kMaskNatural);
}

void CUserImageProp::OnOutputSize(bool width) {
  if (!Image()) return;
  CImageRef image(Image());
  const SIZE size = image->GetSize();
  uint32_t value = 0;
  // Larger values are refused because the cast to int would turn them negative: 4294967295 would
  // become -1.
  const bool parsed = NumParse::ParseUInt32((width ? m_outWidth : m_outHeight)->text(), value) &&
                      value <= static_cast<uint32_t>(INT32_MAX);
  const int v = static_cast<int>(value);
  // Only the edited side changes; the other comes from the image. With 100 x 50 and 80 typed as
  // width, the image is asked for 80 x 50.
  if (parsed && image.ChangeOutputSize(width ? v : size.cx, width ? size.cy : v)) {
    UpdateFromObject(image.get(), kMaskOutput);
    return;
  }
  UpdateFromObject(image.get(), kMaskOutput);
  ShowStatusMessageId(3, kStrBadValue);
}
