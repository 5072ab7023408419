// The command router: a command (the id a QAction carries in data()) goes to
// the targets in order (the active view, the frame, the application) and the
// first that handles it runs it. Enabling and check marks are asked the same
// way, so a command that no target handles is disabled.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/wintypes.h"

struct CCmdState {
  bool enabled = false;
  bool checkable = false;
  bool checked = false;
};

class ICmdTarget {
 public:
  virtual ~ICmdTarget() = default;
  // True when this target handles the command; `state` then says how it shows.
  virtual bool OnUpdateCmd(UINT id, CCmdState& state) = 0;
  // True when this target handled the command.
  virtual bool OnCmd(UINT id) = 0;
};

// A target made of a table: per command its handler, the condition it is
// enabled on and, for a toggle, the condition of its check mark.
class CCmdTable : public ICmdTarget {
 public:
  struct Entry {
    std::function<void()> run;
    std::function<bool()> enabled;  // empty: always
    std::function<bool()> checked;  // empty: no check mark
  };
  void Add(UINT id, Entry entry) { m_entries[id] = std::move(entry); }
  // Every id of [first, last] runs `run(id)`, enabled by `enabled(id)`.
  void AddRange(UINT first, UINT last, std::function<void(UINT)> run, std::function<bool(UINT)> enabled);
  bool Handles(UINT id) const { return m_entries.count(id) != 0; }

  bool OnUpdateCmd(UINT id, CCmdState& state) override;
  bool OnCmd(UINT id) override;

 private:
  std::map<UINT, Entry> m_entries;
};

class CCmdRouter {
 public:
  // Gives the targets in routing order at the moment of asking (the active view
  // changes); null entries are skipped.
  using TargetList = std::function<std::vector<ICmdTarget*>()>;
  void SetTargets(TargetList targets) { m_targets = std::move(targets); }

  // Runs the command at the first target that handles it and is enabled;
  // false when none ran it.
  bool Execute(UINT id);
  // The state of the first target that handles it; disabled when none does.
  CCmdState Query(UINT id) const;

 private:
  TargetList m_targets;
};
