/*
 * Runs Box2D behind the scene's objects and turns its results into contact calls. PhysicsStep
 * syncs objects into bodies and fixtures, steps Box2D, writes the poses back, then gathers solid
 * and trigger pairs and delivers enter, stay and exit. Bodies and shapes sit in slot arrays that
 * reuse freed slots, so serial and build numbers tell whether a shape slot still holds what a pair
 * was made from. Shape changes only set flags; Sync, which steps and queries run first, does the
 * rebuilding. Triggers bypass Box2D's contacts and are found by an overlap pass over its
 * broad-phase boxes.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

// Marks a missing slot. Being the largest index, it also fails the plain range tests used before a
// record is read.
constexpr uint32_t kNone = UINT32_MAX;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Smallest half extent or radius built: a shape scaled to nothing shrinks to this instead.
constexpr float kMinExtent = 0.0005f;
// Half size of the box used to find shapes around a point.
constexpr float kPointProbe = 0.001f;
// Pairs a step's broad phase has room for from the start (8 bytes each; the busiest level steps find
// under a hundred).
constexpr int32 kBroadPhaseRoom = 512;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Box2D needs shapes with a positive size, so a NaN, infinite, zero or tiny extent becomes
// kMinExtent.
float Extent(float v) { return std::isfinite(v) ? std::max(kMinExtent, v) : kMinExtent; }
// Joins both halves of an id into one number, so a reused index with a new generation gives
// another key: index 2, generation 5 gives 2 * 2^32 + 5.
uint64_t Pack(SlotId id) { return (uint64_t{id.index} << 32) | id.generation; }
// Fixtures carry their shape's slot plus one, so 0 never names a shape.
uint32_t SlotOf(b2Fixture* f) { return static_cast<uint32_t>(f->GetUserData().pointer - 1); }

// The broad-phase proxy of a fixture's first child. GetAABB hands out the proxy's first member, so
// the proxy is at the same address.
int32 ProxyOf(b2Fixture* f) { return reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0))->proxyId; }

// Two circles directly; anything else by Box2D's distance test.
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  // The comparison is strict, so circles that just touch do not overlap: radii 1 and 2 with
  // centres 3 apart compare 9 < 9.
  if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
    const auto* ca = static_cast<const b2CircleShape*>(a);
    const auto* cb = static_cast<const b2CircleShape*>(b);
    const float r = ca->m_radius + cb->m_radius;
    return b2DistanceSquared(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p)) < r * r;
  }
  // Polygons and circles have a single child, so index 0 covers the whole shape.
  return b2TestOverlap(a, 0, b, 0, xa, xb);
}

// Gathers proxy ids during a broad-phase query. Returning true keeps the query going to its end,
// and the ids are worked on afterwards.
struct ProxyCollector {
  std::vector<int32_t>* out;
  bool QueryCallback(int32 proxyId) {
    out->push_back(proxyId);
    return true;
  }
};

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The pose of `o` in the frame of its ancestor `top` (at top's position and rotation, unscaled), and
// o's scale. Built from local poses only, so it is exactly the same every step while nothing moves.
bool RelativePose(const GameObject& o, const GameObject& top, Vec2& position, float& rotation, Vec2& scale) {
  // Recurses up to the child of top, then applies one local pose per level on the way back. With
  // top at scale (2, 2), a child at (1, 0) turned 180 degrees sits at (2, 0), and its own child at
  // (1, 0) lands at about (0, 0), given local scales of 1.
  const GameObject* parent = o.parent().get();
  // Running out of parents means o is not below top; the caller then has to look for another body.
  if (!parent) return false;
  if (parent == &top) {
    position = {};
    rotation = 0.0f;
    // Starts from top's full world scale because a Box2D body has none, so it must go into the
    // sizes and offsets.
    scale = top.lossyScale();
  } else if (!RelativePose(*parent, top, position, rotation, scale)) {
    return false;
  }
  position = position + RotateVector(Vec2::Scale(o.localPosition(), scale), rotation);
  rotation += o.localRotation();
  scale = Vec2::Scale(scale, o.localScale());
  return true;
}

struct RawHit {
  b2Fixture* fixture;
  Vec2 point;
  Vec2 normal;
  float fraction;
};

}  // namespace

class PhysicsWorld::RayCollector final : public b2RayCastCallback {
 public:
  // Filled during one cast and reused by the next; RayCastAll clears it before casting.
  std::vector<RawHit> hits;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hits.push_back({fixture, FromB2(point), FromB2(normal), fraction});
    return 1.0f;  // keep the full length: every hit, not just the nearest
  }
};

namespace {
// Box2D's broad phase grows its pair list by half, and its list of moved boxes by double, whenever a
// step finds more than ever before: a few times a level, in the middle of play. Both are made big
// here, on the new world, by one pair search over two boxes of its own, one of them marked moved
// `pairs` times. Made and removed while the tree is empty, in this order, the two boxes leave its
// nodes exactly as a new tree has them (ids handed out 0, 1, 2, ... again), so every later box gets
// the id it would have had and the simulation is unchanged.
void MakeBroadPhaseRoom(b2World& world, int32 pairs) {
  // Box2D hands out its contact manager as const, hence the cast. The test after it limits this to
  // an empty tree, where the two temporary boxes cannot disturb ids already handed out.
  b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
  if (broadPhase.GetProxyCount() != 0) return;
  const b2AABB box{b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f)};
  const int32 first = broadPhase.CreateProxy(box, nullptr);
  const int32 second = broadPhase.CreateProxy(box, nullptr);
  // Each search from the later box pairs it with the first; the first's own search finds nothing new.
  for (int32 i = 1; i < pairs; ++i) broadPhase.TouchProxy(second);
  // UpdatePairs needs a receiver for what it finds. This one drops the pairs, so nothing tries to
  // make a contact from the null user data.
  struct NoPairs {
    void AddPair(void*, void*) {}
  } none;
  broadPhase.UpdatePairs(&none);
  broadPhase.DestroyProxy(second);  // frees its parent node, then itself
  broadPhase.DestroyProxy(first);
}

}  // namespace

// Box2D calls these during its step (and when fixtures go); they only note things down.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Callbacks(PhysicsWorld& owner) : owner_(owner) {}
  void BeginContact(b2Contact* contact) override { owner_.OnBeginContact(contact); }
  void EndContact(b2Contact* contact) override { owner_.OnEndContact(contact); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner_.ShouldCollide(a, b); }

 private:
  // The PhysicsWorld owns this object, so the reference stays valid for as long as the callbacks
  // exist.
  PhysicsWorld& owner_;
};

class PhysicsWorld::FixtureQuery final : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  // Each run starts by emptying the list, so results must be used before the next query.
  void Run(const b2World& world, const b2AABB& box) {
    found.clear();
    world.QueryAABB(this, box);
  }
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      callbacks_(std::make_unique<Callbacks>(*this)),
      query_(std::make_unique<FixtureQuery>()),
      b2world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravity))) {
  // Listener and filter are in place before the first body exists, so no contact goes unnoticed.
  // The broad phase gets its room while its tree is still empty, as MakeBroadPhaseRoom does
  // nothing once it holds a proxy.
  b2world_->SetContactListener(callbacks_.get());
  b2world_->SetContactFilter(callbacks_.get());
  MakeBroadPhaseRoom(*b2world_, kBroadPhaseRoom);
  MakeRoom(0);
  ray_ = std::make_unique<RayCollector>();
  ray_->hits.reserve(kRayRoom);
  rayHits_.reserve(kRayRoom);
  query_->found.reserve(kRayRoom);
  pointSlots_.reserve(kRayRoom);
}

void PhysicsWorld::MakeRoom(size_t shapes) {
  // The trigger pass's lists and Box2D's contacts grow to the busiest moment of a level; room for a
  // busy one, sized from the shapes there are, keeps those moments from allocating in the middle of
  // play. Called as shapes are added, which allocates anyway.
  constexpr size_t kTriggerRoom = 256;
  constexpr size_t kContactRoom = 512;
  // Doubled when outgrown, so a level that keeps adding shapes reserves a few times, not once a shape.
  const size_t needed = std::max(kTriggerRoom, 2 * shapes);
  // The first 256 entries last up to 128 shapes. Shape 129 needs 258 and reserves 512; shape 257
  // needs 514 and reserves 1024.
  if (needed > roomFor_) {
    const size_t room = std::max(needed, 2 * roomFor_);
    roomFor_ = room;
    // Lists that trade places by swapping, such as the candidates and the kept candidates, are
    // both given room, since either buffer can be the live one.
    for (auto* list : {&candidates_, &keptCandidates_}) list->reserve(room);
    triggerPairs_.reserve(room);
    nextTriggers_.reserve(room);
    foundTriggers_.reserve(room);
    moved_.reserve(room);
    proxyHits_.reserve(room);
    for (std::vector<Call>* bucket : {&collisionExits_, &collisionEnters_, &collisionStays_, &triggerExits_,
                                      &triggerEnters_, &triggerStays_})
      bucket->reserve(room);
  }
  // Box2D's block allocator takes a chunk whenever its contacts outgrow the chunks it has, and keeps
  // every chunk until the world goes: taking and giving back blocks here leaves them ready. Every kind
  // of contact is the size of the base class.
  const size_t neededContacts = std::max(kContactRoom, 2 * shapes);
  if (neededContacts > contactRoom_) {
    const size_t contacts = std::max(neededContacts, 2 * contactRoom_);
    b2BlockAllocator& blocks = *b2world_->GetContactManager().m_allocator;
    std::vector<void*> taken(contacts);
    // All blocks are held at once before the first is given back. Freeing each one straight away
    // would hand out the same block again and leave the allocator no larger.
    for (void*& block : taken) block = blocks.Allocate(sizeof(b2Contact));
    for (void* block : taken) blocks.Free(block, sizeof(b2Contact));
    contactRoom_ = contacts;
  }
}

PhysicsWorld::~PhysicsWorld() {
  // The Box2D world goes first and without a listener, while the records and pair lists its
  // callbacks write to still exist.
  b2world_->SetContactListener(nullptr);
  b2world_.reset();
}

PhysicsWorld& PhysicsWorld::Get(World& world) {
  if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) return *p;
  return world.AddSystem<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.GetSystem<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return FromB2(b2world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  // A NaN gravity would spread into the velocity and then the position of the dynamic bodies at
  // the next step.
  if (!IsFinite(gravity)) {
    world_.log().Warning("gravity refused: it is not a finite vector");
    return;
  }
  b2world_->SetGravity(ToB2(gravity));
}

// Counts live records rather than the array's length, because freed slots stay in it for reuse.
// The static bodies made for shapes without a Rigidbody2D count too.
size_t PhysicsWorld::bodyCount() const {
  return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](const BodyRecord& b) { return b.live; }));
}

size_t PhysicsWorld::shapeCount() const {
  return static_cast<size_t>(std::count_if(shapes_.begin(), shapes_.end(), [](const ShapeRecord& s) { return s.live; }));
}

// ---- bodies ------------------------------------------------------------------------------------

uint32_t PhysicsWorld::CreateBodyRecord(b2Body* body, Ref<Rigidbody2D> rb, ObjectRef object, Vec2 position,
                                        float rotation) {
  // Takes the slot freed last, or appends one. The array can grow here, so callers keep the slot
  // number and look the record up again.
  uint32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRecord& b = bodies_[slot];
  b = BodyRecord{};
  b.body = body;
  b.lone = !rb.id().valid();
  b.rigidbody = rb;
  b.object = object;
  // All three poses start out equal, so the next Sync sees no move by the game and there is
  // nothing to interpolate until a step moves the body.
  b.syncedPosition = b.previousPosition = b.currentPosition = position;
  b.syncedRotation = b.previousRotation = b.currentRotation = rotation;
  // Read from the body instead of computed again, so WriteBackPoses compares the very same float
  // and sees no turn on a body at rest.
  b.currentAngle = body->GetAngle();
  b.massDirty = !b.lone;
  b.live = true;
  return slot;
}

void PhysicsWorld::DestroyBodyRecord(uint32_t slot) {
  BodyRecord& b = bodies_[slot];
  if (!b.live) return;
  // Callers destroy the shapes' fixtures first. DestroyBody frees whatever fixtures are left, and
  // a shape record still listing them would hold dangling pointers.
  b2Body* body = b.body;
  b = BodyRecord{};
  freeBodies_.push_back(slot);
  b2world_->DestroyBody(body);
}

void PhysicsWorld::RegisterBody(Rigidbody2D& rb) {
  if (rb.bodySlot_ != kNone) return;
  GameObject& o = rb.gameObject();
  // The one that registers first keeps the body, whatever its place in the component list; the
  // other stays without a slot.
  for (const auto& r : o.components()) {
    Component* c = r.get();
    auto* other = c && world_.componentTypes().Is<Rigidbody2D>(*c) ? static_cast<Rigidbody2D*>(c) : nullptr;
    if (other && other != &rb && other->bodySlot_ != kNone) {
      world_.log().Warning("'" + o.name() + "' already has a Rigidbody2D; the second one makes no body");
      return;
    }
  }
  // Box2D does not allow bodies to be created inside its step, so this is tested before any state
  // changes.
  if (b2world_->IsLocked()) {
    world_.log().Error("a Rigidbody2D on '" + o.name() + "' was enabled during the physics step; it makes no body");
    return;
  }
  Pose pose = o.worldPose();
  if (!IsFinite(pose.position) || !std::isfinite(pose.rotation)) {
    world_.log().Warning("'" + o.name() + "' has a non-finite position or rotation; its body starts at the origin");
    pose.position = {};
    pose.rotation = 0.0f;
  }
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(pose.position);
  def.angle = pose.rotation * kDegToRad;
  def.linearVelocity = ToB2(rb.initialVelocity_);
  def.angularVelocity = rb.initialAngularVelocity_ * kDegToRad;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.enabled = rb.simulated_;
  // The start velocity is used up here, so enabling the component again does not launch the body a
  // second time unless a new one was set.
  rb.initialVelocity_ = {};
  rb.initialAngularVelocity_ = 0.0f;
  b2Body* body = b2world_->CreateBody(&def);
  rb.bodySlot_ = CreateBodyRecord(body, rb.SelfAs<Rigidbody2D>(), o.self(), pose.position, pose.rotation);
  // There are no fixtures yet, so this only sets the total mass. Building the shapes marks the
  // mass dirty, and Sync then applies it again with the right centre.
  ApplyMassTo(bodies_[rb.bodySlot_]);
  // Shapes on this object or below it may now belong to this body; Sync uses the list to have them
  // choose again.
  newBodyObjects_.push_back(o.self());
}

void PhysicsWorld::UnregisterBody(Rigidbody2D& rb) {
  const uint32_t slot = rb.bodySlot_;
  if (slot == kNone) return;
  // Without a slot this component is passed over by FindBodyFor, so its shapes do not come
  // straight back to a body that is gone.
  rb.bodySlot_ = kNone;
  // Its shapes fall to the next body up, or a static one of their own, at the next sync.
  for (auto& s : shapes_) {
    if (!s.live || s.body != slot || s.ownBody) continue;
    DestroyFixtures(s);
    s.body = kNone;
    s.needsResolve = true;
    s.needsRebuild = true;
  }
  DestroyBodyRecord(slot);
}

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D& rb) const {
  return rb.bodySlot_ < bodies_.size() && bodies_[rb.bodySlot_].live ? bodies_[rb.bodySlot_].body : nullptr;
}

void PhysicsWorld::ApplySettings(const Rigidbody2D& rb) {
  if (rb.bodySlot_ >= bodies_.size()) return;
  BodyRecord& b = bodies_[rb.bodySlot_];
  if (!b.live) return;
  b2Body* body = b.body;
  const b2BodyType type = ToB2(rb.bodyType_);
  // SetType and SetFixedRotation make Box2D compute the mass from the fixtures again, which would
  // replace the body's own mass; ApplyMassTo therefore has to come last.
  if (body->GetType() != type) body->SetType(type);
  body->SetGravityScale(rb.gravityScale_);
  if (body->IsFixedRotation() != rb.fixedRotation_) body->SetFixedRotation(rb.fixedRotation_);
  if (body->IsEnabled() != rb.simulated_) {
    body->SetEnabled(rb.simulated_);  // proxies made or dropped
    // The fixtures survive the switch but their proxies do not, so the stored boxes and trigger
    // candidates have to be dropped.
    for (auto& s : shapes_)
      if (s.live && s.body == rb.bodySlot_) Rebuilt(s);
  }
  // A sleeping body would not show a new gravity scale or type until something woke it.
  if (type != b2_staticBody) body->SetAwake(true);
  ApplyMassTo(b);
}

void PhysicsWorld::ApplyMassTo(BodyRecord& b) {
  b.massDirty = false;
  const Rigidbody2D* rb = b.rigidbody.get();
  if (!rb || b.body->GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread of the mass; the total is the body's own.
  b.body->ResetMassData();
  b2MassData md;
  b.body->GetMassData(&md);
  if (md.mass > 0.0f) {
    // Inertia grows in step with mass: fixtures weighing 4 with inertia 2 and a set mass of 1 give
    // 0.5. GetMassData and SetMassData both measure inertia about the body's origin, so scaling
    // alone is enough.
    md.I *= rb->mass_ / md.mass;
  } else {
    // With triggers only, the fixtures weigh nothing. The mass then sits at the body's origin, and
    // without inertia torques cannot turn the body.
    md.center.SetZero();
    md.I = 0.0f;
  }
  md.mass = rb->mass_;
  b.body->SetMassData(&md);
}

Vec2 PhysicsWorld::InterpolatedPositionOf(const Rigidbody2D& rb) const {
  if (rb.bodySlot_ >= bodies_.size() || !bodies_[rb.bodySlot_].live) return rb.gameObject().position();
  const BodyRecord& b = bodies_[rb.bodySlot_];
  const GameObject* o = b.object.get();
  if (!o) return b.currentPosition;
  const Vec2 now = o->position();
  if (now != b.syncedPosition) return now;  // moved by the game since the step: show it there
  if (!rb.interpolate_) return b.currentPosition;
  // Blends between the last two steps: from x = 2 to x = 6 with an alpha of 0.25 gives 3.
  return Lerp(b.previousPosition, b.currentPosition, world_.time().interpolationAlpha());
}

float PhysicsWorld::InterpolatedRotationOf(const Rigidbody2D& rb) const {
  if (rb.bodySlot_ >= bodies_.size() || !bodies_[rb.bodySlot_].live) return rb.gameObject().rotation();
  const BodyRecord& b = bodies_[rb.bodySlot_];
  const GameObject* o = b.object.get();
  if (!o) return b.currentRotation;
  const float now = o->rotation();
  // Tested apart from the position, so turning an object from game code does not stop its position
  // from being interpolated.
  if (now != b.syncedRotation) return now;
  if (!rb.interpolate_) return b.currentRotation;
  // Box2D angles run on past a full turn, so a plain blend follows the way the body really turned:
  // from 350 to 370 degrees, not back from 350 to 10.
  return Lerp(b.previousRotation, b.currentRotation, world_.time().interpolationAlpha());
}

// ---- shapes ------------------------------------------------------------------------------------

void PhysicsWorld::RegisterShape(Collider2D& shape) {
  // Fills in a record and makes no body or fixture yet. The next Sync finds the shape without a
  // body, resolves one and builds the fixtures. A shape that already has a slot is left alone.
  if (shape.shapeSlot_ != kNone) return;
  uint32_t slot;
  if (!freeShapes_.empty()) {
    slot = freeShapes_.back();
    freeShapes_.pop_back();
  } else {
    slot = static_cast<uint32_t>(shapes_.size());
    shapes_.emplace_back();
    MakeRoom(shapes_.size());
  }
  ShapeRecord& s = shapes_[slot];
  ClearShapeRecord(s);
  s.collider = shape.SelfAs<Collider2D>();
  s.colliderId = shape.id();
  s.object = shape.object();
  // Serials rise with each registration and are not tied to the slot. Pairs are keyed and sorted
  // by them, so a shape that takes over a slot is not mistaken for the old one, and calls follow
  // registration order.
  s.serial = nextSerial_++;
  s.live = true;
  shape.shapeSlot_ = slot;
}

void PhysicsWorld::UnregisterShape(Collider2D& shape) {
  const uint32_t slot = shape.shapeSlot_;
  if (slot == kNone) return;
  shape.shapeSlot_ = kNone;
  if (slot >= shapes_.size() || !shapes_[slot].live) return;
  // The fixtures must go while the record still has its serial, because OnEndContact finds the
  // pair by it. Clearing the record first would leave stale contact pointers in the pair.
  DetachShape(shapes_[slot]);
  ClearShapeRecord(shapes_[slot]);
  freeShapes_.push_back(slot);
}

void PhysicsWorld::ClearShapeRecord(ShapeRecord& s) {
  // The fixture and proxy lists keep their room for the next shape of the slot: a shape switched on
  // in play (a panel's button, a prop shown again) then builds without allocating.
  std::vector<b2Fixture*> fixtures = std::move(s.fixtures);
  std::vector<ShapeRecord::Proxy> proxies = std::move(s.proxies);
  fixtures.clear();
  proxies.clear();
  s = ShapeRecord{};
  s.fixtures = std::move(fixtures);
  s.proxies = std::move(proxies);
}

void PhysicsWorld::MarkShapeChanged(const Collider2D& shape) {
  // The id must match as well, so a shape cannot flag a record that has passed to another one.
  if (shape.shapeSlot_ < shapes_.size() && shapes_[shape.shapeSlot_].colliderId == shape.id())
    shapes_[shape.shapeSlot_].needsRebuild = true;
}

void PhysicsWorld::ForgetShape(SlotId collider) {
  if (ignored_.empty()) return;
  const uint64_t id = Pack(collider);
  std::erase_if(ignored_, [id](const IdPair& p) { return p.a == id || p.b == id; });
}

void PhysicsWorld::DestroyFixtures(ShapeRecord& s) {
  if (s.fixtures.empty()) return;
  BodyRecord& b = bodies_[s.body];
  for (b2Fixture* f : s.fixtures) b.body->DestroyFixture(f);  // ends Box2D contacts (EndContact)
  s.fixtures.clear();
  Rebuilt(s);
  // The body's centre and inertia come from its fixtures, so losing some means working them out
  // again at the next Sync.
  if (!b.lone) b.massDirty = true;
}

void PhysicsWorld::DetachShape(ShapeRecord& s) {
  if (s.body != kNone) {
    DestroyFixtures(s);
    // Only a body made for this shape alone goes with it; a Rigidbody2D's body stays for its other
    // shapes.
    if (s.ownBody) DestroyBodyRecord(s.body);
  }
  s.body = kNone;
  s.ownBody = false;
  s.needsRebuild = true;
}

uint32_t PhysicsWorld::FindBodyFor(const GameObject& object) const {
  // Goes from the object itself upwards and stops at the first Rigidbody2D that holds a slot. One
  // that is disabled or was refused a body has none, so the shape goes to the next one above it.
  for (const GameObject* o = &object; o; o = o->parent().get())
    for (const auto& r : o->components())
      if (const Component* c = r.get(); c && world_.componentTypes().Is<Rigidbody2D>(*c))
        if (const auto* rb = static_cast<const Rigidbody2D*>(c); rb->bodySlot_ != kNone) return rb->bodySlot_;
  return kNone;
}

// Decides which body carries the shape. With no Rigidbody2D above, it gets a static body of its
// own; a different one above takes it over; an unchanged choice returns early, so contacts and
// fixtures are left alone.
void PhysicsWorld::ResolveBody(ShapeRecord& s, GameObject& object) {
  s.needsResolve = false;
  // Remembered so that Sync can tell when the object has been given another parent.
  s.parentId = object.parent().id();
  const uint32_t wanted = FindBodyFor(object);
  if (wanted == kNone) {
    if (s.ownBody && s.body != kNone) return;
    DetachShape(s);
    Pose pose = object.worldPose();
    if (!IsFinite(pose.position) || !std::isfinite(pose.rotation)) {
      world_.log().Warning("'" + object.name() + "' has a non-finite position or rotation; its shape starts at the origin");
      pose.position = {};
      pose.rotation = 0.0f;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    b2Body* body = b2world_->CreateBody(&def);
    s.body = CreateBodyRecord(body, {}, object.self(), pose.position, pose.rotation);
    s.ownBody = true;
  } else if (wanted != s.body || s.ownBody) {
    DetachShape(s);
    s.body = wanted;
  } else {
    return;
  }
  // Reached only when the body changed. A fixture cannot move from one body to another, so new
  // ones have to be made.
  s.needsRebuild = true;
}

// Gives the shape's pose in its body's frame, with the scale kept apart. On the body's own object
// the pose is zero. False means that either object is gone or that the body's object is no longer
// above the shape's.
bool PhysicsWorld::Placement(const ShapeRecord& s, Vec2& position, float& rotation, Vec2& scale) const {
  if (s.body == kNone) return false;
  const GameObject* bodyObject = bodies_[s.body].object.get();
  const GameObject* o = s.object.get();
  if (!bodyObject || !o) return false;
  if (o == bodyObject) {
    position = {};
    rotation = 0.0f;
    scale = o->lossyScale();
    return true;
  }
  return RelativePose(*o, *bodyObject, position, rotation, scale);
}

void PhysicsWorld::Rebuild(uint32_t slot) {
  ShapeRecord& s = shapes_[slot];
  s.needsRebuild = false;
  if (s.body == kNone) return;
  // Box2D ends the old fixtures' contacts here, but the pair stays in collisions_. If the new
  // fixtures touch during the coming step, the game hears a stay and not an exit followed by an
  // enter.
  DestroyFixtures(s);
  const Collider2D* c = s.collider.get();
  if (!c) return;
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale;
  if (!Placement(s, position, rotation, scale)) return;
  // Sync compares the current placement with these three values to see whether the shape moved,
  // turned or was scaled relative to its body.
  s.placedPosition = position;
  s.placedRotation = rotation;
  s.placedScale = scale;
  s.trigger = c->isTrigger_;
  s.category = c->categoryBits_;
  s.mask = c->maskBits_;

  s.axisBoxes = 0;
  pieces_.clear();
  c->BuildPieces(scale, pieces_);
  BodyRecord& b = bodies_[s.body];
  const float angle = rotation * kDegToRad;
  for (const ShapePiece& piece : pieces_) {
    const Vec2 center = position + RotateVector(piece.center, rotation);
    // A piece that cannot be placed is left out, so there may be fewer fixtures than pieces. With
    // none at all, Usable turns the shape away from steps and queries.
    if (!IsFinite(center)) continue;
    b2FixtureDef def;
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    // A trigger weighs nothing, so it does not shift its body's centre of mass.
    def.density = s.trigger ? 0.0f : 1.0f;
    def.isSensor = s.trigger;
    def.filter.categoryBits = s.category;
    def.filter.maskBits = s.mask;
    def.userData.pointer = uintptr_t{slot} + 1;
    // Both are declared outside the branches because def.shape points at one of them until
    // CreateFixture has copied it.
    b2PolygonShape box;
    b2CircleShape circle;
    if (piece.kind == ShapePiece::Kind::Box) {
      box.SetAsBox(Extent(piece.halfExtents.x), Extent(piece.halfExtents.y), ToB2(center), angle);
      def.shape = &box;
    } else {
      circle.m_p = ToB2(center);
      circle.m_radius = Extent(piece.radius);
      def.shape = &circle;
    }
    // Bit k stands for fixture k and marks a box that is not turned against its body. An unturned
    // capsule gives 1: bit 0 for its box, nothing for its two circles. FindTriggerPairs uses the
    // bits to skip exact tests.
    if (piece.kind == ShapePiece::Kind::Box && rotation == 0.0f && s.fixtures.size() < 32)
      s.axisBoxes |= 1u << s.fixtures.size();
    s.fixtures.push_back(b.body->CreateFixture(&def));
  }
  Rebuilt(s);
  s.proxies.reserve(s.fixtures.size());  // filled when the shape first takes part in a step
  if (!b.lone) b.massDirty = true;
}

void PhysicsWorld::Rebuilt(ShapeRecord& s) {
  // Candidates made with the old fixtures or proxies no longer match and are dropped.
  s.build = nextBuild_++;
  // An empty list makes the proxies count as unknown, so FindMovedProxies treats each of them as
  // moved and pairs are searched for afresh.
  s.proxies.clear();
}

// ---- keeping Box2D and the objects in step -----------------------------------------------------

void PhysicsWorld::Sync() {
  // The order matters. New bodies first mark the shapes at or below them, moved objects then carry
  // their bodies along, and after that each shape is resolved and rebuilt where needed. Mass comes
  // last because it depends on the finished fixtures.
  if (!newBodyObjects_.empty()) {
    for (auto& s : shapes_) {
      if (!s.live) continue;
      const GameObject* o = s.object.get();
      if (!o) continue;
      for (const ObjectRef& top : newBodyObjects_)
        if (o->self() == top || o->IsChildOf(top)) {
          s.needsResolve = true;
          break;
        }
    }
    newBodyObjects_.clear();
  }
  TeleportMovedBodies();
  for (uint32_t slot = 0; slot < shapes_.size(); ++slot) {
    ShapeRecord& s = shapes_[slot];
    if (!s.live) continue;
    GameObject* o = s.object.get();
    if (!o) continue;
    // A new direct parent can bring another body within reach. If the body's object is lost
    // further up, the parent id stays the same, but Placement fails below and the shape is
    // resolved there.
    if (o->parent().id() != s.parentId) s.needsResolve = true;
    if (s.needsResolve) ResolveBody(s, *o);
    if (!s.needsRebuild) {
      Vec2 position;
      float rotation = 0.0f;
      Vec2 scale;
      if (!Placement(s, position, rotation, scale)) {
        ResolveBody(s, *o);  // the body is no longer above it
        s.needsRebuild = true;
      } else if (position != s.placedPosition || rotation != s.placedRotation || scale != s.placedScale) {
        s.needsRebuild = true;
      }
    }
    if (s.needsRebuild) Rebuild(slot);
  }
  // Left until all shapes are done, so a body with several rebuilt shapes has its mass worked out
  // once.
  for (auto& b : bodies_)
    if (b.live && b.massDirty) ApplyMassTo(b);
}

void PhysicsWorld::TeleportMovedBodies() {
  for (auto& b : bodies_) {
    if (!b.live) continue;
    const GameObject* o = b.object.get();
    if (!o) continue;
    const Pose pose = o->worldPose();
    // The synced pose is what the object held when physics last set or read it, so any difference
    // means that game code or a parent has moved the object since.
    if (pose.position == b.syncedPosition && pose.rotation == b.syncedRotation) continue;
    if (!IsFinite(pose.position) || !std::isfinite(pose.rotation)) {
      world_.log().Once(LogLevel::Warning,
                        "'" + o->name() + "' has a non-finite position or rotation; its body stays where it was");
      continue;
    }
    const float angle = pose.rotation * kDegToRad;
    // SetTransform jumps to the new place without hitting anything on the way, and the body keeps
    // its velocity.
    b.body->SetTransform(ToB2(pose.position), angle);
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
    // The previous pose is replaced too; otherwise a teleported body would be drawn sliding over
    // from its old place.
    b.syncedPosition = b.previousPosition = b.currentPosition = pose.position;
    b.syncedRotation = b.previousRotation = b.currentRotation = pose.rotation;
    b.currentAngle = b.body->GetAngle();
  }
}

void PhysicsWorld::WriteBackPoses() {
  for (auto& b : bodies_) {
    if (!b.live) continue;
    // Shifted even for bodies that did not move, so one that has just stopped is no longer blended
    // from an older pose.
    b.previousPosition = b.currentPosition;
    b.previousRotation = b.currentRotation;
    if (b.lone || b.body->GetType() == b2_staticBody || !b.body->IsEnabled()) continue;
    const Vec2 position = FromB2(b.body->GetPosition());
    const float angle = b.body->GetAngle();
    const bool moved = position != b.currentPosition;
    const bool turned = angle != b.currentAngle;
    if (!moved && !turned) continue;
    GameObject* o = b.object.get();
    if (!o) continue;
    b.currentPosition = position;
    b.currentAngle = angle;
    b.currentRotation = angle * kRadToDeg;
    if (moved) o->SetPosition(position);
    if (turned) o->SetRotation(b.currentRotation);
    // Read back instead of taken from the body. Under a parent, storing a local pose can round the
    // world pose slightly, and comparing against the body's own value would look like a teleport
    // at the next Sync.
    const Pose pose = o->worldPose();
    b.syncedPosition = pose.position;
    b.syncedRotation = pose.rotation;
  }
}

void PhysicsWorld::PhysicsStep(World&, float dt) {
  // Contact hooks run inside Dispatch. A step started by one of them would add to and clear the
  // very call lists that are being walked.
  if (dispatching_) {
    world_.log().Error("a physics step was asked for while contact calls were being sent; it was skipped");
    return;
  }
  // A zero, negative or non-finite step does nothing at all: no sync, no pose changes and no stay
  // calls.
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  Sync();
  b2world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Raised before the trigger pass, which stamps the proxies that moved in this step with the new
  // number; MovedNow compares against it.
  ++stepCount_;
  WriteBackPoses();
  // Settled once per step, so the collision and trigger passes agree on which shapes take part.
  UpdateParticipation();
  CollectCollisionCalls();
  FindTriggerPairs();
  CollectTriggerCalls();
  Dispatch();
}

// ---- pairs -------------------------------------------------------------------------------------

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const ShapeRecord& a, const ShapeRecord& b) {
  // The key is the same whichever shape comes first: serials 7 and 3 give {3, 7} both ways.
  return a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
}

PhysicsWorld::Side PhysicsWorld::SideOf(const ShapeRecord& s) const {
  // A shape without a Rigidbody2D has a static body whose record names the shape's own object, so
  // body and object are then the same.
  return {s.collider, s.object, s.body != kNone ? bodies_[s.body].object : s.object};
}

bool PhysicsWorld::Current(uint32_t slot, uint64_t serial) const {
  // Slots are reused, so the serial has to match as well; otherwise an old pair would speak for
  // the new shape in the slot.
  return slot < shapes_.size() && shapes_[slot].live && shapes_[slot].serial == serial;
}

bool PhysicsWorld::Participates(uint32_t slot, uint64_t serial) const {
  return Current(slot, serial) && shapes_[slot].participating;
}

bool PhysicsWorld::Usable(const ShapeRecord& s) const {
  // The common test for steps and queries. A shape is left out when it has no fixtures, when its
  // object is inactive or about to be removed, or when its body is switched off.
  if (!s.live || s.body == kNone || s.fixtures.empty()) return false;
  const GameObject* o = s.object.get();
  return o && o->activeInHierarchy() && !o->pendingRemoval() && bodies_[s.body].body->IsEnabled();
}

void PhysicsWorld::UpdateParticipation() {
  for (auto& s : shapes_) s.participating = Usable(s);
}

bool PhysicsWorld::Accepts(const ShapeRecord& a, const ShapeRecord& b) const {
  // Both directions must agree. Category 1 with mask 3 against category 2 with mask 4 is refused:
  // the first accepts the second, but 1 & 4 is 0.
  if ((a.category & b.mask) == 0 || (b.category & a.mask) == 0) return false;
  if (ignored_.empty()) return true;
  const uint64_t x = Pack(a.colliderId), y = Pack(b.colliderId);
  // The lower id goes first, just as IgnoreCollision stores the pair.
  return ignored_.count(x < y ? IdPair{x, y} : IdPair{y, x}) == 0;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  // Triggers are found by our own overlap pass; Box2D never pairs them.
  if (a->IsSensor() || b->IsSensor()) return false;
  return Accepts(shapes_[SlotOf(a)], shapes_[SlotOf(b)]);
}

void PhysicsWorld::OnBeginContact(b2Contact* contact) {
  const uint32_t a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
  const ShapeRecord& sa = shapes_[a];
  const ShapeRecord& sb = shapes_[b];
  // Two shapes can touch through several fixtures, such as the pieces of a capsule. Their contacts
  // gather in one pair, so the game hears one enter for the two shapes.
  auto [it, fresh] = collisions_.try_emplace(KeyOf(sa, sb));
  CollisionPair& p = it->second;
  if (fresh) {
    const bool aLow = sa.serial < sb.serial;
    p.lowSlot = aLow ? a : b;
    p.highSlot = aLow ? b : a;
    // Both sides are noted now, so that an exit can still name a shape whose record is gone by
    // then.
    p.low = SideOf(shapes_[p.lowSlot]);
    p.high = SideOf(shapes_[p.highSlot]);
  }
  p.contacts.push_back(contact);
}

void PhysicsWorld::OnEndContact(b2Contact* contact) {
  const uint32_t a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
  auto it = collisions_.find(KeyOf(shapes_[a], shapes_[b]));
  // The pair itself is not erased here even when its last contact goes; CollectCollisionCalls
  // decides after the step whether that was an exit.
  if (it == collisions_.end()) return;
  auto& contacts = it->second.contacts;
  auto c = std::find(contacts.begin(), contacts.end(), contact);
  if (c == contacts.end()) return;
  *c = contacts.back();
  contacts.pop_back();
}

// Compares, for each pair, whether it touches now with whether it was reported last time: new
// gives enter, continuing gives stay, ended gives exit. A pair that met and parted within one step
// was not reported and makes no call.
void PhysicsWorld::CollectCollisionCalls() {
  for (auto it = collisions_.begin(); it != collisions_.end();) {
    const PairKey key = it->first;
    CollisionPair& p = it->second;
    const bool lowLive = Participates(p.lowSlot, key.low);
    const bool highLive = Participates(p.highSlot, key.high);
    // A side that still takes part is refreshed, since its body may have changed. One that does
    // not keeps its last known references for the exit call.
    if (lowLive) p.low = SideOf(shapes_[p.lowSlot]);
    if (highLive) p.high = SideOf(shapes_[p.highSlot]);
    const bool touching = lowLive && highLive && !p.contacts.empty();
    if (touching) {
      b2Contact* c = p.contacts.front();
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      const int32 n = c->GetManifold()->pointCount;
      // Without manifold points the pair keeps its last point and normal. With two, the point is
      // their middle: (0, 0) and (1, 0) give (0.5, 0).
      if (n > 0) {
        Vec2 sum;
        for (int32 i = 0; i < n; ++i) sum += FromB2(wm.points[i]);
        p.point = sum / static_cast<float>(n);
        const Vec2 normal = FromB2(wm.normal);  // from fixture A to fixture B
        // Stored as pointing from the low shape to the high one, whichever of them Box2D took as
        // fixture A; Dispatch relies on this when it turns the normal round for the second side.
        p.normal = SlotOf(c->GetFixtureA()) == p.lowSlot ? normal : -normal;
      }
      auto& bucket = p.reported ? collisionStays_ : collisionEnters_;
      bucket.push_back({p.reported ? CallKind::CollisionStay : CallKind::CollisionEnter, key, p.low, p.high, p.point, p.normal});
    } else if (p.reported) {
      collisionExits_.push_back({CallKind::CollisionExit, key, p.low, p.high, p.point, p.normal});
    }
    p.reported = touching;
    // Contacts can remain while the pair does not count as touching, for example when one object
    // is inactive. The pair is then kept, because Box2D would not announce those contacts again
    // when the shape returns.
    if (!touching && p.contacts.empty())
      it = collisions_.erase(it);
    else
      ++it;
  }
  // Sorted by serials so that the order of calls does not depend on the order in which the
  // container yields its pairs.
  auto byKey = [](const Call& a, const Call& b) { return a.key < b.key; };
  std::sort(collisionExits_.begin(), collisionExits_.end(), byKey);
  std::sort(collisionEnters_.begin(), collisionEnters_.end(), byKey);
  std::sort(collisionStays_.begin(), collisionStays_.end(), byKey);
}

bool PhysicsWorld::MovedNow(const ShapeRecord& s, uint16_t fixture) const {
  return fixture < s.proxies.size() && s.proxies[fixture].movedAt == stepCount_;
}

bool PhysicsWorld::StillCandidate(const Candidate& c) const {
  // Slot, build number and fixture index are all checked before a fixture pointer is followed,
  // since either shape may have gone or been rebuilt after the candidate was made.
  auto valid = [this](uint32_t slot, uint32_t build, uint16_t fixture) {
    return slot < shapes_.size() && shapes_[slot].live && shapes_[slot].build == build &&
           fixture < shapes_[slot].fixtures.size();
  };
  if (!valid(c.slotA, c.buildA, c.fixtureA) || !valid(c.slotB, c.buildB, c.fixtureB)) return false;
  const ShapeRecord& a = shapes_[c.slotA];
  const ShapeRecord& b = shapes_[c.slotB];
  // A pair with a re-inserted proxy is found again by that proxy's query.
  if (MovedNow(a, c.fixtureA) || MovedNow(b, c.fixtureB)) return false;
  const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
  return broadPhase.TestOverlap(ProxyOf(a.fixtures[c.fixtureA]), ProxyOf(b.fixtures[c.fixtureB]));
}

void PhysicsWorld::FindMovedProxies() {
  // Box2D re-inserts a proxy whose shape left its fattened box; only then can new pairs start.
  moved_.clear();
  const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
  for (uint32_t slot = 0; slot < shapes_.size(); ++slot) {
    ShapeRecord& s = shapes_[slot];
    if (!s.participating) continue;
    const bool known = s.proxies.size() == s.fixtures.size();
    if (!known) s.proxies.assign(s.fixtures.size(), ShapeRecord::Proxy{});
    for (size_t k = 0; k < s.fixtures.size(); ++k) {
      const int32 proxy = ProxyOf(s.fixtures[k]);
      const b2AABB& fat = broadPhase.GetFatAABB(proxy);
      const Box now{FromB2(fat.lowerBound), FromB2(fat.upperBound)};
      ShapeRecord::Proxy& p = s.proxies[k];
      // Box2D keeps its boxes larger than the shapes, so a small move leaves the fat box unchanged
      // and costs no new search.
      if (known && now == p.fat) continue;
      p.fat = now;
      p.movedAt = stepCount_;
      moved_.push_back({slot, static_cast<uint16_t>(k), proxy});
    }
  }
}

void PhysicsWorld::AddCandidates() {
  const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
  ProxyCollector collector{&proxyHits_};
  for (const Moved& m : moved_) {
    const ShapeRecord& s = shapes_[m.slot];
    const b2Body* body = bodies_[s.body].body;
    proxyHits_.clear();
    // Searches with the fat box, which StillCandidate also tests, so new and kept candidates
    // follow the same rule. A pair near each other but not yet overlapping is therefore already on
    // the list.
    broadPhase.Query(&collector, broadPhase.GetFatAABB(m.proxy));
    for (int32 hit : proxyHits_) {
      if (hit == m.proxy) continue;
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(hit));
      b2Fixture* g = proxy->fixture;
      const uint32_t otherSlot = SlotOf(g);
      // Also leaves out the other pieces of the same shape.
      if (otherSlot == m.slot || g->GetBody() == body) continue;  // shapes of one body never meet
      const ShapeRecord& o = shapes_[otherSlot];
      if (!s.trigger && !o.trigger) continue;  // Box2D pairs solid shapes itself
      // The candidate stores the fixture's index together with the build number instead of a
      // pointer, so it can be checked after a rebuild without touching freed memory.
      const auto fixture = static_cast<uint16_t>(std::find(o.fixtures.begin(), o.fixtures.end(), g) - o.fixtures.begin());
      // Two re-inserted proxies find each other; the one with the lower id keeps the pair.
      if (MovedNow(o, fixture) && hit < m.proxy) continue;
      // When proxies 3 and 5 have both moved, the search from 5 skips 3 and the search from 3 adds
      // the pair, so it is listed once.
      candidates_.push_back({m.slot, otherSlot, s.build, o.build, m.fixture, fixture});
    }
  }
}

void PhysicsWorld::FindTriggerPairs() {
  // Keep the candidates whose shapes are unchanged and whose boxes still overlap; re-inserted proxies
  // then find their candidates afresh.
  FindMovedProxies();
  keptCandidates_.clear();
  for (const Candidate& c : candidates_)
    if (StillCandidate(c)) keptCandidates_.push_back(c);
  // Swapping keeps the room of both buffers for the next step.
  candidates_.swap(keptCandidates_);
  AddCandidates();

  foundTriggers_.clear();
  for (const Candidate& c : candidates_) {
    const ShapeRecord& a = shapes_[c.slotA];
    const ShapeRecord& b = shapes_[c.slotB];
    // Ignored pairs and participation can change while a candidate lives on, so they are tested in
    // each step and not when the candidate is made.
    if (!a.participating || !b.participating || !Accepts(a, b)) continue;
    b2Fixture* fa = a.fixtures[c.fixtureA];
    b2Fixture* fb = b.fixtures[c.fixtureB];
    // Proxy boxes bound the shapes where the step left them.
    const b2AABB& boundsA = fa->GetAABB(0);
    const b2AABB& boundsB = fb->GetAABB(0);
    // Candidates come from the fat boxes. This cheap test on the tight ones removes the pairs that
    // are merely near each other before the costlier shape test.
    if (!b2TestOverlap(boundsA, boundsB)) continue;
    const b2Body* bodyA = fa->GetBody();
    const b2Body* bodyB = fb->GetBody();
    // A static box square to the world is exactly its proxy box: what lies within overlaps it.
    auto within = [](const b2AABB& outer, const b2AABB& inner) {
      return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
             inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
    };
    auto exactBox = [](const ShapeRecord& s, uint16_t k, const b2Body* body) {
      // The bit only says the box is square to its body, so the body must be static and unturned
      // as well for the box to be square to the world.
      return (s.axisBoxes >> k & 1u) != 0 && body->GetType() == b2_staticBody && body->GetTransform().q.s == 0.0f &&
             body->GetTransform().q.c > 0.0f;
    };
    // When the other shape's bounds lie wholly inside such a box the distance test is skipped: a
    // box from 0 to 10 on both axes surely overlaps bounds from 2 to 3.
    const bool certain = (exactBox(a, c.fixtureA, bodyA) && within(boundsA, boundsB)) ||
                         (exactBox(b, c.fixtureB, bodyB) && within(boundsB, boundsA));
    if (!certain && !ShapesOverlap(fa->GetShape(), bodyA->GetTransform(), fb->GetShape(), bodyB->GetTransform()))
      continue;
    const bool aLow = a.serial < b.serial;
    foundTriggers_.push_back({KeyOf(a, b), aLow ? c.slotA : c.slotB, aLow ? c.slotB : c.slotA});
  }
  // One pair of shapes can be found through several fixtures. Sorting brings the repeats together
  // for unique, and CollectTriggerCalls needs the keys in order to walk old and new pairs side by
  // side.
  std::sort(foundTriggers_.begin(), foundTriggers_.end(),
            [](const FoundPair& x, const FoundPair& y) { return x.key < y.key; });
  foundTriggers_.erase(std::unique(foundTriggers_.begin(), foundTriggers_.end(),
                                   [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; }),
                       foundTriggers_.end());
}

void PhysicsWorld::CollectTriggerCalls() {
  nextTriggers_.clear();
  // Merges two lists sorted by key. Old pairs {1,2} and {1,4} against found pairs {1,4} and {2,3}
  // give an exit for {1,2}, a stay for {1,4} and an enter for {2,3}.
  size_t i = 0, j = 0;
  while (i < triggerPairs_.size() || j < foundTriggers_.size()) {
    const bool ended = j == foundTriggers_.size() ||
                       (i < triggerPairs_.size() && triggerPairs_[i].key < foundTriggers_[j].key);
    if (ended) {
      TriggerPair& p = triggerPairs_[i++];
      // Asks for Current, not Participates: a shape that is registered but inactive still
      // refreshes its side, while one whose slot was given up keeps the references from the last
      // step.
      if (Current(p.lowSlot, p.key.low)) p.low = SideOf(shapes_[p.lowSlot]);
      if (Current(p.highSlot, p.key.high)) p.high = SideOf(shapes_[p.highSlot]);
      triggerExits_.push_back({CallKind::TriggerExit, p.key, p.low, p.high, {}, {}});
      continue;
    }
    const bool began = i == triggerPairs_.size() || foundTriggers_[j].key < triggerPairs_[i].key;
    TriggerPair p;
    if (began) {
      p.key = foundTriggers_[j].key;
      p.lowSlot = foundTriggers_[j].lowSlot;
      p.highSlot = foundTriggers_[j].highSlot;
    } else {
      p = std::move(triggerPairs_[i]);
    }
    p.low = SideOf(shapes_[p.lowSlot]);
    p.high = SideOf(shapes_[p.highSlot]);
    if (began) {
      triggerEnters_.push_back({CallKind::TriggerEnter, p.key, p.low, p.high, {}, {}});
    } else {
      triggerStays_.push_back({CallKind::TriggerStay, p.key, p.low, p.high, {}, {}});
      ++i;
    }
    ++j;
    // Pairs are added in key order, so after the swap the list is already sorted for the next
    // step's merge.
    nextTriggers_.push_back(std::move(p));
  }
  triggerPairs_.swap(nextTriggers_);
}

// ---- sending -----------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  // Exits go out before enters and enters before stays, so an object passing from one shape to
  // another in a single step hears that it left the first before it hears of the second.
  for (std::vector<Call>* bucket : {&collisionExits_, &triggerExits_, &collisionEnters_, &triggerEnters_,
                                    &collisionStays_, &triggerStays_}) {
    for (const Call& call : *bucket) {
      Deliver(call.low, call.high, call.kind, call.point, call.normal);
      // The normal is turned round so that it points from the listener towards the other shape on
      // both sides.
      Deliver(call.high, call.low, call.kind, call.point, -call.normal);
    }
    bucket->clear();
  }
  dispatching_ = false;
}

void PhysicsWorld::Deliver(const Side& self, const Side& other, CallKind kind, Vec2 point, Vec2 normal) {
  const Contact contact{other.object, Ref<Component>(other.shape), other.body, point, normal};
  SendTo(self.object, kind, contact);
  // With a shape on a child object, both the child and the body's object hear of the contact. When
  // they are the same object, a second call would repeat the first.
  if (self.body != self.object) SendTo(self.body, kind, contact);
}

void PhysicsWorld::SendTo(ObjectRef target, CallKind kind, const Contact& contact) {
  const GameObject* o = target.get();
  if (!o) return;
  // Hooks may add components (seen next time) or remove and deactivate objects (checked each call).
  const size_t count = o->components().size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up again in each round, because the hook just called may have destroyed the object or
    // changed its component list; a pointer or reference kept from the round before could be
    // stale.
    o = target.get();
    if (!o || o->pendingRemoval() || !o->activeInHierarchy()) return;
    const auto& components = o->components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case CallKind::CollisionEnter: c->OnCollisionEnter(contact); break;
      case CallKind::CollisionStay: c->OnCollisionStay(contact); break;
      case CallKind::CollisionExit: c->OnCollisionExit(contact); break;
      case CallKind::TriggerEnter: c->OnTriggerEnter(contact); break;
      case CallKind::TriggerStay: c->OnTriggerStay(contact); break;
      case CallKind::TriggerExit: c->OnTriggerExit(contact); break;
    }
  }
}

// ---- ignored pairs -----------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Ref<Collider2D> a, Ref<Collider2D> b, bool ignore) {
  if (!a || !b) {
    world_.log().Warning("IgnoreCollision needs two existing shapes; nothing changed");
    return;
  }
  if (a == b) return;  // a shape never meets itself anyway
  const uint64_t x = Pack(a.id()), y = Pack(b.id());
  const IdPair key = x < y ? IdPair{x, y} : IdPair{y, x};
  // Leaves when the pair is already in the wanted state, that is when insert adds nothing or erase
  // removes nothing, so repeated calls do not wake bodies.
  if (ignore ? !ignored_.insert(key).second : ignored_.erase(key) == 0) return;
  // Refiltering concerns solid contacts. Trigger pairs need no notice, as FindTriggerPairs asks
  // Accepts again in each step.
  Refilter(a);
  Refilter(b);
}

bool PhysicsWorld::IsCollisionIgnored(Ref<Collider2D> a, Ref<Collider2D> b) const {
  const uint64_t x = Pack(a.id()), y = Pack(b.id());
  return ignored_.count(x < y ? IdPair{x, y} : IdPair{y, x}) != 0;
}

void PhysicsWorld::Refilter(const Ref<Collider2D>& shape) {
  const uint32_t slot = shape->shapeSlot_;
  // A disabled shape has no fixtures to refilter; the ignored set is consulted when it is built
  // and paired again.
  if (slot >= shapes_.size() || !shapes_[slot].live) return;
  ShapeRecord& s = shapes_[slot];
  // Box2D re-runs the filter on the next step: a touching pair now refused ends there, one accepted
  // again is paired anew.
  for (b2Fixture* f : s.fixtures) f->Refilter();
  // Woken so that a body at rest on the other shape responds, for example by falling once that
  // support is ignored.
  if (s.body != kNone && bodies_[s.body].body->GetType() != b2_staticBody) bodies_[s.body].body->SetAwake(true);
}

// ---- queries -----------------------------------------------------------------------------------

std::vector<RayHit> PhysicsWorld::RayCastAll(Vec2 from, Vec2 direction, float maxDistance, uint16_t layerMask) {
  std::vector<RayHit> out;
  RayCastAll(from, direction, maxDistance, out, layerMask);
  return out;
}

void PhysicsWorld::RayCastAll(Vec2 from, Vec2 direction, float maxDistance, std::vector<RayHit>& out,
                              uint16_t layerMask) {
  out.clear();
  if (!IsFinite(from) || !IsFinite(direction) || !std::isfinite(maxDistance) || maxDistance <= 0.0f) {
    world_.log().Warning("ray cast refused: it needs a finite start and direction and a distance above 0");
    return;
  }
  const Vec2 dir = direction.Normalized();
  // Without a length there is no end point to cast towards.
  if (dir.LengthSquared() == 0.0f) {
    world_.log().Warning("ray cast refused: its direction has no length");
    return;
  }
  // Queries sync as a step does, so shapes that were moved, resized or enabled since the last step
  // are found as they are now.
  Sync();
  using Hit = RayShapeHit;
  std::vector<Hit>& hits = rayHits_;
  hits.clear();
  // The mask is compared with the shape's category alone. Its own mask plays no part in queries,
  // and triggers are reported like solid shapes.
  auto usable = [&](uint32_t slot) {
    const ShapeRecord& s = shapes_[slot];
    return Usable(s) && (s.category & layerMask) != 0;
  };
  RayCollector& ray = *ray_;
  ray.hits.clear();
  // The ray ends at maxDistance, so a hit's fraction times maxDistance is its distance: 0.25 on a
  // ray of 8 is 2.
  b2world_->RayCast(&ray, ToB2(from), ToB2(from + dir * maxDistance));
  for (const RawHit& h : ray.hits) {
    const uint32_t slot = SlotOf(h.fixture);
    if (usable(slot)) hits.push_back({slot, h.fraction * maxDistance, h.point, h.normal});
  }
  // Box2D does not see a shape from inside; report those at the start.
  b2AABB probe;
  probe.lowerBound = ToB2(from - Vec2{kPointProbe, kPointProbe});
  probe.upperBound = ToB2(from + Vec2{kPointProbe, kPointProbe});
  // The small box merely gathers fixtures close to the start; TestPoint below decides whether the
  // start is really inside.
  query_->Run(*b2world_, probe);
  for (b2Fixture* f : query_->found) {
    const uint32_t slot = SlotOf(f);
    // A shape around the start has no surface point to report, so it gets distance 0 and a normal
    // facing back along the ray.
    if (usable(slot) && f->TestPoint(ToB2(from))) hits.push_back({slot, 0.0f, from, -dir});
  }
  // One hit per shape (a capsule's pieces may all be hit), the nearest.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.distance < b.distance;
  });
  // unique keeps the first of each run, which the sort made the nearest: slot 4 hit at distances 1
  // and 3 stays with 1.
  hits.erase(std::unique(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.slot == b.slot; }),
             hits.end());
  // The serial settles equal distances, so several shapes around the start come out in
  // registration order.
  std::sort(hits.begin(), hits.end(), [this](const Hit& a, const Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : shapes_[a.slot].serial < shapes_[b.slot].serial;
  });
  // The caller's list keeps its room from cast to cast.
  if (out.capacity() < hits.size()) out.reserve(std::max(hits.size(), kRayRoom));
  for (const Hit& h : hits) {
    const Side side = SideOf(shapes_[h.slot]);
    out.push_back({side.object, side.shape, side.body, h.point, h.normal, h.distance});
  }
}

std::vector<Ref<Collider2D>> PhysicsWorld::Overlapping(const b2Shape& area, uint16_t layerMask) {
  Sync();
  // The area's points are already in world coordinates, so it is tested with a transform that
  // changes nothing.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  area.ComputeAABB(&box, identity, 0);
  query_->Run(*b2world_, box);
  std::vector<uint32_t> slots;
  for (b2Fixture* f : query_->found) {
    const uint32_t slot = SlotOf(f);
    const ShapeRecord& s = shapes_[slot];
    if (!Usable(s) || (s.category & layerMask) == 0) continue;
    // The query matched bounding boxes only; this tests the real outlines. A capsule's slot may be
    // added once per piece, and ShapesInOrder removes the repeats.
    if (b2TestOverlap(&area, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) slots.push_back(slot);
  }
  return ShapesInOrder(slots);
}

std::vector<Ref<Collider2D>> PhysicsWorld::ShapesInOrder(std::vector<uint32_t>& slots) const {
  std::vector<Ref<Collider2D>> out;
  ShapesInOrder(slots, out);
  return out;
}

void PhysicsWorld::ShapesInOrder(std::vector<uint32_t>& slots, std::vector<Ref<Collider2D>>& out) const {
  std::sort(slots.begin(), slots.end(),
            [this](uint32_t a, uint32_t b) { return shapes_[a].serial < shapes_[b].serial; });
  // Each live slot has its own serial, so equal slots stand side by side after the sort, and
  // unique removes all the repeats.
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  out.clear();
  if (out.capacity() < slots.size()) out.reserve(std::max(slots.size(), kRayRoom));
  for (uint32_t slot : slots) out.push_back(shapes_[slot].collider);
}

std::vector<Ref<Collider2D>> PhysicsWorld::OverlapPoint(Vec2 point, uint16_t layerMask) {
  std::vector<Ref<Collider2D>> out;
  OverlapPoint(point, out, layerMask);
  return out;
}

void PhysicsWorld::OverlapPoint(Vec2 point, std::vector<Ref<Collider2D>>& out, uint16_t layerMask) {
  out.clear();
  if (!IsFinite(point)) {
    world_.log().Warning("point overlap refused: the point is not finite");
    return;
  }
  Sync();
  b2AABB probe;
  probe.lowerBound = ToB2(point - Vec2{kPointProbe, kPointProbe});
  probe.upperBound = ToB2(point + Vec2{kPointProbe, kPointProbe});
  query_->Run(*b2world_, probe);
  // A member and not a local, so that repeated point tests reuse its room instead of allocating.
  pointSlots_.clear();
  for (b2Fixture* f : query_->found) {
    const uint32_t slot = SlotOf(f);
    const ShapeRecord& s = shapes_[slot];
    if (Usable(s) && (s.category & layerMask) != 0 && f->TestPoint(ToB2(point))) pointSlots_.push_back(slot);
  }
  ShapesInOrder(pointSlots_, out);
}

std::vector<Ref<Collider2D>> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint16_t layerMask) {
  if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0.0f) {
    world_.log().Warning("circle overlap refused: it needs a finite centre and a radius above 0");
    return {};
  }
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  return Overlapping(circle, layerMask);
}

std::vector<Ref<Collider2D>> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float degrees, uint16_t layerMask) {
  // A NaN side would pass the comparisons with 0, so finiteness has to be asked separately.
  if (!IsFinite(center) || !IsFinite(size) || size.x <= 0.0f || size.y <= 0.0f || !std::isfinite(degrees)) {
    world_.log().Warning("box overlap refused: it needs a finite centre and angle and sides above 0");
    return {};
  }
  b2PolygonShape box;
  // SetAsBox takes half sides and radians: a 4 x 2 box turned 90 degrees is passed as 2, 1 and
  // about 1.571.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), degrees * kDegToRad);
  return Overlapping(box, layerMask);
}

}  // namespace zz
