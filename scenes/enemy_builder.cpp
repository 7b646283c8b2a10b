#include "scenes/enemy_builder.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "game/enemies/enemy_death.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_runner.h"

namespace zz {

namespace {

// The ground line the level's floor strip tops out at.
constexpr float kGroundLine = -3.1f;
// Just past the right edge of the widest play area, so they walk in.
constexpr float kEnterX = 13.5f;
constexpr int kLayer = 0;
constexpr int kOrder = 6;  // behind the player

struct EnemyShape {
  std::string name;
  std::string picture;  // first frame
  std::string anim;
  Vec2 at;              // where it enters
  Vec2 hurtBox;
  Vec2 threat;
  float speedFactor;
  float bobHeight;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Prefab Remains() {
  Prefab p;
  p.name = "Enemy Remains";
  p.build = [](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = "enemies/enemy_dead";
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder - 1;
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetTrigger(true);
    o.AddComponent<EnemyDeath>();
  };
  return p;
}

Prefab Enemy(const EnemyShape& e) {
  Prefab p;
  p.name = e.name;
  p.pose.position = e.at;
  p.build = [e](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = e.picture;
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder;
    o.AddComponent<Animator>()->SetSet(e.anim);
    auto move = o.AddComponent<EnemyRunner>();
    move->speedFactor = e.speedFactor;
    move->bobHeight = e.bobHeight;

    World& w = o.world();
    ObjectRef root = o.self();
    ObjectRef hurt = w.CreateObject("Hurt Box", root);
    hurt->SetTag("EnemyHurtBox");
    auto hb = hurt->AddComponent<BoxCollider2D>();
    hb->SetSize(e.hurtBox);
    hb->SetTrigger(true);
    hurt->AddComponent<EnemyHealth>()->deathAnim = Remains();

    ObjectRef threat = w.CreateObject("Threat", root);
    threat->SetTag("EnemyThreat");
    auto tb = threat->AddComponent<BoxCollider2D>();
    tb->SetSize(e.threat);
    tb->SetTrigger(true);
  };
  return p;
}

}  // namespace

std::string EnemyArtFor(const LevelInfo& level) {
  const std::string& f = level.faction;
  if (StartsWith(f, "Rovavov")) return "water";
  if (StartsWith(f, "Ravuzerurar")) return "canyon";
  if (StartsWith(f, "Noodle")) return "noodle";
  if (StartsWith(f, "Darorov") || StartsWith(f, "Sushi")) return "street";
  // Factions without art of their own borrow their scenery's.
  const std::string& look = level.look;
  if (look.find("water") != std::string::npos) return "water";
  if (look.find("canyon") != std::string::npos) return "canyon";
  if (look == "noodle") return "noodle";
  return "street";
}

std::vector<Prefab> EnemyTemplates(const std::string& art) {
  const std::string a = art == "water" || art == "canyon" || art == "noodle" ? art : "street";
  const std::string runnerPic = "enemies/" + a + (a == "noodle" ? "_knight_0" : "_runner_0");
  const std::string flyerPic = "enemies/" + a + "_flyer_0";
  const std::string runnerAnim = "enemies/" + a + "_runner";
  const std::string flyerAnim = "enemies/" + a + "_flyer";
  // Pictures are 100 pixels to the unit; the runner stands on the ground line.
  EnemyShape runner{"Runner", runnerPic, runnerAnim,
                    {kEnterX, kGroundLine + 0.9f}, {1.1f, 1.5f}, {0.9f, 1.3f}, 1.4f, 0.0f};
  EnemyShape flyer{"Flyer", flyerPic, flyerAnim,
                   {kEnterX, 0.6f}, {1.1f, 1.1f}, {0.9f, 0.9f}, 1.15f, 0.6f};
  return {Enemy(runner), Enemy(flyer)};
}

void BuildEnemyManager(World& world, const LevelInfo& level, GameManager& run) {
  world.Build([&] {
    ObjectRef o = world.CreateObject("Enemy Manager");
    o->SetTag("Enemy Manager");
    auto em = o->AddComponent<EnemyManager>();
    em->possibleEnemies = EnemyTemplates(EnemyArtFor(level));
    em->nonRepeating = true;
    em->ogSpawnTime = em->spawnTime = level.hardEnemySpawn > 0.0f ? level.hardEnemySpawn : 3.0f;
    run.enemyManager = em;
  });
}

}  // namespace zz
