#pragma once
// The base of every behaviour. The world calls the hooks below in this order:
//   Awake (when the object first becomes active) -> OnEnable (each activation; the first before Start)
//   -> Start (once, just before the first physics step or frame call) -> FixedUpdate / Update /
//   LateUpdate -> OnDisable -> OnDestroy.
// A disabled component or one on an inactive object gets no frame or contact calls.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/contact.h"
#include "engine/scene/handle.h"
#include "engine/time/sequence.h"

namespace zz {

class World;
class GameObject;
class Time;
class Input;
class Random;
class PreferenceStore;

enum class RemoveReason { Play, SceneTeardown, Shutdown };

class Component;
// The pool of the owner's world that its timed sequences' frames come from (none before it is attached).
std::shared_ptr<SequenceFrames> SequenceFramesFor(const Component& owner);

// Frame hooks a component class leaves empty: the world skips calling those.
enum ComponentHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  World& world() const { return *world_; }
  GameObject& gameObject() const { return *owner_; }
  ObjectRef object() const { return ObjectRef(world_, objectId_); }
  Ref<Component> self() const { return Ref<Component>(world_, id_); }
  template <class T>
  Ref<T> SelfAs() const { return Ref<T>(world_, id_); }
  SlotId id() const { return id_; }
  // The number of the component's own class (see type_index.h).
  uint32_t typeIndex() const { return typeIndex_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an active object, and its OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  // Timed sequences owned by this component; they stop when it is disabled or removed.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceId id) const;

  // Shortcuts to the world's services.
  Time& time() const;
  Input& input() const;
  Random& random() const;
  PreferenceStore& prefs() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  // Play: removed during the game; SceneTeardown: its scene is being unloaded; Shutdown: the program ends.
  virtual void OnDestroy(RemoveReason) {}
  virtual void OnSceneLoaded(int /*buildIndex*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The object's local position changed, on objects that asked to hear of it (GameObject::TellMoves).
  virtual void OnMoved() {}

  // Contact hooks, called after each physics step.
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}

 private:
  friend class World;
  friend std::shared_ptr<SequenceFrames> SequenceFramesFor(const Component& owner);
  World* world_ = nullptr;
  SlotId id_;
  SlotId objectId_;
  GameObject* owner_ = nullptr;  // the object it is on, which frees its components before itself
  uint32_t typeIndex_ = UINT32_MAX;
  uint64_t serial_ = 0;  // creation order
  uint8_t defaultHooks_ = 0;  // frame hooks the class leaves as they are here (see ComponentHooks)
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool removed_ = false;
};

}  // namespace zz
