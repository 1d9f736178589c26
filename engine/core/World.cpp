/*
 * Owns the objects and scenes and drives them frame by frame. New components are enlisted by class
 * into hook lists and type lists, woken by DeliverActivation, started by RunStarts, and from then
 * on called by Step in a fixed order of phases. Destroying only queues and marks;
 * ApplyDestructions delivers the last callbacks late in the frame, clears the raw pointers from
 * the lists and then frees the memory. Callbacks can add objects, routines and invokes at nearly
 * any point, so the loops go by index and removal waits until a loop is over.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Tween.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace {
// One current world per thread. Each World remembers the one it displaced and puts it back when it
// ends.
thread_local World* g_current = nullptr;
// Slack for rounding in summed frame times: without it, something due at 0.3 could slip a whole
// frame because the clock reads 0.2999999.
constexpr double kStepEpsilon = 1e-6;

template <class F>
void ForEachInTree(GameObject& root, F&& f) {
  // The parent comes before its children, and the copy is taken after this call, so children that
  // f adds to root are visited too.
  f(root);
  // The hierarchy may change inside a callback: walk a copy of the children.
  std::vector<Transform*> children = root.transform().children();
  for (Transform* c : children) ForEachInTree(c->gameObject(), f);
}
}  // namespace

const std::string& SceneLoad::sceneName() const {
  static const std::string empty;
  return state_ ? state_->name : empty;
}

World::World() : tweens_(std::make_unique<TweenRunner>()) {
  previous_ = g_current;
  g_current = this;
  // Made apart from the active scene: NewScene discards only the scene it replaces, so this one
  // lasts as long as the world.
  auto survivors = std::make_unique<Scene>();
  survivors->name_ = "DontDestroyOnLoad";
  survivors->survives_ = true;
  survivorScene_ = survivors.get();
  scenes_.push_back(std::move(survivors));
  NewScene("Untitled");
}

World::~World() {
  // Every object is destroyed with its usual calls, as when the game quits.
  for (auto& o : objects_)
    if (!o->transform().parent()) Destroy(o.get());
  // Runs the last callbacks while subsystems and lists still exist. The containers that point to
  // components are emptied afterwards, before the objects themselves are freed.
  ApplyDestructions();
  routines_.clear();
  invokes_.clear();
  subsystemSlots_.clear();
  subsystems_.clear();
  typeLists_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  objects_.clear();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("No world is running: the engine was used before a World was made");
    std::terminate();
  }
  return *g_current;
}

World* World::TryCurrent() { return g_current; }

void World::NewScene(const std::string& name) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  Scene* old = activeScene_;
  activeScene_ = scene.get();
  scenes_.push_back(std::move(scene));
  if (old) {
    // Objects still in the old scene move to the new one before the old is erased, or their scene
    // pointer would dangle. During a scene load these can be objects that OnDestroy handlers
    // created.
    for (auto& o : objects_)
      if (o->scene_ == old) o->scene_ = activeScene_;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [old](auto& s) { return s.get() == old; }),
                  scenes_.end());
  }
}

GameObject* World::NewObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = owned.get();
  raw->scene_ = activeScene_;
  // Must be set before Enlist, which sorts type lists by this number.
  raw->creationOrder_ = nextObjectOrder_++;
  objects_.push_back(std::move(owned));
  Enlist(raw->transform());
  return raw;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name));
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

GameObject* World::Instantiate(const Template& source, Transform* parent) {
  return BuildFromTemplate(*this, source, parent, nullptr, nullptr);
}
GameObject* World::Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
  return BuildFromTemplate(*this, source, parent, &position, &rotation);
}
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  return CloneObject(*this, original, parent, nullptr, nullptr);
}
GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  return CloneObject(*this, original, parent, &position, &rotation);
}

// Without a delay the whole tree is marked at once, so its hooks stop within this frame although
// the memory stays until ApplyDestructions. With a delay, counted in game time, nothing is marked
// until the time comes, so a later immediate call can still overtake it.
void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->Alive() || object->DestroyRequested()) return;
  destroyQueue_.push_back({object, object->AliveToken(), time_.time + std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0) {
    // Set on the queued object alone, while destroyRequested_ covers its tree. OnParentChanged
    // needs the difference to tell an object's own doom from an inherited one.
    object->destroyQueued_ = true;
    ForEachInTree(*object, [](GameObject& o) { o.destroyRequested_ = true; });
  }
}

void World::Destroy(Component* component, float delaySeconds) {
  if (!component || !component->Alive() || component->DestroyRequested()) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead (" +
               component->gameObject().ToString() + ")");
    return;
  }
  destroyQueue_.push_back({component, component->AliveToken(), time_.time + std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0) component->destroyRequested_ = true;
}

void World::SetScene(GameObject& object, Scene* scene) {
  ForEachInTree(object, [scene](GameObject& o) { o.scene_ = scene; });
}

// Takes the whole tree from its root, because a scene load picks what to destroy by looking at the
// roots' scenes.
void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  SetScene(object->transform().root().gameObject(), survivorScene_);
}

// Without a parent the object keeps its scene. Destruction marks are worked out anew for the
// subtree: a child moved out from under a doomed parent is spared unless it was queued itself, and
// one moved under a doomed parent is marked.
void World::OnParentChanged(GameObject& child, GameObject* parent) {
  if (parent) SetScene(child, parent->scene_);
  // Marked for destruction: queued itself, or under an object that is.
  bool inherited = parent && parent->destroyRequested_;
  std::function<void(GameObject&, bool)> mark = [&mark](GameObject& o, bool parentDoomed) {
    o.destroyRequested_ = o.destroyQueued_ || parentDoomed;
    for (Transform* c : o.transform().children()) mark(c->gameObject(), o.destroyRequested_);
  };
  mark(child, inherited);
}

// Objects are kept in creation order, so among several matches the oldest active one is returned.
GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->Alive() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->Alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- activation

void World::Enlist(Component& c) {
  const std::type_info* type = &typeid(c);
  // The first component of a type creates the shared class record, so the registry is searched
  // once per type. typeid needs a fully constructed component here; inside a base constructor it
  // would name the base.
  auto& cls = classes_[type];
  if (!cls) {
    cls = std::make_unique<ComponentClass>();
    cls->type = Registry::FindByType(*type);
  }
  c.class_ = cls.get();
  c.attachOrder_ = nextComponentOrder_++;
  // A component joins a hook's list unless its class is already marked as having an empty hook. If
  // the mark appears later, RunHook removes the class's members.
  if (!cls->emptyFixedUpdate) fixedUpdaters_.push_back(&c);
  if (!cls->emptyUpdate) updaters_.push_back(&c);
  if (!cls->emptyLateUpdate) lateUpdaters_.push_back(&c);
  // Into the lists of the looked-up types it converts to, at its place in creation order
  // (usually the end; earlier when it joins an older object).
  auto before = [](const Component* a, const Component* b) {
    std::uint64_t oa = a->gameObject().creationOrder_, ob = b->gameObject().creationOrder_;
    return oa != ob ? oa < ob : a->attachOrder_ < b->attachOrder_;
  };
  for (std::size_t slot = 0; slot < typeLists_.size(); ++slot) {
    TypeList* list = typeLists_[slot].get();
    if (!list || cls->Offset(static_cast<int>(slot), &c, list->learn) == detail::kCastNone) continue;
    auto& m = list->members;
    // Walks back from the end to the insertion place: with members on objects 1, 4 and 6, a new
    // component on object 4 lands after that object's others and before object 6.
    auto at = m.end();
    while (at != m.begin() && before(&c, *(at - 1))) --at;
    m.insert(at, &c);
  }
}

// The first request for a slot scans all objects once; from then on Enlist and ApplyDestructions
// keep the list current. Lists are held by pointer, so a returned reference survives a resize of
// typeLists_, but its contents can still change when components are added.
const std::vector<Component*>& World::Members(int slot, std::int32_t (*learn)(Component*)) const {
  auto index = static_cast<std::size_t>(slot);
  if (index >= typeLists_.size()) typeLists_.resize(index + 1);
  if (!typeLists_[index]) {
    auto list = std::make_unique<TypeList>();
    list->learn = learn;
    for (auto& o : objects_)
      for (auto& c : o->Components())
        if (c->class_->Offset(slot, c.get(), learn) != detail::kCastNone) list->members.push_back(c.get());
    typeLists_[index] = std::move(list);
  }
  return typeLists_[index]->members;
}

void World::OnComponentAttached(Component& c) {
  Enlist(c);
  if (!c.type_) c.type_ = c.class_->type;
  pendingStart_.push_back(&c);
  // While a construction is open, activation is left to EndConstruction, so that Awake sees the
  // finished tree rather than a half-built one.
  if (constructionDepth_ == 0) DeliverActivation(c.gameObject());
}

void World::OnActiveChanged(GameObject& root) {
  if (constructionDepth_ > 0) return;
  if (root.activeInHierarchy())
    ForEachInTree(root, [this](GameObject& o) { DeliverActivation(o); });
  else
    ForEachInTree(root, [this](GameObject& o) { DeliverDeactivation(o); });
}

void World::OnComponentEnabledChanged(Component& c) {
  if (constructionDepth_ > 0) return;
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy() || o.DestroyRequested()) return;
  // A component that has not been awoken gets no OnEnable here; DeliverActivation sends it after
  // Awake. The flag is set before the call, so a component that disables itself inside OnEnable
  // still gets its matching OnDisable.
  if (c.enabled_ && !c.onEnableDelivered_ && c.awoken_) {
    c.onEnableDelivered_ = true;
    c.OnEnable();
  } else if (!c.enabled_ && c.onEnableDelivered_) {
    c.onEnableDelivered_ = false;
    c.OnDisable();
  }
}

void World::EndConstruction(const std::vector<GameObject*>& roots) {
  // Constructions nest: at depth 2 the inner end only lowers the count, and the outermost one
  // delivers the activation for its roots.
  if (--constructionDepth_ > 0) return;
  for (GameObject* root : roots)
    if (!root->DestroyRequested()) ForEachInTree(*root, [this](GameObject& o) { DeliverActivation(o); });
}

void World::DeliverActivation(GameObject& o) {
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // Asked again for each component, since the callback before may have deactivated or destroyed
    // the object.
    if (!o.activeInHierarchy() || o.DestroyRequested()) return;
    if (c->DestroyRequested()) continue;
    // Awake runs once and also for disabled components; OnEnable waits until the component is
    // enabled, which Awake itself may have changed.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->onEnableDelivered_ && o.activeInHierarchy()) {
      c->onEnableDelivered_ = true;
      c->OnEnable();
    }
  }
}

void World::DeliverDeactivation(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // OnDisable goes only to components that had OnEnable, so the two stay paired.
    if (c->onEnableDelivered_) {
      c->onEnableDelivered_ = false;
      c->OnDisable();
    }
  }
}

// ---------------------------------------------------------------- the frame

bool World::Callable(const Component* c) const {
  // Hooks wait for Start: a component made during Update is not called in the same pass, because
  // started_ is set by RunStarts.
  if (!c || !c->enabled_ || !c->started_ || c->destroyRequested_) return false;
  const GameObject& o = c->gameObject();
  return o.activeInHierarchy() && !o.DestroyRequested();
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// Runs one frame. Starts come before the hooks, so a component created in the last frame is
// started before its first Update. Routines are resumed twice, the second time after rendering for
// those waiting on the end of the frame. Destruction and scene changes follow the callbacks, so
// component pointers in the lists stay valid through the phases before them.
void World::Step(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  // The cap applies before the scale: with a maximum of 0.1 and a time scale of 2, a frame of 0.5
  // advances game time by 0.2, while the unscaled clocks take the full 0.5.
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  time_.realtimeSinceStartup += unscaledDelta;

  for (auto& s : subsystems_) s->BeginFrame();                           // 1
  RunStarts();                                                           // 2
  RunFixedSteps();                                                       // 3
  RunHook<&Component::Update, &ComponentClass::emptyUpdate>(updaters_);  // 4
  RunHook<&Component::LateUpdate, &ComponentClass::emptyLateUpdate>(lateUpdaters_);
  ResumeRoutines(false);  // 5
  RunInvokes();
  tweens_->Advance(time_.deltaTime, unscaledDelta, time_.frameCount);
  for (auto& s : subsystems_) s->Render();  // 6
  ResumeRoutines(true);                     // 7
  ApplyDestructions();
  FinishSceneLoad();
  for (auto& s : subsystems_) s->EndFrame();
}

// Calls one hook on every callable member of a list. The class mark is read after the call, so a
// hook found to be empty costs no more calls in later frames. Removal waits until the loop ends,
// or the index would skip members.
template <void (Component::*Hook)(), bool ComponentClass::*Empty>
void World::RunHook(std::vector<Component*>& list) {
  bool leavers = false;
  // Index loop: a hook may make components, which join the end of the list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!Callable(c)) continue;
    (c->*Hook)();
    leavers = leavers || c->class_->*Empty;
  }
  if (leavers)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Component* c) { return c->class_->*Empty; }),
               list.end());
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // A member buffer that trades places with pendingStart_ at the end, so both keep their capacity
  // between frames. It collects components that are asleep, disabled or inactive, and these are
  // tried again next frame.
  std::vector<Component*>& keep = keptForStart_;
  keep.clear();
  // Index loop: a Start may create objects whose components join this list.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || c->destroyRequested_ || c->gameObject().DestroyRequested()) continue;
    if (c->awoken_ && c->enabled_ && c->gameObject().activeInHierarchy()) {
      // Set before the call, so the component already counts as started while its Start runs.
      c->started_ = true;
      c->Start();
    } else {
      keep.push_back(c);
    }
  }
  pendingStart_.swap(keep);
}

void World::RunFixedSteps() {
  accumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  // Whole steps are taken and the rest is carried over: a frame of 0.05 with steps of 0.02 runs
  // two and leaves 0.01. The test for a positive step length prevents an endless loop at 0.
  while (accumulator_ + kStepEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    accumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Code that reads deltaTime inside a fixed step gets the step length; the frame's value is
    // restored after each step.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    RunHook<&Component::FixedUpdate, &ComponentClass::emptyFixedUpdate>(fixedUpdaters_);
    for (auto& s : subsystems_) s->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // The slack can start a step slightly early and leave a tiny negative remainder, which is
  // dropped here.
  if (accumulator_ < 0) accumulator_ = 0;
}

// ---------------------------------------------------------------- timed sequences

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  // The routine runs at once up to its first wait, before the caller has its handle. It joins the
  // list beforehand, so a StopRoutines call from inside it already finds it.
  if (!routine.Valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = &owner;
  routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void World::StopRoutine(const RoutineHandle& handle) {
  // The handle does not keep the state alive; once a routine has been removed, stopping it does
  // nothing.
  if (auto s = handle.State().lock()) s->stopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->stopped = true;
}

void World::Resume(const std::shared_ptr<RoutineState>& r) {
  // Keeps the entry from being erased by a cleanup while its coroutine is still executing, for
  // instance after it stopped itself.
  r->resuming = true;
  r->handle.resume();
  r->resuming = false;
  auto& promise = r->handle.promise();
  if (r->handle.done()) {
    r->finished = true;
    // The error is rethrown only to read its message. It ends this routine and is logged, so it
    // does not break the frame.
    if (promise.error) {
      std::string what = "unknown error";
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {}
      Log::Error("A timed sequence of " + r->owner->gameObject().ToString() + " stopped with an error: " + what);
    }
    return;
  }
  // Frame and pass of the new wait are both noted for Ready. Timed waits become an absolute
  // deadline on their own clock: 2 seconds requested at 10 gives 12.
  r->waitFrame = time_.frameCount;
  r->waitPass = routinePass_;
  switch (promise.wait.kind) {
    case WaitSpec::Kind::GameSeconds:
      r->waitUntil = time_.time + promise.wait.seconds;
      break;
    case WaitSpec::Kind::RealSeconds:
      r->waitUntil = time_.realtimeSinceStartup + promise.wait.seconds;
      break;
    default:
      break;
  }
}

bool World::Ready(RoutineState& r, bool endOfFrame) const {
  const WaitSpec& w = r.handle.promise().wait;
  if (r.waitPass == routinePass_) return false;  // began waiting during this very pass
  // No frame check here, so a routine that begins this wait during Update wakes at the end of the
  // same frame. One that begins it in the end-of-frame pass waits for the next frame's.
  if (w.kind == WaitSpec::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame || time_.frameCount <= r.waitFrame) return false;
  switch (w.kind) {
    case WaitSpec::Kind::NextFrame:
      return true;
    case WaitSpec::Kind::GameSeconds:
      return time_.time + kStepEpsilon >= r.waitUntil;
    case WaitSpec::Kind::RealSeconds:
      return time_.realtimeSinceStartup + kStepEpsilon >= r.waitUntil;
    case WaitSpec::Kind::Until:
      // A missing condition counts as met for both kinds, so such a wait lasts until the next
      // frame.
      return !w.condition || w.condition();
    case WaitSpec::Kind::While:
      return !w.condition || !w.condition();
    default:
      return false;
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  // A new number for each pass. Routines started during the pass are appended and visited by the
  // loop, but Ready turns them down because they carry this same number.
  ++routinePass_;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* r = routines_[i].get();
    if (r->finished || r->stopped) continue;
    Component* owner = r->owner;
    // Skipped rather than stopped: ApplyDestructions stops the routines of doomed components.
    if (owner->DestroyRequested() || owner->gameObject().DestroyRequested()) continue;
    // Held while it runs: it may start routines, which can move the list.
    if (Ready(*r, endOfFrame)) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](auto& r) { return (r->finished || r->stopped) && !r->resuming; }),
                  routines_.end());
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Component& owner, std::function<void()> call, float delay, bool realtime, std::string name) {
  // The due time is absolute on the chosen clock, and a negative delay counts as 0. The stored
  // frame number holds the call back until the next frame even without a delay.
  double now = realtime ? time_.realtimeSinceStartup : time_.time;
  invokes_.push_back({&owner, owner.AliveToken(), std::move(call), now + std::max(0.0f, delay), realtime,
                      time_.frameCount, std::move(name)});
}

void World::CancelInvokes(const Component& owner, std::string_view name, bool allNames) {
  // Marks only, so a delayed call can cancel others while RunInvokes is walking the list.
  for (auto& inv : invokes_)
    if (inv.owner == &owner && (allNames || inv.name == name)) inv.cancelled = true;
}

bool World::HasInvoke(const Component& owner, std::string_view name) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.owner == &owner && inv.name == name) return true;
  return false;
}

void World::RunInvokes() {
  for (size_t i = 0; i < invokes_.size(); ++i) {
    Invocation& inv = invokes_[i];
    // The token comes first, because the owner pointer must not be followed once the owner is
    // gone.
    if (inv.cancelled || !*inv.ownerAlive) {
      inv.cancelled = true;
      continue;
    }
    if (time_.frameCount <= inv.frame) continue;
    double now = inv.realtime ? time_.realtimeSinceStartup : time_.time;
    if (now + kStepEpsilon < inv.due) continue;
    if (inv.owner->DestroyRequested() || inv.owner->gameObject().DestroyRequested()) continue;
    // Moved out so that the function outlives a reallocation of the list while it runs. With the
    // entry marked beforehand, HasInvoke no longer counts it, and the call can schedule itself
    // again under the same name.
    auto call = std::move(inv.call);
    inv.cancelled = true;  // `inv` may move if the call adds invokes
    if (call) call();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& inv) { return inv.cancelled; }),
                 invokes_.end());
}

// ---------------------------------------------------------------- destruction

void World::ApplyDestructions() {
  // Works in rounds of collecting, marking and calling back, then sweeps once. Nothing is freed
  // during the rounds, so handlers can still reach every object of the batch.
  std::vector<GameObject*> doomedObjects;
  bool any = false;
  // OnDestroy handlers may destroy more: loop until nothing is due.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<PendingDestroy> due;
    for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
      if (!*it->alive) {
        it = destroyQueue_.erase(it);
        continue;
      }
      if (it->due <= time_.time + kStepEpsilon) {
        // Entries leave the queue before any callback runs, since a handler that destroys
        // something else appends to that queue.
        due.push_back(*it);
        it = destroyQueue_.erase(it);
      } else
        ++it;
    }
    if (due.empty()) break;
    any = true;
    for (auto& d : due) {
      // The whole batch is marked before the first callback, so a handler already sees the others
      // as doomed.
      if (auto* o = dynamic_cast<GameObject*>(d.target)) {
        o->destroyQueued_ = true;
        ForEachInTree(*o, [](GameObject& g) { g.destroyRequested_ = true; });
        doomedObjects.push_back(o);
      } else if (auto* c = dynamic_cast<Component*>(d.target)) {
        c->destroyRequested_ = true;
      }
    }
    for (auto& d : due) {
      if (auto* o = dynamic_cast<GameObject*>(d.target)) {
        // The tree gets all its OnDisable calls before its first OnDestroy. The delivered flags
        // keep a component from being called twice when both a parent and its child were queued.
        ForEachInTree(*o, [this](GameObject& g) { DeliverDeactivation(g); });
        ForEachInTree(*o, [this](GameObject& g) {
          for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            if (c->awoken_ && !c->destroyedDelivered_) {
              c->destroyedDelivered_ = true;
              c->OnDestroy();
            }
            StopRoutines(*c);
          }
        });
      } else if (auto* c = dynamic_cast<Component*>(d.target)) {
        if (c->onEnableDelivered_) {
          c->onEnableDelivered_ = false;
          c->OnDisable();
        }
        if (c->awoken_ && !c->destroyedDelivered_) {
          c->destroyedDelivered_ = true;
          c->OnDestroy();
        }
        StopRoutines(*c);
      }
    }
  }
  // Without anything due, the sweep over all lists and objects is skipped.
  if (!any) return;

  // From here on, pointers to doomed components are taken out of the lists first; freeing the
  // memory earlier would leave the lists dangling.
  auto doomed = [](const Component* c) { return c->DestroyRequested() || c->gameObject().DestroyRequested(); };
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove_if(list->begin(), list->end(), doomed), list->end());
  for (auto& list : typeLists_)
    if (list)
      list->members.erase(std::remove_if(list->members.begin(), list->members.end(), doomed), list->members.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), doomed), pendingStart_.end());
  for (auto& inv : invokes_)
    if (doomed(inv.owner)) inv.cancelled = true;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](auto& r) { return (r->finished || r->stopped) && !r->resuming; }),
                  routines_.end());
  // Components destroyed on their own, on objects that live on.
  for (auto& o : objects_) {
    if (o->DestroyRequested()) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->DestroyRequested(); }), cs.end());
  }
  // Objects: unhook surviving parents, then free.
  for (GameObject* o : doomedObjects) {
    Transform* p = o->transform().parent();
    // Only a surviving parent needs its child list corrected; a doomed parent is freed in the same
    // sweep.
    if (p && !p->gameObject().DestroyRequested()) {
      auto& siblings = p->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform()), siblings.end());
      o->transform().parent_ = nullptr;
    }
  }
  // The marks cover whole trees, so this also frees the descendants of the queued objects.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->DestroyRequested(); }),
                 objects_.end());
}

// ---------------------------------------------------------------- scenes

SceneLoad World::LoadSceneAsync(const std::string& name) {
  // One request is kept at a time: a newer one ends the earlier as failed. The loading itself
  // happens in FinishSceneLoad at the end of a frame.
  if (pendingLoad_) {
    pendingLoad_->failed = true;
    pendingLoad_->done = true;
  }
  pendingLoad_ = std::make_shared<SceneLoad::State>();
  pendingLoad_->name = name;
  pendingLoad_->requestedFrame = time_.frameCount;
  return SceneLoad(pendingLoad_);
}

void World::FinishSceneLoad() {
  if (!pendingLoad_) return;
  auto load = pendingLoad_;
  // Loaded before anything is destroyed, so a failure leaves the running scene intact.
  const Template* scene = Resources::LoadScene(load->name);
  // Cleared before the callbacks below, so that a load requested from an OnDestroy or an Awake is
  // kept for a later frame instead of being lost.
  pendingLoad_.reset();
  if (!scene) {
    Log::Error("Scene '" + load->name + "' could not be loaded; staying in '" + activeScene_->name() + "'");
    load->failed = true;
    load->done = true;
    return;
  }
  for (auto& o : objects_)
    if (o->scene_ != survivorScene_ && !o->transform().parent()) Destroy(o.get());
  // The old objects get their last callbacks and are freed before the new scene is built. NewScene
  // must then come before InstantiateScene, since new objects are assigned to the active scene.
  ApplyDestructions();
  NewScene(load->name);
  InstantiateScene(*this, *scene);
  load->done = true;
}

}  // namespace engine
