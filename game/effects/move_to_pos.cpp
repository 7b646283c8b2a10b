/*
 * Awake records the start position, OnEnable can put the object back there, and Update moves it a
 * step per frame towards the place the flags select.
 */
#include "game/effects/move_to_pos.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void MoveToPos::Awake() {
  GameObject& o = gameObject();
  auto rt = o.GetComponent<RectTransform>();
  // Recorded in the same space that the anchored flag selects for the move, since OnEnable writes
  // it back there.
  ogLocalPos = anchored && rt ? rt->anchoredPosition() : o.localPosition();
  ogBackupPos = ogLocalPos + backupPosOffset;
  targetBackupPos = targetLocalPos + backupPosOffset;
}

void MoveToPos::OnEnable() {
  if (!resetPos) return;
  GameObject& o = gameObject();
  auto rt = o.GetComponent<RectTransform>();
  if (anchored && rt)
    rt->SetAnchoredPosition(ogLocalPos);
  else
    o.SetLocalPosition(backUp ? ogBackupPos : ogLocalPos);
}

void MoveToPos::Update() {
  GameObject& o = gameObject();
  // The distance allowed this frame: a moveSpeed of 2 over 0.02 seconds gives 0.04 units.
  float step = moveSpeed * time().deltaTime();
  // Stays empty unless anchored is set, so the code below need only test rt.
  auto rt = anchored ? o.GetComponent<RectTransform>() : Ref<RectTransform>{};
  // backUp wins over reverse when both are set.
  if (backUp) {
    o.SetLocalPosition(MoveTowards(o.localPosition(), targetBackupPos, step));
  } else if (reverse) {
    o.SetLocalPosition(MoveTowards(o.localPosition(), ogLocalPos, step));
  } else if (rt) {
    rt->SetAnchoredPosition(MoveTowards(rt->anchoredPosition(), targetLocalPos, step));
  } else {
    o.SetLocalPosition(MoveTowards(o.localPosition(), targetLocalPos, step));
  }
  if (!disableOnEnd) return;
  // An anchored element arrives when its anchored position does; its local position is the layout's.
  Vec2 at = rt ? rt->anchoredPosition() : o.localPosition();
  // This exact comparison relies on MoveTowards ending on the target itself.
  if (at == targetLocalPos) o.SetActive(false);
}

}  // namespace zz
