#pragma once
// The world: owner of every object and component, the frame loop, scene loading and the services.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/trace.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/screen.h"
#include "engine/scene/system.h"
#include "engine/time/random.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"

namespace zz {

// The explicit services of the engine. Anything left empty gets a harmless stand-in.
struct Services {
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<DeviceClock> clock;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<UrlOpener> urls;
  uint32_t seed = 5489u;
  std::string contentRoot = ".";  // folder holding data/ and assets/
};

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  explicit World(Services services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Services.
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  PreferenceStore& prefs() { return *prefs_; }
  DeviceClock& clock() { return *clock_; }
  Haptics& haptics() { return *haptics_; }
  UrlOpener& urls() { return *urls_; }
  Screen& screen() { return screen_; }
  const std::string& contentRoot() const { return contentRoot_; }
  // Path of a file under the content root, e.g. ContentPath("data/levels.json").
  std::string ContentPath(std::string_view relative) const { return contentRoot_ + "/" + std::string(relative); }

  // Systems, owned by the world.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    systemCache_.clear();
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    // Systems are few and never leave, so each class's answer is kept after the first search.
    const uint32_t key = TypeIndexOf<T>();
    if (key < systemCache_.size() && systemCache_[key].known) return static_cast<T*>(systemCache_[key].system);
    T* found = nullptr;
    for (const auto& s : systems_)
      if (auto* p = dynamic_cast<T*>(s.get())) {
        found = p;
        break;
      }
    if (systemCache_.size() <= key) systemCache_.resize(key + 1);
    systemCache_[key] = {found, true};
    return found;
  }

  // Objects.
  ObjectRef CreateObject(std::string name, ObjectRef parent = {});
  // Deferred to the end of the frame; the object and its descendants leave look-ups at once.
  void Destroy(ObjectRef object);
  // Removal after a delay of scaled time.
  void Destroy(ObjectRef object, float delaySeconds);
  void Destroy(Ref<Component> component);
  // Keeps a root object across scene loads.
  void DontDestroyOnLoad(ObjectRef object);

  // Templates: the copy gets the template's pose, or the given world pose, optionally under a parent.
  ObjectRef Spawn(const Prefab& prefab);
  ObjectRef Spawn(const Prefab& prefab, ObjectRef parent);
  ObjectRef Spawn(const Prefab& prefab, Vec2 position, float rotation = 0.0f, ObjectRef parent = {});

  // Look-ups see active objects that are not pending removal, in creation order.
  ObjectRef FindWithTag(std::string_view tag) const;
  std::vector<ObjectRef> FindAllWithTag(std::string_view tag) const;
  int CountWithTag(std::string_view tag) const;
  ObjectRef Find(std::string_view name) const;
  // The component of type T on the first object with that tag; empty when either is missing.
  template <class T>
  Ref<T> FindComponentWithTag(std::string_view tag) const {
    ObjectRef o = FindWithTag(tag);
    return o ? o->GetComponent<T>() : Ref<T>{};
  }
  template <class T>
  Ref<T> FindObjectOfType() const;
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType() const;
  // Root objects in sibling order.
  const std::vector<ObjectRef>& roots() const { return roots_; }
  size_t objectCount() const;
  // Objects and components made or removed so far; a frame that leaves it alone changed no structure.
  uint64_t structureChanges() const { return structureChanges_; }
  // Objects that changed parent so far; with structureChanges, whether a tree can still look as it did.
  uint64_t parentChanges() const { return parentChanges_; }

  // Scenes by build index.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
  // Loads at the end of the current frame; an unregistered index logs and changes nothing.
  bool LoadScene(int buildIndex);
  // Loads at once (start-up, tests).
  bool LoadSceneNow(int buildIndex);
  int currentScene() const { return currentScene_; }
  const std::string& currentSceneName() const { return currentSceneName_; }

  // Building: lifecycle calls of components created inside a build are held until it ends, so a
  // builder can set fields before Awake.
  void BeginBuild() { ++building_; }
  void EndBuild();
  template <class F>
  void Build(F&& f) {
    BeginBuild();
    f();
    EndBuild();
  }

  // One frame: physics steps, frame calls, sequences, late calls, draw, removals, scene load.
  void Frame(float realDeltaSeconds);
  // Application events, sent to every live component.
  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);

  // Engine internals used by handles and components.
  GameObject* ResolveObjectSlot(SlotId id) const;
  Component* ResolveComponentSlot(SlotId id) const;
  void SetComponentEnabled(Component& c, bool on);
  SequenceId StartSequenceFor(Component& owner, Sequence sequence);
  // Where the frames of its components' timed sequences are kept.
  const std::shared_ptr<SequenceFrames>& sequenceFrames() const { return sequenceFrames_; }
  void StopSequence(SequenceId id);
  void StopSequencesOf(SlotId owner);
  bool IsSequenceRunning(SequenceId id) const;
  void SetObjectActive(GameObject& o, bool active);
  void SetObjectParent(GameObject& o, ObjectRef parent, bool keepWorldPose);
  std::vector<ObjectRef>& SiblingsOf(GameObject& o);
  // typeIndex: the class's number; defaultHooks: the frame hooks it leaves empty (none known: 0).
  Ref<Component> AttachComponent(GameObject& o, std::unique_ptr<Component> c, uint32_t typeIndex,
                                 uint8_t defaultHooks = 0);
  // Which component class can be found as which.
  ComponentTypes& componentTypes() const { return types_; }

  // Registered components: a kind that is looked up often (the cameras) registers its live members
  // here, so a look-up walks a short list in creation order instead of every component.
  template <class T>
  void Register(T& c) {
    RegisterAs(TypeIndexOf<T>(), c);
  }
  template <class T>
  void Unregister(T& c) {
    UnregisterAs(TypeIndexOf<T>(), c);
  }
  template <class T>
  const std::vector<Ref<Component>>& Registered() const {
    return RegisteredAs(TypeIndexOf<T>());
  }

  // Visits every live component of type T in creation order (physics and drawing use this).
  template <class T, class F>
  void ForEach(F&& f) const;

 private:
  struct ObjectSlot {
    uint32_t generation = 1;
    std::unique_ptr<GameObject> object;
  };
  struct ComponentSlot {
    uint32_t generation = 1;
    uint32_t type = UINT32_MAX;  // the component's class number
    std::unique_ptr<Component> component;
  };
  template <class T>
  T* ResolveAs(SlotId id) const;
  void RegisterAs(uint32_t key, Component& c);
  void UnregisterAs(uint32_t key, Component& c);
  const std::vector<Ref<Component>>& RegisteredAs(uint32_t key) const;
  struct SystemCacheEntry {
    EngineSystem* system = nullptr;
    bool known = false;
  };
  struct SequenceEntry {
    SequenceId id = 0;
    SlotId owner;
    std::vector<Sequence::Handle> stack;  // innermost last
    bool running = false;
    bool stopRequested = false;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct DelayedRemoval {
    ObjectRef object;
    float remaining;
  };

  SlotId NewObjectSlot(std::unique_ptr<GameObject> o);
  SlotId NewComponentSlot(std::unique_ptr<Component> c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RefreshActivation(GameObject& o);
  void MarkPendingRemoval(GameObject& o);
  void RemoveNow(GameObject& o, RemoveReason reason);
  void FreeObject(GameObject& o);
  void RemoveComponentNow(Component& c, RemoveReason reason);
  void ProcessRemovals();
  // Drops removed objects from the child lists (and the root list) that RemoveNow left them in.
  void PruneSiblings();
  void RunPhysicsSteps();
  // Step: calls Start first where due; Late: skips components not started yet; Broadcast: every live one.
  enum class Pass { Step, Late, Broadcast };
  // Which places of a frame pass's list held live components when it was last read, so a pass steps
  // over inactive ones without resolving them; read again once a component comes alive or goes, or
  // the list changes (liveChanges_).
  struct LiveEntries {
    std::vector<uint32_t> at;
    uint64_t readAt = UINT64_MAX;
  };
  template <class Hook>
  void ForEachLive(const std::vector<SlotId>& order, Hook&& hook, Pass pass, uint8_t skipIfDefault = 0,
                   LiveEntries* live = nullptr);
  void RunSequences();
  void StepSequence(SequenceEntry& e);
  bool WaitDone(Sequence::Wait& w) const;
  int64_t WaitFrame() const;
  void ArmWait(Sequence::Wait& w) const;
  void DestroySequence(SequenceEntry& e);
  void CompactOrders();
  void PerformSceneLoad(int buildIndex);
  ObjectRef SpawnAt(const Prefab& prefab, const Pose& pose, ObjectRef parent, bool worldPose);

  Time time_;
  Input input_;
  Random random_;
  Log log_;
  Trace trace_;
  Screen screen_;
  std::string contentRoot_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<DeviceClock> clock_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<UrlOpener> urls_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::vector<SystemCacheEntry> systemCache_;
  mutable ComponentTypes types_;
  std::vector<std::vector<Ref<Component>>> registered_;
  uint64_t nextComponentSerial_ = 1;
  uint64_t structureChanges_ = 0;
  uint64_t parentChanges_ = 0;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<SlotId> objectOrder_;     // creation order
  std::vector<SlotId> componentOrder_;  // creation order, the order of frame calls
  // The same order cut down to what each frame pass may call: components whose class has the hook,
  // and (for the two passes that call Start) those not started yet. A started component whose hook is
  // empty leaves the list at the end of the frame (hookOrdersDirty_).
  std::vector<SlotId> fixedUpdateOrder_;
  std::vector<SlotId> updateOrder_;
  std::vector<SlotId> lateUpdateOrder_;
  LiveEntries fixedUpdateLive_, updateLive_, lateUpdateLive_;
  uint64_t liveChanges_ = 0;
  bool hookOrdersDirty_ = false;
  std::vector<ObjectRef> roots_;
  bool ordersDirty_ = false;

  std::vector<ObjectRef> removals_;
  std::vector<Ref<Component>> componentRemovals_;
  std::vector<ObjectRef> removingObjects_;  // kept empty lists the queues swap with
  std::vector<Ref<Component>> removingComponents_;
  std::vector<ObjectRef> pruneParents_;  // parents that lost children in the batch
  bool pruneRoots_ = false;
  std::vector<DelayedRemoval> delayedRemovals_;
  std::shared_ptr<SequenceFrames> sequenceFrames_ = std::make_shared<SequenceFrames>();
  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
  // Entries of ended sequences, kept for the next to start (with their stacks' room).
  std::vector<std::unique_ptr<SequenceEntry>> spareSequences_;
  SequenceId nextSequenceId_ = 1;

  // RefreshActivation's copies, every level's stacked (room for a deep, wide tree from the start).
  static constexpr size_t kActivationRoom = 1024;
  static constexpr size_t kSequenceRoom = 256;  // sequences alive at once before their lists grow
  static constexpr size_t kDelayedRemovalRoom = 64;  // removals waiting at once (a timed one is asked for in play)
  std::vector<Ref<Component>> activationComponents_;
  std::vector<ObjectRef> activationChildren_;

  int building_ = 0;
  std::vector<Ref<Component>> pendingActivation_;

  std::map<int, SceneEntry> scenes_;
  int currentScene_ = -1;
  std::string currentSceneName_;
  std::optional<int> pendingScene_;
  float physicsAccumulator_ = 0.0f;
  bool shuttingDown_ = false;
  bool inFrame_ = false;
};

template <class T>
T* World::ResolveAs(SlotId id) const {
  if (id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  if (s.generation != id.generation || !s.component) return nullptr;
  if (!types_.Is<T>(s.type, s.component.get())) return nullptr;
  return static_cast<T*>(s.component.get());
}

template <class T>
Ref<T> World::FindObjectOfType() const {
  for (SlotId id : componentOrder_) {
    T* c = ResolveAs<T>(id);
    if (!c) continue;
    GameObject& o = c->gameObject();
    if (o.activeInHierarchy() && !o.pendingRemoval() && c->enabled()) return Ref<T>(const_cast<World*>(this), id);
  }
  return {};
}

template <class T>
std::vector<Ref<T>> World::FindObjectsOfType() const {
  std::vector<Ref<T>> out;
  for (SlotId id : componentOrder_) {
    T* c = ResolveAs<T>(id);
    if (!c) continue;
    GameObject& o = c->gameObject();
    if (o.activeInHierarchy() && !o.pendingRemoval() && c->enabled()) out.emplace_back(const_cast<World*>(this), id);
  }
  return out;
}

template <class T, class F>
void World::ForEach(F&& f) const {
  for (SlotId id : componentOrder_) {
    T* t = ResolveAs<T>(id);
    if (t && t->isActiveAndEnabled()) f(*t);
  }
}

}  // namespace zz
