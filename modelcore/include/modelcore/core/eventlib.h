// An in-process registry of numbered events (0 to 255): listeners register a
// callback and a user pointer for some event numbers, and a broadcast calls every
// listener of its number at once, on the caller's thread. One thread uses a registry.
#pragma once

#include <vector>

#include "platform/wintypes.h"

// Called with the listener's user pointer; the result is ignored. The arguments
// are pointer-sized so that senders may pass objects.
using PROJ_EVENT_PROC = long (*)(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR lParam);

class CProjEventLib {
 public:
  static constexpr UINT kEvents = 256;

  CProjEventLib() = default;
  CProjEventLib(const CProjEventLib&) = delete;
  CProjEventLib& operator=(const CProjEventLib&) = delete;
  ~CProjEventLib();

  // Puts a new listener at the head of the list of each number in events[0 ..
  // count - 1] below 256 (a number given twice is called twice). Nothing happens
  // for a null user, callback or events, or a count of 0.
  void Register(void* user, PROJ_EVENT_PROC callback, const UINT* events, UINT count);
  // Removes every listener with that user pointer. Each list is rebuilt on the
  // way, so its remaining listeners are then called oldest first.
  void Unregister(void* user);
  // Calls the listeners of the event, most recently placed first. Broadcasts may
  // nest. While one runs, Register and Unregister are applied when the outermost
  // broadcast ends, in the order they were made; a listener unregistered meanwhile
  // is not called again, a listener registered meanwhile not before then.
  void Broadcast(UINT event, ULONG_PTR wParam, ULONG_PTR lParam);

 private:
  struct Node {
    Node* next = nullptr;
    void* user = nullptr;
    PROJ_EVENT_PROC callback = nullptr;
    bool removed = false;
  };
  struct Pending {
    void* removeUser = nullptr;                     // an Unregister, or
    std::vector<std::pair<UINT, Node*>> additions;  // a Register's nodes
  };
  void Add(const std::vector<std::pair<UINT, Node*>>& additions);
  void Remove(void* user);
  void ApplyPending();

  Node* m_lists[kEvents] = {};
  int m_depth = 0;
  std::vector<Pending> m_pending;
};
