#pragma once
// The hub's board of the day's three missions: picture, task, progress bar and a tick once done.
#include <array>

#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/shop/daily_missions_manager.h"

namespace zz {

class MissionsBoard : public Component {
 public:
  struct Row {
    ObjectRef root;
    Ref<UiImage> icon;
    Ref<UiText> task, count;
    Ref<Slider> bar;
    ObjectRef tick;
  };
  std::array<Row, DailyMissionsManager::kSlots> rows;
  Ref<DailyMissionsManager> missions;

  // Shows the missions as the manager holds them now.
  void UpdateBoard();

  void OnEnable() override;
};

}  // namespace zz
