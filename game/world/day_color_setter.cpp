/*
 * Takes the time of day from the run at start, or keeps the dayTime already set when there is no
 * run, and then hands that day's colours to the sprites by index.
 */
#include "game/world/day_color_setter.h"

#include "engine/scene/world.h"
#include "game/run/game_manager.h"

namespace zz {

const std::vector<Color>& DayColorSetter::ColorSet(int day) const {
  switch (day) {
    case 2: return day2ColorSet;
    case 3: return day3ColorSet;
    case 4: return day4ColorSet;
    case 5: return day5ColorSet;
    case 6: return day6ColorSet;
    case 7: return day7ColorSet;
    case 8: return day8ColorSet;
    default: return day1ColorSet;
  }
}

void DayColorSetter::Apply() {
  const std::vector<Color>& set = ColorSet(dayTime);
  // Stops at the shorter list: five colours for eight sprites tint the first five and leave the
  // other three as they are.
  size_t n = std::min(set.size(), sprites.size());
  for (size_t i = 0; i < n; ++i)
    if (Sprite* s = sprites[i].get()) s->color = set[i];
}

void DayColorSetter::Start() {
  if (ObjectRef gm = world().FindWithTag("Game Manager"))
    if (Ref<GameManager> run = gm->GetComponent<GameManager>()) dayTime = run->dayTime;
  Apply();
}

}  // namespace zz
