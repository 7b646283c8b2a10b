#include "game/options/difficulty.h"

#include "engine/scene/world.h"

namespace zz {

namespace {
constexpr int kFirstLevelScene = 2;
}  // namespace

void Difficulty::Start() {
  if (world().FindObjectsOfType<Difficulty>().size() > 1) {
    world().Destroy(object());
    return;
  }
  world().DontDestroyOnLoad(object());
  hard = true;
}

void Difficulty::OnSceneLoaded(int buildIndex) {
  // A copy brought by the new scene hears the load before its Start removes it.
  for (const Ref<Difficulty>& other : world().FindObjectsOfType<Difficulty>())
    if (other.get() != this && other->gameObject().persistent()) return;
  if (buildIndex >= kFirstLevelScene) gameManager = world().FindWithTag("Game Manager");
}

}  // namespace zz
