#pragma once
// One node of the story map: which level it is (the number in "Cleared:" and "Rank:"), which scene
// plays it, its name on the sign, its select button and its medal.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

namespace zz {

class LevelSelection;
class LevelSelectShuriken;

class LevelButton : public Component {
 public:
  int levelIndex = 0;
  int sceneIndex = 0;
  std::string levelName;
  Ref<UiText> signText;
  Ref<LevelSelection> levelSelection;
  Ref<Button> levelButton;
  Ref<LevelSelectShuriken> levelSelectShuriken;
  int buttonIndex = 0;

  int GetLevelIndex() const { return levelIndex; }
  int GetSceneIndex() const { return sceneIndex; }
  // Stores the node index and makes the select button walk the figure here.
  void SetButtonIndex(int index);

  void Awake() override;
};

}  // namespace zz
