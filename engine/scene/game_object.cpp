/*
 * Carries out the parts of a scene object that need the world. Activation, reparenting and
 * attaching are handed over to it, while sibling order, name search and poses are worked out here.
 * Only the local pose is stored: world poses are computed on request by going up the parents, and
 * the world-space setters convert back to local values.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace zz {

void GameObject::SetActive(bool active) { world_->SetObjectActive(*this, active); }

void GameObject::SetParent(ObjectRef parent, bool keepWorldPose) {
  world_->SetObjectParent(*this, parent, keepWorldPose);
}

int GameObject::siblingIndex() const {
  auto& sibs = world_->SiblingsOf(const_cast<GameObject&>(*this));
  auto it = std::find(sibs.begin(), sibs.end(), self());
  return it == sibs.end() ? 0 : static_cast<int>(it - sibs.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& sibs = world_->SiblingsOf(*this);
  auto it = std::find(sibs.begin(), sibs.end(), self());
  if (it == sibs.end()) return;
  ObjectRef me = *it;
  sibs.erase(it);
  // The object is already out of the list, so the largest index is the new size: of 4 siblings,
  // index 9 becomes 3, the last place.
  int clamped = std::clamp(index, 0, static_cast<int>(sibs.size()));
  sibs.insert(sibs.begin() + clamped, me);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(world_->SiblingsOf(*this).size())); }

bool GameObject::IsChildOf(ObjectRef ancestor) const {
  for (const GameObject* o = parent_.get(); o; o = o->parent_.get())
    if (o->self() == ancestor) return true;
  return false;
}

ObjectRef GameObject::FindChild(std::string_view name) const {
  for (const auto& ch : children_) {
    const GameObject* o = ch.get();
    if (!o) continue;
    if (o->name_ == name) return ch;
    if (ObjectRef r = o->FindChild(name)) return r;
  }
  return {};
}

Pose GameObject::worldPose() const {
  const GameObject* p = parent_.get();
  if (!p) return local_;
  Pose pp = p->worldPose();
  Pose w;
  // The parent's scale applies before its rotation: local (1, 0) under scale 2 and rotation 90
  // lands 2 units above the parent.
  w.position = pp.position + RotateVector(Vec2::Scale(local_.position, pp.scale), pp.rotation);
  w.rotation = pp.rotation + local_.rotation;
  w.scale = Vec2::Scale(pp.scale, local_.scale);
  return w;
}

Vec2 GameObject::position() const { return worldPose().position; }
float GameObject::rotation() const { return worldPose().rotation; }
Vec2 GameObject::lossyScale() const { return worldPose().scale; }

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Pose w = worldPose();
  return w.position + RotateVector(Vec2::Scale(local, w.scale), w.rotation);
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Pose w = worldPose();
  Vec2 d = RotateVector(world - w.position, -w.rotation);
  // A scale of 0 cannot be undone, so that axis gives 0 instead of a division by zero.
  return {w.scale.x != 0 ? d.x / w.scale.x : 0.0f, w.scale.y != 0 ? d.y / w.scale.y : 0.0f};
}

void GameObject::SetPosition(Vec2 p) {
  const GameObject* parent = parent_.get();
  MoveTo(parent ? parent->InverseTransformPoint(p) : p);
}

void GameObject::TellMoved() {
  for (const Ref<Component>& r : components_)
    if (Component* c = r.get()) c->OnMoved();
}

void GameObject::SetRotation(float degrees) {
  const GameObject* parent = parent_.get();
  // Rotations add up along the parents, so the parent's world rotation is taken off: 90 under a
  // parent at 30 is stored as 60.
  local_.rotation = parent ? degrees - parent->rotation() : degrees;
}

Ref<Component> GameObject::Attach(std::unique_ptr<Component> c, uint32_t typeIndex, uint8_t defaultHooks) {
  return world_->AttachComponent(*this, std::move(c), typeIndex, defaultHooks);
}

}  // namespace zz
