/*
 * Checks the registry that delivers numbered events to listener callbacks, chiefly by the order of
 * the calls. The listeners write to one shared log, and an action attached to a listener can call
 * back into the registry while a broadcast is running. The tests pin down that Register adds at
 * the head of an event's list, that Unregister leaves the lists oldest first, and that changes
 * made during a broadcast to the lists wait until it is over.
 */
#include "modelcore/core/eventlib.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A listener that logs its calls as "<name><event>" and may run an action.
struct Listener {
  // The log belongs to the fixture and must outlive the listener. An empty action means that the
  // call is just logged.
  std::string name;
  std::vector<std::string>* log;
  std::function<void(UINT)> action;
};

long Record(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR lParam) {
  auto* l = static_cast<Listener*>(user);
  // Logged before the action runs, so the entries of a nested broadcast come after the entry of
  // the listener that started it.
  l->log->push_back(l->name + std::to_string(event) + ":" + std::to_string(wParam) + "," + std::to_string(lParam));
  if (l->action) l->action(event);
  return 0;
}

class EventLib : public ::testing::Test {
 protected:
  // Returned by value, while Reg hands the registry an address: the result has to be kept in a
  // variable that lives through the broadcasts.
  Listener Make(const char* name) { return Listener{name, &m_log, {}}; }
  void Reg(Listener& l, std::initializer_list<UINT> events) {
    // This array is gone when Reg returns, so the registry has to keep its own copy of the
    // numbers, even for a registration that it puts off.
    const std::vector<UINT> v(events);
    m_lib.Register(&l, Record, v.data(), static_cast<UINT>(v.size()));
  }
  // Empties the log as well, so the next expectation sees just the calls made since this one.
  std::vector<std::string> Take() { return std::exchange(m_log, {}); }

  CProjEventLib m_lib;
  std::vector<std::string> m_log;
};

using Log = std::vector<std::string>;

TEST_F(EventLib, NewestFirstThenOldestFirstAfterUnregister) {
  Listener a = Make("A"), b = Make("B"), c = Make("C"), d = Make("D");
  Reg(a, {7});
  Reg(b, {7});
  m_lib.Broadcast(7, 1, 2);
  EXPECT_EQ(Take(), (Log{"B7:1,2", "A7:1,2"}));
  m_lib.Unregister(&c);  // never registered: only the order changes
  m_lib.Broadcast(7, 0, 0);
  EXPECT_EQ(Take(), (Log{"A7:0,0", "B7:0,0"}));
  // A new listener goes to the head even of a list that has been reordered: D, A, B.
  Reg(d, {7});
  m_lib.Broadcast(7, 0, 0);
  EXPECT_EQ(Take(), (Log{"D7:0,0", "A7:0,0", "B7:0,0"}));
  m_lib.Unregister(&a);
  m_lib.Broadcast(7, 0, 0);
  EXPECT_EQ(Take(), (Log{"B7:0,0", "D7:0,0"}));
}

TEST_F(EventLib, EventNumbersAndArguments) {
  Listener a = Make("A");
  // 5 is given twice and so is called twice per broadcast. 300 is accepted without an error but is
  // not delivered, whereas 255 is.
  Reg(a, {5, 300, 5, 255});
  m_lib.Broadcast(5, 0, 0);
  EXPECT_EQ(Take(), (Log{"A5:0,0", "A5:0,0"}));
  m_lib.Broadcast(300, 0, 0);
  m_lib.Broadcast(256, 0, 0);
  m_lib.Broadcast(6, 0, 0);
  EXPECT_TRUE(Take().empty());
  // Needs more than 32 bits, so an argument cut to 32 bits on its way would show where ULONG_PTR
  // is 64 bits wide.
  const ULONG_PTR wide = static_cast<ULONG_PTR>(0x123456789ULL);
  m_lib.Broadcast(255, wide, 3);
  EXPECT_EQ(Take(), (Log{"A255:" + std::to_string(wide) + ",3"}));
}

TEST_F(EventLib, RegisterIgnoresNullArguments) {
  Listener a = Make("A");
  const UINT ev = 1;
  // These four calls each lack one thing: the user pointer, the callback, the array or the count.
  // A single bad entry would show up in the broadcast of event 1.
  m_lib.Register(nullptr, Record, &ev, 1);
  m_lib.Register(&a, nullptr, &ev, 1);
  m_lib.Register(&a, Record, nullptr, 1);
  m_lib.Register(&a, Record, &ev, 0);
  m_lib.Unregister(nullptr);
  m_lib.Broadcast(1, 0, 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventLib, UnregisterRemovesFromEveryList) {
  Listener a = Make("A"), b = Make("B");
  Reg(a, {1, 2, 3});
  Reg(b, {2});
  m_lib.Unregister(&a);
  for (UINT e = 1; e <= 3; ++e) m_lib.Broadcast(e, 0, 0);
  EXPECT_EQ(Take(), (Log{"B2:0,0"}));
}

TEST_F(EventLib, BroadcastsNest) {
  Listener a = Make("A"), b = Make("B");
  a.action = [this](UINT e) {
    if (e == 1) m_lib.Broadcast(2, 0, 0);
  };
  Reg(a, {1});
  Reg(b, {1, 2});
  // B is at the head of list 1. A then broadcasts event 2 from inside its call, and B2 is logged
  // before the outer broadcast returns.
  m_lib.Broadcast(1, 0, 0);
  EXPECT_EQ(Take(), (Log{"B1:0,0", "A1:0,0", "B2:0,0"}));
}

TEST_F(EventLib, ListenerThatUnregistersItselfIsNotCalledAgain) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  // A closes itself on event 1 (registered twice), and is also a listener of event 2,
  // which B broadcasts from inside event 1 after A has gone.
  a.action = [this, &a](UINT e) {
    if (e == 1) m_lib.Unregister(&a);
  };
  b.action = [this](UINT e) {
    if (e == 1) m_lib.Broadcast(2, 0, 0);
  };
  Reg(b, {1});
  Reg(a, {1, 2});
  Reg(a, {1});
  Reg(c, {2});
  // List 1 is A, A, B and list 2 is C, A. The first A call unregisters A, so its second entry is
  // skipped, and so is its entry in list 2.
  m_lib.Broadcast(1, 0, 0);
  EXPECT_EQ(Take(), (Log{"A1:0,0", "B1:0,0", "C2:0,0"}));
  // The removal was applied afterwards: lists rebuilt, oldest first.
  m_lib.Broadcast(1, 0, 0);
  EXPECT_EQ(Take(), (Log{"B1:0,0", "C2:0,0"}));
}

TEST_F(EventLib, RegistrationDuringBroadcastTakesEffectAfterIt) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  bool once = true;
  a.action = [&](UINT e) {
    // The nested broadcast calls A again; without this flag A would recurse without end.
    if (once) {
      once = false;
      Reg(b, {4});
      m_lib.Broadcast(4, 0, 0);  // nested: B is not there yet
      Reg(c, {4});
      m_lib.Unregister(&c);  // applied after C's registration
    }
  };
  Reg(a, {4});
  m_lib.Broadcast(4, 0, 0);
  // One call from the outer and one from the nested broadcast.
  EXPECT_EQ(Take(), (Log{"A4:0,0", "A4:0,0"}));
  // Applied in order: B at the head, then the Unregister of C rebuilt the list.
  m_lib.Broadcast(4, 0, 0);
  EXPECT_EQ(Take(), (Log{"A4:0,0", "B4:0,0"}));
}

TEST_F(EventLib, PendingRegistrationsAreFreedWithTheRegistry) {
  Listener a = Make("A"), b = Make("B");
  auto* lib = new CProjEventLib;
  a.action = [&](UINT) {
    const UINT ev = 9;
    lib->Register(&b, Record, &ev, 1);
  };
  const UINT ev = 9;
  lib->Register(&a, Record, &ev, 1);
  // A's action registers B while this broadcast is running, so B is not called, and deleting the
  // registry has to free B's node too.
  lib->Broadcast(9, 0, 0);
  delete lib;  // LeakSanitizer checks that every node went
  EXPECT_EQ(Take(), (Log{"A9:0,0"}));
}

}  // namespace
