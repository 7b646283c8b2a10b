#pragma once
// One step of a chain of screens: when the object goes away (its animation calls TriggerEnd), the next
// object shows, another hides and a button becomes pressable, unless muted.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace zz {

class Segue : public Component {
 public:
  bool muted = false;
  ObjectRef nextObject;
  ObjectRef turnOffObject;
  Ref<Button> onButton;

  void TriggerEnd() { gameObject().SetActive(false); }
  void OnDisable() override;
};

}  // namespace zz
