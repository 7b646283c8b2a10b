#include "engine/app/headless_presenter.h"

namespace zz {

std::unique_ptr<Presenter> MakePresenter(const AppOptions&) { return std::make_unique<HeadlessPresenter>(); }

}  // namespace zz
