#include "scenes/demo_scene.h"

#include "engine/scene/world.h"

namespace zz {

namespace {

// Spins its object and, every second of scaled time, spawns a spark that removes itself.
class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 90.0f;
  Prefab spark;

  void Start() override { StartSequence(SparkLoop()); }
  void Update() override {
    gameObject().SetLocalRotation(gameObject().localRotation() + degreesPerSecond * time().deltaTime());
  }

 private:
  Sequence SparkLoop() {
    for (;;) {
      co_await WaitSeconds{1.0f};
      ObjectRef s = world().Spawn(spark, gameObject().position());
      world().Destroy(s, 0.5f);
      world().trace().Emit("demo-spark", {{"count", ++sparks_}});
    }
  }
  int sparks_ = 0;
};

}  // namespace

void BuildDemoScene(World& world) {
  ObjectRef spinner = world.CreateObject("Spinner");
  auto s = spinner->AddComponent<DemoSpinner>();
  s->spark.name = "Spark";
  s->spark.build = [](GameObject& root) { root.SetTag("Spark"); };
}

}  // namespace zz
