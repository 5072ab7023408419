/*
 * Maps command ids to handlers and finds the target that answers a command. A router asks its
 * targets in order, and the first whose OnUpdateCmd knows the id decides both the shown state and
 * the execution. The target list is fetched anew on each call, so it can follow the active view.
 */
#include "shellframe/cmdrouter.h"

void CCmdTable::AddRange(UINT first, UINT last, std::function<void(UINT)> run, std::function<bool(UINT)> enabled) {
  for (UINT id = first; id <= last; ++id) Add(id, {[run, id] { run(id); }, [enabled, id] { return enabled(id); }, {}});
}

bool CCmdTable::OnUpdateCmd(UINT id, CCmdState& state) {
  const auto it = m_entries.find(id);
  if (it == m_entries.end()) return false;
  const Entry& e = it->second;
  // A missing check means enabled; a missing checked function means the command carries no tick.
  state.enabled = !e.enabled || e.enabled();
  state.checkable = static_cast<bool>(e.checked);
  state.checked = e.checked && e.checked();
  return true;
}

bool CCmdTable::OnCmd(UINT id) {
  const auto it = m_entries.find(id);
  if (it == m_entries.end()) return false;
  // A copy: the handler may replace the table's entries.
  const Entry e = it->second;
  // A disabled command still counts as handled: true says that the id is known, not that something
  // ran.
  if (e.enabled && !e.enabled()) return true;
  if (e.run) e.run();
  return true;
}

bool CCmdRouter::Execute(UINT id) {
  if (!m_targets) return false;
  for (ICmdTarget* target : m_targets()) {
    if (!target) continue;
    CCmdState state;
    if (!target->OnUpdateCmd(id, state)) continue;
    // The search ends here even when the command is disabled, so a later target can't run what an
    // earlier one refuses.
    return state.enabled && target->OnCmd(id);
  }
  return false;
}

CCmdState CCmdRouter::Query(UINT id) const {
  CCmdState state;
  if (!m_targets) return state;
  for (ICmdTarget* target : m_targets()) {
    if (target && target->OnUpdateCmd(id, state)) return state;
  }
  // A fresh state, so that nothing a target wrote before declining the id leaks out.
  return CCmdState{};
}
