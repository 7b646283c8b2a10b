// The pause menu's buttons fan out of the pause button in real time, growing on the way.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/run/pause.h"

namespace zz::test {
namespace {

// The frames are fed by hand with the time scale at 0, so the buttons can move only if the fan
// runs on real time.
TEST(PauseMenu, ButtonsGrowOutOfThePauseButtonToTheirPlacesWhileTimeStandsStill) {
  World world;
  ObjectRef menu, pauseButton;
  std::vector<ObjectRef> buttons;
  world.Build([&] {
    pauseButton = world.CreateObject("Pause Button");
    pauseButton->SetPosition({100.0f, 990.0f});
    menu = world.CreateObject("Pause Menu");
    for (float y : {700.0f, 570.0f, 440.0f}) {
      ObjectRef b = world.CreateObject("Button", menu);
      b->SetLocalPosition({960.0f, y});
      buttons.push_back(b);
    }
    auto fan = menu->AddComponent<Pause>();
    fan->SetMenuOptions(buttons);
    fan->pauseButton = pauseButton;
    // The menu is closed while the scene is built, so the activation below is the opening under
    // test.
    menu->SetActive(false);
  });
  world.time().SetTimeScale(0.0f);
  menu->SetActive(true);
  for (ObjectRef b : buttons) {
    EXPECT_NEAR(b->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b->localScale().x, 0.0f, 1e-3f) << "a point at the pause button, not three labels on top of each other";
  }
  // A single frame must leave the scale strictly between 0 and 1, which rules out a jump to the
  // end.
  world.Frame(1.0f / 60.0f);
  float half = buttons[0]->localScale().x;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  // Sixty more frames make one real second, enough for the fan to finish.
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
  const float ys[] = {700.0f, 570.0f, 440.0f};
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_NEAR(buttons[i]->localPosition().y, ys[i], 1e-3f);
    EXPECT_FLOAT_EQ(buttons[i]->localScale().x, 1.0f);
  }
  // Reopening after a finished fan must begin at scale 0 again, not at the full size reached
  // before.
  menu->SetActive(false);
  menu->SetActive(true);
  EXPECT_NEAR(buttons[2]->localScale().x, 0.0f, 1e-3f) << "each opening starts over";
}

}  // namespace
}  // namespace zz::test
