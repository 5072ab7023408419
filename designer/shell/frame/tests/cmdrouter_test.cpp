// The router asks its targets in order; a command nobody handles is disabled.
#include <gtest/gtest.h>

#include "shellframe/cmdrouter.h"

// The first target that has an entry for an id decides alone, even when its answer is "disabled".
TEST(CmdRouter, FirstHandlingTargetRunsAndAnswers) {
  std::vector<std::string> ran;
  bool viewEnabled = false;
  CCmdTable view, frame;
  // An entry holds what to run, whether it is enabled and whether it is checked. With no enabling
  // function the command is enabled; with no checking function it is not checkable.
  view.Add(1, {[&] { ran.push_back("view 1"); }, [&] { return viewEnabled; }, {}});
  frame.Add(1, {[&] { ran.push_back("frame 1"); }, {}, {}});
  frame.Add(2, {[&] { ran.push_back("frame 2"); }, {}, [] { return true; }});
  CCmdRouter router;
  // The list may contain null, as when no view is active.
  router.SetTargets([&] { return std::vector<ICmdTarget*>{nullptr, &view, &frame}; });

  // The view handles 1 and keeps it disabled: the frame is not asked.
  EXPECT_FALSE(router.Query(1).enabled);
  EXPECT_FALSE(router.Execute(1));
  viewEnabled = true;
  EXPECT_TRUE(router.Execute(1));
  EXPECT_TRUE(router.Execute(2));
  EXPECT_EQ(ran, (std::vector<std::string>{"view 1", "frame 2"}));
  const CCmdState toggle = router.Query(2);
  EXPECT_TRUE(toggle.enabled && toggle.checkable && toggle.checked);
  EXPECT_FALSE(router.Query(1).checkable);
  // Nobody handles 3.
  EXPECT_FALSE(router.Query(3).enabled);
  EXPECT_FALSE(router.Execute(3));
}

TEST(CmdRouter, RangeEntriesPassTheirId) {
  std::vector<UINT> ran;
  CCmdTable app;
  // Both functions receive the id, so one entry can enable 10 and 12 and refuse 11.
  app.AddRange(
      10, 12, [&](UINT id) { ran.push_back(id); }, [](UINT id) { return id != 11; });
  CCmdRouter router;
  router.SetTargets([&] { return std::vector<ICmdTarget*>{&app}; });
  EXPECT_TRUE(router.Execute(10));
  EXPECT_FALSE(router.Execute(11));
  EXPECT_TRUE(router.Execute(12));
  EXPECT_EQ(ran, (std::vector<UINT>{10, 12}));
}
