// Destruction at the end of the frame, finding objects and components.
#include "CoreFixture.hpp"

namespace coretest {
namespace {

using namespace engine;

// Destroys its victim from inside Update and notes whether the victim can still be reached
// straight afterwards.
class Killer : public Component {
 public:
  Ref<GameObject> victim;
  bool sawVictimAfterDestroy = false;
  void Update() override {
    // Once the victim is gone the reference tests false, so later frames leave the recorded result
    // as it was.
    if (!victim) return;
    Destroy(victim.get());
    // Both ways must work: the search by name and the reference already held.
    sawVictimAfterDestroy = world().Find("Victim") != nullptr && victim.get() != nullptr;
  }
};

using Lifetime = CoreTest;

TEST_F(Lifetime, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* victim = world.CreateObject("Victim");
  victim->AddComponent<Recorder>()->label = "v";
  GameObject* child = world.CreateObject("Child", &victim->transform());
  child->AddComponent<Recorder>()->label = "c";
  auto* killer = world.CreateObject("Killer")->AddComponent<Killer>();
  killer->victim = victim;
  // A reference to the child's component, to show that the parent's end reaches down to it.
  Ref<Recorder> childRef = child->GetComponent<Recorder>();
  Frame();
  EXPECT_TRUE(killer->sawVictimAfterDestroy) << "still findable during the frame";
  EXPECT_FALSE(killer->victim) << "gone after the frame";
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(world.Find("Victim"), nullptr);
  // Both got OnDisable before OnDestroy, each exactly once; Update ran before the kill only for v.
  auto count = [](const std::string& s) { return std::count(Journal().begin(), Journal().end(), s); };
  EXPECT_EQ(count("v:OnDestroy"), 1);
  EXPECT_EQ(count("c:OnDestroy"), 1);
  // A missing entry gives the size of the journal, the largest possible position. If OnDisable
  // never came, the comparison below would therefore fail rather than pass by accident.
  auto pos = [](const std::string& s) { return std::find(Journal().begin(), Journal().end(), s) - Journal().begin(); };
  EXPECT_LT(pos("v:OnDisable"), pos("v:OnDestroy"));
  // One more frame shows that the removal isn't repeated.
  Frame();
  EXPECT_EQ(count("v:OnDestroy"), 1);
}

TEST_F(Lifetime, DestroyedObjectsGetNoMoreCallsInTheirLastFrame) {
  GameObject* o = world.CreateObject("O");
  o->AddComponent<Recorder>();
  Frame();
  Journal().clear();
  // Asked for between two frames: the next one brings neither Update nor the other frame hooks,
  // only the two closing calls.
  Destroy(o);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Lifetime, AChildMovedOutOfADestroyedTreeLivesOn) {
  GameObject* doomed = world.CreateObject("Doomed");
  GameObject* keeper = world.CreateObject("Keeper");
  GameObject* child = world.CreateObject("Crown", &doomed->transform());
  child->AddComponent<Recorder>()->label = "crown";
  Frame();
  Destroy(doomed);
  // The child was never destroyed itself; the request on its parent counts for it too.
  EXPECT_TRUE(child->DestroyRequested());
  child->transform().SetParent(&keeper->transform());  // taken off before the frame ends
  // The answer follows the current parent, so leaving the doomed tree lifts the request.
  EXPECT_FALSE(child->DestroyRequested());
  Journal().clear();
  Frame();
  // The child must still exist, since its pointer is used again further down.
  ASSERT_NE(world.Find("Crown"), nullptr);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "crown:Update"), Journal().end());
  EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "crown:OnDestroy"), Journal().end());

  // Moved under a doomed object, it goes with it.
  GameObject* other = world.CreateObject("Other");
  Destroy(other);
  // The request was made before the move, yet it covers the child from the moment it is attached.
  child->transform().SetParent(&other->transform());
  Frame();
  EXPECT_EQ(world.Find("Crown"), nullptr);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "crown:OnDestroy"), Journal().end());
}

TEST_F(Lifetime, DelayedDestroyAndComponentDestroy) {
  GameObject* o = world.CreateObject("O");
  Ref<Recorder> r = o->AddComponent<Recorder>();
  // Only the component is passed, not its object.
  Destroy(r.get());
  Frame();
  EXPECT_FALSE(r);
  ASSERT_NE(world.Find("O"), nullptr) << "destroying a component keeps its object";
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);

  Ref<GameObject> later = world.CreateObject("Later");
  // The delay is in seconds. After four frames of 0.1 s the object is still there at 0.4 s, and
  // after six it is gone at 0.6 s. The moment around 0.5 s isn't checked, because sums of 0.1f
  // aren't exact.
  Destroy(later.get(), 0.5f);
  world.StepFrames(4, 0.1f);
  EXPECT_TRUE(later);
  world.StepFrames(2, 0.1f);
  EXPECT_FALSE(later);
}

TEST_F(Lifetime, FindingComponents) {
  GameObject* root = world.CreateObject("Root");
  GameObject* a = world.CreateObject("A", &root->transform());
  GameObject* b = world.CreateObject("B", &root->transform());
  // Two objects share the name "Deep", one below A and one below B, so that the searches have to
  // choose.
  GameObject* a1 = world.CreateObject("Deep", &a->transform());
  GameObject* b1 = world.CreateObject("Deep", &b->transform());
  auto* ra = a1->AddComponent<Recorder>();
  auto* rb = b1->AddComponent<Recorder>();
  ra->label = "a1";
  rb->label = "b1";

  // The one below A comes first, as A was created before B.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
  // The search upwards begins with the object itself, so it finds its own transform and not that
  // of A.
  EXPECT_EQ(a1->GetComponentInParent<Transform>(), &a1->transform());
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  // Hides the recorder below A as well, though its own object wasn't touched.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb) << "inactive children are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra) << "unless asked for";
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), rb);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  a->SetActive(true);

  // A direct child named "Deep" wins over a deeper one found first.
  GameObject* direct = world.CreateObject("Deep", &root->transform());
  EXPECT_EQ(root->transform().FindDeep("Deep"), &direct->transform());
  EXPECT_EQ(a->transform().FindDeep("Deep"), &a1->transform());
  // Each part of the path names a direct child of the one before, so this reaches the second
  // "Deep", which FindDeep from the root doesn't return.
  EXPECT_EQ(root->transform().FindPath("B/Deep"), &b1->transform());
  EXPECT_EQ(root->transform().Find("Nope"), nullptr);
}

// An interface some components implement (as the game's hazards implement what robbers look for).
class Marked {
 public:
  virtual ~Marked() = default;
  // The interface has no tie to Component, so a search for it must look at what an object really
  // is, not at a registered component type.
  virtual int mark() const = 0;
};
// Can be found under both of its types, and the two searches must agree on the order.
class MarkedPart : public Component, public Marked {
 public:
  int mark() const override { return 1; }
};

TEST_F(Lifetime, FindingByTypeKeepsCreationOrderWhileComponentsComeAndGo) {
  GameObject* first = world.CreateObject("First");
  GameObject* second = world.CreateObject("Second");
  auto* late = second->AddComponent<MarkedPart>();
  // The first search happens before the other parts exist, so a result kept from it would be out
  // of date in the next one.
  EXPECT_EQ(world.FindObjectsOfType<Marked>(), (std::vector<Marked*>{late}));
  // After the first look-up: a part on an older object comes before, a second part on an
  // object after its first one, a new object's part last.
  auto* early = first->AddComponent<MarkedPart>();
  auto* third = world.CreateObject("Third")->AddComponent<MarkedPart>();
  auto* again = first->AddComponent<MarkedPart>();
  // Sorted by the age of the object and then by the order of parts on it: First has early and
  // again, Second has late, Third comes last. The parts themselves were made in the order late,
  // early, third, again.
  EXPECT_EQ(world.FindObjectsOfType<Marked>(), (std::vector<Marked*>{early, again, late, third}));
  EXPECT_EQ(world.FindObjectsOfType<MarkedPart>(), (std::vector<MarkedPart*>{early, again, late, third}));
  EXPECT_EQ(world.FindObjectOfType<Marked>(), early);

  // Disabled parts and inactive objects only when asked for.
  early->SetEnabled(false);
  second->SetActive(false);
  // With early disabled, the next part on the same object is the first match.
  EXPECT_EQ(world.FindObjectOfType<Marked>(), again);
  EXPECT_EQ(world.FindObjectsOfType<Marked>(), (std::vector<Marked*>{again, third}));
  EXPECT_EQ(world.FindObjectsOfType<Marked>(true).size(), 4u);

  // Destroyed ones are found until the end of the frame.
  Destroy(&third->gameObject());
  Destroy(again);
  EXPECT_EQ(world.FindObjectsOfType<Marked>(), (std::vector<Marked*>{again, third}));
  Frame();
  // The survivors are a disabled part and one on an inactive object, so they show up only with the
  // argument true.
  EXPECT_EQ(world.FindObjectsOfType<Marked>(true), (std::vector<Marked*>{early, late}));
  // The object First outlives its destroyed part, while the transform of Third went with its
  // object.
  EXPECT_EQ(world.FindObjectsOfType<Transform>(true),
            (std::vector<Transform*>{&first->transform(), &second->transform()}));
}

// Subsystems are found by the exact type they were added as; the first one of a type wins.
class Counter : public Subsystem {};
// Derived from Counter, yet it is kept and found under its own type.
class LoudCounter : public Counter {};

TEST_F(Lifetime, SubsystemsAreFoundByTheTypeTheyWereAddedAs) {
  EXPECT_EQ(world.GetSubsystem<Counter>(), nullptr);
  Counter& counter = world.AddSubsystem<Counter>();
  LoudCounter& loud = world.AddSubsystem<LoudCounter>();
  // A second one of the same type is accepted but doesn't replace the first in look-ups.
  world.AddSubsystem<Counter>();
  EXPECT_EQ(world.GetSubsystem<Counter>(), &counter);
  EXPECT_EQ(world.GetSubsystem<LoudCounter>(), &loud);
  // Starts out empty although the fixture's world already has three subsystems.
  World other;
  EXPECT_EQ(other.GetSubsystem<Counter>(), nullptr) << "each world has its own";
}

TEST_F(Lifetime, TagsAndLayers) {
  GameObject* o = world.CreateObject("Spikes");
  o->SetTag("SPIKE");
  // The name and its number 8 come from the project settings applied in SetUpCoreContent.
  o->SetLayer(Layers::NameToLayer("Obstacles"));
  EXPECT_TRUE(o->CompareTag("SPIKE"));
  EXPECT_EQ(world.FindGameObjectsWithTag("SPIKE").size(), 1u);
  EXPECT_EQ(o->layer(), 8);
  // Contains takes the layer's number, not a mask. Obstacles is 8 and Robbers is 9, so only the
  // first mask holds 8.
  EXPECT_TRUE(LayerMask::GetMask({"Obstacles", "Robbers"}).Contains(8));
  EXPECT_FALSE(LayerMask::GetMask({"Robbers"}).Contains(8));
}

}  // namespace
}  // namespace coretest
