#pragma once
// The running game: every scene object, the loaded scenes, time, and the frame.
//
// One frame, in this order:
//  1. subsystems poll input (Subsystem::BeginFrame)
//  2. components created since the last frame get Start (before their first fixed step)
//  3. fixed steps: while the accumulator holds a fixed step of game time, every enabled
//     component's FixedUpdate, then each subsystem's FixedStep (physics steps and
//     delivers contact and trigger begin/end)
//  4. every enabled, started component's Update, then every LateUpdate
//  5. timed sequences waiting for a time, the next frame or a condition resume;
//     tweens and delayed calls advance
//  6. subsystems render (Subsystem::Render)
//  7. sequences waiting for the end of the frame resume; queued destructions are
//     applied (an object destroyed during the frame is findable until here); a
//     pending scene load finishes
// Components of an object whose destruction is queued get no further calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Template;
class TweenRunner;

struct TimeState {
  float deltaTime = 0;          // game seconds of this frame (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;  // game seconds since start (follows the time scale)
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// A loaded scene. Objects made by code belong to the active scene; objects marked
// to survive scene loads move to the "DontDestroyOnLoad" scene.
class Scene {
 public:
  const std::string& name() const { return name_; }
  bool survivesLoads() const { return survives_; }

 private:
  friend class World;
  std::string name_;
  bool survives_ = false;
};

// The handle of an asynchronous scene load; poll done() each frame.
class SceneLoad {
 public:
  bool done() const { return state_ && state_->done; }
  bool failed() const { return state_ && state_->failed; }
  float progress() const { return done() ? 1.0f : 0.5f; }
  const std::string& sceneName() const;
  struct State {
    std::string name;
    bool done = false;
    bool failed = false;
    std::uint64_t requestedFrame = 0;
  };
  explicit SceneLoad(std::shared_ptr<State> s = nullptr) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

// An engine service with hooks in the frame (physics, rendering, input, audio).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float dt) {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this thread (the last one made and not yet gone).
  static World& Current();
  static World* TryCurrent();

  // --- objects ---
  GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Creates a copy of a template; "at creation" of its components runs before it returns.
  GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Creates a copy of a live object and its children. Settings of registered components
  // are copied; references into the copied tree point into the copy.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Queues an object (with its children) or a component for destruction at the end of
  // the frame, or after `delaySeconds` of game time.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);
  void DontDestroyOnLoad(GameObject* object);

  // Active objects only, unless includeInactive. In creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Calls fn(T&) on what FindObjectsOfType would return, in its order, without making a list;
  // fn returns false to stop. fn adds and removes no components.
  template <class T, class F>
  void ForEachObjectOfType(F&& fn, bool includeInactive = false) const;
  // The first active object with this name.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // --- scenes ---
  // Loads the scene template "scenes/<name>" in single mode: when the load finishes (at the
  // end of a later frame), every object not marked to survive is destroyed and the new scene
  // becomes active. A second request before the first finished replaces it.
  SceneLoad LoadSceneAsync(const std::string& name);
  const Scene& activeScene() const { return *activeScene_; }
  // Makes an empty active scene with this name (the program's first scene, tests).
  void NewScene(const std::string& name);

  // --- time and the frame ---
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  // Runs one frame; `unscaledDeltaSeconds` is the real time since the last frame.
  void Step(float unscaledDeltaSeconds);
  // Steps `frames` frames of `dt` each.
  void StepFrames(int frames, float dt = 1.0f / 60.0f);

  // --- subsystems, called in the order they were added ---
  // GetSubsystem<T> finds the first subsystem added as exactly T.
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    subsystems_.push_back(std::move(s));
    auto slot = static_cast<std::size_t>(detail::TypeSlot<T>());
    if (slot >= subsystemSlots_.size()) subsystemSlots_.resize(slot + 1, nullptr);
    if (!subsystemSlots_[slot]) subsystemSlots_[slot] = &ref;
    return ref;
  }
  template <class T>
  T* GetSubsystem() const {
    auto slot = static_cast<std::size_t>(detail::TypeSlot<T>());
    return slot < subsystemSlots_.size() ? static_cast<T*>(subsystemSlots_[slot]) : nullptr;
  }

  TweenRunner& tweens() { return *tweens_; }

  // The game asks to end (the back key on the first screen, a window close, --frames).
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // --- used by Component ---
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(const Component& owner);
  void AddInvoke(Component& owner, std::function<void()> call, float delay, bool realtime, std::string name);
  void CancelInvokes(const Component& owner, std::string_view name, bool allNames);
  bool HasInvoke(const Component& owner, std::string_view name) const;

  // --- used by GameObject and the template loader ---
  void OnComponentAttached(Component& c);
  void OnActiveChanged(GameObject& root);
  // A moved object takes its new parent's scene, and leaves (or joins) a destruction queued
  // for the tree it was in.
  void OnParentChanged(GameObject& child, GameObject* parent);
  void OnComponentEnabledChanged(Component& c);
  // While > 0, components added are not woken (a template is being built).
  void BeginConstruction() { ++constructionDepth_; }
  // Ends a construction; the outermost one wakes the new objects ("at creation").
  void EndConstruction(GameObject& root) { EndConstruction(std::vector<GameObject*>{&root}); }
  void EndConstruction(const std::vector<GameObject*>& roots);
  void AbortConstruction() { --constructionDepth_; }

 private:
  struct Invocation {
    Component* owner;
    std::shared_ptr<bool> ownerAlive;
    std::function<void()> call;
    double due;
    bool realtime;
    std::uint64_t frame;
    std::string name;
    bool cancelled = false;
  };
  struct PendingDestroy {
    Object* target;
    std::shared_ptr<bool> alive;
    double due;
  };

  void Wake(GameObject& object);
  void DeliverActivation(GameObject& object);
  void DeliverDeactivation(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  void ResumeRoutines(bool endOfFrame);
  bool Ready(RoutineState& r, bool endOfFrame) const;
  void Resume(const std::shared_ptr<RoutineState>& r);
  void RunInvokes();
  void ApplyDestructions();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void FinishSceneLoad();
  bool Callable(const Component* c) const;
  GameObject* NewObject(std::string name);
  void SetScene(GameObject& object, Scene* scene);
  // Gives a component joining this world its class record and its place in the lists.
  void Enlist(Component& c);
  // Calls one per-frame hook on every callable component of a list; a component whose class
  // turns out to leave the hook empty leaves the list.
  template <void (Component::*Hook)(), bool ComponentClass::*Empty>
  void RunHook(std::vector<Component*>& list);

  // Every component of one looked-up type, in the order FindObjectsOfType gives (creation
  // order of the objects, then of the components on each). Made the first time the type
  // is looked up, then kept as components join and leave.
  struct TypeList {
    std::int32_t (*learn)(Component*) = nullptr;
    std::vector<Component*> members;
  };
  const std::vector<Component*>& Members(int slot, std::int32_t (*learn)(Component*)) const;

  std::unordered_map<const std::type_info*, std::unique_ptr<ComponentClass>> classes_;
  TimeState time_;
  float accumulator_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The components whose classes may have the hook, in creation order.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // by type slot; built ones only
  std::uint64_t nextObjectOrder_ = 0;
  std::uint64_t nextComponentOrder_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> keptForStart_;  // RunStarts' spare list, kept for its storage
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Invocation> invokes_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* survivorScene_ = nullptr;
  std::shared_ptr<SceneLoad::State> pendingLoad_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> subsystemSlots_;  // by type slot
  std::unique_ptr<TweenRunner> tweens_;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  std::uint64_t routinePass_ = 0;
  World* previous_ = nullptr;
};

template <class T, class F>
void World::ForEachObjectOfType(F&& fn, bool includeInactive) const {
  const std::vector<Component*>& members = Members(detail::TypeSlot<T>(), &detail::CastOffset<T>);
  for (Component* c : members) {
    if (!includeInactive && (!c->enabled() || !c->gameObject().activeInHierarchy())) continue;
    if (!fn(*c->As<T>())) return;
  }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObjectOfType<T>(
      [&found](T& t) {
        found = &t;
        return false;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObjectOfType<T>(
      [&out](T& t) {
        out.push_back(&t);
        return true;
      },
      includeInactive);
  return out;
}

// Shortcuts to the current world, for game code.
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
  return World::Current().Instantiate(t, parent);
}
inline GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr) {
  return World::Current().Instantiate(t, position, rotation, parent);
}
inline GameObject* Instantiate(const GameObject& o, Transform* parent = nullptr) {
  return World::Current().Instantiate(o, parent);
}
inline GameObject* Instantiate(const GameObject& o, Vec3 position, Quat rotation, Transform* parent = nullptr) {
  return World::Current().Instantiate(o, position, rotation, parent);
}
inline void Destroy(GameObject* o, float delay = 0) { World::Current().Destroy(o, delay); }
inline void Destroy(Component* c, float delay = 0) { World::Current().Destroy(c, delay); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

namespace Time {
inline float deltaTime() { return World::Current().time().deltaTime; }
inline float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
inline float fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
inline float timeScale() { return World::Current().time().timeScale; }
inline void SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
inline float time() { return static_cast<float>(World::Current().time().time); }
inline float unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
inline float realtimeSinceStartup() { return static_cast<float>(World::Current().time().realtimeSinceStartup); }
inline std::uint64_t frameCount() { return World::Current().time().frameCount; }
}  // namespace Time

}  // namespace engine
