/*
 * Shows the properties of a keyboard page and lets two check boxes add or remove its input and
 * limits widgets. A static initialiser registers the page class for the keyboard kind. Clicks go
 * to OnCheck, which edits the keyboard; changes come back through UpdateFromObject, which sets the
 * boxes from the widgets that exist.
 */
#include "document/keyboardprop.h"

#include <QCheckBox>

#include "document/keyboardobj.h"
#include "document/propwnd.h"
#include "modelcore/core/reporter.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

namespace {

// OK and Cancel with the question icon.
constexpr UINT kQuestionStyle = MB_OKCANCEL | MB_ICONQUESTION;

// Keyboards open this page from the property window.
const bool kKeyboardPropRegistered = [] {
  CPropWnd::RegisterPageClass<CKeyboardProp>();
  CPageObj::SetPropPageClass(PAGE_KIND_KEYBOARD, &CKeyboardProp::staticMetaObject);
  return true;
}();

QCheckBox* MakeCheck(int id) {
  auto* check = new QCheckBox;
  check->setObjectName(QString::number(id));
  return check;
}

}  // namespace

CKeyboardProp::CKeyboardProp()
    : CPageObjPropBase({1041, 1042, 1043, 1044, kStrBadKeyboardName}, false),
      m_input(MakeCheck(1046)),
      m_limits(MakeCheck(1045)) {
  setWindowTitle(QStringLiteral("属性-键盘"));
  AddRow(QStringLiteral("名称："), m_name);
  AddRow(QStringLiteral("默认语言："), m_locale);
  AddRow(QStringLiteral("背景图像："), m_image);
  AddRow(QStringLiteral("背景颜色："), m_color);
  AddRow(QStringLiteral("输入内容框："), m_input);
  AddRow(QStringLiteral("数值范围框："), m_limits);
  // clicked fires for user actions only. The setChecked calls in UpdateFromObject do not emit it,
  // so a refresh can't start another edit.
  connect(m_input, &QCheckBox::clicked, this, [this] { OnCheck(true); });
  connect(m_limits, &QCheckBox::clicked, this, [this] { OnCheck(false); });
}

void CKeyboardProp::UpdateFromObject(void* object, UINT mask) {
  CPageObjPropBase::UpdateFromObject(object, mask);
  auto* page = static_cast<CPageObj*>(object);
  // The kind is tested before the downcast, because the pointer may belong to another kind of
  // page.
  auto* keyboard = page && page->GetKind() == PAGE_KIND_KEYBOARD ? static_cast<CKeyboardObj*>(page) : nullptr;
  if (!keyboard) return;
  if (mask & PAGE_CHANGED_DEFAULT_CTRL) m_input->setChecked(keyboard->GetInput() != nullptr);
  if (mask & PAGE_CHANGED_LIMITS) m_limits->setChecked(keyboard->GetLimits() != nullptr);
}

void CKeyboardProp::OnCheck(bool input) {
  CPageObj* page = Page();
  if (!page || page->GetKind() != PAGE_KIND_KEYBOARD) return;
  auto* keyboard = static_cast<CKeyboardObj*>(page);
  QCheckBox* check = input ? m_input : m_limits;
  // The box has already switched when clicked arrives, so its state is what the user wants, not
  // what the keyboard has.
  if (check->isChecked()) {
    input ? keyboard->AddDefaultInput() : keyboard->AddDefaultLimits();
    return;
  }
  IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
  const UINT question = input ? kStrQueryRemoveInput : kStrQueryRemoveLimits;
  if (reporter && reporter->ReportI(kQuestionStyle, question) == IDOK) {
    input ? keyboard->RemoveInput() : keyboard->RemoveLimits();
  } else {
    // Cancel, or having no reporter to ask with, leaves the widget in place, so the box is set
    // again from the keyboard.
    UpdateFromObject(keyboard, input ? PAGE_CHANGED_DEFAULT_CTRL : PAGE_CHANGED_LIMITS);
  }
}
