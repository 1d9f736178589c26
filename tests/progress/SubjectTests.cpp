/*
 * Checks the observer list: the order of calls, which actions count as the same, and what happens
 * when the list changes while it is being walked. Listeners write into a shared list of calls, and
 * the tests compare that list after Rise. Two bound actions are equal when target and function
 * match, so a listener can be removed with a freshly built action. Actions hold the listener's
 * address, so a listener must stay alive and in place while it is registered.
 */
#include "game/services/Subject.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Observable::Action;
using Observable::Bind;
using Observable::Subject;

// A free function has no object to carry the list, so the fixture points this at its own list for
// the length of one test.
std::vector<std::string>* gCalls = nullptr;
void FreeListener(int value) { gCalls->push_back("free " + std::to_string(value)); }

struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  Subject<int>* subject = nullptr;
  bool leaveOnCall = false;

  void OnValue(int value) {
    calls->push_back(name + " " + std::to_string(value));
    // Removes itself in the middle of Rise through a newly made action that merely equals the
    // registered one. The subject pointer must be set when leaveOnCall is true.
    if (leaveOnCall) subject->Unregister(Bind(this, &Listener::OnValue));
  }
  void OnOther(int value) { calls->push_back(name + " other " + std::to_string(value)); }
  void Peek(int value) const { calls->push_back(name + " peek " + std::to_string(value)); }
};

// Lets a test bind an inherited method through a derived pointer and compare it with the same
// binding made through the base pointer.
struct DerivedListener : Listener {};

class SubjectTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  Listener Make(const std::string& name) { return Listener{name, &calls, &subject}; }

  std::vector<std::string> calls;
  Subject<int> subject;
};

TEST_F(SubjectTest, RiseCallsTheLastRegisteredFirst) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  for (Listener* l : {&a, &b, &c}) subject.Register(Bind(l, &Listener::OnValue));
  subject.Rise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"C 7", "B 7", "A 7"}));
}

TEST_F(SubjectTest, EqualityIsTargetAndFunction) {
  Listener a = Make("A"), b = Make("B");
  DerivedListener d;
  d.name = "D";
  d.calls = &calls;
  subject.Register(Bind(&a, &Listener::OnValue));
  subject.Register(Bind(&a, &Listener::OnValue));  // same target and function: kept once
  subject.Register(Bind(&a, &Listener::OnOther));  // same target, another function
  subject.Register(Bind(&b, &Listener::OnValue));  // another target
  subject.Register(Bind(&a, &Listener::Peek));
  subject.Register(&FreeListener);
  subject.Register(Bind(&FreeListener));
  subject.Register(Bind(&d, &Listener::OnValue));
  subject.Register(Action<int>(static_cast<Listener*>(&d), &Listener::OnValue));  // the same, spelt out
  // Nine registrations leave six entries, because the second OnValue of A, the second FreeListener
  // and the second OnValue of D equal earlier ones.
  EXPECT_EQ(subject.Count(), 6u);

  subject.Unregister(Bind(&b, &Listener::OnOther));  // never registered: nothing changes
  EXPECT_EQ(subject.Count(), 6u);
  subject.Unregister(Bind(&a, &Listener::OnValue));
  subject.Unregister(Action<int>(&FreeListener));
  EXPECT_FALSE(subject.IsRegistered(Bind(&a, &Listener::OnValue)));
  EXPECT_TRUE(subject.IsRegistered(Bind(&a, &Listener::OnOther)));
  subject.Rise(1);
  // Four of the six are left and run from the last to the first. Removing two entries has not
  // disturbed the order of the others.
  EXPECT_EQ(calls, (std::vector<std::string>{"D 1", "A peek 1", "B 1", "A other 1"}));
}

TEST_F(SubjectTest, LambdasEqualOnlyCopiesOfTheSameAction) {
  int hits = 0;
  Action<int> counter = [&hits](int) { ++hits; };
  Action<int> copy = counter;
  subject.Register(counter);
  subject.Register(copy);
  // The text of this lambda matches the first one, but it was not copied from that action, so it
  // is kept as a second entry.
  subject.Register([&hits](int) { ++hits; });  // a new action, a new identity
  EXPECT_EQ(subject.Count(), 2u);
  subject.Unregister(copy);
  subject.Rise(0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(subject.Count(), 1u);
}

TEST_F(SubjectTest, CallbackMayUnregisterItselfDuringRise) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  b.leaveOnCall = true;
  for (Listener* l : {&a, &b, &c}) subject.Register(Bind(l, &Listener::OnValue));
  subject.Rise(1);
  subject.Rise(2);
  // B leaves during the first Rise, and A, which comes after it in the walk, is neither skipped
  // nor called twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"C 1", "B 1", "A 1", "C 2", "A 2"}));
  EXPECT_EQ(subject.Count(), 2u);
}

TEST_F(SubjectTest, ChangesDuringRiseAffectOnlyWhatIsStillToCome) {
  Listener a = Make("A"), b = Make("B"), late = Make("Late");
  Action<int> removeA = [&](int) { subject.Unregister(Bind(&a, &Listener::OnValue)); };
  Action<int> addLate = [&](int) { subject.Register(Bind(&late, &Listener::OnValue)); };
  subject.Register(Bind(&a, &Listener::OnValue));
  subject.Register(Bind(&b, &Listener::OnValue));
  subject.Register(removeA);
  subject.Register(addLate);
  subject.Rise(1);  // addLate, removeA (A not called), B; Late waits for the next Rise
  EXPECT_EQ(calls, (std::vector<std::string>{"B 1"}));
  calls.clear();
  subject.Unregister(addLate);
  // The entries are now B, removeA and Late. removeA runs again and finds A already gone, which
  // changes nothing.
  subject.Rise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Late 2", "B 2"}));
  EXPECT_EQ(subject.Count(), 3u);  // B, removeA, Late
}

TEST_F(SubjectTest, EmptyEntriesAreDroppedAndErrorsReachTheCaller) {
  Subject<> plain;
  int hits = 0;
  plain.Register(Action<>());
  Action<> boom = [] { throw std::runtime_error("rope snapped"); };
  Action<> count = [&hits] { ++hits; };
  plain.Register(count);
  plain.Register(boom);
  // The empty action is counted at first; it is dropped when a Rise reaches it.
  EXPECT_EQ(plain.Count(), 3u);
  // boom was registered last and so runs first, which means that neither count nor the empty entry
  // is reached.
  EXPECT_THROW(plain.Rise(), std::runtime_error);
  EXPECT_EQ(hits, 0);  // the walk ended at the error
  plain.Unregister(boom);
  plain.Rise();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(plain.Count(), 1u);  // the empty entry is gone

  Subject<int, std::string, bool> three;
  std::string seen;
  three.Register([&seen](int n, std::string s, bool b) { seen = std::to_string(n) + s + (b ? "!" : "?"); });
  three.Rise(3, "robbers", true);
  EXPECT_EQ(seen, "3robbers!");
}

}  // namespace
