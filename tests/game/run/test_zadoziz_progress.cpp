// The runner on the progress bar dresses like the figure it follows.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/player/outfit_manager.h"
#include "game/run/zadoziz_progress.h"

namespace zz::test {
namespace {

// In both rows the saved number differs from the outfitIndex on the figures, so a runner dressed
// from the save would fail. With 203 saved and the player at index 1, set 1 is expected; with a
// dead figure at index 2 beside the player, set 2.
struct FigureCase {
  const char* name;
  bool dead;       // a "DeadZadoziz" figure exists beside the player
  int saved;       // "CurrentOutfit"
  int expected;    // the outfit set the runner takes
};

class ProgressRunner : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ProgressRunner, WearsTheOutfitOfTheFigureItFound) {
  const FigureCase& c = GetParam();
  World world;
  world.prefs().SetInt("CurrentOutfit", c.saved);
  std::vector<std::shared_ptr<const AnimationSet>> sets;
  for (int i = 0; i < 4; ++i) {
    auto set = std::make_shared<AnimationSet>();
    // The name carries the index, so setName() at the end shows which set was picked.
    set->name = "outfit " + std::to_string(i);
    sets.push_back(set);
  }
  Ref<Animator> anim;
  world.Build([&] {
    ObjectRef player = world.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<OutfitManager>()->outfitIndex = 1;
    if (c.dead) {
      ObjectRef dead = world.CreateObject("Dead Figure");
      dead->SetTag("DeadZadoziz");
      dead->AddComponent<OutfitManager>()->outfitIndex = 2;
    }
    ObjectRef runner = world.CreateObject("Runner");
    // The runner stays inactive until its outfits are assigned. Activating it after the build is
    // what dresses it: no frame runs between SetActive(true) and the check.
    runner->SetActive(false);
    anim = runner->AddComponent<Animator>();
    runner->AddComponent<ZadozizProgress>()->outfits = sets;
  });
  anim->gameObject().SetActive(true);
  EXPECT_EQ(anim->setName(), "outfit " + std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Run, ProgressRunner,
                         ::testing::Values(FigureCase{"ThePlayersOwnNotTheSaved", false, 203, 1},
                                           FigureCase{"TheDeadFigureFirst", true, 201, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::test
