#pragma once
// A story scene's walk to the vault: the camera pans there, the floor sinks and Zadoziz runs over;
// once he arrives, Sushi Vav shows at the opening door, and the scene hides itself a moment later.
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class StartCamera;
class VazuzIroZazez;
class Floor;

class CheckItOut : public Component {
 public:
  static constexpr int kArriveSound = 19;
  static constexpr int kShowSound = 32;
  static constexpr float kVaultX = 28.87f;

  bool vuvi = false;
  int song = 0;
  bool destinationReached = false;
  ObjectRef sushiVav, door;  // the door carries an Animator with "Door Open"
  Ref<StartCamera> mainCamera;
  Ref<VazuzIroZazez> zadoziz;
  Ref<Floor> floor;
  Vec2 cameraTarget{34.5f, 0.0f};
  float cameraSpeed = 90.0f;
  float cameraZoom = 5.4f;
  float waitCounter = 0.0f;
  float waitTime = 1.0f;
  bool wait = false;
  Ref<OptionsControl> options;

  void DestinationReached();

  void Start() override;
  void Update() override;
};

}  // namespace zz
