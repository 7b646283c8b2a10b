#pragma once
// A small scene kit for physics tests: a world stepped one physics step per frame, shape and body
// makers, and a component that notes every contact call it hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

namespace zz::test {

struct Heard {
  std::string kind;   // "TriggerEnter", "CollisionStay", ...
  std::string other;  // name of Contact::other, or "<gone>"
  Contact contact;
  uint64_t step = 0;
};

using SharedLog = std::shared_ptr<std::vector<std::string>>;

class ContactProbe : public Component {
 public:
  explicit ContactProbe(std::string label = {}, SharedLog shared = {})
      : label_(std::move(label)), shared_(std::move(shared)) {}

  std::vector<Heard> heard;
  // Runs inside each call, after it is noted.
  std::function<void(ContactProbe&, const Heard&)> onCall;

  void OnCollisionEnter(const Contact& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Contact& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Contact& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(const Contact& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(const Contact& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(const Contact& c) override { Note("TriggerExit", c); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& h : heard) n += h.kind == kind;
    return n;
  }
  // "Kind:other" of every call that is not a stay, in order.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const auto& h : heard)
      if (h.kind.find("Stay") == std::string::npos) out.push_back(h.kind + ":" + h.other);
    return out;
  }
  const Heard* Last(const std::string& kind) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  void Clear() { heard.clear(); }

 private:
  void Note(const char* kind, const Contact& c) {
    const GameObject* other = c.other.get();
    Heard h{kind, other ? other->name() : "<gone>", c,
            PhysicsWorld::Get(world()).stepCount()};
    heard.push_back(h);
    if (shared_) shared_->push_back(label_ + "." + h.kind + ":" + h.other);
    if (onCall) onCall(*this, h);
  }
  std::string label_;
  SharedLog shared_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  PhysicsWorld& physics = PhysicsWorld::Get(world);
  LogCapture logs;

  PhysicsTest() { world.log().SetSink(logs.Sink()); }

  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(Time::kFixedDeltaTime);
  }

  ObjectRef Make(const std::string& name, Vec2 position, ObjectRef parent = {}) {
    ObjectRef o = world.CreateObject(name, parent);
    o->SetPosition(position);
    return o;
  }
  Ref<BoxCollider2D> AddBox(ObjectRef o, Vec2 size, bool trigger = false) {
    auto box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  Ref<Rigidbody2D> AddBody(ObjectRef o, BodyType type, float gravityScale = 1.0f) {
    auto rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return rb;
  }
  Ref<ContactProbe> AddProbe(ObjectRef o, std::string label = {}, SharedLog shared = {}) {
    return o->AddComponent<ContactProbe>(std::move(label), std::move(shared));
  }
  // A wide static floor whose top is at y = 0.
  ObjectRef MakeFloor(const std::string& name = "Floor") {
    ObjectRef floor = Make(name, {0.0f, -0.5f});
    AddBox(floor, {40.0f, 1.0f});
    return floor;
  }
};

}  // namespace zz::test
