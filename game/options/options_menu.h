#pragma once
// The small fold-out menu of option buttons: a tap on the menu button shows the options at the
// button and slides each to its own place; another tap folds them away. It animates in real time,
// since it is also used while the game is paused.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_image.h"

namespace zz {

class OptionsMenu : public Component {
 public:
  ObjectRef menuButton;
  Vec2 origin;                      // the menu button's anchored position
  std::vector<ObjectRef> menuOptions;
  std::vector<Vec2> ogPositions;    // each option's anchored position in the layout
  float buttonMoveSpeed = 2400.0f;  // canvas units per real second
  Ref<UiImage> menuImg;
  std::string menuOn, menuOff;      // pictures of the open and the folded menu button
  bool menuActive = false;

  // Bound to the menu button.
  void ToggleMenu();
  // Folded, with every option hidden.
  void ResetMenu();
  // Every option back on the menu button.
  void ResetMenuPos();
  // Remembers where the menu button and the options sit in the layout.
  void LoadOgPositions();

  void Awake() override;
  void Update() override;

 private:
  void ShowMenuPicture() const;
};

}  // namespace zz
