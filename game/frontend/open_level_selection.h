#pragma once
// The dojo television's sequence: Zadoziz walks to the dojo, the set switches off and slides away,
// then the story map opens (or, set the other way, the background fades and the hub music returns).
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class MoveToPos;
class Animator;
class StartMenu;
class VazuzIroZazez;

class OpenLevelSelection : public Component {
 public:
  static constexpr int kSwitchOffSound = 132;
  static constexpr int kSlideSound = 127;

  Ref<MoveToPos> tvMove;
  Ref<Animator> tv;
  Ref<StartMenu> startMenu;
  Ref<VazuzIroZazez> zadoziz;
  float delay = 0.4f;
  bool openLevelSelection = true;
  ObjectRef bgFade1, bgFade2;
  Ref<OptionsControl> options;

  void OnEnable() override;

 private:
  Sequence Delay();
  float TvLength() const;
};

}  // namespace zz
