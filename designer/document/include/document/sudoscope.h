// The recording switch every edit handler holds while it changes the document:
// the open project's history records while a scope is open. Scopes nest: only
// the scope that switched recording on switches it off, so an inner scope ends
// nothing for the outer one.
#pragma once

namespace sudo {

class SudoMgr;

class SudoScope {
 public:
  // The history of the application's project; nothing without one.
  SudoScope();
  ~SudoScope();
  SudoScope(const SudoScope&) = delete;
  SudoScope& operator=(const SudoScope&) = delete;

 private:
  SudoMgr* m_switched = nullptr;  // the history this scope switched on
};

}  // namespace sudo
