/*
 * Lets keys or a pad move a focus ring between the buttons on screen and press them. LateUpdate
 * handles back first, then a frame without keys, which only checks that the focused button is
 * still there, then activation, then a move through Pick. The shared candidates_ list is rebuilt
 * before each use, so it reflects what can be pressed in that frame, and Focus keeps focused_ and
 * the ring in step.
 */
#include "game/frontend/menu_navigator.h"

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"

namespace zz {

namespace {
Vec2 Centre(const RectTransform& rt) {
  auto c = rt.ScreenCorners();
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}
}  // namespace

// Scores each button ahead by its distance along d plus its distance to the side; the lowest wins
// and a tie keeps the earlier one. Going right from (0, 0), a button at (100, 0) scores 100 and
// beats one at (60, 50) with 110. d must have length 1, and -1 means nothing lies more than 1
// ahead.
int MenuNavigator::Pick(const std::vector<Candidate>& candidates, Vec2 from, Vec2 d, const Ref<Button>& skip) {
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    if (skip && c.button == skip) continue;
    Vec2 v = c.centre - from;
    float along = v.x * d.x + v.y * d.y;
    if (along <= 1.0f) continue;
    float side = std::abs(v.x * d.y - v.y * d.x);
    float score = along + side;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::vector<MenuNavigator::Candidate> MenuNavigator::Candidates() const {
  std::vector<Candidate> out;
  Candidates(out);
  return out;
}

void MenuNavigator::Candidates(std::vector<Candidate>& out) const {
  // Clearing keeps the vector's memory, so repeated calls with candidates_ can reuse it.
  out.clear();
  UiEventSystem& events = EnsureUiEventSystem(world());
  const Vec2 screen = world().screen().size();
  world().ForEach<Button>([&](Button& b) {
    if (!b.interactable || b.gameObject().pendingRemoval()) return;
    auto rt = b.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 c = Centre(*rt);
    if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) return;
    // Only what a finger would press there: nothing covers it.
    if (events.HandlerAt(world(), c) != b.object()) return;
    out.push_back({b.SelfAs<Button>(), c});
  });
}

void MenuNavigator::Awake() {
  constexpr size_t kCandidateRoom = 64;  // buttons on screen at once, before the list grows
  candidates_.reserve(kCandidateRoom);
}

// The order of list decides, whatever order the buttons have in all; no match gives an empty Ref.
Ref<Button> MenuNavigator::FirstOf(const std::vector<Ref<Button>>& list, const std::vector<Candidate>& all) {
  for (const Ref<Button>& d : list)
    for (const Candidate& c : all)
      if (d && c.button == d) return d;
  return {};
}

Ref<Button> MenuNavigator::Default(const std::vector<Candidate>& all) const { return FirstOf(defaultButtons, all); }

void MenuNavigator::Focus(const Ref<Button>& b) {
  focused_ = b;
  if (b) world().trace().Emit("focus", {{"name", b->gameObject().name()}});
  ShowRing();
}

void MenuNavigator::ShowRing() {
  if (!ring) return;
  auto rt = ring->GetComponent<RectTransform>();
  auto target = focused_ ? focused_->gameObject().GetComponent<RectTransform>() : Ref<RectTransform>{};
  if (!rt || !target) {
    ring->SetActive(false);
    return;
  }
  auto c = target->ScreenCorners();
  // Min and max keep the size positive if the button is mirrored. The margin counts on both sides:
  // a 200 wide button with a margin of 10 gets a ring 220 wide.
  Vec2 lo{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
  Vec2 hi{std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetAnchoredPosition((lo + hi) * 0.5f);
  rt->SetSizeDelta(hi - lo + Vec2{ringMargin * 2.0f, ringMargin * 2.0f});
  ring->SetActive(true);
}

void MenuNavigator::LateUpdate() {
  Input& in = input();
  Vec2 dir{};
  if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::PadLeft)) dir = {-1.0f, 0.0f};
  if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::PadRight)) dir = {1.0f, 0.0f};
  if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::PadUp)) dir = {0.0f, 1.0f};
  if (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::PadDown)) dir = {0.0f, -1.0f};
  const bool activate = in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::PadA);
  const bool back = in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back) || in.GetKeyDown(Key::PadB);

  if (back && onBack) {
    onBack();
    Focus({});
    return;
  }
  const bool moved = dir.x != 0.0f || dir.y != 0.0f;
  if (!moved && !activate) {
    // A focused button that went away (panel closed, made not interactable) drops the ring.
    if (focused_) {
      bool still = false;
      Candidates(candidates_);
      for (const Candidate& c : candidates_) still = still || c.button == focused_;
      // A button that is still there may have moved or changed size, so the ring is laid around it
      // again.
      if (!still) Focus({});
      else ShowRing();
    }
    return;
  }
  Candidates(candidates_);
  const std::vector<Candidate>& all = candidates_;
  bool focusLive = false;
  Vec2 from{world().screen().width * 0.5f, world().screen().height * 0.5f};
  for (const Candidate& c : all)
    if (c.button == focused_) {
      focusLive = true;
      from = c.centre;
    }
  if (activate) {
    // The press goes to the focused button, else to the first live one of enterButtons, else to
    // the default. With none of these it only focuses the first candidate.
    Ref<Button> target = focusLive ? focused_ : FirstOf(enterButtons, all);
    if (!target) target = Default(all);
    if (target) {
      world().trace().Emit("activate", {{"name", target->gameObject().name()}});
      target->onClick.Invoke();
      return;
    }
    if (!all.empty()) Focus(all.front().button);
    return;
  }
  if (!focusLive) {
    // The first move shows the ring on the default button, or on the one nearest the middle.
    Ref<Button> first = Default(all);
    if (!first) {
      // The start is moved 4000 back against the move, so buttons on both sides of the middle
      // count as ahead: for a move right from x 960 it is x -3040.
      int i = Pick(all, from - dir * 4000.0f, dir, {});
      if (i >= 0) first = all[static_cast<size_t>(i)].button;
    }
    Focus(first);
    return;
  }
  // The focused button is skipped, and with nothing that way the focus stays put.
  int i = Pick(all, from, dir, focused_);
  if (i >= 0) Focus(all[static_cast<size_t>(i)].button);
}

}  // namespace zz
