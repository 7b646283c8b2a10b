// Reading animation sets: the example file, broken files reported by file and field with an empty set
// in their place, caching, and sets registered from code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

// Gives each test its own content root, named after the running test, so tests do not read each
// other's files. Member order matters: root is set first because the world is built from it, and
// log is declared before world so that it is destroyed after the world that writes into it.
class LibraryTest : public ::testing::Test {
 protected:
  // A content root of our own, so broken files never sit in the real data folder.
  LibraryTest()
      : root(fs::path(::testing::TempDir()) /
             ("anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        world(MakeServices(root)) {
    world.log().SetSink(log.Sink());
  }
  ~LibraryTest() override {
    // The error_code form of remove_all reports failure through ec instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Static because it runs in the constructor's initializer list, before the world exists. It
  // creates data/anim as well, since an ofstream does not make missing folders and Write would
  // silently produce nothing.
  static Services MakeServices(const fs::path& root) {
    fs::create_directories(root / "data" / "anim");
    Services s;
    s.contentRoot = root.string();
    return s;
  }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before the library reads it.
    std::ofstream(root / "data" / "anim" / (name + ".json")) << text;
  }

  // Both parts must occur in the same log line, so a file named in one message and a field named
  // in another do not count. An empty part matches every line, which turns the call into a search
  // for the other part alone.
  bool Logged(const std::string& a, const std::string& b) const {
    for (const auto& l : log.lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }

  fs::path root;
  LogCapture log;
  World world;
};

// Uses the real content root and not the fixture's temporary one, so it checks the shipped example
// and the reader together. An empty log is part of the contract: a well-formed file gives no
// warnings.
TEST(ExampleSet, ReadsCleanly) {
  LogCapture log;
  Services s;
  s.contentRoot = ZZ_SOURCE_ROOT;
  World world(std::move(s));
  world.log().SetSink(log.Sink());
  auto set = AnimationLibrary::Of(world).Get("example");
  // The streamed front() is evaluated only when the expectation fails, and then the log has at
  // least one line.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_FALSE(set->empty());
  EXPECT_EQ(set->name, "example");
  EXPECT_EQ(set->defaultState, "Run");
  const AnimationState* run = set->FindState("Run");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->frames.size(), 4u);
  EXPECT_FLOAT_EQ(run->rate, 10.0f);
  EXPECT_TRUE(run->loop);
  // Looks the state up by its clip name, which differs from its state name, "Throw". Both names
  // have to survive reading.
  const AnimationState* thr = set->FindClip("Zadoziz Throw");
  ASSERT_NE(thr, nullptr);
  EXPECT_EQ(thr->name, "Throw");
  EXPECT_FALSE(thr->loop);
  // The size is asserted, not merely expected, because the next line indexes the second event.
  ASSERT_EQ(thr->events.size(), 2u);
  EXPECT_EQ(thr->events[1].frame, 3);
  ASSERT_NE(set->FindParameter("Stage"), nullptr);
  EXPECT_EQ(set->FindParameter("Stage")->kind, AnimationParameter::Kind::Int);
}

// One malformed file: its name without extension, its content, and a piece of text that the log
// line must contain.
struct BrokenCase {
  const char* file;
  const char* text;
  const char* field;  // what the message must name besides the file
};

// Every case breaks one rule, from syntax through field types and ranges to names that refer to
// nothing. The rules for conditions depend on declarations: an undeclared name is an error in a
// file that has a parameters block, and a bool may not be compared with "greater".
TEST_F(LibraryTest, BrokenFilesNameTheFileAndFieldAndGiveAnEmptySet) {
  const BrokenCase cases[] = {
      {"not_json", "{ \"states\": { \"Run\": ", "not valid JSON"},
      {"not_object", "[1, 2]", "one object"},
      {"no_states", "{\"default\": \"Run\"}", "'states'"},
      {"missing_frames", R"({"states": {"Run": {"rate": 10}}})", "state 'Run': 'frames'"},
      {"empty_frames", R"({"states": {"Run": {"frames": []}}})", "state 'Run': 'frames'"},
      {"frame_not_text", R"({"states": {"Run": {"frames": ["a", 3]}}})", "state 'Run': 'frames'"},
      {"negative_rate", R"({"states": {"Run": {"frames": ["a"], "rate": -4}}})", "state 'Run': 'rate'"},
      {"rate_as_text", R"({"states": {"Run": {"frames": ["a"], "rate": "fast"}}})", "state 'Run': 'rate'"},
      {"huge_rate", R"({"states": {"Run": {"frames": ["a"], "rate": 1e300}}})", "state 'Run': 'rate'"},
      {"rate_beyond_double", R"({"states": {"Run": {"frames": ["a"], "rate": 1e400}}})", "1e400"},
      {"negative_beyond_double", R"({"states": {"Run": {"frames": ["a"], "rate": -1e400}}})", "-1e400"},
      {"loop_as_number", R"({"states": {"Run": {"frames": ["a"], "loop": 1}}})", "state 'Run': 'loop'"},
      {"event_past_end", R"({"states": {"Run": {"frames": ["a"], "events": [{"frame": 5, "name": "x"}]}}})",
       "state 'Run': event 'x'"},
      {"no_default", R"({"states": {"A": {"frames": ["a"]}, "B": {"frames": ["b"]}}})", "'default'"},
      {"unknown_default", R"({"default": "Idle", "states": {"Run": {"frames": ["a"]}}})", "'Idle'"},
      {"unknown_target",
       R"({"states": {"Run": {"frames": ["a"]}}, "transitions": [{"from": "Run", "to": "Jupm", "exitTime": 1}]})",
       "transition 0 (Run -> Jupm): 'to' names unknown state 'Jupm'"},
      {"unknown_source",
       R"({"states": {"Run": {"frames": ["a"]}}, "transitions": [{"from": "Rnu", "to": "Run", "exitTime": 1}]})",
       "'from' names unknown state 'Rnu'"},
      {"bare_transition", R"({"states": {"Run": {"frames": ["a"]}}, "transitions": [{"from": "any", "to": "Run"}]})",
       "needs at least one condition or an 'exitTime'"},
      {"bad_op",
       R"({"states": {"Run": {"frames": ["a"]}},
           "transitions": [{"from": "any", "to": "Run", "conditions": [{"param": "p", "op": "bigger", "value": 1}]}]})",
       "condition on 'p': 'op'"},
      {"int_op_without_value",
       R"({"states": {"Run": {"frames": ["a"]}},
           "transitions": [{"from": "any", "to": "Run", "conditions": [{"param": "n", "op": "less"}]}]})",
       "condition on 'n': 'value'"},
      {"undeclared_parameter",
       R"({"parameters": {"Falling": false}, "states": {"Run": {"frames": ["a"]}},
           "transitions": [{"from": "any", "to": "Run", "conditions": [{"param": "Falls", "op": "true"}]}]})",
       "undeclared parameter 'Falls'"},
      {"bool_compared_as_int",
       R"({"parameters": {"Falling": false}, "states": {"Run": {"frames": ["a"]}},
           "transitions": [{"from": "any", "to": "Run", "conditions": [{"param": "Falling", "op": "greater", "value": 0}]}]})",
       "condition on 'Falling'"},
  };
  // All cases share one world and one library, so each needs a distinct file name or it would get
  // a cached result.
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.text);
    auto set = AnimationLibrary::Of(world).Get(c.file);
    // Failure gives an empty set, not null, so callers can use the result without a check. This is
    // asserted because the following lines dereference it.
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->empty());
    // Even the empty replacement carries the requested name.
    EXPECT_EQ(set->name, c.file);
    EXPECT_TRUE(Logged(std::string(c.file) + ".json", c.field)) << "log:\n" << ::testing::PrintToString(log.lines);
    // Leaves just the next case's messages in the log, so a failure prints only what belongs to
    // it.
    log.lines.clear();
  }
}

// The failed result is cached too: the second Get returns the same set and adds no line. Otherwise
// each object asking for a missing set would open the file and log again.
TEST_F(LibraryTest, MissingFileIsReportedOnceAndCached) {
  auto first = AnimationLibrary::Of(world).Get("nowhere");
  const size_t lines = log.lines.size();
  auto again = AnimationLibrary::Of(world).Get("nowhere");
  EXPECT_TRUE(first->empty());
  EXPECT_EQ(first, again);
  EXPECT_EQ(log.lines.size(), lines);
  EXPECT_TRUE(Logged("nowhere.json", "cannot open"));
}

// A rate of 0 is refused like a negative one, so the animator receives an empty set. Play, SetBool
// and five frames must then pass without effect: the state name stays empty, the length is 0 and
// the sprite keeps the picture it had before.
TEST_F(LibraryTest, AnimatorOnABrokenSetShowsNothingAndKeepsRunning) {
  Write("broken", R"({"states": {"Run": {"frames": ["a"], "rate": 0}}})");
  ObjectRef o = world.CreateObject("hero");
  auto sprite = o->AddComponent<Sprite>();
  sprite->picture = "still";
  auto anim = o->AddComponent<Animator>();
  anim->SetSet("broken");
  anim->Play("Run");
  anim->SetBool("In Air", true);
  for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(anim->CurrentState(), "");
  EXPECT_FLOAT_EQ(anim->StateLength(), 0.0f);
  EXPECT_EQ(sprite->picture, "still");
}

// An unknown key is milder than a wrong value: it is logged, and the set is still used. With one
// state the default may be omitted, whereas the two-state "no_default" case above is an error.
TEST_F(LibraryTest, UnknownFieldsWarnButTheSetIsUsed) {
  Write("typo", R"({"states": {"Run": {"frames": ["a", "b"], "fps": 10}}})");
  auto set = AnimationLibrary::Of(world).Get("typo");
  EXPECT_FALSE(set->empty());
  EXPECT_EQ(set->defaultState, "Run");  // the only state
  EXPECT_TRUE(Logged("typo.json", "'fps'"));
}

// A bool value is folded into the operator while reading: equals true becomes True, and notEquals
// true becomes False. The file can use either spelling, and the conditions end up as the same two
// operators.
TEST_F(LibraryTest, BoolValuesOnEqualsReadAsBoolConditions) {
  Write("eq", R"({"states": {"A": {"frames": ["a"]}, "B": {"frames": ["b"]}}, "default": "A",
                  "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "f", "op": "equals", "value": true}]},
                                  {"from": "B", "to": "A", "conditions": [{"param": "f", "op": "notEquals", "value": true}]}]})");
  auto set = AnimationLibrary::Of(world).Get("eq");
  ASSERT_EQ(set->transitions.size(), 2u);
  EXPECT_EQ(set->transitions[0].conditions[0].op, ConditionOp::True);
  EXPECT_EQ(set->transitions[1].conditions[0].op, ConditionOp::False);
}

// A set made in code gets the same check for unknown targets as a file, but it stays registered
// despite the bad transition. The message names the set without ".json", since there is no file
// behind it.
TEST_F(LibraryTest, RegisteredSetIsFoundByNameAndItsProblemsAreWarnings) {
  AnimationSet set;
  set.name = "built";
  set.AddState("Idle", {"idle_0"});
  set.AddTransition("Idle", "Nowhere", {}, 1.0f);
  auto registered = AnimationLibrary::Of(world).Register(set);
  EXPECT_EQ(AnimationLibrary::Of(world).Get("built"), registered);
  EXPECT_TRUE(Logged("built", "'Nowhere'"));
  EXPECT_FALSE(Logged("built.json", ""));  // never looked for a file
}

}  // namespace
}  // namespace zz
