/*
 * Moves left by the ground layer's scroll speed until the game is over.
 */
#include "game/world/foreground_object.h"

#include "engine/scene/world.h"
#include "game/world/bg_scroller.h"
#include "game/run/game_manager.h"

namespace zz {

void ForegroundObject::Start() {
  if (!runSpace) runSpace = world().FindComponentWithTag<BG_Scroller>("Runspace");
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void ForegroundObject::Update() {
  if (gameManager && gameManager->GetGameOver()) return;
  // Read anew each frame to follow speed changes; without a ground layer the last scrollSpeed
  // stays in use.
  if (runSpace) scrollSpeed = runSpace->GetScrollSpeed();
  gameObject().Translate({-scrollSpeed * time().deltaTime(), 0.0f});
}

}  // namespace zz
