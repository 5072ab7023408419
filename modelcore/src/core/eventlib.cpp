/*
 * Delivers numbered events to registered callbacks, keeping one linked list of nodes per event.
 * Outside a broadcast, Register and Unregister change the lists directly; while m_depth is above
 * zero they queue the change in m_pending, and the end of the outermost Broadcast applies the
 * queue in call order. A callback may therefore register, unregister or broadcast again without
 * disturbing the walk that called it.
 */
#include "modelcore/core/eventlib.h"

#include <new>
#include <utility>

#include "platform/exceptions.h"

CProjEventLib::~CProjEventLib() {
  for (Node*& head : m_lists) {
    while (head) delete std::exchange(head, head->next);
  }
  for (const Pending& p : m_pending) {
    for (const auto& add : p.additions) delete add.second;
  }
}

void CProjEventLib::Register(void* user, PROJ_EVENT_PROC callback, const UINT* events, UINT count) {
  if (!user || !callback || !events || count == 0) return;
  std::vector<std::pair<UINT, Node*>> additions;
  try {
    for (UINT i = 0; i < count; ++i) {
      if (events[i] >= kEvents) continue;
      // Reserving first means emplace_back cannot throw once the node is allocated, so no node is
      // lost.
      additions.reserve(additions.size() + 1);
      additions.emplace_back(events[i], new Node{nullptr, user, callback});
    }
    if (m_depth > 0) m_pending.push_back({nullptr, additions});
  } catch (const std::bad_alloc&) {
    for (const auto& add : additions) delete add.second;
    throw CMemoryException();
  }
  if (m_depth == 0) Add(additions);
}

void CProjEventLib::Unregister(void* user) {
  if (!user) return;
  if (m_depth == 0) {
    Remove(user);
    return;
  }
  // Queue first, mark second: if queuing throws, no node has been silenced yet.
  try {
    m_pending.push_back({user, {}});
  } catch (const std::bad_alloc&) {
    throw CMemoryException();
  }
  // Silence the listener at once: the caller may be about to destroy it.
  for (Node* head : m_lists) {
    for (Node* n = head; n; n = n->next) {
      if (n->user == user) n->removed = true;
    }
  }
}

void CProjEventLib::Broadcast(UINT event, ULONG_PTR wParam, ULONG_PTR lParam) {
  if (event >= kEvents) return;
  struct Depth {
    CProjEventLib* self;
    explicit Depth(CProjEventLib* s) : self(s) { ++self->m_depth; }
    ~Depth() {
      // Only the outermost level applies the queue: with one broadcast nested in another the depth
      // falls from 2 to 1, then 0. The destructor also does this when a callback throws.
      if (--self->m_depth == 0) self->ApplyPending();
    }
  } depth(this);
  // The lists keep their shape while any broadcast runs.
  for (Node* n = m_lists[event]; n; n = n->next) {
    if (!n->removed) n->callback(n->user, event, wParam, lParam);
  }
}

void CProjEventLib::Add(const std::vector<std::pair<UINT, Node*>>& additions) {
  for (const auto& [event, node] : additions) {
    node->next = m_lists[event];
    m_lists[event] = node;
  }
}

// Survivors are pushed onto a new list, which turns their order round: 3, 2, 1 without 2 becomes
// 1, 3.
void CProjEventLib::Remove(void* user) {
  for (Node*& head : m_lists) {
    Node* kept = nullptr;
    while (head) {
      Node* n = std::exchange(head, head->next);
      if (n->user == user) {
        delete n;
      } else {
        n->next = kept;
        kept = n;
      }
    }
    head = kept;
  }
}

void CProjEventLib::ApplyPending() {
  std::vector<Pending> pending;
  pending.swap(m_pending);
  for (const Pending& p : pending) {
    if (p.removeUser) {
      Remove(p.removeUser);
    } else {
      Add(p.additions);
    }
  }
}
