// A busy level run for the physics layer: about 300 bodies (150 enemies, 100 food, 48 kunai, the
// player on the floor, the floor and one big play-area box trigger) stepped for 10 s of game time
// (500 steps). Movers wrap around just outside the play area, so pairs with it keep ending and
// starting. The same bodies in a bare Box2D world (triggers as sensors) give the cost of Box2D alone;
// per_step of Layer / Bare is the layer's overhead. Heap allocations per steady step are reported too.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

#include "bench/allocation_counter.h"

namespace {

using namespace zz;

constexpr int kSteps = 500;  // 10 s of game time
// Two units past the area's edge, so even the widest mover (half width 0.5) has left the area
// before it wraps, and it lands clear of the opposite edge as well.
constexpr float kWrapX = 22.0f;  // the play area spans x -20..20

enum class Kind { Enemy, Food, Kunai };

// Start state of one mover, free of engine and Box2D types for bodies, so LayerScene and BareScene
// can build the same population from it.
struct MoverPlan {
  Kind kind;
  Vec2 position;
  Vec2 velocity;
};

// The same spread every run: positions from a low-discrepancy walk.
std::vector<MoverPlan> Movers() {
  std::vector<MoverPlan> out;
  auto spread = [](int i, float lo, float hi) {
    // The fraction of i * 0.618 places the mover between lo and hi. For x from -22 to 22, i = 0
    // gives -22, i = 1 gives about 5.2 and i = 2 about -11.6.
    float f = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f);
    return lo + (hi - lo) * f;
  };
  // The height uses another index (i * 7 + 3) than x does; with the same index both would share
  // one fraction and the enemies would line up on a diagonal.
  for (int i = 0; i < 150; ++i) out.push_back({Kind::Enemy, {spread(i, -kWrapX, kWrapX), spread(i * 7 + 3, 0.8f, 8.0f)}, {-3.0f, 0.0f}});
  for (int i = 0; i < 100; ++i) out.push_back({Kind::Food, {spread(i + 500, -kWrapX, kWrapX), spread(i * 5 + 1, 1.0f, 10.0f)}, {-2.0f, 0.0f}});
  for (int i = 0; i < 48; ++i) out.push_back({Kind::Kunai, {spread(i + 900, -kWrapX, kWrapX), spread(i * 3 + 2, 1.0f, 12.0f)}, {15.0f, 0.0f}});
  return out;
}

// Shifts by one full width of 44, so -22.04 becomes 21.96. Exactly -22 and 22 stay put. Inside the
// range the argument comes back unchanged, which lets callers detect a wrap with an exact float
// comparison. A single shift is enough as long as x is less than 44 past the limit.
float Wrapped(float x) {
  if (x < -kWrapX) return x + 2.0f * kWrapX;
  if (x > kWrapX) return x - 2.0f * kWrapX;
  return x;
}

// ---- our layer ---------------------------------------------------------------------------------

class CallCounter : public Component {
 public:
  // One total for all six callbacks; LayerScene::Calls() adds these up over its counted objects.
  long calls = 0;
  void OnCollisionEnter(const Contact&) override { ++calls; }
  void OnCollisionStay(const Contact&) override { ++calls; }
  void OnCollisionExit(const Contact&) override { ++calls; }
  void OnTriggerEnter(const Contact&) override { ++calls; }
  void OnTriggerStay(const Contact&) override { ++calls; }
  void OnTriggerExit(const Contact&) override { ++calls; }
};

// What the game's movers do each physics step when they leave the field.
class WrapAround : public Component {
 public:
  void FixedUpdate() override {
    GameObject& o = gameObject();
    const Vec2 p = o.position();
    const float x = Wrapped(p.x);
    // Only a mover that crossed the limit is repositioned; the others are left to the motion of
    // the physics step.
    if (x != p.x) o.SetPosition({x, p.y});
  }
};

struct LayerScene {
  World world;
  // Initialised from `world`, so it must stay declared after it.
  PhysicsWorld& physics = PhysicsWorld::Get(world);
  std::vector<ObjectRef> movers;
  std::vector<Ref<CallCounter>> counters;

  // Selects who wraps the movers. With false the caller has to run WrapMovers() before each step;
  // with true each mover carries a WrapAround, which needs World::Frame to drive it.
  explicit LayerScene(bool wrapComponents) {
    ObjectRef area = world.CreateObject("Game Manager");
    area->SetPosition({0.0f, 5.0f});
    auto areaShape = area->AddComponent<BoxCollider2D>();
    // Centred on (0, 5), this covers x -20..20 and y -7..17. Movers start at heights from 0.8 to
    // 12 and travel horizontally, so their pairs with the area end and begin at the left and right
    // edges only.
    areaShape->SetSize({40.0f, 24.0f});
    areaShape->SetTrigger(true);
    counters.push_back(area->AddComponent<CallCounter>());

    ObjectRef floor = world.CreateObject("Floor");
    floor->SetPosition({0.0f, -0.5f});
    // The top face lies at y = 0. The player's 2-unit capsule is centred at y = 1, so it starts
    // standing on the floor instead of falling onto it.
    floor->AddComponent<BoxCollider2D>()->SetSize({60.0f, 1.0f});

    ObjectRef player = world.CreateObject("Player");
    player->SetPosition({-5.0f, 1.0f});
    auto body = player->AddComponent<Rigidbody2D>();
    body->SetFixedRotation(true);
    player->AddComponent<CapsuleCollider2D>()->SetSize({1.0f, 2.0f});
    counters.push_back(player->AddComponent<CallCounter>());

    for (const MoverPlan& m : Movers()) {
      ObjectRef o = world.CreateObject(m.kind == Kind::Enemy ? "Enemy" : m.kind == Kind::Food ? "Food" : "Kunai");
      o->SetPosition(m.position);
      auto rb = o->AddComponent<Rigidbody2D>();
      // Without gravity a mover keeps its planned height and crosses the area for the whole run.
      rb->SetGravityScale(0.0f);
      rb->SetFixedRotation(true);
      rb->SetVelocity(m.velocity);
      if (m.kind == Kind::Food) {
        auto c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(0.4f);
        c->SetTrigger(true);
      } else {
        auto b = o->AddComponent<BoxCollider2D>();
        b->SetSize(m.kind == Kind::Enemy ? Vec2{1.0f, 1.5f} : Vec2{0.6f, 0.15f});
        b->SetTrigger(true);
      }
      counters.push_back(o->AddComponent<CallCounter>());
      if (wrapComponents) o->AddComponent<WrapAround>();
      movers.push_back(o);
    }
  }

  // Does the work of WrapAround for a scene without those components. PhysicsStep is called
  // directly there, with no World::Frame around it.
  void WrapMovers() {
    for (ObjectRef r : movers) {
      GameObject* o = r.get();
      const Vec2 p = o->position();
      const float x = Wrapped(p.x);
      if (x != p.x) o->SetPosition({x, p.y});
    }
  }

  // A running total since the scene was built, so callers subtract an earlier reading to leave out
  // the warm-up.
  long Calls() const {
    long n = 0;
    for (const auto& c : counters) n += c->calls;
    return n;
  }
};

// Call after the benchmark loop, when iterations() is the final count. One iteration is 500 steps,
// so the time shown per iteration covers all of them; per_step breaks it down.
void ReportPerStep(benchmark::State& state, long calls, long allocs) {
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  // The rate is 500 * iterations / time, and kInvert turns it into seconds per step: 50 ms per
  // iteration gives 0.0001, or 100 microseconds.
  state.counters["per_step"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
  state.counters["calls_per_step"] = static_cast<double>(calls) / steps;
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
}

// Our layer's physics step alone (Box2D step, sync, trigger pass, contact calls).
void BM_Layer_PhysicsStep(benchmark::State& state) {
  long calls = 0, allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new scene for each iteration, built with the clock stopped, so every run of 500 steps
    // starts from the same state.
    auto scene = std::make_unique<LayerScene>(false);
    scene->physics.PhysicsStep(scene->world, Time::kFixedDeltaTime);  // shapes built, first pairs found
    const long callsBefore = scene->Calls();
    const long allocsBefore = zz::bench::AllocationCount();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      scene->WrapMovers();
      scene->physics.PhysicsStep(scene->world, Time::kFixedDeltaTime);
    }
    state.PauseTiming();
    allocs += zz::bench::AllocationCount() - allocsBefore;
    calls += scene->Calls() - callsBefore;
    // Destroyed by hand while the timer is paused; left to the end of the loop body, the teardown
    // would run after ResumeTiming and be measured.
    scene.reset();
    state.ResumeTiming();
  }
  ReportPerStep(state, calls, allocs);
}
BENCHMARK(BM_Layer_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Whole engine frames of one step each, with the wrap done by components: what a level run pays.
void BM_Layer_WorldFrame(benchmark::State& state) {
  long calls = 0, allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<LayerScene>(true);
    // One untimed frame keeps first-time work out of both the time and the counts read below.
    scene->world.Frame(Time::kFixedDeltaTime);
    const long callsBefore = scene->Calls();
    const long allocsBefore = zz::bench::AllocationCount();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) scene->world.Frame(Time::kFixedDeltaTime);
    state.PauseTiming();
    allocs += zz::bench::AllocationCount() - allocsBefore;
    calls += scene->Calls() - callsBefore;
    scene.reset();
    state.ResumeTiming();
  }
  ReportPerStep(state, calls, allocs);
}
BENCHMARK(BM_Layer_WorldFrame)->Unit(benchmark::kMicrosecond);

// ---- bare Box2D --------------------------------------------------------------------------------

class CountingListener : public b2ContactListener {
 public:
  // Counts begin and end only, while CallCounter also counts the Stay calls, so calls_per_step of
  // the two sides are not like for like.
  long calls = 0;
  void BeginContact(b2Contact*) override { ++calls; }
  void EndContact(b2Contact*) override { ++calls; }
};

struct BareScene {
  b2World world{b2Vec2(0.0f, PhysicsWorld::kDefaultGravity)};
  // The world keeps a pointer to this member, so the scene must stay at one address while it is
  // stepped.
  CountingListener listener;
  std::vector<b2Body*> movers;  // owned by `world`

  BareScene() {
    world.SetContactListener(&listener);
    auto box = [](b2Body* body, Vec2 size, bool sensor) {
      b2PolygonShape shape;
      // SetAsBox takes half extents: the 40 by 24 area passes 20 and 12. CreateFixture clones the
      // shape, so the local may go out of scope.
      shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
      b2FixtureDef def;
      def.shape = &shape;
      def.density = 1.0f;
      def.isSensor = sensor;
      body->CreateFixture(&def);
    };
    b2BodyDef staticDef;
    staticDef.position.Set(0.0f, 5.0f);
    box(world.CreateBody(&staticDef), {40.0f, 24.0f}, true);
    staticDef.position.Set(0.0f, -0.5f);
    box(world.CreateBody(&staticDef), {60.0f, 1.0f}, false);

    b2BodyDef playerDef;
    playerDef.type = b2_dynamicBody;
    playerDef.position.Set(-5.0f, 1.0f);
    playerDef.fixedRotation = true;
    b2Body* player = world.CreateBody(&playerDef);
    // The player's 1 by 2 capsule is put together from three fixtures on one body: a unit square
    // and circles of radius 0.5 centred at y 0.5 and -0.5, reaching from -1 to 1.
    b2PolygonShape middle;
    middle.SetAsBox(0.5f, 0.5f);
    b2FixtureDef def;
    def.shape = &middle;
    def.density = 1.0f;
    player->CreateFixture(&def);
    for (float y : {0.5f, -0.5f}) {
      b2CircleShape end;
      end.m_p.Set(0.0f, y);
      end.m_radius = 0.5f;
      def.shape = &end;
      player->CreateFixture(&def);
    }

    for (const MoverPlan& m : Movers()) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(m.position.x, m.position.y);
      bd.linearVelocity.Set(m.velocity.x, m.velocity.y);
      bd.gravityScale = 0.0f;
      bd.fixedRotation = true;
      b2Body* body = world.CreateBody(&bd);
      if (m.kind == Kind::Food) {
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f;
        fd.isSensor = true;
        body->CreateFixture(&fd);
      } else {
        box(body, m.kind == Kind::Enemy ? Vec2{1.0f, 1.5f} : Vec2{0.6f, 0.15f}, true);
      }
      movers.push_back(body);
    }
  }

  void WrapMovers() {
    for (b2Body* b : movers) {
      const b2Vec2 p = b->GetPosition();
      const float x = Wrapped(p.x);
      // Moves the body without touching its velocity. Contacts with the area are brought up to
      // date by a later Step, not here.
      if (x != p.x) b->SetTransform({x, p.y}, b->GetAngle());
    }
  }
};

void BM_Bare_Box2D(benchmark::State& state) {
  long calls = 0, allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<BareScene>();
    scene->world.Step(Time::kFixedDeltaTime, 8, 3);
    const long callsBefore = scene->listener.calls;
    // The counter sees operator new alone; memory taken directly from malloc does not show in
    // allocs_per_step.
    const long allocsBefore = zz::bench::AllocationCount();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      // Wrapping is inside the timed part and precedes the step, as in BM_Layer_PhysicsStep, so
      // both per_step values include it.
      scene->WrapMovers();
      scene->world.Step(Time::kFixedDeltaTime, 8, 3);
    }
    state.PauseTiming();
    allocs += zz::bench::AllocationCount() - allocsBefore;
    calls += scene->listener.calls - callsBefore;
    scene.reset();
    state.ResumeTiming();
  }
  ReportPerStep(state, calls, allocs);
}
BENCHMARK(BM_Bare_Box2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
