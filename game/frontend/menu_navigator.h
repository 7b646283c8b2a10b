#pragma once
// Menus by keyboard and gamepad: the arrow keys or the d-pad move a visible focus ring between the
// buttons a finger could press now (shown, interactable, not covered by another panel), Enter or A
// presses the focused one, Escape, Back or B runs the scene's back action (closing the top panel).
// With nothing focused, Enter presses the scene's default button when one can be pressed.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace zz {

class MenuNavigator : public Component {
 public:
  struct Candidate {
    Ref<Button> button;
    Vec2 centre;
  };
  ObjectRef ring;  // the focus ring: on a canvas above the menus, anchored at the lower-left corner
  std::vector<Ref<Button>> defaultButtons;  // the first one that can be pressed is the default
  // Pressed by Enter with nothing focused, before the defaults; the first move of the ring ignores them.
  std::vector<Ref<Button>> enterButtons;
  std::function<bool()> onBack;  // true when it closed something
  float ringMargin = 18.0f;

  // The candidate a move from `from` along `direction` reaches: the one ahead with the smallest
  // distance ahead plus sideways (so a winding path of nodes is followed); -1 when none lies that way.
  static int Pick(const std::vector<Candidate>& candidates, Vec2 from, Vec2 direction, const Ref<Button>& skip);

  Ref<Button> focused() const { return focused_; }
  void Focus(const Ref<Button>& b);
  // Every button a press could reach now, in creation order.
  std::vector<Candidate> Candidates() const;
  // The same into a caller's list (cleared first).
  void Candidates(std::vector<Candidate>& out) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void ShowRing();
  Ref<Button> Default(const std::vector<Candidate>& all) const;
  static Ref<Button> FirstOf(const std::vector<Ref<Button>>& list, const std::vector<Candidate>& all);
  Ref<Button> focused_;
  std::vector<Candidate> candidates_;  // kept between frames
};

}  // namespace zz
