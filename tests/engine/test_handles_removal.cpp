/*
 * Drives a World through whole frames to pin down when objects disappear and what handles,
 * look-ups and child lists show before and after. Destroy only queues a removal and World::Frame
 * carries it out, so the removal tests queue, run a frame and then look. Recorder components write
 * their hooks into one shared log; the order tests run a first frame and clear the log, so that
 * start-up hooks do not mix with the removal hooks. Look-ups, changes to the hierarchy and
 * spawning take effect at once, and their tests need no frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;

TEST(Handles, ReadAsMissingOnceTheObjectIsGoneAndSlotsAreReused) {
  World world;
  ObjectRef a = world.CreateObject("A");
  auto comp = a->AddComponent<Recorder>(NewLog(), "a");
  world.Destroy(a);
  EXPECT_TRUE(a) << "removal waits for the end of the frame";
  EXPECT_TRUE(a->pendingRemoval());
  world.Frame(kFrame);
  EXPECT_FALSE(a);
  // The component's own handle dies with its object, although only the object was passed to
  // Destroy.
  EXPECT_FALSE(comp);
  // The freed slot is reused; the old handle must not see the newcomer.
  ObjectRef b = world.CreateObject("B");
  // Equal indexes prove that the slot really was reused. Without that, the next check would say
  // nothing about telling an old handle from a new one.
  EXPECT_EQ(a.id().index, b.id().index);
  EXPECT_FALSE(a);
  EXPECT_EQ(b->name(), "B");
}

TEST(Handles, RemovalMidFrameSkipsLaterCallsAndRemovesDescendants) {
  auto log = NewLog();
  World world;
  auto killer = world.CreateObject("Killer")->AddComponent<Recorder>(log, "killer");
  ObjectRef victim = world.CreateObject("Victim");
  victim->AddComponent<Recorder>(log, "victim");
  ObjectRef child = world.CreateObject("Child", victim);
  child->AddComponent<Recorder>(log, "child");
  world.Frame(kFrame);
  log->clear();
  // Recorder logs "Update" before it calls this, so the killer's entry comes first. The killer was
  // created before the victim and updates before it, which is why the victim and its child get no
  // Update in this frame.
  killer->onUpdate = [&](Recorder& self) { self.world().Destroy(victim); };
  world.Frame(kFrame);
  // The killer still gets its LateUpdate, since removal comes after it. Both OnDisable calls
  // precede both OnDestroy calls, parent before child. FixedUpdate is filtered out because physics
  // steps do not line up with frames of 1/60 s.
  EXPECT_THAT(Without(*log, "FixedUpdate"), ElementsAre("killer.Update", "killer.LateUpdate", "victim.OnDisable", "child.OnDisable",
                                "victim.OnDestroy(play)", "child.OnDestroy(play)"));
  EXPECT_FALSE(child);
}

// Everything removed in one frame goes as one batch: each removed object's hooks run in the order they
// always did (its subtree's OnDisable, then OnDestroy), its handles die with it, and the survivors keep
// their order among their siblings and the roots. A removal queued by a hook goes in the same frame.
TEST(Handles, ABatchOfRemovalsKeepsHookOrderHandlesAndSiblingOrder) {
  auto log = NewLog();
  World world;
  ObjectRef parent = world.CreateObject("P");
  std::vector<ObjectRef> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(world.CreateObject("c" + std::to_string(i), parent));
    kids.back()->AddComponent<Recorder>(log, "c" + std::to_string(i));
  }
  ObjectRef grandchild = world.CreateObject("g", kids[2]);
  auto g = grandchild->AddComponent<Recorder>(log, "g");
  ObjectRef first = world.CreateObject("R1");
  first->AddComponent<Recorder>(log, "r1");
  ObjectRef second = world.CreateObject("R2");
  ObjectRef late = world.CreateObject("Late");
  late->AddComponent<Recorder>(log, "late");
  // R2's component queues another removal from its OnDestroy.
  struct Chain : Component {
    ObjectRef next;
    void OnDestroy(RemoveReason) override { world().Destroy(next); }
  };
  // Chain is no Recorder, so R2 itself leaves nothing in the log; its removal shows only through
  // Late.
  second->AddComponent<Chain>()->next = late;
  world.Frame(kFrame);
  log->clear();

  // The grandchild is queued twice over, once through its parent c2 and once by itself. The
  // expected log has its hooks a single time, inside c2's subtree.
  for (ObjectRef o : {kids[1], kids[2], grandchild, kids[4], first, second}) world.Destroy(o);
  world.Frame(kFrame);

  // The filter ".On" keeps OnDisable and OnDestroy and drops the update hooks. Late comes last
  // because it is queued only while R2, the last of the batch, is being destroyed.
  EXPECT_THAT(Only(*log, ".On"),
              ElementsAre("c1.OnDisable", "c1.OnDestroy(play)", "c2.OnDisable", "g.OnDisable", "c2.OnDestroy(play)",
                          "g.OnDestroy(play)", "c4.OnDisable", "c4.OnDestroy(play)", "r1.OnDisable",
                          "r1.OnDestroy(play)", "late.OnDisable", "late.OnDestroy(play)"));
  for (ObjectRef o : {kids[1], kids[2], grandchild, kids[4], first, second, late}) EXPECT_FALSE(o);
  EXPECT_FALSE(g);
  EXPECT_THAT(parent->children(), ElementsAre(kids[0], kids[3], kids[5]));
  // c3 began at index 3; with c1 and c2 gone from before it, it moves down to 1.
  EXPECT_EQ(kids[3]->siblingIndex(), 1);
  EXPECT_THAT(world.roots(), ElementsAre(parent));
  // P, c0, c3 and c5 remain.
  EXPECT_EQ(world.objectCount(), 4u);
}

// Many children of one parent removed in one frame: one pass over the child list, and the rest stay
// in order.
TEST(Handles, RemovingMostChildrenOfOneParentKeepsTheRestInOrder) {
  World world;
  ObjectRef parent = world.CreateObject("P");
  constexpr int kCount = 20000;
  std::vector<ObjectRef> kids;
  kids.reserve(kCount);
  for (int i = 0; i < kCount; ++i) kids.push_back(world.CreateObject("c", parent));
  for (int i = 0; i < kCount; ++i)
    if (i % 3 != 0) world.Destroy(kids[static_cast<size_t>(i)]);
  world.Frame(kFrame);
  std::vector<ObjectRef> expected;
  for (int i = 0; i < kCount; i += 3) expected.push_back(kids[static_cast<size_t>(i)]);
  EXPECT_EQ(parent->children(), expected);
  EXPECT_FALSE(kids[1]);
  // Indexes 0, 3, ... 19998 survive, which makes 6667 children; the parent brings the count to
  // 6668.
  EXPECT_EQ(world.objectCount(), expected.size() + 1);
}

TEST(Handles, RemovingAComponentLeavesTheObject) {
  auto log = NewLog();
  World world;
  ObjectRef o = world.CreateObject("O");
  auto r = o->AddComponent<Recorder>(log, "r");
  // Passing the component's handle instead of the object's limits the removal to that component.
  world.Destroy(Ref<Component>(r));
  world.Frame(kFrame);
  EXPECT_FALSE(r);
  EXPECT_TRUE(o);
  EXPECT_FALSE(o->GetComponent<Recorder>());
}

TEST(Handles, DelayedRemovalCountsScaledTime) {
  World world;
  ObjectRef o = world.CreateObject("O");
  world.Destroy(o, 0.5f);
  world.time().SetTimeScale(0.0f);
  // At time scale 0 a full second of frames adds nothing to the delay, so the object must outlive
  // it.
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_TRUE(o);
  world.time().SetTimeScale(1.0f);
  // 31 frames of 1/60 s are about 0.517 s, just past the delay. 30 frames would land on 0.5 itself
  // and leave the result to rounding.
  for (int i = 0; i < 31; ++i) world.Frame(kFrame);
  EXPECT_FALSE(o);
}

TEST(Lookups, SeeActiveObjectsInCreationOrderAndSkipPendingRemoval) {
  World world;
  ObjectRef a = world.CreateObject("A");
  ObjectRef b = world.CreateObject("B");
  ObjectRef c = world.CreateObject("C");
  for (auto o : {a, b, c}) o->SetTag("Enemy");
  b->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Enemy"), a);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<ObjectRef>{a, c}));
  world.Destroy(a);
  // No frame has run since Destroy, so A still exists; look-ups pass over it as soon as its
  // removal is queued.
  EXPECT_EQ(world.FindWithTag("Enemy"), c);
  // Only C counts: A is waiting for removal and B is inactive.
  EXPECT_EQ(world.CountWithTag("Enemy"), 1);
  EXPECT_FALSE(world.Find("A"));
  EXPECT_FALSE(world.Find("B")) << "inactive objects are not found by name";
  EXPECT_EQ(world.Find("C"), c);
}

TEST(Lookups, ChildrenByIndexIncludeInactiveAndComponentSearchesWalkTheTree) {
  struct Marker : Component {};
  World world;
  ObjectRef root = world.CreateObject("Root");
  ObjectRef first = world.CreateObject("First", root);
  ObjectRef second = world.CreateObject("Second", root);
  ObjectRef grandchild = world.CreateObject("Grandchild", second);
  // Switching off the parent makes the grandchild inactive in the tree too, though its own setting
  // is untouched. The search with `false` below depends on this.
  second->SetActive(false);
  auto marker = grandchild->AddComponent<Marker>();
  EXPECT_EQ(root->child(1), second);
  EXPECT_EQ(root->childCount(), 2u);
  // An index past the end gives an empty handle instead of failing.
  EXPECT_FALSE(root->child(5));
  // Without an argument the search includes inactive objects; passing false leaves them out.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
  EXPECT_FALSE(root->GetComponentInChildren<Marker>(false));
  // The upward search begins at the object itself, before any parent.
  EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), marker);
  // The name search goes deeper than direct children: this one is two levels down.
  EXPECT_EQ(root->FindChild("Grandchild"), grandchild);
  auto own = root->AddComponent<Marker>();
  EXPECT_EQ(first->GetComponentInParent<Marker>(), own);
  // The downward search counts the root's own component as well as the grandchild's.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
}

TEST(Hierarchy, SiblingIndexAndWorldPose) {
  World world;
  ObjectRef parent = world.CreateObject("P");
  ObjectRef a = world.CreateObject("a", parent);
  ObjectRef b = world.CreateObject("b", parent);
  ObjectRef c = world.CreateObject("c", parent);
  c->SetSiblingIndex(0);
  EXPECT_EQ(parent->children(), (std::vector<ObjectRef>{c, a, b}));
  EXPECT_EQ(b->siblingIndex(), 2);
  a->SetAsLastSibling();
  EXPECT_EQ(parent->children(), (std::vector<ObjectRef>{c, b, a}));

  parent->SetLocalPosition({10, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2});
  a->SetLocalPosition({1, 0});
  // The parent's pose applies as scale, then rotation, then offset: (1, 0) becomes (2, 0), a
  // quarter turn makes it (0, 2), and adding (10, 0) gives (10, 2).
  Vec2 p = a->position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  // Setting a world position has to undo the parent's pose: here the local position must become
  // (0, 5), which scales to (0, 10), turns to (-10, 0) and moves to the origin.
  a->SetPosition({0, 0});
  EXPECT_NEAR(a->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(a->position().y, 0.0f, 1e-4f);
  // Re-parenting with the world pose kept leaves it where it is.
  a->SetParent({}, true);
  EXPECT_NEAR(a->localPosition().x, 0.0f, 1e-4f);
  // With no parent left to scale it, the object must have taken the former parent's factor of 2
  // into its own scale.
  EXPECT_FLOAT_EQ(a->lossyScale().x, 2.0f);
}

TEST(Hierarchy, RefusesCycles) {
  World world;
  ObjectRef p = world.CreateObject("P");
  ObjectRef c = world.CreateObject("C", p);
  // The refused call changes nothing: P stays a root and C stays under it.
  p->SetParent(c);
  EXPECT_FALSE(p->parent());
  EXPECT_EQ(c->parent(), p);
}

TEST(Prefabs, SpawnPlacesACopyAtAPoseOrTheTemplatePose) {
  auto log = NewLog();
  World world;
  Prefab coin;
  coin.name = "Coin";
  coin.pose.position = {3, 4};
  coin.pose.scale = {2, 2};
  // The log is captured by value, so the prefab shares ownership of it and each copy's Recorder
  // writes to the same one.
  coin.build = [log](GameObject& root) {
    root.SetTag("Coin");
    root.AddComponent<Recorder>(log, "coin");
    root.world().CreateObject("Shine", root.self());
  };
  ObjectRef parent = world.CreateObject("Parent");
  parent->SetLocalPosition({10, 0});

  ObjectRef atTemplate = world.Spawn(coin);
  EXPECT_EQ(atTemplate->position(), (Vec2{3, 4}));
  // A pose given to Spawn is a world pose: the parent's offset of 10 does not shift it. The scale
  // still comes from the template.
  ObjectRef atPose = world.Spawn(coin, Vec2{-1, 1}, 0.0f, parent);
  EXPECT_EQ(atPose->position(), (Vec2{-1, 1}));
  EXPECT_EQ(atPose->parent(), parent);
  EXPECT_EQ(atPose->localScale(), (Vec2{2, 2}));
  ObjectRef underParent = world.Spawn(coin, parent);
  // Without an explicit pose the template's is taken as local to the parent, so x is 10 + 3.
  EXPECT_EQ(underParent->position(), (Vec2{13, 4}));
  EXPECT_EQ(underParent->childCount(), 1u);
  EXPECT_EQ(world.CountWithTag("Coin"), 3);
  // Awake has run for all three copies although no frame has, so it happens within Spawn.
  EXPECT_EQ(Only(*log, "Awake").size(), 3u);

  Prefab empty;
  // A prefab with no build function yields an empty handle.
  EXPECT_FALSE(world.Spawn(empty));
}

}  // namespace
}  // namespace zz::test
