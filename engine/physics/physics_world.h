#pragma once
// The physics system: owns the Box2D world, steps it once per fixed step, keeps bodies and objects in
// step, finds trigger overlaps and sends the contact calls.
//
// Each fixed step: shapes and bodies changed since the last step are rebuilt and objects moved by the
// game teleport their bodies; Box2D steps; objects take their bodies' poses; triggers are found by an
// overlap pass of our own over Box2D's broad phase; then the step's calls are sent.
//
// Box2D only pairs shapes when one body is dynamic, so triggers do not use its sensor contacts. Trigger
// shapes are sensors that Box2D never pairs; our pass keeps candidate pairs (a trigger's proxy and any
// other whose broad-phase boxes overlap, whatever the body kinds, static against static included),
// looks for new ones only around proxies Box2D re-inserted in the step, and tests each candidate's
// shapes for overlap every step.
//
// Contact calls (OnCollisionEnter/Stay/Exit, OnTriggerEnter/Stay/Exit):
// - A pair is two shapes on different bodies whose filter bits accept each other and that are not
//   ignored. Solid shapes collide; a pair with a trigger in it overlaps. Enter comes on the first step
//   the pair touches or overlaps, stay on every later step while it still does, exit on the first step
//   it no longer does.
// - Each call goes to every live component of the object carrying the shape and, when the shape sits
//   on a child of its body's object, to those of the body's object too. Both sides hear about it; the
//   Contact names the other shape, its object and its body's object; collisions carry the mean contact
//   point and the normal pointing from the receiver towards the other side.
// - Order within a step: all exits, then enters, then stays; collisions before triggers within each;
//   pairs ordered by when their shapes were enabled (the earlier-enabled shape's side hears first).
// - A call is dropped for a component that is no longer live and for an object that was deactivated
//   or marked for removal meanwhile, so hooks may destroy, disable or spawn anything.
// - A shape that is disabled, or whose object is deactivated, marked for removal or removed, ends its
//   pairs with an exit at the next step. The exit reaches the other side, and the shape's own side only
//   while that object is still active and not being removed (a disabled shape on a live object hears it;
//   a deactivated or removed object does not).
// - Resizing or otherwise rebuilding a shape keeps its pairs: a pair that still touches gets stay.
//   Disabling and enabling it again ends its pairs and starts new ones (exit, then enter).
// - Nothing is stepped or called at time scale 0.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/contact.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/system.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Shape;

namespace zz {

class Collider2D;
class Rigidbody2D;
class GameObject;
struct ShapePiece;

struct RayHit {
  ObjectRef object;        // the object carrying the shape
  Ref<Collider2D> shape;
  ObjectRef body;          // the object of the shape's body (may equal `object`)
  Vec2 point;
  Vec2 normal;             // surface normal at the point
  float distance = 0.0f;   // from the ray's start; 0 for a shape the ray starts inside
};

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr float kDefaultGravity = -9.81f;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, added on first use.
  static PhysicsWorld& Get(World& world);
  // Null when the world has none (nothing physical was ever made).
  static PhysicsWorld* Find(World& world);

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Every shape on the ray, nearest first (ties in the order the shapes were enabled). A shape the
  // ray starts inside is reported at distance 0. Triggers count.
  std::vector<RayHit> RayCastAll(Vec2 from, Vec2 direction, float maxDistance,
                                 uint16_t layerMask = 0xFFFF);
  std::vector<RayHit> RayCastDown(Vec2 from, float maxDistance, uint16_t layerMask = 0xFFFF) {
    return RayCastAll(from, {0.0f, -1.0f}, maxDistance, layerMask);
  }
  // Hits a cast has room for from the start; a caller's list that keeps this much room never grows.
  static constexpr size_t kRayRoom = 32;
  // The same into the caller's list (cleared first), so a ray cast each frame allocates nothing.
  void RayCastAll(Vec2 from, Vec2 direction, float maxDistance, std::vector<RayHit>& out,
                  uint16_t layerMask = 0xFFFF);
  void RayCastDown(Vec2 from, float maxDistance, std::vector<RayHit>& out, uint16_t layerMask = 0xFFFF) {
    RayCastAll(from, {0.0f, -1.0f}, maxDistance, out, layerMask);
  }

  // Shapes overlapping an area, in the order they were enabled. Triggers count.
  std::vector<Ref<Collider2D>> OverlapPoint(Vec2 point, uint16_t layerMask = 0xFFFF);
  // The same into the caller's list (cleared first): with kRayRoom of room kept, a look-up each frame
  // allocates nothing.
  void OverlapPoint(Vec2 point, std::vector<Ref<Collider2D>>& out, uint16_t layerMask = 0xFFFF);
  std::vector<Ref<Collider2D>> OverlapCircle(Vec2 center, float radius, uint16_t layerMask = 0xFFFF);
  std::vector<Ref<Collider2D>> OverlapBox(Vec2 center, Vec2 size, float degrees = 0.0f,
                                          uint16_t layerMask = 0xFFFF);

  // Switches the pair off for good, for collisions and triggers, across disable and enable of either
  // shape; a pair touching now ends with an exit at the next step. `ignore` false switches it back on.
  void IgnoreCollision(Ref<Collider2D> a, Ref<Collider2D> b, bool ignore = true);
  bool IsCollisionIgnored(Ref<Collider2D> a, Ref<Collider2D> b) const;

  size_t bodyCount() const;   // Box2D bodies, the own bodies of lone shapes included
  size_t shapeCount() const;  // enabled shapes
  uint64_t stepCount() const { return stepCount_; }

  // EngineSystem.
  void PhysicsStep(World& world, float dt) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  // Used by the components.
  void RegisterBody(Rigidbody2D& rb);
  void UnregisterBody(Rigidbody2D& rb);
  b2Body* BodyOf(const Rigidbody2D& rb) const;
  // Pushes type, gravity scale, fixed rotation, simulated and mass to the body.
  void ApplySettings(const Rigidbody2D& rb);
  Vec2 InterpolatedPositionOf(const Rigidbody2D& rb) const;
  float InterpolatedRotationOf(const Rigidbody2D& rb) const;
  void RegisterShape(Collider2D& shape);
  void UnregisterShape(Collider2D& shape);
  void MarkShapeChanged(const Collider2D& shape);
  void ForgetShape(SlotId collider);  // the component is gone: drop its ignore entries

  class Callbacks;
  class FixtureQuery;

  struct BodyRecord {
    b2Body* body = nullptr;       // owned by the Box2D world
    Ref<Rigidbody2D> rigidbody;   // empty for the own static body of a lone shape
    ObjectRef object;             // the object the body follows
    Vec2 syncedPosition;          // the object's pose as last written or read
    float syncedRotation = 0.0f;
    Vec2 previousPosition;        // body poses of the last two steps, for drawing
    Vec2 currentPosition;
    float previousRotation = 0.0f;
    float currentRotation = 0.0f;
    float currentAngle = 0.0f;    // radians, as Box2D last had it
    bool lone = false;            // the own static body of a lone shape
    bool massDirty = false;
    bool live = false;
  };

  struct Box {
    Vec2 lower, upper;
    bool operator==(const Box&) const = default;
  };

  struct ShapeRecord {
    Ref<Collider2D> collider;
    SlotId colliderId;
    ObjectRef object;
    uint64_t serial = 0;  // enable order, the order of pairs and calls
    uint32_t body = UINT32_MAX;
    bool ownBody = false;
    std::vector<b2Fixture*> fixtures;  // owned by the Box2D world
    uint32_t axisBoxes = 0;            // bit i: fixture i is a box square to its body
    uint32_t build = 0;                // changes whenever its fixtures or their proxies do
    struct Proxy {
      Box fat;                 // broad-phase box as last seen
      uint64_t movedAt = 0;    // step in which Box2D last re-inserted it
    };
    std::vector<Proxy> proxies;        // one per fixture
    bool needsResolve = true;
    bool needsRebuild = true;
    bool trigger = false;
    uint16_t category = 1;
    uint16_t mask = 0xFFFF;
    // Placement in the body's frame the fixtures were built for.
    Vec2 placedPosition;
    float placedRotation = 0.0f;
    Vec2 placedScale{1.0f, 1.0f};
    SlotId parentId;
    bool participating = false;  // in this step's pairs
    bool live = false;
  };

  // Back to a fresh record, keeping its lists' room.
  static void ClearShapeRecord(ShapeRecord& s);

  struct PairKey {
    uint64_t low = 0;   // serial of the earlier-enabled shape
    uint64_t high = 0;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high); }
  };
  struct IdPair {
    uint64_t a = 0, b = 0;
    bool operator==(const IdPair&) const = default;
  };
  struct IdPairHash {
    size_t operator()(const IdPair& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };

  struct Side {
    Ref<Collider2D> shape;
    ObjectRef object;
    ObjectRef body;
  };

  struct CollisionPair {
    uint32_t lowSlot = UINT32_MAX;
    uint32_t highSlot = UINT32_MAX;
    std::vector<b2Contact*> contacts;  // touching Box2D contacts, owned by the Box2D world
    Side low, high;                    // kept for the exit of a shape that is gone
    Vec2 point, normal;                // normal from low to high
    bool reported = false;             // enter was sent, exit not yet
  };

  // Two broad-phase proxies, one of them a trigger's, whose fattened boxes overlap: the pairs the
  // trigger pass tests each step. Kept while the boxes overlap, like Box2D keeps its contacts.
  struct Candidate {
    uint32_t slotA, slotB;
    uint32_t buildA, buildB;
    uint16_t fixtureA, fixtureB;
  };
  struct Moved {
    uint32_t slot;
    uint16_t fixture;
    int32_t proxy;
  };

  struct FoundPair {
    PairKey key;
    uint32_t lowSlot = UINT32_MAX;
    uint32_t highSlot = UINT32_MAX;
  };

  struct TriggerPair {
    PairKey key;
    uint32_t lowSlot = UINT32_MAX;
    uint32_t highSlot = UINT32_MAX;
    Side low, high;
  };

  enum class CallKind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

  struct Call {
    CallKind kind;
    PairKey key;
    Side low, high;
    Vec2 point, normal;
  };

  // Contact listener and filter.
  void OnBeginContact(b2Contact* contact);
  void OnEndContact(b2Contact* contact);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

  // Bring Box2D up to date with the objects: attach, rebuild, teleport, masses.
  void Sync();
  void ResolveBody(ShapeRecord& s, GameObject& object);
  uint32_t FindBodyFor(const GameObject& object) const;
  bool Placement(const ShapeRecord& s, Vec2& position, float& rotation, Vec2& scale) const;
  void Rebuild(uint32_t slot);
  void DestroyFixtures(ShapeRecord& s);
  void DetachShape(ShapeRecord& s);
  uint32_t CreateBodyRecord(b2Body* body, Ref<Rigidbody2D> rb, ObjectRef object, Vec2 position, float rotation);
  bool Current(uint32_t slot, uint64_t serial) const;
  void DestroyBodyRecord(uint32_t slot);
  void ApplyMassTo(BodyRecord& b);
  void TeleportMovedBodies();
  void WriteBackPoses();

  // After the step.
  void UpdateParticipation();
  bool Participates(uint32_t slot, uint64_t serial) const;
  bool Accepts(const ShapeRecord& a, const ShapeRecord& b) const;
  bool Usable(const ShapeRecord& s) const;
  Side SideOf(const ShapeRecord& s) const;
  static PairKey KeyOf(const ShapeRecord& a, const ShapeRecord& b);
  void CollectCollisionCalls();
  void FindTriggerPairs();
  void FindMovedProxies();
  void AddCandidates();
  bool StillCandidate(const Candidate& c) const;
  bool MovedNow(const ShapeRecord& s, uint16_t fixture) const;
  void Rebuilt(ShapeRecord& s);
  void CollectTriggerCalls();
  void Dispatch();
  void Deliver(const Side& self, const Side& other, CallKind kind, Vec2 point, Vec2 normal);
  void SendTo(ObjectRef target, CallKind kind, const Contact& contact);

  std::vector<Ref<Collider2D>> Overlapping(const b2Shape& area, uint16_t layerMask);
  std::vector<Ref<Collider2D>> ShapesInOrder(std::vector<uint32_t>& slots) const;
  void ShapesInOrder(std::vector<uint32_t>& slots, std::vector<Ref<Collider2D>>& out) const;
  std::vector<uint32_t> pointSlots_;  // kept between point look-ups
  void Refilter(const Ref<Collider2D>& shape);

  World& world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<FixtureQuery> query_;
  class RayCollector;
  std::unique_ptr<RayCollector> ray_;
  struct RayShapeHit {
    uint32_t slot;
    float distance;
    Vec2 point, normal;
  };
  std::vector<RayShapeHit> rayHits_;  // kept between casts
  // Room kept in the step's lists and Box2D's contact blocks, for this many shapes.
  void MakeRoom(size_t shapes);
  size_t roomFor_ = 0;
  size_t contactRoom_ = 0;
  std::unique_ptr<b2World> b2world_;

  std::vector<BodyRecord> bodies_;
  std::vector<uint32_t> freeBodies_;
  std::vector<ShapeRecord> shapes_;
  std::vector<uint32_t> freeShapes_;
  std::vector<ObjectRef> newBodyObjects_;  // bodies made since the last sync take over shapes below
  uint64_t nextSerial_ = 1;

  std::unordered_map<PairKey, CollisionPair, PairKeyHash> collisions_;
  std::vector<TriggerPair> triggerPairs_;  // sorted by key
  std::vector<Candidate> candidates_;
  std::vector<Candidate> keptCandidates_;
  std::vector<Moved> moved_;
  std::vector<int32_t> proxyHits_;
  uint32_t nextBuild_ = 1;
  std::vector<FoundPair> foundTriggers_;
  std::vector<TriggerPair> nextTriggers_;
  std::unordered_set<IdPair, IdPairHash> ignored_;
  std::vector<ShapePiece> pieces_;

  // This step's calls by kind, in sending order.
  std::vector<Call> collisionExits_, collisionEnters_, collisionStays_;
  std::vector<Call> triggerExits_, triggerEnters_, triggerStays_;
  bool dispatching_ = false;
  uint64_t stepCount_ = 0;
};

}  // namespace zz
