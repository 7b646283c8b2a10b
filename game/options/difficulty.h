#pragma once
// A long-lived holder of the difficulty flag chosen on the difficulty buttons. The level run always
// plays its hard values, so nothing reads the flag yet; it is kept so a choice survives scene loads.
#include "engine/scene/component.h"

namespace zz {

class Difficulty : public Component {
 public:
  bool hard = true;
  ObjectRef gameManager;  // the level run of the current scene, once one is loaded
  ObjectRef normButton, hardButton, hardText;

  void ToggleDifficulty() { hard = true; }
  void SetDifficulty(bool difficulty) { hard = difficulty; }
  // Bound to the difficulty panel; the flag changes nothing on screen.
  void CheckDifficulty() {}

  void Start() override;
  void OnSceneLoaded(int buildIndex) override;
};

}  // namespace zz
