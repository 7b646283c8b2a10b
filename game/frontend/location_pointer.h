#pragma once
// The story's pointer to a location button: when it shows, the button shows too, and pressing the
// button hides the pointer (this object's first child). GoToDoughjo and GoToShop are the two of them.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace zz {

class LocationPointer : public Component {
 public:
  void Start() override;

 protected:
  virtual Ref<Button> Target() const = 0;
  void Leave();
};

class GoToDoughjo : public LocationPointer {
 public:
  Ref<Button> dojoButton;
  void MoveToDojo() { Leave(); }

 protected:
  Ref<Button> Target() const override { return dojoButton; }
};

class GoToShop : public LocationPointer {
 public:
  Ref<Button> shopButton;
  std::vector<ObjectRef> closeButtons;  // kept hidden while the pointer shows
  void MoveToShop() { Leave(); }
  void Update() override;

 protected:
  Ref<Button> Target() const override { return shopButton; }
};

}  // namespace zz
