/*
 * Lets the user add date and time pictures to a clock's text from a popup menu, or clear the text.
 * A click on the link reaches OnFormat, which runs BuildFormatMenu and then PickFormat. They share
 * m_formats: the menu step must load it for the clock's locale first, because a chosen command is
 * only an offset into its lists. OnFormat pushes one before and after pair, and only when the text
 * really changed.
 */
#include "widgets/drawclockprop.h"

#include <QAction>
#include <QMenu>

#include "document/drawobjkinds.h"
#include "document/propctrllink.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "widgets/drawclock.h"
#include "widgets/sudodrawclockrd.h"

namespace {

constexpr int kFormatId = 2015;

}  // namespace

CDrawClockProp::CDrawClockProp() : m_format(new CPropCtrlLink) {
  SetTitleOf(DRAWOBJ_CLOCK);
  m_format->setObjectName(QString::number(kFormatId));
  AddRow(QStringLiteral("常用格式："), m_format);
  m_format->SetClearableTextId(kStrLinkSet);
  connect(m_format, &QLabel::linkActivated, this, [this](const QString& link) { OnFormat(link); });
}

void CDrawClockProp::BuildFormatMenu(CDrawClock& clock, QMenu& menu) {
  // When the locale cannot be set the menu stays empty, and OnFormat then returns without showing
  // it.
  if (!m_formats.SetLocale(clock.GetLcid())) return;
  IProjTimeFormat* formatter = m_formats.GetFormatter();
  const SYSTEMTIME now = ClockNow();
  // Both lists number their items the same way: the third date carries kFirstDateCommand + 2, from
  // which PickFormat gets back index 2.
  const auto addItems = [&](const QStringList& pictures, int firstCommand) {
    for (int i = 0; i < pictures.size(); ++i) {
      QString shown;
      formatter->SetFormat(pictures[i]);
      formatter->Format(shown, CDrawClock::kPreviewChars - 1, &now);
      QAction* item = menu.addAction((shown + QLatin1Char('\t') + pictures[i]).left(kMaxItemChars));
      item->setData(firstCommand + i);
    }
  };
  addItems(m_formats.GetDates(), kFirstDateCommand);
  if (!m_formats.GetDates().isEmpty() && !m_formats.GetTimes().isEmpty()) menu.addSeparator();
  addItems(m_formats.GetTimes(), kFirstTimeCommand);
}

void CDrawClockProp::PickFormat(CDrawClock& clock, int command) {
  const bool date = command >= kFirstDateCommand && command < kFirstTimeCommand;
  const QStringList& pictures = date ? m_formats.GetDates() : m_formats.GetTimes();
  const int index = command - (date ? kFirstDateCommand : kFirstTimeCommand);
  // The size check also catches a number past the last date but still below kFirstTimeCommand.
  if (command < kFirstDateCommand || index < 0 || index >= pictures.size()) return;
  clock.AppendFormat(pictures[index]);
}

void CDrawClockProp::OnFormat(const QString& linkId) {
  auto* clock = static_cast<CDrawClock*>(GetObject());
  if (!clock) return;
  const QString before = clock->GetText();
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    clock->SetText(QString());
  } else {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ClockFormats"));
    BuildFormatMenu(*clock, menu);
    if (menu.isEmpty()) return;
    QAction* chosen = RunPopupMenu(menu, m_format->mapToGlobal(QPoint(0, 0)));
    if (chosen) PickFormat(*clock, chosen->data().toInt());
  }
  if (clock->GetText() == before) return;
  sudo::SudoScope scope;
  sudo::PushPair(new sudo::DrawClockRd(clock, before), new sudo::DrawClockRd(clock, clock->GetText()));
}
