/*
 * Base for the property pages of pages, keyboards and menus, with the name, language, background
 * image and colour they share. The constructor creates these controls and connects them, but
 * subclasses place them with AddRow in their own order. User edits go through Run to the page
 * object, and UpdateFromObject carries its values back into the controls that mask selects.
 */
#include "document/pageobjpropbase.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "document/pageobj.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/propctrllocale.h"
#include "document/sudoscope.h"
#include "shellbase/shellutil.h"

CPageObjPropBase::CPageObjPropBase(const Ids& ids, bool records)
    : m_name(MakeEdit(ids.name)),
      m_locale(new CPropCtrlLocale),
      m_image(MakeLink(ids.image)),
      m_color(MakeLink(ids.color)),
      m_grid(new QGridLayout),
      m_badName(ids.badName),
      m_records(records) {
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(m_grid);
  outer->addStretch();  // the rows stay at the top of a tall window
  m_grid->setColumnStretch(1, 1);
  m_name->setMaxLength(kMaxNameLength);
  m_locale->setObjectName(QString::number(ids.locale));
  m_locale->FillLocales();
  connect(m_name, &CMyNotifyEdit::EntryFinished, this, [this] { OnName(); });
  connect(m_locale, &QComboBox::activated, this, [this] {
    LONG_PTR lcid = 0;
    // The language is applied only if the selected entry yields its data; the value is captured
    // because Run takes just a page.
    if (m_locale->GetCurSelData(&lcid)) Run([lcid](CPageObj& page) { page.SetLanguage(static_cast<LCID>(lcid)); });
  });
  OnLink(m_image, [this](int action) {
    Run([action](CPageObj& page) {
      if (action == CPropCtrlLink::kActionLink) page.ChooseBackgroundImage();
      if (action == CPropCtrlLink::kActionClear) page.SetBackgroundImage(QString());
    });
  });
  OnLink(m_color, [this](int action) {
    Run([action](CPageObj& page) {
      if (action == CPropCtrlLink::kActionLink) page.ChooseBackgroundColor();
      // Colour 0 means no background colour; the page then draws the workspace colour.
      if (action == CPropCtrlLink::kActionClear) page.SetBackgroundColor(0);
    });
  });
}

CPropCtrlEdit* CPageObjPropBase::MakeEdit(int id) {
  auto* edit = new CPropCtrlEdit;
  edit->setObjectName(QString::number(id));
  return edit;
}

CPropCtrlLink* CPageObjPropBase::MakeLink(int id) {
  auto* link = new CPropCtrlLink;
  link->setObjectName(QString::number(id));
  link->SetLinkText(QString());
  return link;
}

// The link text carries an id, which is turned into an action number here, so handlers compare
// actions instead of strings.
void CPageObjPropBase::OnLink(CPropCtrlLink* link, const std::function<void(int)>& handler) {
  connect(link, &QLabel::linkActivated, this, [handler](const QString& id) { handler(CPropCtrlLink::GetAction(id)); });
}

// Rows appear in the order of the calls. Adding a control to the grid also gives it this widget as
// parent, so each control created needs its row.
void CPageObjPropBase::AddRow(const QString& label, QWidget* control) {
  const int row = m_grid->rowCount();
  m_grid->addWidget(new QLabel(label), row, 0);
  m_grid->addWidget(control, row, 1);
}

void CPageObjPropBase::Run(const std::function<void(CPageObj&)>& edit) {
  CPageObj* page = Page();
  if (!page) return;
  // The scope is opened before the edit and closes after it on return, so it spans the whole
  // change. It stays empty for subclasses that pass false for records.
  std::optional<sudo::SudoScope> scope;
  if (m_records) scope.emplace();
  edit(*page);
}

void CPageObjPropBase::OnName() {
  const QString text = m_name->text().left(kMaxNameLength);
  // Capturing text by reference works because Run calls the function before it returns.
  Run([this, &text](CPageObj& page) {
    if (page.SetName(text)) return;
    // A refused name is replaced in the edit box by the one the page still has, and the status bar
    // gives the reason.
    UpdateFromObject(&page, PAGE_CHANGED_NAME);
    ShowStatusMessageId(3, m_badName);
  });
}

// The pointer must really be a CPageObj, since the cast from void can't check it. Null leaves the
// controls as they are.
void CPageObjPropBase::UpdateFromObject(void* object, UINT mask) {
  auto* page = static_cast<CPageObj*>(object);
  if (!page) return;
  if (mask & PAGE_CHANGED_NAME) m_name->setText(page->GetName());
  if (mask & PAGE_CHANGED_LANGUAGE) m_locale->SelectByData(static_cast<LONG_PTR>(page->GetLanguage()));
  if (mask & 8) {
    IProjImage* image = page->GetBackgroundImage();
    m_image->SetClearableText(image ? image->GetFileName() : QString());
  }
  if (mask & PAGE_CHANGED_BACKGROUND) m_color->SetColor(page->GetBackgroundColor(), TRUE);
}
