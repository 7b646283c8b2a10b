// The run's screens as the level scene builds them. The end screen after its count-up: the level's
// name, the hero, the four rows, the coin counter and the buttons each keep a place of their own
// inside the panel, under the sign, for a clear and a game over, and every level's name fits on its
// line. The pause menu once its buttons have fanned out: every button inside the panel, none on
// another, the round switches in one row.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/text_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/run/game_manager.h"
#include "game/run/game_over_effects.h"
#include "game/run/level_catalogue.h"
#include "scenes/scene_registry.h"
#include "tests/game/options/test_options_fixture.h"

namespace zz::test {
namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

struct LayoutCase {
  const char* name;
  int scene;
  bool clear;
};

class RunScreensLayout : public OptionsTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
  }
  static Box BoxOf(ObjectRef o) {
    auto r = o->GetComponent<RectTransform>();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : r->ScreenCorners()) {
      b.x0 = std::min(b.x0, c.x);
      b.y0 = std::min(b.y0, c.y);
      b.x1 = std::max(b.x1, c.x);
      b.y1 = std::max(b.y1, c.y);
    }
    return b;
  }
};

class EndScreenLayout : public RunScreensLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EndScreenLayout, EveryPieceHasAPlaceOfItsOwnInsideThePanelUnderTheSign) {
  const LayoutCase& c = GetParam();
  world->LoadSceneNow(c.scene);
  Frames(2);
  auto gm = world->FindComponentWithTag<GameManager>("Game Manager");
  ASSERT_TRUE(gm);
  auto fx = gm->gameOverScreen->GetComponent<GameOverEffects>();
  ASSERT_TRUE(fx);
  if (c.clear) {
    gm->LevelClear();
  } else {
    gm->SetGameOver(true);
    gm->GameOver();
  }
  // The panel slides in, the rows count up, the buttons come.
  for (int i = 0; i < 600 && fx->Phase() < 3; ++i) Frames(1);
  ASSERT_EQ(fx->Phase(), 3);
  Frames(30);  // the buttons settle where the outcome puts them
  for (const Ref<Canvas>& canvas : world->FindObjectsOfType<Canvas>())
    if (canvas->IsRoot()) canvas->Layout();

  ObjectRef screen = gm->gameOverScreen;
  ObjectRef panel = screen->FindChild("Panel");
  ObjectRef sign = c.clear ? gm->victorySign : gm->gameOverSign;
  ASSERT_TRUE(panel && sign && sign->activeSelf());
  const Box panelBox = BoxOf(panel);
  const Box view{0.0f, 0.0f, 1920.0f, 1080.0f};
  EXPECT_TRUE(panelBox.Inside(view)) << panelBox;

  // What the player reads and presses; each must stand clear of all the others.
  std::vector<std::pair<std::string, ObjectRef>> pieces = {{"Level Name", panel->FindChild("Level Name")},
                                                           {"Hero", panel->FindChild("Hero")},
                                                           {"Coin Icon", panel->FindChild("Coin Icon")},
                                                           {"Coins", panel->FindChild("Coins")},
                                                           {"Coin Pile", panel->FindChild("Coin Pile")}};
  for (const char* row : {"Distance", "Food", "Kills", "Hits"}) {
    ObjectRef r = panel->FindChild(row);
    ASSERT_TRUE(r) << row;
    pieces.push_back({std::string(row) + " icon", r->FindChild("Icon")});
    pieces.push_back({std::string(row) + " value", r->FindChild("Value")});
  }
  int buttons = 0;
  for (ObjectRef b : {fx->retryButton, fx->nextButton, fx->shopButton, fx->homeButton})
    if (b && b->activeSelf()) {
      pieces.push_back({b->name(), b});
      ++buttons;
    }
  EXPECT_EQ(buttons, c.clear ? 4 : 3);

  const Box signBox = BoxOf(sign);
  for (size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_TRUE(pieces[i].second) << pieces[i].first;
    const Box a = BoxOf(pieces[i].second);
    EXPECT_TRUE(a.Inside(panelBox)) << pieces[i].first << " " << a << " leaves the panel " << panelBox;
    EXPECT_FALSE(a.Overlaps(signBox)) << pieces[i].first << " " << a << " under the sign " << signBox;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Box b = BoxOf(pieces[j].second);
      EXPECT_FALSE(a.Overlaps(b)) << pieces[i].first << " " << a << " overlaps " << pieces[j].first << " " << b;
    }
  }
  if (c.clear) {
    const Box medal = BoxOf(panel->FindChild("Medal"));
    for (const auto& [name, o] : pieces) EXPECT_FALSE(BoxOf(o).Overlaps(medal)) << name << " under the medal";
  }
}

TEST_F(RunScreensLayout, ThePauseMenusButtonsStayInsideItsPanelAndTheSwitchesInOneRow) {
  world->LoadSceneNow(2);
  Seconds(5.0f);  // past the count
  auto gm = world->FindComponentWithTag<GameManager>("Game Manager");
  ASSERT_TRUE(gm);
  gm->Pause();
  ASSERT_TRUE(gm->GetPaused());
  Seconds(2.0f);  // the buttons fan out in real time
  for (const Ref<Canvas>& canvas : world->FindObjectsOfType<Canvas>())
    if (canvas->IsRoot()) canvas->Layout();
  ObjectRef panel = gm->pauseMenu->FindChild("Panel");
  ASSERT_TRUE(panel);
  const Box panelBox = BoxOf(panel);
  // The panel's picture has a border: buttons stay inside it.
  const Box inner{panelBox.x0 + 30.0f, panelBox.y0 + 30.0f, panelBox.x1 - 30.0f, panelBox.y1 - 30.0f};
  std::vector<ObjectRef> buttons;
  for (const Ref<Button>& b : world->FindObjectsOfType<Button>())
    if (b->gameObject().IsChildOf(panel)) buttons.push_back(b->object());
  ASSERT_GE(buttons.size(), 7u) << "resume, restart, quit and four switches";
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Box a = BoxOf(buttons[i]);
    EXPECT_TRUE(a.Inside(inner)) << buttons[i]->name() << " " << a << " outside " << inner;
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(a.Overlaps(BoxOf(buttons[j]))) << buttons[i]->name() << " on " << buttons[j]->name();
  }
  const float row = BoxOf(gm->sfxButton->object()).y0;
  for (const char* name : {"Music", "Vibration", "Reduce Flashing"}) {
    ObjectRef b = panel->FindChild(name);
    ASSERT_TRUE(b) << name;
    EXPECT_FLOAT_EQ(BoxOf(b).y0, row) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EndScreenLayout,
                         ::testing::Values(LayoutCase{"ClearOfTheFirstLevel", 2, true},
                                           LayoutCase{"GameOverOfTheFirstLevel", 2, false},
                                           LayoutCase{"GameOverOfTheLongestName", 27, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text of the level scene (HUD, count, banner, pause menu, quit question, revive offer, end
// screen) in every language: its lines fit the height of its box, and no word is cut in two.
TEST(RunScreensText, EveryTextFitsItsBoxInEveryLanguage) {
  Log log;
  TextEngine engine{log};
  std::vector<std::pair<int, std::string>> languages;
  {
    World probe{[] {
      Services s;
      s.contentRoot = ZZ_SOURCE_ROOT;
      return s;
    }()};
    Localization& words = Localization::Get(probe);
    for (int i = 0; i < 64; ++i)
      if (std::string name = words.LanguageName(i); !name.empty()) languages.push_back({i, name});
  }
  ASSERT_GE(languages.size(), 13u);
  for (const auto& [index, language] : languages) {
    World world{[] {
      Services s;
      s.contentRoot = ZZ_SOURCE_ROOT;
      return s;
    }()};
    world.prefs().SetInt("language", index);
    std::string error;
    ASSERT_TRUE(RegisterScenes(world, error)) << error;
    world.LoadSceneNow(2);
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(Localization::Get(world).currentLanguage(), language);
    for (const Ref<Canvas>& canvas : world.FindObjectsOfType<Canvas>())
      if (canvas->IsRoot()) canvas->Layout();
    std::vector<Ref<UiText>> texts;
    for (ObjectRef root : world.roots())
      if (root)
        for (const Ref<UiText>& t : root->GetComponentsInChildren<UiText>(true)) texts.push_back(t);
    ASSERT_GT(texts.size(), 20u);
    for (const Ref<UiText>& text : texts) {
      if (text->text.empty()) continue;
      auto rt = text->gameObject().GetComponent<RectTransform>();
      if (!rt) continue;
      const Rect box = rt->rect();
      TTF_Font* font = engine.Font(engine.ResolveFont(text->font, text->text), static_cast<int>(std::lround(text->fontSize)));
      ASSERT_TRUE(font);
      const std::vector<std::string> lines = engine.BreakLines(font, text->text, static_cast<int>(std::floor(box.width)));
      const int height = TTF_FontLineSkip(font) * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(font);
      const std::string where = language + ": '" + text->text + "' in " + text->gameObject().name();
      // One line always reads (a CJK face's line is taller than its glyphs); more must fit the box.
      if (lines.size() > 1) {
        EXPECT_LE(static_cast<float>(height), box.height + 2.0f) << where << " needs " << lines.size() << " lines";
      }
      // A button's label, centred in its room, stays clear of the button's icon.
      ObjectRef parent = text->gameObject().parent();
      if (ObjectRef icon = parent ? parent->FindChild("Icon") : ObjectRef{}; icon && text->gameObject().name() == "Label") {
        int widest = 0;
        for (const std::string& line : lines) {
          int w = 0, h = 0;
          TTF_SizeUTF8(font, line.c_str(), &w, &h);
          widest = std::max(widest, w);
        }
        const float left = rt->ScreenCorners()[0].x + (box.width - static_cast<float>(widest)) * 0.5f;
        EXPECT_GE(left, icon->GetComponent<RectTransform>()->ScreenCorners()[2].x) << where << " runs over its icon";
      }
      if (DetectCjk(text->text) == CjkScript::None) {
        size_t words = 1;
        for (char ch : text->text) words += ch == ' ' ? 1 : 0;
        EXPECT_LE(lines.size(), words) << where << " cuts a word";
      }
    }
  }
}

// The end screen shows the name in one line of its box: no level's name may wrap out of it.
TEST(EndScreenLevelName, EveryLevelsNameFitsOnItsLine) {
  LevelCatalogue levels;
  std::string error;
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) << error;
  World world{[] {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    return s;
  }()};
  std::string error2;
  ASSERT_TRUE(RegisterScenes(world, error2)) << error2;
  world.LoadSceneNow(2);
  world.Frame(1.0f / 60.0f);
  auto gm = world.FindComponentWithTag<GameManager>("Game Manager");
  ASSERT_TRUE(gm);
  ObjectRef name = gm->gameOverScreen->FindChild("Level Name");
  ASSERT_TRUE(name);
  auto label = name->GetComponent<UiText>();
  const Vec2 box = name->GetComponent<RectTransform>()->sizeDelta();
  Log log;
  TextEngine engine{log};
  for (const LevelInfo& l : levels.levels()) {
    TTF_Font* font = engine.Font(engine.ResolveFont(label->font, l.name), static_cast<int>(label->fontSize));
    ASSERT_TRUE(font);
    EXPECT_EQ(engine.BreakLines(font, l.name, static_cast<int>(box.x)).size(), 1u) << l.name;
    EXPECT_LE(static_cast<float>(TTF_FontLineSkip(font)), box.y) << l.name;
  }
}

}  // namespace
}  // namespace zz::test
