#pragma once
// The pause menu's reduced-flashing switch: "ReduceFlashing" = 1 turns the death flash and every
// full-screen white flash into a short dim, for players sensitive to flashing.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace zz {

class FlashingSwitch : public Component {
 public:
  Ref<UiImage> image;
  std::string normalPicture = "ui/icon_flash";
  std::string reducedPicture = "ui/icon_flash_off";

  static bool Reduced(const PreferenceStore& store);
  void Toggle();
  void ShowState();

  void Start() override { ShowState(); }
};

}  // namespace zz
