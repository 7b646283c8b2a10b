#pragma once
// One daily mission the manager can draw: what it counts, how much, its picture and its text.
#include <string>

#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class DailyMission : public Component {
 public:
  int index = 0;
  std::string icon;
  int targetProgress = 1;
  MissionGoal goal = MissionGoal::Kills;
  std::string term;  // translation with "{0}" for the target
};

}  // namespace zz
