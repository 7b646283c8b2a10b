/*
 * Slides the option buttons out of the menu button: ToggleMenu places them at origin and shows
 * them, then Update moves each toward its recorded position. LoadOgPositions has to run while the
 * options still stand at their laid-out places, because ResetMenuPos overwrites those.
 */
#include "game/options/options_menu.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace zz {

namespace {

Vec2 AnchoredPosition(const GameObject& o) {
  auto rect = o.GetComponent<RectTransform>();
  return rect ? rect->anchoredPosition() : o.localPosition();
}

// Chooses between rectangle and local position just as AnchoredPosition does, so a value read by
// one can be written by the other.
void SetAnchoredPosition(GameObject& o, Vec2 at) {
  if (auto rect = o.GetComponent<RectTransform>())
    rect->SetAnchoredPosition(at);
  else
    o.SetLocalPosition(at);
}

}  // namespace

void OptionsMenu::Awake() { LoadOgPositions(); }

void OptionsMenu::LoadOgPositions() {
  if (menuButton) origin = AnchoredPosition(*menuButton);
  ogPositions.clear();
  // An empty option still gets an entry, which keeps the indices of both lists aligned for Update.
  for (ObjectRef option : menuOptions) ogPositions.push_back(option ? AnchoredPosition(*option) : origin);
}

void OptionsMenu::ShowMenuPicture() const {
  const std::string& picture = menuActive ? menuOn : menuOff;
  if (menuImg && !picture.empty()) menuImg->picture = picture;
}

void OptionsMenu::ToggleMenu() {
  if (menuActive) {
    ResetMenu();
    return;
  }
  menuActive = true;
  ResetMenuPos();
  for (ObjectRef option : menuOptions)
    if (option) option->SetActive(true);
  ShowMenuPicture();
}

void OptionsMenu::ResetMenu() {
  menuActive = false;
  for (ObjectRef option : menuOptions)
    if (option) option->SetActive(false);
  ShowMenuPicture();
}

void OptionsMenu::ResetMenuPos() {
  for (ObjectRef option : menuOptions)
    if (option) SetAnchoredPosition(*option, origin);
}

void OptionsMenu::Update() {
  if (!menuActive) return;
  // Unscaled time keeps the slide moving while the game is paused; speed 600 and a 0.02 second
  // frame give a step of 12.
  float step = buttonMoveSpeed * time().unscaledDeltaTime();
  for (size_t i = 0; i < menuOptions.size() && i < ogPositions.size(); ++i)
    if (ObjectRef option = menuOptions[i])
      SetAnchoredPosition(*option, MoveTowards(AnchoredPosition(*option), ogPositions[i], step));
}

}  // namespace zz
