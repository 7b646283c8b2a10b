#pragma once
// The three-two-one count that opens a level or buffet round (play stays stopped meanwhile) and, as a
// resume count after a pause, brings game time back from standstill to normal over four real seconds.
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"

namespace zz {

class GameManager;
class Transition;
class Segue;

class Countdown : public Component {
 public:
  bool buffet = false;
  bool unpaused = false;
  Ref<AudioSource> countdownSound;
  ObjectRef startTaunt;
  bool soundPlayed = false;
  bool soundPaused = false;
  Ref<Transition> transition;
  bool firstTime = true;
  ObjectRef tutorial;
  float initialMoveSpeed = 2400.0f;  // canvas units per second at the edges of each second
  float middleMoveSpeed = 150.0f;    // and in its middle
  float pauseCounter = 0.0f;
  float pauseTime = 0.1f;
  ObjectRef gameControls;
  Vec2 ogPosition;
  Ref<UiText> three, two, one, donuts;
  ObjectRef player;
  Ref<GameManager> gameManager;
  Ref<UiImage> background;
  Color ogBGColor{0, 0, 0, 0.45f};
  Color finalBGColor{0, 0, 0, 0};
  float countdownCounter = 4.0f;
  Ref<Segue> segue;

  static constexpr int kCountSound = 30;

  // During the first count only: pause or resume the count sound.
  void Pause(bool paused);
  // Starts a resume count (only once the first count is over).
  void UnPause();
  void Reset();
  // How far a number has moved `elapsed` (0 to 1) into its second of the count.
  float Travel(float elapsed) const;
  // True while the count that opens a level or round runs.
  bool InFirstCount() const { return gameObject().activeInHierarchy() && firstTime; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void MoveText(UiText& text, float elapsed);
  void PlayCountSound();
  bool firstFrame_ = true;
  int shownNumber_ = 0;  // the number the count is on: 0 for three to 3 for the go word, 4 once all are out
};

}  // namespace zz
