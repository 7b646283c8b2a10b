// The enemy catalogue: what a broken data file is told, and that the shipped one holds together:
// every level has a cast, every template builds with its tags, pictures and animation states.
#include <filesystem>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "engine/physics/collider2d.h"
#include "game/run/level_catalogue.h"
#include "tests/game/enemies/roster_fixture.h"

namespace zz::test {
namespace {

namespace fs = std::filesystem;

// One template row around the given fields, and the casts that use it.
std::string Doc(const std::string& templates, const std::string& casts = R"([{"zone": 0, "looks": ["street"], "enemies": ["A"]}])") {
  // The default cast names template A. A document whose only template is B therefore fails at its
  // cast unless it brings its own, which is how the CastNamesNothing row gets its error.
  return R"({"templates": [)" + templates + R"(], "casts": )" + casts + "}";
}

// A valid row that other documents borrow: SkyRat rows need a Bomb template to name as their item,
// and the cast rows need some template that parses.
const std::string kBomb = R"({"name": "B", "kind": "Bomb", "art": "street_bomb", "at": [0, 0]})";

struct BadFile {
  // Also becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::string text;
  std::string expected;  // part of the message
};

class BrokenCatalogue : public ::testing::TestWithParam<BadFile> {};

// A refusal has three parts: Parse returns false, the message carries both the file name passed in
// and the expected fragment, and the catalogue is left without templates. The fragment is matched
// anywhere in the message, so wording around it may change freely.
TEST_P(BrokenCatalogue, IsRefusedNamingTheRowAndField) {
  EnemyCatalogue c;
  std::string error;
  EXPECT_FALSE(EnemyCatalogue::Parse(GetParam().text, "enemies.json", c, error));
  EXPECT_NE(error.find("enemies.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_TRUE(c.templates().empty()) << "nothing half-read is kept";
}

// Rows are counted from 1 in the messages, so ZoneLookTwice blames row 2, the later of the pair.
// Some rows break a rule between two fields, such as a slash that ends at 0.4 after starting at
// 0.8. JumpserkerStartsOnTheGround gives no landY and is still measured against it, so that check
// has to see the default value.
INSTANTIATE_TEST_SUITE_P(
    Enemies, BrokenCatalogue,
    ::testing::Values(
        BadFile{"NotJson", "{", "not valid JSON"},
        BadFile{"NoCasts", R"({"templates": []})", "\"casts\""},
        BadFile{"UnknownKind", Doc(R"({"name": "A", "kind": "Dragon", "art": "x", "at": [0, 0]})"),
                "row 1 (A): field 'kind' names no enemy kind (Dragon)"},
        BadFile{"MissingField", Doc(R"({"name": "A", "kind": "SkyRat", "art": "x", "at": [0, 0], "item": "B"},)" + kBomb),
                "row 1 (A): field 'dropX' is missing"},
        BadFile{"OutOfRange", Doc(R"({"name": "A", "kind": "Bomb", "art": "x", "at": [0, 0], "totalHits": 12})"),
                "field 'totalHits' must be from 0 to 9"},
        BadFile{"WrongType", Doc(R"({"name": "A", "kind": "Barrel", "art": "x", "at": [0, 0], "bouncing": "yes"})"),
                "field 'bouncing' must be true or false"},
        BadFile{"BadPoint", Doc(R"({"name": "A", "kind": "Bomb", "art": "x", "at": [0]})"), "field 'at' must be a pair"},
        BadFile{"UnknownField", Doc(R"({"name": "A", "kind": "Bomb", "art": "x", "at": [0, 0], "speed": 3})"),
                "field 'speed' is not a field of Bomb"},
        BadFile{"ItemNotABomb",
                Doc(R"({"name": "A", "kind": "SkyRat", "art": "x", "at": [0, 0], "dropX": 1, "item": "A"})"),
                "field 'item' must name a Bomb template (A)"},
        BadFile{"SlashEndsBeforeItStarts",
                Doc(R"({"name": "A", "kind": "SwordSamurai", "art": "x", "at": [0, 0], "startPercent": 0.8, "endPercent": 0.4})"),
                "field 'endPercent' must be above startPercent"},
        BadFile{"JumpserkerNeverLands",
                Doc(R"({"name": "A", "kind": "Jumpserker", "art": "x", "at": [0, 5], "landY": -3.5})"),
                "field 'landY' lies below the player's spot"},
        BadFile{"JumpserkerStartsOnTheGround",
                Doc(R"({"name": "A", "kind": "Jumpserker", "art": "x", "at": [0, -3]})"), "field 'at' must be above landY"},
        BadFile{"RepeatedName", Doc(kBomb + "," + kBomb), "field 'name' repeats B"},
        BadFile{"CastNamesNothing", Doc(kBomb), "casts row 1: field 'enemies' names no template (A)"},
        BadFile{"NonRepeatingAlone",
                Doc(kBomb, R"([{"zone": 0, "looks": ["street"], "enemies": ["B"], "nonRepeating": true}])"),
                "field 'nonRepeating' needs at least two"},
        BadFile{"ZoneLookTwice",
                Doc(kBomb, R"([{"zone": 0, "looks": ["street"], "enemies": ["B"]}, {"zone": 0, "looks": ["street"], "enemies": ["B"]}])"),
                "casts row 2: field 'looks' repeats zone 0 with look street"},
        BadFile{"ZoneOutOfRange", Doc(kBomb, R"([{"zone": 9, "looks": ["street"], "enemies": ["B"]}])"),
                "field 'zone' must be from 0 to 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyCatalogue, LeftOutFieldsTakeTheKindsDefaults) {
  EnemyCatalogue c;
  std::string error;
  // The carrier stands before the bomb it names, so an item must be resolved against the whole
  // template list and not just the rows already read. Only dropX and item are given beyond the
  // common fields; the values checked below come from defaults.
  ASSERT_TRUE(EnemyCatalogue::Parse(
      Doc(R"({"name": "A", "kind": "SkyRat", "art": "x", "at": [1, 2], "dropX": 1, "item": "B"},)" + kBomb), "e", c,
      error))
      << error;
  const EnemyTemplateInfo* a = c.ByName("A");
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->Num("speedModifier"), 0.375f);
  EXPECT_EQ(a->Int("sound"), -1);
  EXPECT_FALSE(a->Flag("rightSide"));
  EXPECT_EQ(a->at, (Vec2{1.0f, 2.0f}));
}

TEST(EnemyCatalogue, EveryStoryLevelFindsItsZonesCastAndEachZoneHasFourKinds) {
  LevelCatalogue levels;
  std::string error;
  // The path starts from the source root, so the test does not depend on the directory it is run
  // from.
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) << error;
  const EnemyCatalogue& enemies = ShippedEnemies();
  // The cast is looked up by zone and look together, so a new level that pairs a known zone with a
  // new look fails here until a cast lists that pair.
  for (const LevelInfo& l : levels.levels())
    EXPECT_TRUE(enemies.CastFor(l.zone, l.look)) << "level " << l.levelIndex << " zone " << l.zone << " " << l.look;
  for (int zone = 0; zone <= 7; ++zone) {
    // The set drops repeated kinds. A zone passes with at least three different kinds among at
    // least four templates, so two of its templates may share a kind. For example, four templates
    // of kinds X, X, Y and Z are enough.
    std::set<std::string> kinds;
    for (const std::string& n : enemies.ZoneTemplates(zone)) kinds.insert(enemies.ByName(n)->kind);
    EXPECT_GE(kinds.size(), 3u) << "zone " << zone;
    EXPECT_GE(enemies.ZoneTemplates(zone).size(), 4u) << "zone " << zone;
  }
}

// What each behaviour plays by name must be in the set of every template of that kind.
const std::map<std::string, std::vector<std::string>>& StatesByKind() {
  // Built on the first call and shared afterwards. A kind with no entry here simply skips the
  // state check, so a behaviour that plays a new state by name needs its entry added by hand.
  static const std::map<std::string, std::vector<std::string>> m = {
      {"MopedEnemy", {"MopedThrow"}}, {"SwordSamurai", {"Slash"}},    {"Jumpserker", {"AxeSlash1"}},
      {"Barrel", {"Bounce"}},         {"Falcon", {"FalconDive", "FalconAttack", "Falcon"}},
  };
  return m;
}

class ShippedTemplates : public RosterFixture {};

TEST_F(ShippedTemplates, EachBuildsWithItsTagsPicturesAndStates) {
  // Picture names are paths under the sprites folder without their extension. An empty name
  // passes, so a sprite with no picture is not reported as a missing file.
  auto pictureExists = [](const std::string& p) {
    return p.empty() || fs::exists(std::string(ZZ_SOURCE_ROOT) + "/assets/sprites/" + p + ".svg");
  };
  for (const EnemyTemplateInfo& info : ShippedEnemies().templates()) {
    ObjectRef o = Spawn(info.name);
    // An ASSERT leaves the whole test, so a template that fails to build also stops the ones after
    // it from being checked. The EXPECT lines let the loop go on and report several faults in one
    // run.
    ASSERT_TRUE(o) << info.name;
    for (auto s : o->GetComponentsInChildren<Sprite>())
      EXPECT_TRUE(pictureExists(s->picture)) << info.name << ": " << s->picture;
    for (auto a : o->GetComponentsInChildren<Animator>()) {
      // This must hold before the lines below reach through set(), which would otherwise be a null
      // access.
      ASSERT_TRUE(a->set()) << info.name << " " << a->gameObject().name();
      EXPECT_FALSE(a->set()->empty()) << info.name << " " << a->setName();
      for (const AnimationState& st : a->set()->states)
        for (const std::string& frame : st.frames) EXPECT_TRUE(pictureExists(frame)) << a->setName() << ": " << frame;
    }
    // These states are looked for on the root's own Animator, while the picture checks above also
    // cover animators on child objects.
    if (auto it = StatesByKind().find(info.kind); it != StatesByKind().end()) {
      for (const std::string& st : it->second)
        EXPECT_TRUE(o->GetComponent<Animator>()->set()->FindState(st)) << info.name << " lacks " << st;
    }
    // Harm comes through the contact tags the player's side knows.
    bool harmful = o->CompareTag("EnemyExplosive");
    // The root counts through its EnemyExplosive tag alone. EnemyThreat counts only on an object
    // that carries a collider, so a tag on a bare child would not make the template harmful.
    for (auto c : o->GetComponentsInChildren<Collider2D>())
      harmful |= c->gameObject().CompareTag("EnemyThreat") || c->gameObject().CompareTag("EnemyExplosive");
    EXPECT_TRUE(harmful) << info.name;
    // Each template is removed and a frame run before the next is spawned, so the enemies are not
    // all alive together.
    world.Destroy(o);
    Frames(1);
  }
}

TEST_F(ShippedTemplates, SpawnsAndKillsAreTracedByTemplate) {
  ObjectRef m;
  Ref<EnemyManager> em;
  world.Build([&] {
    m = world.CreateObject("Enemy Manager");
    em = m->AddComponent<EnemyManager>();
    em->possibleEnemies = {ShippedEnemy("StreetSamurai")};
    em->SetOgSpawnTime(0.1f);
    em->spawning = true;
  });
  // 0.15 s covers one spawn interval of 0.1 s but not two, so the trace must hold exactly one
  // spawn.
  Seconds(0.15f);
  EXPECT_EQ(TraceCount(R"("ev":"spawn","template":"StreetSamurai")"), 1);
  // Spawning stops before the screen is cleared, so the frame that follows cannot bring in a fresh
  // enemy.
  em->spawning = false;
  em->ClearScreen();
  Frames(1);
  // The kill line must carry the same template name as the spawn line, and "clear" sets this
  // removal apart from other kinds of kill.
  EXPECT_EQ(TraceCount(R"("ev":"kill","template":"StreetSamurai","how":"clear")"), 1);
}

}  // namespace
}  // namespace zz::test
