// The hub's full reset in the real hub scene: the button at the foot of the credits asks first, "No"
// keeps everything, "Yes" erases the store and takes the door to the first scene.
#include <string>

#include "engine/ui/button.h"
#include "game/frontend/start_menu.h"
#include "scenes/scene_registry.h"
#include "tests/game/options/test_options_fixture.h"

namespace zz::test {
namespace {

// Plays the reset through the loaded scene's own buttons: SetUp seeds the store and opens the
// credits, then each test presses buttons found by name and checks the panels and the store.
class HubResetTest : public OptionsTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
    // Seeded before the scene loads. The first two keys must go in a reset and the language must
    // survive it.
    world->prefs().SetInt("TotalCoins", 321);
    world->prefs().SetInt("Cleared:5", 1);
    world->prefs().SetInt("language", 2);
    world->LoadSceneNow(1);
    Frames(2);
    menu = world->FindObjectOfType<StartMenu>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->creditsMenu);
    menu->ToggleCredits();
    Frames(1);
  }
  void Press(ObjectRef under, const char* name) {
    ObjectRef b = Find(under, name);
    ASSERT_TRUE(b) << name;
    // Calls the listeners directly, so a press here does not prove that the button is interactable
    // or reachable by pointer.
    b->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
  }
  // Depth first, the object itself before its children, so the first match wins. A null start or
  // no match gives an empty ref, which Press reports as a failure.
  static ObjectRef Find(ObjectRef under, const std::string& name) {
    if (!under) return {};
    if (under->name() == name) return under;
    for (size_t i = 0; i < under->childCount(); ++i)
      if (ObjectRef o = Find(under->child(i), name)) return o;
    return {};
  }
  Ref<StartMenu> menu;
};

TEST_F(HubResetTest, NoKeepsEverythingAndYesErasesAllButTheLanguage) {
  Press(menu->creditsMenu, "Reset Button");
  ASSERT_TRUE(menu->resetConfirmation);
  EXPECT_TRUE(menu->resetConfirmation->activeSelf()) << "it asks first";
  Press(menu->resetConfirmation, "No");
  EXPECT_FALSE(menu->resetConfirmation->activeSelf());
  EXPECT_EQ(world->prefs().GetInt("TotalCoins", 0), 321);
  EXPECT_TRUE(menu->creditsMenu->activeSelf());

  // "No" left the credits open, so the same button can ask again.
  Press(menu->creditsMenu, "Reset Button");
  Press(menu->resetConfirmation, "Yes");
  EXPECT_FALSE(world->prefs().HasKey("TotalCoins"));
  EXPECT_FALSE(world->prefs().HasKey("Cleared:5"));
  EXPECT_EQ(world->prefs().GetInt("language", -1), 2);
  // The scene change takes time, so the world runs on before the scene is checked.
  Seconds(3.0f);
  EXPECT_EQ(world->currentScene(), 0) << "through the door to the first scene";
}

TEST_F(HubResetTest, BackClosesTheQuestionBeforeThePanel) {
  Press(menu->creditsMenu, "Reset Button");
  EXPECT_TRUE(menu->Back());
  EXPECT_FALSE(menu->resetConfirmation->activeSelf());
  EXPECT_TRUE(menu->creditsMenu->activeSelf());
  EXPECT_EQ(world->prefs().GetInt("TotalCoins", 0), 321);
}

}  // namespace
}  // namespace zz::test
