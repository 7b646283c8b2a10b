// Look-ups by class number must find exactly what a cast would: a class by itself, through each of
// its bases and interfaces, never a sibling; and removal keeps an object's classes in step with its
// components. Empty frame hooks are skipped, but never one a class overrides, however it does so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

struct Talker {  // an interface that is not a component
  virtual ~Talker() = default;
  virtual std::string Say() const = 0;
};
struct Animal : Component {};
struct Dog : Animal, Talker {
  std::string Say() const override { return "woof"; }
};
struct Puppy : Dog {};
struct Cat : Animal {};
struct Rock : Component {};

TEST(ComponentLookup, FindsByClassBaseAndInterfaceButNeverASibling) {
  World world;
  ObjectRef o = world.CreateObject("Zoo");
  o->AddComponent<Rock>();
  auto puppy = o->AddComponent<Puppy>();
  auto cat = o->AddComponent<Cat>();
  // Asked twice: the first answer comes from a cast, the second from the table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o->GetComponent<Puppy>(), puppy);
    EXPECT_EQ(o->GetComponent<Dog>(), Ref<Dog>(puppy));
    EXPECT_EQ(o->GetComponent<Animal>(), Ref<Animal>(puppy)) << "the first in order";
    EXPECT_EQ(o->GetComponent<Cat>(), cat);
    EXPECT_EQ(o->GetComponents<Animal>().size(), 2u);
    EXPECT_EQ(o->GetComponents<Component>().size(), 3u);
    EXPECT_TRUE(world.componentTypes().Is<Talker>(*puppy));
    EXPECT_FALSE(world.componentTypes().Is<Talker>(*cat));
    EXPECT_FALSE(world.componentTypes().Is<Dog>(*cat));
  }
  std::vector<std::string> animals;
  world.ForEach<Animal>([&](Animal& a) { animals.push_back(world.componentTypes().Is<Cat>(a) ? "cat" : "dog"); });
  EXPECT_THAT(animals, ElementsAre("dog", "cat"));
  EXPECT_EQ(world.FindObjectOfType<Cat>(), cat);
  EXPECT_FALSE(world.FindObjectOfType<Rock>().As<Animal>());
}

TEST(ComponentLookup, RemovingAComponentKeepsTheOthersFindable) {
  World world;
  ObjectRef o = world.CreateObject("Zoo");
  auto rock = o->AddComponent<Rock>();
  auto dog = o->AddComponent<Dog>();
  auto cat = o->AddComponent<Cat>();
  world.Destroy(Ref<Component>(dog));
  world.Frame(kFrame);
  EXPECT_FALSE(o->GetComponent<Dog>());
  EXPECT_EQ(o->GetComponent<Animal>(), Ref<Animal>(cat));
  EXPECT_EQ(o->GetComponent<Rock>(), rock);
  EXPECT_EQ(o->components().size(), 2u);
}

// Counts its frame hooks; the variants override them in every way a class can.
struct Counts {
  int fixed = 0, update = 0, late = 0, start = 0;
};
struct Silent : Component {
  Counts* counts = nullptr;
  void Start() override { ++counts->start; }
};
struct Public : Silent {
  void Update() override { ++counts->update; }
};
class Private : public Silent {
  void FixedUpdate() override { ++counts->fixed; }
  void LateUpdate() override { ++counts->late; }
};
struct Inherited : Public {};  // overrides through its base

TEST(ComponentHooks, EmptyHooksAreSkippedAndOverridesAlwaysRun) {
  struct Case {
    const char* name;
    Counts expected;
    Ref<Silent> (*add)(GameObject&);
  };
  const Case cases[] = {
      {"silent", {0, 0, 0, 1}, [](GameObject& o) { return Ref<Silent>(o.AddComponent<Silent>()); }},
      {"public", {0, 3, 0, 1}, [](GameObject& o) { return Ref<Silent>(o.AddComponent<Public>()); }},
      {"private", {3, 0, 3, 1}, [](GameObject& o) { return Ref<Silent>(o.AddComponent<Private>()); }},
      {"inherited", {0, 3, 0, 1}, [](GameObject& o) { return Ref<Silent>(o.AddComponent<Inherited>()); }},
  };
  for (const Case& c : cases) {
    World world;
    Counts counts;
    ObjectRef o = world.CreateObject(c.name);
    world.Build([&] { c.add(*o)->counts = &counts; });
    // 3 frames of 0.02 s: one physics step each.
    for (int i = 0; i < 3; ++i) world.Frame(0.02f);
    EXPECT_EQ(counts.start, c.expected.start) << c.name;
    EXPECT_EQ(counts.fixed, c.expected.fixed) << c.name;
    EXPECT_EQ(counts.update, c.expected.update) << c.name;
    EXPECT_EQ(counts.late, c.expected.late) << c.name;
  }
}

struct Marker : Component {
  void OnEnable() override { world().Register<Marker>(*this); }
  void OnDisable() override { world().Unregister<Marker>(*this); }
};

TEST(RegisteredComponents, ListLiveOnesInCreationOrder) {
  World world;
  ObjectRef a = world.CreateObject("A"), b = world.CreateObject("B"), c = world.CreateObject("C");
  a->AddComponent<Marker>();
  b->AddComponent<Marker>();
  c->AddComponent<Marker>();
  auto names = [&] {
    std::vector<std::string> out;
    for (const Ref<Component>& r : world.Registered<Marker>()) out.push_back(r->gameObject().name());
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("A", "B", "C"));
  a->SetActive(false);
  EXPECT_THAT(names(), ElementsAre("B", "C"));
  a->SetActive(true);  // back in its creation place, not at the end
  EXPECT_THAT(names(), ElementsAre("A", "B", "C"));
  world.Destroy(b);
  world.Frame(kFrame);
  EXPECT_THAT(names(), ElementsAre("A", "C"));
}

}  // namespace
}  // namespace zz::test
