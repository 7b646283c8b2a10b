#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a 2D pose and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/type_index.h"

namespace zz {

struct Pose {
  Vec2 position;
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vec2 scale{1.0f, 1.0f};
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectRef self() const { return ObjectRef(world_, id_); }
  SlotId id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool pendingRemoval() const { return pendingRemoval_; }
  bool persistent() const { return persistent_; }

  // Hierarchy. Children keep their order; the sibling index is the place among the parent's children
  // (or among the root objects for a root).
  ObjectRef parent() const { return parent_; }
  void SetParent(ObjectRef parent, bool keepWorldPose = false);
  size_t childCount() const { return children_.size(); }
  ObjectRef child(size_t index) const { return index < children_.size() ? children_[index] : ObjectRef{}; }
  const std::vector<ObjectRef>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(ObjectRef ancestor) const;
  // Descendant by name, depth first, including inactive ones.
  ObjectRef FindChild(std::string_view name) const;

  // Local pose, relative to the parent.
  Vec2 localPosition() const { return local_.position; }
  void SetLocalPosition(Vec2 p) { MoveTo(p); }
  float localRotation() const { return local_.rotation; }
  void SetLocalRotation(float degrees) { local_.rotation = degrees; }
  Vec2 localScale() const { return local_.scale; }
  void SetLocalScale(Vec2 s) { local_.scale = s; }
  const Pose& localPose() const { return local_; }
  void SetLocalPose(const Pose& p) {
    MoveTo(p.position);
    local_.rotation = p.rotation;
    local_.scale = p.scale;
  }
  // From now on the components hear of each change of the local position (Component::OnMoved), so a
  // UI element's layout need not look at every element each frame.
  void TellMoves() { tellMoves_ = true; }

  // World pose.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  float rotation() const;
  void SetRotation(float degrees);
  Vec2 lossyScale() const;
  Pose worldPose() const;
  void Translate(Vec2 d) { SetPosition(position() + d); }
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args);
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // This object first, then its ancestors.
  template <class T>
  Ref<T> GetComponentInParent() const;
  // This object first, then its descendants depth first, inactive ones included.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = true) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = true) const;
  // The same into the caller's list (cleared first), so a look-up each frame can keep its room.
  template <class T>
  void GetComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive = true) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  const std::vector<Ref<Component>>& components() const { return components_; }

 private:
  friend class World;
  GameObject() = default;

  void MoveTo(Vec2 p) {
    const bool moved = tellMoves_ && !(p == local_.position);
    local_.position = p;
    if (moved) TellMoved();
  }
  void TellMoved();
  template <class T>
  Ref<T> FindComponent() const;
  template <class T>
  Ref<T> FindInChildren(bool includeInactive) const;
  template <class T>
  void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const;
  Ref<Component> Attach(std::unique_ptr<Component> c, uint32_t typeIndex, uint8_t defaultHooks);
  // Whether the component at this place in components_ is a T, mostly without touching it.
  template <class T>
  bool ComponentIs(size_t i) const;

  World* world_ = nullptr;
  SlotId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingRemoval_ = false;
  bool persistent_ = false;
  bool pruneChildren_ = false;  // some children were removed; the list drops them at the batch's end
  bool tellMoves_ = false;      // components hear of local moves (TellMoves)
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  std::vector<Ref<Component>> components_;
  std::vector<uint32_t> componentTypes_;  // components_' classes, in step with it
  ComponentTypes* types_ = nullptr;       // the world's table
  Pose local_;
};

// Which frame hooks T inherits unchanged from Component. A hook T overrides (publicly or not) is
// called; only a hook whose address is still Component's is known to be empty.
template <class T>
constexpr uint8_t DefaultHooksOf() {
  uint8_t hooks = 0;
  if constexpr (requires { &T::FixedUpdate; })
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
  if constexpr (requires { &T::Update; })
    if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
  if constexpr (requires { &T::LateUpdate; })
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
  return hooks;
}

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from zz::Component");
  Ref<Component> r = Attach(std::make_unique<T>(std::forward<Args>(args)...), TypeIndexOf<T>(), DefaultHooksOf<T>());
  // A class that keeps something up to date about its object hears that it joined it.
  if constexpr (requires(T& t) { t.OnAttached(); }) static_cast<T*>(r.get())->OnAttached();
  return Ref<T>(r.world(), r.id());
}

template <class T>
bool GameObject::ComponentIs(size_t i) const {
  const uint32_t type = componentTypes_[i];
  if (types_->Known<T>(type)) return types_->Is<T>(type, nullptr);
  const Component* c = components_[i].get();
  return c && types_->Is<T>(type, c);
}

template <class T>
Ref<T> GameObject::FindComponent() const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (ComponentIs<T>(i)) return Ref<T>(components_[i].world(), components_[i].id());
  return {};
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  return FindComponent<T>();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (size_t i = 0; i < components_.size(); ++i)
    if (ComponentIs<T>(i)) out.emplace_back(components_[i].world(), components_[i].id());
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_.get())
    if (auto r = o->FindComponent<T>()) return r;
  return {};
}

template <class T>
Ref<T> GameObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return {};
  if (auto r = FindComponent<T>()) return r;
  for (const auto& ch : children_)
    if (const GameObject* o = ch.get())
      if (auto r = o->FindInChildren<T>(includeInactive)) return r;
  return {};
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i)
    if (ComponentIs<T>(i)) out.emplace_back(components_[i].world(), components_[i].id());
  for (const auto& ch : children_)
    if (const GameObject* o = ch.get()) o->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  CollectInChildren<T>(out, includeInactive);
  return out;
}

}  // namespace zz
