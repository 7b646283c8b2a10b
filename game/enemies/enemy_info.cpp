/*
 * Takes the card through waiting, sliding in, staying and sliding out. Start records its present
 * place as exitPos, and Update holds still until Delay sets started.
 */
#include "game/enemies/enemy_info.h"

#include "engine/scene/world.h"

namespace zz {

void EnemyInfo::Start() {
  rect_ = gameObject().GetComponent<RectTransform>();
  if (rect_) exitPos = rect_->anchoredPosition();
  StartSequence(Delay());
}

Sequence EnemyInfo::Delay() {
  co_await WaitSeconds{delayTime};
  started = true;
}

void EnemyInfo::Update() {
  if (!started || !rect_) return;
  const float step = moveSpeed * time().deltaTime();
  if (!exitting) {
    rect_->SetAnchoredPosition(MoveTowards(rect_->anchoredPosition(), targetPos, step));
    // Exact equality works only because MoveTowards ends on the target itself; the stay begins on
    // the next update.
    if (rect_->anchoredPosition() == targetPos) exitting = true;
    return;
  }
  if (stayCounter < stayTime) {
    stayCounter += time().deltaTime();
    return;
  }
  rect_->SetAnchoredPosition(MoveTowards(rect_->anchoredPosition(), exitPos, step));
  if (rect_->anchoredPosition() == exitPos) gameObject().SetActive(false);
}

}  // namespace zz
