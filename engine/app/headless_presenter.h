#pragma once
#include "engine/app/presenter.h"

namespace zz {

// Draws nothing and opens no device; every frame is 1/60 s.
class HeadlessPresenter : public Presenter {
 public:
  bool Start(World&, const AppOptions&, std::string&) override { return true; }
  bool PumpEvents(World&) override { return true; }
  void Present(World&) override {}
  bool SaveScreenshot(World&, const std::string&, std::string& error) override {
    error = "this build has no renderer for screenshots";
    return false;
  }
  double WaitFrame(World&) override { return 1.0 / 60.0; }
};

}  // namespace zz
