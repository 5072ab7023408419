/*
 * Moves a set of user images onto consecutive ids that begin at a number the user enters. The
 * constructor builds the form and offers the first image's present id. On OK, accept() parses the
 * text and lets CheckMove test the whole set before the image library changes anything. Only after
 * the move is the project marked modified and the start id kept for the caller. A refused entry
 * leaves the dialog open for another try.
 */
#include "shelllists/userimageid.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "document/project.h"
#include "modelcore/core/reporter.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

namespace {

constexpr UINT kLastUserId = 8191;

// Reports a refusal, with or without arguments. Without application data or a reporter it stays
// silent, so callers must signal the failure themselves as well.
template <class... A>
void Refuse(UINT id, A... a) {
  IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
  if (!reporter) return;
  if constexpr (sizeof...(A) == 0) {
    reporter->ReportI(MB_ICONERROR, id);
  } else {
    reporter->ReportIV(MB_ICONERROR, id, a...);
  }
}

}  // namespace

CUserImageID::CUserImageID(std::vector<UINT> ids, QWidget* parent) : QDialog(parent), m_ids(std::move(ids)) {
  setObjectName(QStringLiteral("168"));
  setWindowTitle(LoadStr(kStrImageIdCaption));
  auto* layout = new QVBoxLayout(this);
  auto* notice = new QLabel(LoadStr(kStrImageIdNotice));
  notice->setTextFormat(Qt::PlainText);
  layout->addWidget(notice);
  auto* form = new QFormLayout;
  m_edit = new QLineEdit;
  m_edit->setObjectName(QStringLiteral("1635"));
  // The pattern also matches empty text and sets no upper limit, so accept() still has to check
  // for both.
  m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
  auto* label = new QLabel(LoadStr(kStrImageIdStart));
  label->setBuddy(m_edit);
  form->addRow(label, m_edit);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // A button with the action role neither accepts nor rejects, so the dialog stays open after a
  // backup.
  auto* backup = buttons->addButton(LoadStr(kStrImageIdBackup), QDialogButtonBox::ActionRole);
  backup->setObjectName(QStringLiteral("1645"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(backup, &QPushButton::clicked, this, [] {
    if (CProject* project = TheProject()) project->OnBackup();
  });
  layout->addWidget(buttons);
  if (!m_ids.empty()) m_edit->setText(QString::number(m_ids.front()));
}

// Tests the move of the image at index i to start + i and stops at the first one that cannot be
// done. Returns the id of the message reported, or 0 when the whole set can move.
UINT CUserImageID::CheckMove(UINT start) const {
  CProject* project = TheProject();
  IProjImageLib* lib = project ? project->GetImageLib() : nullptr;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    const UINT id = m_ids[i];
    if (id > kLastUserId) {
      Refuse(kStrImageIdNotUser, int(id));
      return kStrImageIdNotUser;
    }
    if (!lib || !lib->IsIdUsed(id)) {
      Refuse(kStrImageIdMissing, int(id));
      return kStrImageIdMissing;
    }
    // Added in 64 bits, so the sum cannot wrap to a small, valid-looking id. With start 8190 and
    // three images the targets are 8190, 8191 and 8192, and the third is refused.
    const unsigned long long target = static_cast<unsigned long long>(start) + i;
    if (target > kLastUserId) {
      // The message takes an int, so a target beyond that range is shown as 2147483647.
      Refuse(kStrImageIdRange, int(id), static_cast<int>(std::min<unsigned long long>(target, INT32_MAX)), 0,
             int(kLastUserId));
      return kStrImageIdRange;
    }
    const UINT newId = static_cast<UINT>(target);
    // A used target is no obstacle if its image moves too. Moving 10, 11 and 12 to start 11 needs
    // only 13 to be free.
    if (lib->IsIdUsed(newId) && std::find(m_ids.begin(), m_ids.end(), newId) == m_ids.end()) {
      Refuse(kStrImageIdTaken, int(id), int(newId));
      return kStrImageIdTaken;
    }
  }
  return 0;
}

void CUserImageID::accept() {
  const QByteArray text = m_edit->text().trimmed().toLatin1();
  UINT start = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), start);
  // The number must fill the whole text. 4294967296 does not fit a UINT and is refused through ec.
  if (text.isEmpty() || ec != std::errc() || end != text.data() + text.size()) {
    Refuse(kStrBadImageStartId);
    return;
  }
  if (CheckMove(start) != 0) return;
  CProject* project = TheProject();
  IProjImageLib* lib = project ? project->GetImageLib() : nullptr;
  if (!lib) return;
  // The set goes over in one call and in the order CheckMove tested, because old and new ids may
  // overlap.
  lib->MoveIds(m_ids.data(), static_cast<int>(m_ids.size()), start);
  project->SetModified(TRUE);
  m_nStart = start;
  QDialog::accept();
}
