#include "engine/app/headless_ui_presenter.h"
#include "engine/app/sdl_presenter.h"

namespace zz {

std::unique_ptr<Presenter> MakePresenter(const AppOptions& options) {
  // Headless: no window and no video; a screenshot still needs the (windowless) software renderer.
  if (options.headless) {
    if (options.screenshotFile.empty()) return std::make_unique<HeadlessUiPresenter>();
    return std::make_unique<SdlPresenter>(true);
  }
  return std::make_unique<SdlPresenter>(false);
}

}  // namespace zz
