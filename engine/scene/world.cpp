/*
 * Holds the objects, components, timed sequences and systems of one world and drives them frame by
 * frame. Objects and components sit in slots with a generation count, against which handles are
 * checked on use, while separate lists of slot ids fix the calling order. Frame runs physics
 * steps, updates, sequences and late updates, then draws, and only after that carries out queued
 * removals and a requested scene load. Hooks can thus create, disable or destroy things during a
 * pass: activation takes effect at once outside a build, whereas Destroy only marks and queues.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/platform/desktop_device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/test_device.h"

namespace zz {

void StaleHandleAbort(const char* what) {
  std::fprintf(stderr, "fatal: a handle to a removed %s was dereferenced\n", what);
  std::abort();
}

GameObject* ResolveObject(const World* world, SlotId id) { return world->ResolveObjectSlot(id); }
Component* ResolveComponent(const World* world, SlotId id) { return world->ResolveComponentSlot(id); }

World::World(Services services)
    : random_(services.seed),
      contentRoot_(std::move(services.contentRoot)),
      prefs_(std::move(services.prefs)),
      clock_(std::move(services.clock)),
      haptics_(std::move(services.haptics)),
      urls_(std::move(services.urls)) {
  // Whatever the caller left empty is filled in here, so the rest of the world can use these four
  // services without null checks. It has to come before the callbacks are set on prefs_ below.
  if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
  if (!clock_) clock_ = std::make_unique<DesktopClock>();
  if (!haptics_) haptics_ = std::make_unique<RecordingHaptics>();
  if (!urls_) urls_ = std::make_unique<RecordingUrlOpener>();
  sequences_.reserve(kSequenceRoom);
  spareSequences_.reserve(kSequenceRoom);
  activationComponents_.reserve(kActivationRoom);
  activationChildren_.reserve(kActivationRoom);
  delayedRemovals_.reserve(kDelayedRemovalRoom);

  trace_.SetClock([this] { return std::pair<double, double>{time_.unscaledTime(), time_.time()}; });
  time_.onTimeScaleChanged = [this](float scale) { trace_.Emit("timescale", {{"value", scale}}); };
  prefs_->onIntWritten = [this](std::string_view key, int value) {
    trace_.Emit("pref", {{"key", key}, {"value", value}});
  };
  prefs_->onTextWritten = [this](std::string_view key, std::string_view value) {
    trace_.Emit("pref", {{"key", key}, {"value", value}});
  };
  prefs_->onSaved = [this] { trace_.Emit("save"); };
}

World::~World() {
  // Set first, so Destroy calls made by the hooks below do nothing; the whole tree is going
  // anyway.
  shuttingDown_ = true;
  for (auto& e : sequences_) DestroySequence(*e);
  sequences_.clear();
  std::vector<ObjectRef> roots = roots_;
  for (ObjectRef r : roots)
    if (GameObject* o = r.get()) RemoveNow(*o, RemoveReason::Shutdown);
  PruneSiblings();
  for (auto& e : sequences_) DestroySequence(*e);
  sequences_.clear();
  objects_.clear();
  components_.clear();
  systems_.clear();
}

// ---- slots -------------------------------------------------------------------------------------

GameObject* World::ResolveObjectSlot(SlotId id) const {
  if (id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  // Freeing a slot raises its generation, so an old id stops matching even when the slot holds a
  // new object: id {5, 2} finds nothing once slot 5 has moved on to generation 3.
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::ResolveComponentSlot(SlotId id) const {
  if (id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.generation == id.generation ? s.component.get() : nullptr;
}

SlotId World::NewObjectSlot(std::unique_ptr<GameObject> o) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  objects_[index].object = std::move(o);
  return {index, objects_[index].generation};
}

SlotId World::NewComponentSlot(std::unique_ptr<Component> c) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  components_[index].component = std::move(c);
  return {index, components_[index].generation};
}

size_t World::objectCount() const {
  size_t n = 0;
  for (const auto& s : objects_)
    if (s.object) ++n;
  return n;
}

// ---- objects and components --------------------------------------------------------------------

ObjectRef World::CreateObject(std::string name, ObjectRef parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject& o = *obj;
  o.world_ = this;
  o.types_ = &types_;
  ++structureChanges_;
  o.name_ = std::move(name);
  o.id_ = NewObjectSlot(std::move(obj));
  objectOrder_.push_back(o.id_);
  GameObject* p = parent.get();
  // A parent on its way out would take the new object with it, so the object becomes a root
  // instead.
  if (p && p->pendingRemoval_) p = nullptr;
  if (p) {
    o.parent_ = parent;
    p->children_.push_back(o.self());
    o.activeInHierarchy_ = p->activeInHierarchy_;
  } else {
    roots_.push_back(o.self());
    o.activeInHierarchy_ = true;
  }
  return o.self();
}

Ref<Component> World::AttachComponent(GameObject& o, std::unique_ptr<Component> c, uint32_t typeIndex,
                                      uint8_t defaultHooks) {
  Component& comp = *c;
  comp.defaultHooks_ = defaultHooks;
  comp.world_ = this;
  comp.objectId_ = o.id_;
  comp.owner_ = &o;
  comp.typeIndex_ = typeIndex;
  types_.MakeRow(typeIndex);  // while the world is changing anyway, not at the class's first look-up
  comp.serial_ = nextComponentSerial_++;
  ++structureChanges_;
  comp.id_ = NewComponentSlot(std::move(c));
  components_[comp.id_.index].type = typeIndex;
  componentOrder_.push_back(comp.id_);
  // Not started yet: both passes that call Start see it until it has started.
  ++liveChanges_;
  fixedUpdateOrder_.push_back(comp.id_);
  updateOrder_.push_back(comp.id_);
  // The late pass never calls Start, so a class with an empty LateUpdate can stay off this list
  // from the beginning. The other two lists need even classes with empty hooks, until they have
  // started.
  if (!(defaultHooks & kLateUpdateHook)) lateUpdateOrder_.push_back(comp.id_);
  // Each pass's list of live places has room for every place, so reading it in play never grows it.
  for (auto [order, live] : {std::pair{&fixedUpdateOrder_, &fixedUpdateLive_}, std::pair{&updateOrder_, &updateLive_},
                             std::pair{&lateUpdateOrder_, &lateUpdateLive_}})
    if (live->at.capacity() < order->capacity()) live->at.reserve(order->capacity());
  o.components_.push_back(comp.self());
  o.componentTypes_.push_back(typeIndex);
  // Comes last because Awake and OnEnable can run inside this call, and they must find the
  // component with its id, its order entries and its place on the object.
  if (o.activeInHierarchy_ && !o.pendingRemoval_) Activate(comp);
  return comp.self();
}

// Brings a component to life: Awake once in its lifetime, then OnEnable if it is enabled and not
// yet live. A disabled component on an active object still gets Awake and waits for
// SetComponentEnabled to get OnEnable. A further call on a live component does nothing.
void World::Activate(Component& c) {
  if (c.removed_) return;
  // During a build the first activation is held back until EndBuild, so Awake sees the finished
  // tree and not a half-built one.
  if (building_ > 0 && !c.awoken_) {
    pendingActivation_.push_back(c.self());
    return;
  }
  GameObject* o = ResolveObjectSlot(c.objectId_);
  if (!o || !o->activeInHierarchy_ || o->pendingRemoval_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    o = ResolveObjectSlot(c.objectId_);
    if (!o || !o->activeInHierarchy_ || c.removed_) return;
  }
  if (c.enabled_ && !c.live_) {
    ++liveChanges_;
    // Set before the hook, so OnEnable can already start sequences; StartSequenceFor refuses a
    // component that is not live.
    c.live_ = true;
    c.OnEnable();
  }
}

void World::Deactivate(Component& c) {
  if (!c.live_) return;
  ++liveChanges_;
  // Cleared before the hook, so a nested Deactivate from inside OnDisable returns at once and new
  // sequences are refused.
  c.live_ = false;
  StopSequencesOf(c.id_);
  c.OnDisable();
  StopSequencesOf(c.id_);
}

void World::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  if (on)
    Activate(c);
  else
    Deactivate(c);
}

// Works out anew whether the object is active, which takes its own flag and an active parent, and
// passes a change down the tree. Without a change the walk ends here, since children depend on
// this object through that result alone: a panel switched off by its own flag stays off when its
// parent comes on, and its children are not visited.
void World::RefreshActivation(GameObject& o) {
  GameObject* parent = o.parent_.get();
  bool now = o.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  SlotId self = o.id_;
  // The hooks may add or remove components and children, so each level walks a copy. The copies of
  // every level stack up in two kept lists, each level taking its own off at the end, so switching a
  // panel on or off (the first time too) allocates nothing.
  const size_t componentsAt = activationComponents_.size();
  activationComponents_.insert(activationComponents_.end(), o.components_.begin(), o.components_.end());
  const size_t componentsEnd = activationComponents_.size();
  // Walked by index, because a nested call puts its own copies on the same list and may move the
  // storage.
  for (size_t i = componentsAt; i < componentsEnd; ++i)
    if (Component* c = activationComponents_[i].get()) {
      if (now)
        Activate(*c);
      else
        Deactivate(*c);
    }
  activationComponents_.erase(activationComponents_.begin() + static_cast<std::ptrdiff_t>(componentsAt),
                              activationComponents_.end());
  if (GameObject* me = ResolveObjectSlot(self)) {
    const size_t childrenAt = activationChildren_.size();
    activationChildren_.insert(activationChildren_.end(), me->children_.begin(), me->children_.end());
    const size_t childrenEnd = activationChildren_.size();
    for (size_t i = childrenAt; i < childrenEnd; ++i)
      if (GameObject* ko = ObjectRef(activationChildren_[i]).get()) RefreshActivation(*ko);
    activationChildren_.erase(activationChildren_.begin() + static_cast<std::ptrdiff_t>(childrenAt),
                              activationChildren_.end());
  }
}

void World::SetObjectActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  RefreshActivation(o);
}

std::vector<ObjectRef>& World::SiblingsOf(GameObject& o) {
  if (GameObject* p = o.parent_.get()) return p->children_;
  return roots_;
}

void World::SetObjectParent(GameObject& o, ObjectRef parent, bool keepWorldPose) {
  GameObject* p = parent.get();
  if (p == &o || (p && p->IsChildOf(o.self()))) {
    log_.Warning("SetParent refused: '" + o.name_ + "' cannot become a child of itself or its descendant");
    return;
  }
  if (o.parent_ == parent && (p || std::find(roots_.begin(), roots_.end(), o.self()) != roots_.end())) return;
  Pose world = o.worldPose();
  ++parentChanges_;
  auto& oldSibs = SiblingsOf(o);
  oldSibs.erase(std::remove(oldSibs.begin(), oldSibs.end(), o.self()), oldSibs.end());
  o.parent_ = p ? parent : ObjectRef{};
  if (p) {
    p->children_.push_back(o.self());
    // Persistence counts on roots alone, as a scene load looks only at them; a child stays or goes
    // with its root.
    o.persistent_ = false;
  } else {
    roots_.push_back(o.self());
  }
  if (keepWorldPose) {
    if (p) {
      // Takes the parent's pose off again so the object stays where it was: world scale 6 under a
      // parent at scale 2 is stored as 3. On an axis where the parent's scale is 0, the world
      // scale is stored as it is.
      Pose pp = p->worldPose();
      o.local_.position = p->InverseTransformPoint(world.position);
      o.local_.rotation = world.rotation - pp.rotation;
      o.local_.scale = {pp.scale.x != 0 ? world.scale.x / pp.scale.x : world.scale.x,
                        pp.scale.y != 0 ? world.scale.y / pp.scale.y : world.scale.y};
    } else {
      o.local_ = world;
    }
  }
  RefreshActivation(o);
}

void World::DontDestroyOnLoad(ObjectRef object) {
  GameObject* o = object.get();
  if (!o) return;
  while (GameObject* p = o->parent_.get()) o = p;
  o->persistent_ = true;
}

// Closes one level of building. Inner levels only count down; the outermost one activates what was
// held back, in the order it was queued. A call without a matching BeginBuild does nothing.
void World::EndBuild() {
  if (building_ <= 0) return;
  if (--building_ > 0) return;
  // Activation may spawn more objects, which queue more work; drain until quiet.
  while (!pendingActivation_.empty()) {
    std::vector<Ref<Component>> pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    for (const auto& r : pending)
      if (Component* c = r.get()) Activate(*c);
  }
}

// ---- templates ---------------------------------------------------------------------------------

ObjectRef World::SpawnAt(const Prefab& prefab, const Pose& pose, ObjectRef parent, bool worldPose) {
  if (!prefab) {
    log_.Warning("spawn of an empty template '" + prefab.name + "' ignored");
    return {};
  }
  BeginBuild();
  ObjectRef root = CreateObject(prefab.name.empty() ? "Object" : prefab.name, parent);
  // The flag is set before the builder runs, so components added to an inactive template find an
  // inactive object and get no Awake until it is switched on.
  root->SetActive(prefab.active);
  prefab.build(*root);
  if (GameObject* r = root.get()) {
    // Position and rotation count in world space here, but the scale is the template's own and
    // stays relative to the parent: a template at scale 1 under a parent at scale 2 appears at
    // scale 2.
    if (worldPose) {
      r->SetPosition(pose.position);
      r->SetRotation(pose.rotation);
      r->SetLocalScale(prefab.pose.scale);
    } else {
      r->SetLocalPose(prefab.pose);
    }
  }
  // Comes after the pose is set, so that Awake and OnEnable already see the object in its place.
  EndBuild();
  return root;
}

ObjectRef World::Spawn(const Prefab& prefab) { return SpawnAt(prefab, prefab.pose, {}, false); }
ObjectRef World::Spawn(const Prefab& prefab, ObjectRef parent) { return SpawnAt(prefab, prefab.pose, parent, false); }
ObjectRef World::Spawn(const Prefab& prefab, Vec2 position, float rotation, ObjectRef parent) {
  return SpawnAt(prefab, Pose{position, rotation, prefab.pose.scale}, parent, true);
}

// ---- removal -----------------------------------------------------------------------------------

void World::MarkPendingRemoval(GameObject& o) {
  // The whole subtree is marked at once, so look-ups, frame calls and sequences skip the
  // descendants from now on, although they are freed later.
  o.pendingRemoval_ = true;
  for (ObjectRef k : o.children_)
    if (GameObject* ko = k.get()) MarkPendingRemoval(*ko);
}

void World::Destroy(ObjectRef object) {
  GameObject* o = object.get();
  if (!o || o->pendingRemoval_ || shuttingDown_) return;
  MarkPendingRemoval(*o);
  removals_.push_back(object);
}

void World::Destroy(ObjectRef object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  if (object) delayedRemovals_.push_back({object, delaySeconds});
}

void World::Destroy(Ref<Component> component) {
  if (component && !shuttingDown_) componentRemovals_.push_back(component);
}

// Takes one component off its object and frees it. OnDisable comes first, then OnDestroy if the
// component ever had Awake; the slot is still valid during both, so handles to the component work
// inside them. Raising the generation afterwards makes those handles read as missing.
void World::RemoveComponentNow(Component& c, RemoveReason reason) {
  if (c.removed_) return;
  Deactivate(c);
  c.removed_ = true;
  if (c.awoken_) c.OnDestroy(reason);
  SlotId id = c.id_;
  if (GameObject* o = ResolveObjectSlot(c.objectId_)) {
    auto& v = o->components_;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].id() == id) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        // Both lists lose the same place, because ComponentIs pairs them by index; out of step, a
        // component would be taken for another class.
        o->componentTypes_.erase(o->componentTypes_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  ComponentSlot& s = components_[id.index];
  ++s.generation;
  s.component.reset();
  freeComponents_.push_back(id.index);
  // The order lists still hold this id. CompactOrders drops it later, since a pass may be walking
  // them at this moment.
  ordersDirty_ = true;
  ++structureChanges_;
}

void World::RemoveNow(GameObject& root, RemoveReason reason) {
  // Collect the subtree by id so hooks that touch the hierarchy cannot leave us with dangling refs.
  std::vector<SlotId> subtree;
  std::vector<SlotId> stack{root.id_};
  while (!stack.empty()) {
    SlotId id = stack.back();
    stack.pop_back();
    GameObject* o = ResolveObjectSlot(id);
    if (!o) continue;
    o->pendingRemoval_ = true;
    subtree.push_back(id);
    // Pushed in reverse, so popping gives parents before children and siblings in their order. A
    // root with children A and B yields the root, A, everything under A, then B, and the hooks run
    // in that order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->id());
  }
  // The whole subtree gets OnDisable before the first OnDestroy, so an OnDestroy hook finds the
  // other components here already disabled.
  for (SlotId id : subtree)
    if (GameObject* o = ResolveObjectSlot(id)) {
      std::vector<Ref<Component>> comps = o->components_;
      for (const auto& r : comps)
        if (Component* c = r.get()) Deactivate(*c);
    }
  for (SlotId id : subtree)
    if (GameObject* o = ResolveObjectSlot(id)) {
      std::vector<Ref<Component>> comps = o->components_;
      for (const auto& r : comps)
        if (Component* c = r.get(); c && !c->removed_) {
          c->removed_ = true;
          if (c->awoken_) c->OnDestroy(reason);
        }
    }
  // The root leaves its siblings when the batch ends (PruneSiblings): one pass per parent however many
  // of its children go, where erasing each at once would cost a pass apiece.
  if (GameObject* r = ResolveObjectSlot(root.id_)) {
    if (GameObject* p = r->parent_.get()) {
      if (!p->pruneChildren_) {
        p->pruneChildren_ = true;
        pruneParents_.push_back(p->self());
      }
    } else {
      pruneRoots_ = true;
    }
  }
  // Freeing waits until the hooks have run, so handles between objects of the subtree still
  // resolve inside OnDestroy.
  for (SlotId id : subtree)
    if (GameObject* o = ResolveObjectSlot(id)) FreeObject(*o);
  ordersDirty_ = true;
  ++structureChanges_;
}

void World::FreeObject(GameObject& o) {
  for (const auto& r : o.components_) {
    SlotId cid = r.id();
    if (cid.index < components_.size() && components_[cid.index].generation == cid.generation) {
      ++components_[cid.index].generation;
      components_[cid.index].component.reset();
      freeComponents_.push_back(cid.index);
    }
  }
  SlotId id = o.id_;
  ObjectSlot& s = objects_[id.index];
  ++s.generation;
  s.object.reset();
  freeObjects_.push_back(id.index);
}

void World::PruneSiblings() {
  auto gone = [](const ObjectRef& r) { return !r.get(); };
  for (ObjectRef pr : pruneParents_)
    if (GameObject* p = pr.get()) {
      std::erase_if(p->children_, gone);
      p->pruneChildren_ = false;
    }
  pruneParents_.clear();
  if (pruneRoots_) std::erase_if(roots_, gone);
  pruneRoots_ = false;
}

void World::ProcessRemovals() {
  // Hooks run by a removal may queue further ones, so this repeats until both queues are empty. In
  // each round single components go before whole objects.
  while (!removals_.empty() || !componentRemovals_.empty()) {
    // The queues trade places with kept empty lists, so the next removals queue without allocating
    // (a removal run from inside a hook just starts from empty ones).
    auto comps = std::exchange(removingComponents_, {});
    comps.swap(componentRemovals_);
    for (const auto& r : comps)
      if (Component* c = r.get()) RemoveComponentNow(*c, RemoveReason::Play);
    comps.clear();
    removingComponents_ = std::move(comps);
    auto objs = std::exchange(removingObjects_, {});
    objs.swap(removals_);
    for (ObjectRef r : objs)
      if (GameObject* o = r.get()) RemoveNow(*o, RemoveReason::Play);
    objs.clear();
    removingObjects_ = std::move(objs);
    PruneSiblings();
  }
}

void World::CompactOrders() {
  // Must not run in the middle of a pass: ForEachLive goes through the lists by index, and erasing
  // would shift entries under it.
  if (ordersDirty_) {
    std::erase_if(objectOrder_, [this](SlotId id) { return ResolveObjectSlot(id) == nullptr; });
    std::erase_if(componentOrder_, [this](SlotId id) { return ResolveComponentSlot(id) == nullptr; });
    std::erase_if(lateUpdateOrder_, [this](SlotId id) { return ResolveComponentSlot(id) == nullptr; });
  }
  if (ordersDirty_ || hookOrdersDirty_) {
    ++liveChanges_;
    // Gone, or started with nothing to call in that pass.
    auto prune = [this](std::vector<SlotId>& order, uint8_t hook) {
      std::erase_if(order, [this, hook](SlotId id) {
        const Component* c = ResolveComponentSlot(id);
        // An empty hook keeps its place until the component has started, because these passes are
        // also what calls Start.
        return !c || (c->started_ && (c->defaultHooks_ & hook));
      });
    };
    prune(fixedUpdateOrder_, kFixedUpdateHook);
    prune(updateOrder_, kUpdateHook);
  }
  ordersDirty_ = false;
  hookOrdersDirty_ = false;
}

// ---- registered components -------------------------------------------------------------------

void World::RegisterAs(uint32_t key, Component& c) {
  if (registered_.size() <= key) registered_.resize(key + 1);
  auto& list = registered_[key];
  for (const auto& r : list)
    if (r.id() == c.id_) return;
  // Keeps the list in creation order, whatever the order of registration: with serials 3 and 8
  // present, a component with serial 5 goes between them. Handles already dead are passed over.
  auto at = std::find_if(list.begin(), list.end(), [&](const Ref<Component>& r) {
    const Component* other = r.get();
    return other && other->serial_ > c.serial_;
  });
  list.insert(at, c.self());
}

void World::UnregisterAs(uint32_t key, Component& c) {
  if (key >= registered_.size()) return;
  // Dead handles are swept out on the way, so a component freed without unregistering leaves the
  // list at the next call for its key.
  std::erase_if(registered_[key], [&](const Ref<Component>& r) { return r.id() == c.id_ || !r; });
}

const std::vector<Ref<Component>>& World::RegisteredAs(uint32_t key) const {
  static const std::vector<Ref<Component>> kNone;
  return key < registered_.size() ? registered_[key] : kNone;
}

// ---- look-ups ----------------------------------------------------------------------------------

ObjectRef World::FindWithTag(std::string_view tag) const {
  // The earliest created match wins. Inactive objects and those queued for removal are passed
  // over, so an object can no longer be found after Destroy, even though its handles resolve until
  // it is freed.
  for (SlotId id : objectOrder_) {
    GameObject* o = ResolveObjectSlot(id);
    if (o && o->activeInHierarchy_ && !o->pendingRemoval_ && o->tag_ == tag) return o->self();
  }
  return {};
}

std::vector<ObjectRef> World::FindAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  for (SlotId id : objectOrder_) {
    GameObject* o = ResolveObjectSlot(id);
    if (o && o->activeInHierarchy_ && !o->pendingRemoval_ && o->tag_ == tag) out.push_back(o->self());
  }
  return out;
}

int World::CountWithTag(std::string_view tag) const {
  int n = 0;
  for (SlotId id : objectOrder_) {
    GameObject* o = ResolveObjectSlot(id);
    if (o && o->activeInHierarchy_ && !o->pendingRemoval_ && o->tag_ == tag) ++n;
  }
  return n;
}

ObjectRef World::Find(std::string_view name) const {
  for (SlotId id : objectOrder_) {
    GameObject* o = ResolveObjectSlot(id);
    if (o && o->activeInHierarchy_ && !o->pendingRemoval_ && o->name_ == name) return o->self();
  }
  return {};
}

// ---- timed sequences ---------------------------------------------------------------------------

SequenceId World::StartSequenceFor(Component& owner, Sequence sequence) {
  if (!sequence) return 0;
  if (!owner.live_) {
    log_.Warning("a timed sequence was started on an inactive component; it does not run");
    return 0;
  }
  std::unique_ptr<SequenceEntry> e;
  if (spareSequences_.empty()) {
    e = std::make_unique<SequenceEntry>();
  } else {
    e = std::move(spareSequences_.back());
    spareSequences_.pop_back();
  }
  e->id = nextSequenceId_++;
  e->owner = owner.id_;
  e->running = false;
  e->stopRequested = false;
  e->stack.push_back(sequence.Release());
  // Entries are held by pointer, so this reference stays good when the first step starts more
  // sequences and the list grows.
  SequenceEntry& ref = *e;
  sequences_.push_back(std::move(e));
  StepSequence(ref);  // the first step runs now
  return ref.id;
}

int64_t World::WaitFrame() const {
  // Between frames the counter already names the coming frame; a wait begun then ends in it.
  return static_cast<int64_t>(time_.frameCount()) - (inFrame_ ? 0 : 1);
}

bool World::WaitDone(Sequence::Wait& w) const {
  int64_t frame = static_cast<int64_t>(time_.frameCount());
  // Forgives rounding in the floating-point times, which could otherwise hold a wait back one more
  // frame when its target falls right on a frame.
  constexpr double kEpsilon = 1e-6;
  switch (w.kind) {
    case WaitKind::Start: return true;
    case WaitKind::Scaled: return frame > w.frame && time_.time() + kEpsilon >= w.target;
    case WaitKind::Real: return frame > w.frame && time_.unscaledTime() + kEpsilon >= w.target;
    case WaitKind::Frame: return frame > w.frame;
    case WaitKind::Until: return frame > w.frame && (!w.condition || w.condition());
    case WaitKind::Child: return false;
  }
  return false;
}

void World::ArmWait(Sequence::Wait& w) const {
  // Turns a length into a fixed target on the matching clock: a scaled wait of 2 seconds begun at
  // game time 5 ends at 7. Real waits count on unscaled time instead.
  w.armed = true;
  w.frame = WaitFrame();
  if (w.kind == WaitKind::Scaled) w.target = time_.time() + w.seconds;
  if (w.kind == WaitKind::Real) w.target = time_.unscaledTime() + w.seconds;
}

// Runs the innermost coroutine of the stack until it has to wait. One that ends is popped and its
// parent goes on in the same call; one that hands over a child has it pushed on top and looked at
// straight away. If A starts B and B ends without waiting, A reaches its own next wait within this
// one step.
void World::StepSequence(SequenceEntry& e) {
  // While this is set DestroySequence only marks the entry, as a coroutine must not be destroyed
  // while it is executing.
  e.running = true;
  while (!e.stack.empty() && !e.stopRequested) {
    Sequence::Handle h = e.stack.back();
    Sequence::Wait& w = h.promise().wait;
    // A parent waiting for a child is on top only once that child has been popped, so it needs no
    // test.
    if (w.kind != WaitKind::Child && !WaitDone(w)) break;
    h.resume();
    if (e.stopRequested) break;
    if (h.done()) {
      h.destroy();
      e.stack.pop_back();
      continue;  // a waiting parent resumes at once
    }
    if (Sequence::Handle child = std::exchange(h.promise().child, {})) {
      child.promise().wait = {};
      e.stack.push_back(child);
      continue;
    }
    ArmWait(h.promise().wait);
    break;
  }
  e.running = false;
}

void World::DestroySequence(SequenceEntry& e) {
  e.stopRequested = true;
  if (e.running) return;  // destroyed once it suspends
  while (!e.stack.empty()) {
    Sequence::Handle h = e.stack.back();
    e.stack.pop_back();
    // A child handed over but not yet pushed is on no stack, so its frame has to be destroyed
    // here.
    if (Sequence::Handle child = std::exchange(h.promise().child, {})) child.destroy();
    h.destroy();
  }
}

void World::StopSequence(SequenceId id) {
  for (auto& e : sequences_)
    if (e->id == id) DestroySequence(*e);
}

void World::StopSequencesOf(SlotId owner) {
  for (auto& e : sequences_)
    if (e->owner == owner && !e->stopRequested) DestroySequence(*e);
}

bool World::IsSequenceRunning(SequenceId id) const {
  for (const auto& e : sequences_)
    if (e->id == id) return !e->stopRequested && !e->stack.empty();
  return false;
}

void World::RunSequences() {
  // Steps only the sequences present now; one started during this pass has already had its first
  // step in StartSequenceFor.
  size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceEntry& e = *sequences_[i];
    if (e.stopRequested || e.stack.empty()) continue;
    Component* owner = ResolveComponentSlot(e.owner);
    if (!owner || !owner->live_) {
      DestroySequence(e);
      continue;
    }
    // An object on its way out gets no more steps, like it gets no more frame calls.
    GameObject* o = ResolveObjectSlot(owner->objectId_);
    if (!o || o->pendingRemoval_) continue;
    StepSequence(e);
  }
  for (auto& e : sequences_)
    if (e->stopRequested && !e->running) DestroySequence(*e);
  // Ended entries go to the spares, the rest keep their order.
  size_t kept = 0;
  for (size_t i = 0; i < sequences_.size(); ++i) {
    std::unique_ptr<SequenceEntry>& e = sequences_[i];
    if (!e->running && (e->stopRequested || e->stack.empty())) {
      e->stack.clear();
      spareSequences_.push_back(std::move(e));
    } else if (kept++ != i) {
      // Closes the gaps while keeping the order: if entries 0 and 2 of three remain, entry 2 moves
      // to place 1 and the list shrinks to 2.
      sequences_[kept - 1] = std::move(e);
    }
  }
  sequences_.resize(kept);
}

// ---- frame -------------------------------------------------------------------------------------

template <class Hook>
void World::ForEachLive(const std::vector<SlotId>& order, Hook&& hook, Pass pass, uint8_t skipIfDefault,
                        LiveEntries* live) {
  // Components made during the pass wait for the next one (the list may grow meanwhile).
  const size_t n = order.size();
  // Handles one place of the order: skips components that are gone, not live or on an object being
  // removed, and runs Start ahead of the first step call. The state is read at the moment of the
  // visit, so a component disabled earlier in the pass gets no call.
  auto visit = [&](size_t i) {
    Component* c = ResolveComponentSlot(order[i]);
    if (!c || !c->live_) return;
    if (c->started_ && (c->defaultHooks_ & skipIfDefault)) return;  // an empty hook: nothing to call
    GameObject* o = ResolveObjectSlot(c->objectId_);
    if (!o || o->pendingRemoval_) return;
    if (!c->started_ && pass != Pass::Broadcast) {
      if (pass == Pass::Late) return;  // late calls wait for the first frame call
      c->started_ = true;
      // Lets CompactOrders take the component off the lists of those hooks its class leaves empty.
      hookOrdersDirty_ = true;
      c->Start();
      if (!c->live_) return;
    }
    if (c->defaultHooks_ & skipIfDefault) return;
    hook(*c);
  };
  if (!live) {
    for (size_t i = 0; i < n; ++i) visit(i);
    return;
  }
  if (live->readAt != liveChanges_) {
    live->at.clear();
    for (size_t i = 0; i < n; ++i)
      if (const Component* c = ResolveComponentSlot(order[i]); c && c->live_) live->at.push_back(static_cast<uint32_t>(i));
    live->readAt = liveChanges_;
  }
  // The places read are the live ones until something comes alive or goes; from then on the rest of
  // the pass looks at every place, as if there were no such list.
  const uint64_t before = liveChanges_;
  for (size_t k = 0; k < live->at.size(); ++k) {
    const size_t i = live->at[k];
    visit(i);
    if (liveChanges_ != before) {
      // Places up to i have had their turn. If the component at place 4 wakes one at place 7, that
      // one is still called in this pass; one woken at place 2 waits for the next.
      for (size_t j = i + 1; j < n; ++j) visit(j);
      return;
    }
  }
}

void World::RunPhysicsSteps() {
  constexpr float kStep = Time::kFixedDeltaTime;
  if (time_.timeScale() > 0.0f) physicsAccumulator_ += time_.deltaTime();
  int steps = 0;
  // The small tolerance accepts a sum that rounding left just short of a step. The cap of 8 keeps
  // one long frame from causing an even longer one.
  while (physicsAccumulator_ >= kStep - 1e-6f && steps < 8) {
    physicsAccumulator_ -= kStep;
    time_.SetInFixedStep(true);
    ForEachLive(fixedUpdateOrder_, [](Component& c) { c.FixedUpdate(); }, Pass::Step, kFixedUpdateHook,
                &fixedUpdateLive_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this, kStep);
    time_.SetInFixedStep(false);
    time_.AdvanceFixed();
    ++steps;
  }
  // After 8 steps whatever exceeds one step is dropped, so the time of a stall is not chased
  // through the following frames. The lower bound clears the slight negative rest that the
  // tolerance above can leave.
  if (physicsAccumulator_ < 0.0f || steps == 8) physicsAccumulator_ = std::max(0.0f, std::min(physicsAccumulator_, kStep));
  time_.SetInterpolationAlpha(Clamp01(physicsAccumulator_ / kStep));
}

void World::Frame(float realDeltaSeconds) {
  inFrame_ = true;
  time_.BeginFrame(realDeltaSeconds);
  input_.BeginFrame();
  RunPhysicsSteps();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterPhysics(*this);
  ForEachLive(updateOrder_, [](Component& c) { c.Update(); }, Pass::Step, kUpdateHook, &updateLive_);
  RunSequences();
  ForEachLive(lateUpdateOrder_, [](Component& c) { c.LateUpdate(); }, Pass::Late, kLateUpdateHook, &lateUpdateLive_);

  if (!delayedRemovals_.empty()) {
    float dt = time_.deltaTime();
    for (auto& d : delayedRemovals_) {
      d.remaining -= dt;
      // Destroy only queues here, so the list being walked does not change; ProcessRemovals below
      // frees the object in this same frame.
      if (d.remaining <= 0.0f) Destroy(d.object);
    }
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) { return d.remaining <= 0.0f || !d.object; });
  }

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
  ProcessRemovals();
  if (pendingScene_) {
    int index = *pendingScene_;
    // Cleared before the load, so a LoadScene call from the new scene's hooks is kept for the next
    // frame.
    pendingScene_.reset();
    PerformSceneLoad(index);
  }
  CompactOrders();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
  time_.EndFrame();
  inFrame_ = false;
}

void World::SendApplicationFocus(bool focused) {
  ForEachLive(componentOrder_, [focused](Component& c) { c.OnApplicationFocus(focused); }, Pass::Broadcast);
}

void World::SendApplicationPause(bool paused) {
  ForEachLive(componentOrder_, [paused](Component& c) { c.OnApplicationPause(paused); }, Pass::Broadcast);
  // In the background the system may end the process without a word: what was saved is written now.
  if (paused) prefs_->Flush();
}

// ---- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  scenes_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool World::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    log_.Error("no scene is registered at build index " + std::to_string(buildIndex) + "; staying in this one");
    return false;
  }
  // Only noted here; Frame performs the load after its removals. Of several requests before that
  // point, the last one counts.
  pendingScene_ = buildIndex;
  return true;
}

bool World::LoadSceneNow(int buildIndex) {
  if (!HasScene(buildIndex)) {
    log_.Error("no scene is registered at build index " + std::to_string(buildIndex));
    return false;
  }
  ProcessRemovals();
  PerformSceneLoad(buildIndex);
  CompactOrders();
  return true;
}

void World::PerformSceneLoad(int buildIndex) {
  std::vector<ObjectRef> roots = roots_;
  for (ObjectRef r : roots)
    if (GameObject* o = r.get(); o && !o->persistent_) RemoveNow(*o, RemoveReason::SceneTeardown);
  PruneSiblings();
  ProcessRemovals();
  ordersDirty_ = true;
  CompactOrders();

  const SceneEntry& entry = scenes_.at(buildIndex);
  currentScene_ = buildIndex;
  currentSceneName_ = entry.name;
  trace_.Emit("scene", {{"index", buildIndex}, {"name", entry.name}});
  SceneBuilder builder = entry.builder;  // a builder may register scenes
  // The build holds every Awake back until the whole scene exists, so hooks can find objects the
  // builder makes after their own.
  BeginBuild();
  builder(*this);
  EndBuild();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*this, buildIndex);
  // Live components kept from before hear this along with the new ones, which have had Awake and
  // OnEnable but not yet Start.
  ForEachLive(componentOrder_, [buildIndex](Component& c) { c.OnSceneLoaded(buildIndex); }, Pass::Broadcast);
}

}  // namespace zz
