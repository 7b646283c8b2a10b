#pragma once
// The splash: the makers' logos behind the screen door, which closes and reopens onto the title
// picture with the door sound and the title music. Kept across scene loads, so it plays once a run.
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class Transition;

class SplashScreen : public Component {
 public:
  static constexpr int kDoorSound = 15;
  float openWait = 0.6f;
  float closeWait = 1.4f;
  float holdWait = 0.5f;
  float reopenWait = 0.3f;
  Ref<Transition> transition;
  ObjectRef logoBG;
  ObjectRef logoNames;
  Ref<OptionsControl> optionsManager;

  bool done() const { return done_; }

  void Awake() override;
  void Start() override;

 private:
  Sequence Wait();
  void Reopen();
  ObjectRef titlePicture_;
  bool duplicate_ = false;
  bool done_ = false;
};

}  // namespace zz
