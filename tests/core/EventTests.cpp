// The multicast event helper.
#include <gtest/gtest.h>

#include "engine/core/Event.hpp"

namespace {

TEST(Event, InvokeWithoutListenersDoesNothingAndOrderIsKept) {
  engine::Event<int, bool> e;
  // With no listeners this must simply return.
  e.Invoke(1, true);
  EXPECT_FALSE(e.HasListeners());
  std::vector<std::string> calls;
  int owner1 = 0, owner2 = 0;
  e.Add(&owner1, [&](int n, bool) { calls.push_back("a" + std::to_string(n)); });
  e.Add(&owner2, [&](int n, bool) { calls.push_back("b" + std::to_string(n)); });
  e.Invoke(3, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
  // The address given to Add is the key for removal; the value behind it doesn't matter.
  e.Remove(&owner1);
  e.Invoke(4, false);
  EXPECT_EQ(calls.back(), "b4");
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, ListenersMayRemoveThemselvesOrAddOthersWhileCalled) {
  engine::Event<> e;
  int first = 0, second = 0, late = 0;
  int keyFirst = 0;
  // The listener changes the list while Invoke is going through it: it takes itself out and adds
  // another, and the second listener must still get its turn.
  e.Add(&keyFirst, [&] {
    ++first;
    e.Remove(&keyFirst);
    e.Add([&] { ++late; });
  });
  e.Add([&] { ++second; });
  e.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(late, 0) << "added during the call: first called next time";
  e.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // Added once only, since the listener that adds it ran once.
  EXPECT_EQ(late, 1);
}

}  // namespace
