// The properties of a page, keyboard or menu, and its project-file element.
#include <memory>

#include "document/drawobj.h"
#include "document/drawobjkinds.h"
#include "document/drawobjview.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/pageobjpropbase.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "document/userimagelist.h"
#include "modelcore/core/projexception.h"
#include "modelcore/interfaces/colorlib.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/pagepersist.h"
#include "modelcore/text/locales.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

namespace {

// Null without a project, so callers must test the result before using it.
CPageList* OwnList(CProject* project, int kind) { return project ? project->GetPageMgr().GetList(kind) : nullptr; }

// True when a container of this kind takes the tag, whether or not an object can be made for it.
// CreateObjFromXml uses it to tell a foreign tag, which is skipped, from a known one that failed,
// which is an error.
bool IsAcceptedTag(int kind, const QString& tag) {
  for (int type : DrawObjTypesOf(kind)) {
    if (const DrawObjKind* info = FindDrawObjKind(type); info && info->tag() == tag) return true;
  }
  return false;
}

}  // namespace

// A snapshot for the undo history. The background image is kept as its file path, not as the image
// object, so SetProps has to open the file again.
PageProps CPageObj::GetProps() const {
  PageProps props;
  props.id = m_nId;
  props.name = m_strName;
  props.lcid = m_lcid;
  props.defaultCtrl = m_nDefaultCtrl;
  props.bkColor = m_crBk;
  if (m_pBkImage) props.bkImageFile = m_pBkImage->GetFilePath();
  props.onShow = m_onShow;
  props.onHide = m_onHide;
  return props;
}

// Call it after the members have changed: the second record of the pair reads the new state from
// the page itself. The caller must therefore take `before` ahead of its first change.
void CPageObj::PushProps(const PageProps& before) {
  sudo::PushPair(new sudo::PagePropRd(this, before), new sudo::PagePropRd(this, GetProps()));
}

// Refuses an id outside the range of the page's own list, one already in use there, and any change
// while the page has no project or list. Nothing is altered or recorded on refusal.
BOOL CPageObj::SetId(int id) {
  if (id == m_nId) return TRUE;
  CPageList* list = OwnList(GetProject(), m_nKind);
  if (!list || !list->IsInRange(id) || list->FindById(id)) return FALSE;
  const int old = m_nId;
  const PageProps before = GetProps();
  m_nId = id;
  PushProps(before);
  // Ranges do not overlap, so only widgets that held the old id follow; menu
  // buttons on pages hear of menu ids this way.
  GetProject()->GetPageMgr().NotifyAll(PAGE_CHANGED_ID, id, old);
  OnChanged(PAGE_CHANGED_ID);
  // The start-up page is stored as an id, so it would point at nothing after the change. Only real
  // pages can be start-up pages; menus and keyboards are left out.
  if (m_nKind == PAGE_KIND_PAGE && GetProject()->GetStartupPage() == old) GetProject()->SetStartupPage(id);
  return TRUE;
}

// Names are unique within one list, not across lists. Without a list the uniqueness test is
// skipped and the name is taken.
BOOL CPageObj::SetName(const QString& name) {
  if (name.isEmpty()) return FALSE;
  if (name == m_strName) return TRUE;
  CPageList* list = OwnList(GetProject(), m_nKind);
  const int taken = list ? list->FindIndexByName(name) : -1;
  // A match on this page itself is no clash.
  if (taken >= 0 && list->GetAt(taken) != this) return FALSE;
  const PageProps before = GetProps();
  m_strName = name;
  // Widgets that show the page's name hear of it by the page's id.
  if (list) list->NotifyAll(PAGE_CHANGED_NAME, m_nId, m_nId);
  PushProps(before);
  OnChanged(PAGE_CHANGED_NAME);
  return TRUE;
}

void CPageObj::SetLanguage(LCID lcid) {
  if (lcid == m_lcid) return;
  const PageProps before = GetProps();
  // Widgets are told while m_lcid still holds the old language, and get both the new and the old
  // value as arguments.
  NotifyObjs(PAGE_CHANGED_LANGUAGE, static_cast<int>(lcid), static_cast<int>(m_lcid));
  m_lcid = lcid;
  PushProps(before);
  OnChanged(PAGE_CHANGED_LANGUAGE);
}

// The id is taken without looking up a widget for it, and no undo pair is pushed. The result is
// TRUE in both cases.
BOOL CPageObj::SetDefaultCtrl(int id) {
  if (id != m_nDefaultCtrl) {
    m_nDefaultCtrl = id;
    OnChanged(PAGE_CHANGED_DEFAULT_CTRL);
  }
  return TRUE;
}

void CPageObj::SetBackgroundColor(DWORD color) {
  if (color == m_crBk) return;
  const PageProps before = GetProps();
  m_crBk = color;
  // Colour and image exclude each other: setting a colour drops the image, and SetBackgroundImage
  // sets the colour to 0. The snapshot above still names the image, so undo can bring it back.
  m_pBkImage.Reset();
  PushProps(before);
  OnChanged(PAGE_CHANGED_BACKGROUND_SET);
  InvalidateView();
}

// An empty path removes the image and returns FALSE if there was none. The snapshot is taken first
// because SetFile works on the member in place; a file that can't be set returns before anything
// is recorded or announced.
BOOL CPageObj::SetBackgroundImage(const QString& file) {
  const PageProps before = GetProps();
  if (file.isEmpty()) {
    if (!m_pBkImage) return FALSE;
    m_pBkImage.Reset();
  } else if (!m_pBkImage.SetFile(file)) {
    return FALSE;
  }
  m_crBk = 0;
  PushProps(before);
  OnChanged(PAGE_CHANGED_BACKGROUND_SET);
  InvalidateView();
  return TRUE;
}

void CPageObj::SetOnShowData(const BYTE* data, UINT length) {
  // Compares the bytes, so confirming the editor without a change adds no step to the history.
  if (m_onShow.IsEqual(data, length)) return;
  const PageProps before = GetProps();
  m_onShow.Set(data, length);
  PushProps(before);
  OnChanged(PAGE_CHANGED_ONSHOW);
}

void CPageObj::SetOnHideData(const BYTE* data, UINT length) {
  if (m_onHide.IsEqual(data, length)) return;
  const PageProps before = GetProps();
  m_onHide.Set(data, length);
  PushProps(before);
  OnChanged(PAGE_CHANGED_ONHIDE);
}

// Applies a whole snapshot, pushing no undo pair of its own. The differences are gathered in a
// mask and announced by one OnChanged at the end. Id range and duplicate names are not tested
// here, so pass only a state that was valid for this page.
void CPageObj::SetProps(const PageProps& props) {
  UINT mask = 0;
  if (props.id != m_nId) {
    const int old = m_nId;
    m_nId = props.id;
    mask |= PAGE_CHANGED_ID;
    // As SetId does: links and the start-up page follow the id back and forth.
    if (GetProject()) {
      GetProject()->GetPageMgr().NotifyAll(PAGE_CHANGED_ID, props.id, old);
      if (m_nKind == PAGE_KIND_PAGE && GetProject()->GetStartupPage() == old) GetProject()->SetStartupPage(props.id);
    }
  }
  // Comes after the id, because the notification below must carry the id the page has now.
  if (props.name != m_strName) {
    m_strName = props.name;
    mask |= PAGE_CHANGED_NAME;
    if (CPageList* list = OwnList(GetProject(), m_nKind)) {
      list->NotifyAll(PAGE_CHANGED_NAME, m_nId, m_nId);
    }
  }
  if (props.lcid != m_lcid) {
    m_lcid = props.lcid;
    mask |= PAGE_CHANGED_LANGUAGE;
  }
  if (props.bkColor != m_crBk) {
    m_crBk = props.bkColor;
    mask |= PAGE_CHANGED_BACKGROUND;
  }
  // The image is compared by path and handled after the colour. Going from an image to a plain
  // colour, the colour is set above and the image dropped here; going back, the file is loaded and
  // the colour ends at 0.
  const QString file = m_pBkImage ? m_pBkImage->GetFilePath() : QString();
  if (props.bkImageFile != file) {
    mask |= PAGE_CHANGED_BACKGROUND;
    if (props.bkImageFile.isEmpty()) {
      m_pBkImage.Reset();
    } else if (m_pBkImage.SetFile(props.bkImageFile)) {
      m_crBk = 0;
    }
  }
  if (!m_onShow.IsEqual(props.onShow.GetData(), props.onShow.GetLength())) {
    m_onShow = props.onShow;
    mask |= PAGE_CHANGED_ONSHOW;
  }
  if (!m_onHide.IsEqual(props.onHide.GetData(), props.onHide.GetLength())) {
    m_onHide = props.onHide;
    mask |= PAGE_CHANGED_ONHIDE;
  }
  // A snapshot equal to the current state causes neither an event nor a repaint.
  if (!mask) return;
  OnChanged(mask);
  InvalidateView();
}

void CPageObj::ChooseBackgroundColor() {
  IProjColorLib* lib = GetProject() ? GetProject()->GetColorLib() : nullptr;
  ULONG color = m_crBk;
  // The chooser starts from the current colour and overwrites it in place; only a result of
  // exactly 0 counts as a choice.
  if (lib && lib->ChooseColor(nullptr, &color) == 0) SetBackgroundColor(color);
}

void CPageObj::ChooseBackgroundImage() {
  if (!theApp.m_pAppData) return;
  QString file;
  if (theApp.m_pAppData->m_fileMgr.ChooseFile(file)) SetBackgroundImage(file);
}

void CPageObj::EditOnShowData() {
  IShellServices* shell = ShellServices();
  // The editor works on a copy. The page's own bytes must stay untouched until SetOnShowData has
  // compared them and taken its snapshot.
  CBinData bytes = m_onShow;
  if (shell && shell->EditBinData(bytes) == IDOK) SetOnShowData(bytes.GetData(), bytes.GetLength());
}

void CPageObj::EditOnHideData() {
  IShellServices* shell = ShellServices();
  CBinData bytes = m_onHide;
  if (shell && shell->EditBinData(bytes) == IDOK) SetOnHideData(bytes.GetData(), bytes.GetLength());
}

// Properties come first, then the widgets in file order. An element without an item list is a page
// with no widgets, and nodes that give no object are skipped.
void CPageObj::LoadXml(const CVelXmlNode& item) {
  LoadProps(item);
  const CVelXmlNode items = item.FindChild(CPagePersist::TagItems());
  if (!items) return;
  for (CVelXmlNode node = items.FirstChild(); node; node = node.NextSibling()) {
    if (CDrawObj* obj = CreateObjFromXml(node)) InsertObj(obj, FALSE);
  }
}

// Writes the members directly, with no events and no undo. Throws when the element can't be read;
// an unknown locale becomes the default one and a long name is cut to the limit.
void CPageObj::LoadProps(const CVelXmlNode& item) {
  CPagePersist persist;
  if (persist.Load(item) != CPagePersist::eOK) CProjException::ThrowI(kStrNotProjectFile);
  m_nId = persist.m_nID;
  m_lcid = ProjIsValidLocale(persist.m_lcid) ? persist.m_lcid : kProjDefaultLcid;
  m_strName = persist.m_strName.left(CPageObjPropBase::kMaxNameLength);
  m_nDefaultCtrl = persist.m_nDefItem;
  m_pBkImage.Reset();
  // A valid colour in the file wins: the image is looked at only when there is none, and the
  // colour is then 0.
  if (persist.m_crBk.IsOk()) {
    m_crBk = persist.m_crBk;
  } else {
    m_crBk = 0;
    if (persist.m_bkImage.IsOk()) m_pBkImage = static_cast<CVelObjPtr<IProjImage>&>(persist.m_bkImage);
  }
  m_onShow = persist.m_onShow;
  m_onHide = persist.m_onHide;
}

// Returns null for nodes that are not items and for tags this container doesn't take. The caller
// owns the object returned.
CDrawObj* CPageObj::CreateObjFromXml(const CVelXmlNode& node) {
  if (node.Kind() != XML_NODE_ELEMENT || node.Name() != CPagePersist::TagItem()) return nullptr;
  const QString tag = node.Attribute(CDrawObjPersist::TagType());
  // Held by a smart pointer so that the object is freed if its Load throws.
  std::unique_ptr<CDrawObj> obj(CDrawObj::CreateByTag(m_nKind, tag));
  if (!obj) {
    // A kind the container takes but nobody can make would vanish on the next save.
    if (IsAcceptedTag(m_nKind, tag))
      CProjException::ThrowS(LoadStr(kStrNotProjectFile) + QStringLiteral(" (%1)").arg(tag));
    return nullptr;
  }
  obj->Load(node);
  return obj.release();
}

void CPageObj::PasteItems(const CVelXmlNode& root) {
  // Clears the old selection so that just the pasted widgets end up selected.
  if (m_pView) m_pView->ClearSelection();
  for (CVelXmlNode node = root.FirstChild(); node; node = node.NextSibling()) {
    CDrawObj* obj = CreateObjFromXml(node);
    if (!obj) continue;
    obj->SetLocked(FALSE);
    // One refused widget does not stop the paste; only a full page does, since no later widget
    // could fit either.
    if (AddObj(obj)) {
      if (m_pView) m_pView->Select(obj, TRUE);
    } else if (GetObjCount() >= kMaxObjs) {
      break;
    }
  }
}

void CPageObj::SaveXml(CVelXmlNode& item) const {
  CPagePersist persist;
  persist.m_nID = m_nId;
  persist.m_nDefItem = m_nDefaultCtrl;
  persist.m_lcid = m_lcid;
  persist.m_strName = m_strName;
  persist.m_crBk = m_crBk;
  persist.m_bkImage = m_pBkImage;
  persist.m_onShow = m_onShow;
  persist.m_onHide = m_onHide;
  persist.Save(item);
  // The item list is written even when empty. Widgets go out in m_objs order, the order in which
  // LoadXml inserts them again.
  CVelXmlNode items = item.AppendElement(CPagePersist::TagItems());
  for (CDrawObj* obj : m_objs) {
    CVelXmlNode element = items.AppendElement(CPagePersist::TagItem());
    obj->Save(element);
  }
}
