#pragma once
// Generation-checked handles. A handle reads as missing once its object or component is gone, so
// stored references never dangle. Handles name the world that owns the slot; the world outlives
// every object and component in it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace zz {

class World;
class GameObject;
class Component;

struct SlotId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const SlotId&) const = default;
  constexpr bool valid() const { return index != UINT32_MAX; }
};

[[noreturn]] void StaleHandleAbort(const char* what);

GameObject* ResolveObject(const World* world, SlotId id);
Component* ResolveComponent(const World* world, SlotId id);

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(World* world, SlotId id) : world_(world), id_(id) {}

  GameObject* get() const { return world_ ? ResolveObject(world_, id_) : nullptr; }
  GameObject* operator->() const {
    GameObject* o = get();
    if (!o) StaleHandleAbort("object");
    return o;
  }
  GameObject& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return world_ == o.world_ && id_ == o.id_; }
  SlotId id() const { return id_; }
  World* world() const { return world_; }
  void Reset() { *this = ObjectRef{}; }

 private:
  World* world_ = nullptr;
  SlotId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(World* world, SlotId id) : world_(world), id_(id) {}
  // A handle to a derived component converts to a handle to its base.
  template <class U>
  Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : world_(other.world()), id_(other.id()) {}

  T* get() const {
    Component* c = world_ ? ResolveComponent(world_, id_) : nullptr;
    return static_cast<T*>(c);
  }
  T* operator->() const {
    T* c = get();
    if (!c) StaleHandleAbort("component");
    return c;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_; }
  SlotId id() const { return id_; }
  World* world() const { return world_; }
  void Reset() { *this = Ref{}; }

  // Checked down-cast: an empty handle when the component is not a U.
  template <class U>
  Ref<U> As() const {
    T* c = get();
    if (c && dynamic_cast<U*>(c)) return Ref<U>(world_, id_);
    return {};
  }

 private:
  World* world_ = nullptr;
  SlotId id_;
};

}  // namespace zz
