#pragma once
// Headless runs draw nothing but still need user-interface events, so scripted taps reach buttons.
#include "engine/app/headless_presenter.h"
#include "engine/ui/ui_event_system.h"

namespace zz {

class HeadlessUiPresenter : public HeadlessPresenter {
 public:
  bool Start(World& world, const AppOptions& options, std::string& error) override {
    EnsureUiEventSystem(world);
    return HeadlessPresenter::Start(world, options, error);
  }
};

}  // namespace zz
