#include "engine/app/headless_ui_presenter.h"
#include "engine/app/sdl_presenter.h"
#include "engine/scene/world.h"

namespace zz {

void Presenter::Send(World& world, const AppEvent& e) {
  if (ignoreLiveInput) return;
  if (onApplicationEvent) onApplicationEvent(e);
  if (e.kind == AppEvent::Kind::Focus)
    world.SendApplicationFocus(e.on);
  else
    world.SendApplicationPause(e.on);
}

std::unique_ptr<Presenter> MakePresenter(const AppOptions& options) {
  // Headless: no window and no video; a screenshot still needs the (windowless) software renderer.
  if (options.headless) {
    if (options.screenshotFile.empty()) return std::make_unique<HeadlessUiPresenter>();
    return std::make_unique<SdlPresenter>(true);
  }
  return std::make_unique<SdlPresenter>(false);
}

}  // namespace zz
