// The ball in a real level scene, built the way the game builds it: the world scrolls past it at the
// level's ball speed and an enemy in its path dies.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"
#include "game/world/setting.h"
#include "scenes/scene_registry.h"

namespace zz::test {
namespace {

class BallInLevel : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  void SetUp() override {
    Services services;
    services.contentRoot = ZZ_SOURCE_ROOT;
    world = std::make_unique<World>(std::move(services));
    world->trace().CaptureInMemory();
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
    world->LoadSceneNow(2);
    Seconds(5.5f);  // the door, the count
    run = world->FindComponentWithTag<GameManager>("Game Manager");
    player = world->FindComponentWithTag<RazEveza>("Player");
    setting = world->FindComponentWithTag<Setting>("Setting");
    ASSERT_TRUE(run && player && setting);
    ASSERT_FALSE(run->countdown->activeInHierarchy());
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world->Frame(kFrame);
  }
  // Fills the meter the way eating does and lets the ball start.
  void StartBall() {
    player->donutMeter = player->donutMax;
    player->ActivateJutsu();
    Seconds(0.6f);  // the activation stall
    ASSERT_TRUE(player->InBallMode());
  }

  std::unique_ptr<World> world;
  Ref<GameManager> run;
  Ref<RazEveza> player;
  Ref<Setting> setting;
};

TEST_F(BallInLevel, TheWorldScrollsPastTheBallAtTheLevelsBallSpeed) {
  const float normal = setting->speed();
  ASSERT_GT(normal, 0.0f);
  EXPECT_FLOAT_EQ(run->jutsuSettingSpeed, normal * run->jutsuMult);
  StartBall();
  EXPECT_FLOAT_EQ(setting->speed(), run->jutsuSettingSpeed);
  ObjectRef floor = setting->foreground;
  ASSERT_TRUE(floor);
  // The floor's tiles jump back by a tile now and then; add up the frames' steps between the jumps.
  float travelled = 0.0f, gameTime = 0.0f;
  for (int i = 0; i < 30; ++i) {
    float before = floor->position().x;
    world->Frame(kFrame);
    gameTime += world->time().deltaTime();
    float step = before - floor->position().x;
    if (step > 0.0f) travelled += step;
  }
  ASSERT_GT(gameTime, 0.1f);
  EXPECT_NEAR(travelled / gameTime, run->jutsuSettingSpeed * setting->foregroundModifier, 0.5f)
      << "the floor runs past the ball at the ball speed";
}

TEST_F(BallInLevel, AnEnemyInTheBallsPathDies) {
  StartBall();
  auto enemies = world->FindComponentWithTag<EnemyManager>("Enemy Manager");
  ASSERT_TRUE(enemies && !enemies->possibleEnemies.empty());
  ObjectRef enemy = world->Spawn(enemies->possibleEnemies.front(), player->gameObject().position() + Vec2{3.0f, 0.0f});
  ASSERT_TRUE(enemy);
  Ref<EnemyHealth> health = enemy->GetComponentInChildren<EnemyHealth>();
  ASSERT_TRUE(health);
  for (int i = 0; i < 120 && enemy; ++i) {
    world->Frame(kFrame);
  }
  EXPECT_FALSE(enemy) << "the ball flattens what it touches";
  EXPECT_NE(world->trace().captured().find("\"ev\":\"ball\",\"on\":true"), std::string::npos);
}

}  // namespace
}  // namespace zz::test
