/*
 * Edits the text, paddings and text effect of one button state, writing valid input into the state
 * at once. The list offers the effect kinds of the project's plugin library; picking one creates
 * an effect, and the other controls are enabled only while the state has one. Refresh works the
 * other way, from the state to the controls, with m_filling set so that the list's signal is not
 * taken for a user's choice.
 */
#include "shelleditors/dlgbtnmgrtext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "document/project.h"
#include "modelcore/project/projbutton.h"
#include "platform/numparse.h"
#include "platform/strtable.h"
#include "reporting.h"
#include "shellbase/designerstrings.h"
#include "shelleditors/dlgbtnmgr.h"

namespace {

template <class T>
T* Named(T* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

QHBoxLayout* Pair(QWidget* a, QWidget* b) {
  auto* row = new QHBoxLayout;
  row->addWidget(a);
  row->addWidget(b);
  return row;
}

}  // namespace

CDlgBtnMgrText::CDlgBtnMgrText(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal)
    : CDlgBtnMgrPage(owner, state, isNormal, 312, isNormal ? kStrBtnTabNormalText : kStrBtnTabPressedText),
      m_label(Named(new QLineEdit, 5131)),
      m_top(Named(new QLineEdit, 5134)),
      m_bottom(Named(new QLineEdit, 5135)),
      m_left(Named(new QLineEdit, 5132)),
      m_right(Named(new QLineEdit, 5133)),
      m_list(Named(new QListWidget, 5136)),
      m_advanced(Named(new QPushButton(QStringLiteral("高级文本属性(&P)")), 5137)),
      m_clear(Named(new QPushButton(QStringLiteral("清除本页内容")), 5139)),
      m_copy(Named(new QPushButton(LoadStr(isNormal ? kStrBtnCopyTextToPressed : kStrBtnCopyTextToNormal)), 5138)) {
  // Without a project m_lib stays empty, and so does the list of kinds.
  if (CProject* project = owner.GetProject()) m_lib.Reset(project->GetPlugins().TextEffects().GetInterface());
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("文本(&E)：")), 0, 0);
  grid->addWidget(m_label, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("上下边距(&T)：")), 1, 0);
  grid->addLayout(Pair(m_top, m_bottom), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("左右边距(&L)：")), 2, 0);
  grid->addLayout(Pair(m_left, m_right), 2, 1);
  grid->addWidget(m_list, 0, 2, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_advanced);
  buttons->addWidget(m_copy);
  buttons->addWidget(m_clear);
  grid->addLayout(buttons, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  m_list->setMaximumHeight(90);
  FillKinds();
  EnableEditing(false);

  connect(m_list, &QListWidget::currentRowChanged, this, &CDlgBtnMgrText::OnKindSelected);
  // textEdited fires for the user's typing but not for setText, so Refresh can fill the fields
  // without writing back into the state.
  connect(m_label, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_state.SetText(text);
    Changed();
  });
  connect(m_top, &QLineEdit::textEdited, this, [this] { OnPaddingEdited(m_top, &CProjBtnEffect::SetTextPaddingTop); });
  connect(m_bottom, &QLineEdit::textEdited, this,
          [this] { OnPaddingEdited(m_bottom, &CProjBtnEffect::SetTextPaddingBottom); });
  connect(m_left, &QLineEdit::textEdited, this,
          [this] { OnPaddingEdited(m_left, &CProjBtnEffect::SetTextPaddingLeft); });
  connect(m_right, &QLineEdit::textEdited, this,
          [this] { OnPaddingEdited(m_right, &CProjBtnEffect::SetTextPaddingRight); });
  connect(m_advanced, &QPushButton::clicked, this, &CDlgBtnMgrText::OnAdvanced);
  connect(m_clear, &QPushButton::clicked, this, &CDlgBtnMgrText::OnClear);
  connect(m_copy, &QPushButton::clicked, this, &CDlgBtnMgrText::OnCopyPage);
  Refresh();
}

void CDlgBtnMgrText::FillKinds() {
  CVelObjPtr<IProjTextEffectEnum> kinds;
  if (!m_lib || FAILED(m_lib->CreateEnum(&kinds)) || !kinds) return;
  const UINT count = kinds->GetCount();
  for (UINT i = 0; i < count; ++i) {
    CTextEffect kind;
    // A failure ends the filling but keeps the kinds read so far.
    if (FAILED(kinds->Next(&kind.className, &kind.displayName))) break;
    kind.className.truncate(128);
    kind.displayName.truncate(128);
    m_list->addItem(kind.displayName);
    // Row i of the list must match entry i of m_kinds, because OnKindSelected uses the row as an
    // index; add or remove both together.
    m_kinds.push_back(kind);
  }
}

// The list itself is left out: it has to stay usable so that a first effect can be chosen.
void CDlgBtnMgrText::EnableEditing(bool enable) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_label, m_top, m_bottom, m_left, m_right, m_advanced, m_clear, m_copy})
    w->setEnabled(enable);
}

void CDlgBtnMgrText::Refresh() {
  m_filling = true;
  m_label->setText(m_state.GetText());
  m_top->setText(QString::number(m_state.GetTextPaddingTop()));
  m_bottom->setText(QString::number(m_state.GetTextPaddingBottom()));
  m_left->setText(QString::number(m_state.GetTextPaddingLeft()));
  m_right->setText(QString::number(m_state.GetTextPaddingRight()));
  IProjTextEffect* effect = m_state.GetTextEffect().get();
  int row = -1;
  if (effect) {
    const QString name = effect->GetDisplayName().left(260);
    // Takes the first row whose text begins with the effect's display name, ignoring case. Without
    // a match the row stays -1 and nothing is selected, though editing is still enabled for the
    // effect.
    for (int i = 0; i < m_list->count() && row < 0; ++i) {
      if (m_list->item(i)->text().startsWith(name, Qt::CaseInsensitive)) row = i;
    }
  }
  // A changed row emits currentRowChanged, so m_filling must still be set here; otherwise
  // OnKindSelected could replace the effect.
  m_list->setCurrentRow(row);
  if (row < 0) m_list->clearSelection();
  EnableEditing(effect != nullptr);
  m_filling = false;
}

void CDlgBtnMgrText::OnKindSelected(int row) {
  if (m_filling || row < 0 || row >= static_cast<int>(m_kinds.size())) return;
  IProjTextEffect* effect = m_state.GetTextEffect().get();
  const QString& className = m_kinds[row].className;
  // Picking the class already in use keeps the present effect object instead of replacing it with
  // a new one.
  if (!effect || effect->GetClassName().left(260) != className) {
    CVelObjPtr<IProjTextEffect> created;
    if (m_lib && SUCCEEDED(m_lib->CreateEffect(className, &created)) && created) {
      m_state.SetTextEffect(created.get());
      Changed();
    }
  }
  // Asks the state and not the row: when creation fails, an earlier effect is still there and
  // stays editable.
  EnableEditing(m_state.GetTextEffect().get() != nullptr);
}

void CDlgBtnMgrText::OnPaddingEdited(QLineEdit* edit, void (CProjBtnEffect::*set)(int)) {
  int32_t value = 0;
  // Text that does not parse, as can happen halfway through typing, keeps the last padding. Typing
  // 12 sets 1 first and then 12.
  if (!NumParse::ParseInt32(edit->text().trimmed(), value)) return;
  (m_state.*set)(value);
  Changed();
}

void CDlgBtnMgrText::OnAdvanced() {
  IProjTextEffect* effect = m_state.GetTextEffect().get();
  if (!effect || !effect->HasProperties()) return;
  // Only the result 0 counts as a change; any other leaves the modified flag and the preview
  // alone.
  if (effect->EditProperties(this) == 0) Changed();
}

void CDlgBtnMgrText::OnClear() {
  if (!m_state.GetTextEffect()) return;
  if (ReportMessage(MB_OKCANCEL | MB_ICONWARNING, kStrBtnQueryClearText) != IDOK) return;
  // Text and paddings go together with the effect. The Refresh that follows finds no effect,
  // deselects the list and disables the other controls.
  m_state.SetTextEffect(nullptr);
  m_state.SetText(QString());
  m_state.SetTextPadding(0, 0, 0, 0);
  Refresh();
  Changed();
}

void CDlgBtnMgrText::OnCopyPage() {
  if (!m_state.GetTextEffect()) return;
  m_state.CloneTextEffect(OtherState());
  // The other text page shows the copied values only after rereading them; if it does not exist
  // yet, its constructor will do so.
  if (CDlgBtnMgrPage* other = OtherPage(CDlgBtnMgr::kNormalText, CDlgBtnMgr::kPressedText)) other->Refresh();
  Changed();
}
