/*
 * Lays out canvases and turns touches and the mouse position into pointer notifications.
 * AfterPhysics drives a frame: layout first, then hit tests against the new positions and the
 * handler calls they lead to. Layout keeps one flat list per root canvas, parents before children;
 * rect transforms report changes, MarkDirtyEntries turns the reports into marks, and LayoutRange
 * steps over untouched subtrees. Hit tests go from the last drawn graphic to the first, then climb
 * to the nearest object with a handler. Pointers and hover counts persist between frames.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"

namespace zz {

namespace {

bool HasHandler(const GameObject& o) {
  for (const Ref<Component>& r : o.components()) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled() && o.world().componentTypes().Is<PointerHandler>(*c)) return true;
  }
  return false;
}

// Visits an object before its children and children in list order, so what is drawn later comes
// later. An inactive object or one awaiting removal cuts off its whole subtree.
template <class F>
void VisitActive(GameObject& o, F& visit) {
  if (!o.activeInHierarchy() || o.pendingRemoval()) return;
  visit(o);
  for (const ObjectRef& child : o.children())
    if (GameObject* c = child.get()) VisitActive(*c, visit);
}

// A target that is gone or inactive gets no call, not even an exit or a release.
template <class F>
void Send(ObjectRef target, int pointerId, Vec2 position, F&& call) {
  GameObject* o = target.get();
  if (!o || !o->activeInHierarchy()) return;
  PointerEvent e{pointerId, position, target};
  // A handler may add components (at the end, so the walk stops where the list ended when it began);
  // a removal waits for the frame's end. The list and the object are looked up again for each one, so
  // the walk needs no copy of the list.
  const size_t count = o->components().size();
  for (size_t i = 0; i < count; ++i) {
    o = target.get();
    if (!o || i >= o->components().size()) return;
    Component* c = o->components()[i].get();
    if (!c || !c->isActiveAndEnabled() || !o->world().componentTypes().Is<PointerHandler>(*c)) continue;
    // PointerHandler is not a base of Component but sits beside it in classes such as Slider, so
    // reaching it takes a dynamic_cast across the object.
    if (auto* h = dynamic_cast<PointerHandler*>(c)) call(*h, e);
  }
}

}  // namespace

UiEventSystem::UiEventSystem() {
  // Room for a busy hand from the start, as the input has: the first taps and hovers allocate nothing.
  constexpr size_t kRoom = 32;
  touches_.reserve(kRoom);
  pointers_.reserve(kRoom);
  hoverCounts_.reserve(kRoom);
  fingerOverUi_.reserve(kRoom);
}

UiEventSystem& EnsureUiEventSystem(World& world) {
  if (auto* s = world.GetSystem<UiEventSystem>()) return *s;
  return world.AddSystem<UiEventSystem>();
}

// The answer holds until the next AfterPhysics resets it. A world without the system answers
// false, and none is added.
bool UiPressedThisFrame(World& world) {
  auto* s = world.GetSystem<UiEventSystem>();
  return s && s->pressedThisFrame();
}

std::vector<Ref<Canvas>> UiEventSystem::RootCanvases(World& world) {
  std::vector<Ref<Canvas>> out;
  RootCanvases(world, out);
  return out;
}

// Refills the caller's vector, whose capacity is kept, so repeated calls can avoid allocating.
// Sort orders 2, 0, 1, 0 come out as 0, 0, 1, 2 with the two zeros in their first order, because
// the comparison is strict.
void UiEventSystem::RootCanvases(World& world, std::vector<Ref<Canvas>>& out) {
  out.clear();
  for (const Ref<Component>& r : world.Registered<Canvas>()) {
    auto* c = static_cast<Canvas*>(r.get());
    if (c && c->IsRoot()) out.emplace_back(r.world(), r.id());
  }
  // By sort order, equal orders in creation order; an insertion sort keeps it stable without a buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

// Returns a cached list, rebuilt when the canvas or parent counter has moved, a canvas is gone or
// a sort order differs. Sort orders are compared one by one against canvasOrders_, which must stay
// parallel to canvases_. The next rebuild overwrites the list behind the returned reference.
const std::vector<Ref<Canvas>>& UiEventSystem::Roots(World& world) {
  bool current = canvasesListed_ == canvasChanges_ && canvasesParents_ == world.parentChanges();
  for (size_t i = 0; current && i < canvases_.size(); ++i) {
    const Canvas* c = canvases_[i].get();
    current = c && c->sortOrder == canvasOrders_[i];
  }
  if (!current) {
    RootCanvases(world, canvases_);
    canvasOrders_.clear();
    for (const Ref<Canvas>& c : canvases_) canvasOrders_.push_back(c->sortOrder);
    canvasesListed_ = canvasChanges_;
    canvasesParents_ = world.parentChanges();
  }
  return canvases_;
}

void UiEventSystem::LayoutAll(World& world) {
  UiEventSystem* system = world.GetSystem<UiEventSystem>();
  if (!system) {
    for (const Ref<Canvas>& c : RootCanvases(world)) c->Layout();
    return;
  }
  // An added or removed rect transform or a new parent can shift positions in the flat lists, so
  // all trees are listed again. Trees whose canvas is gone are dropped here too.
  if (system->layoutShapeSeen_ != system->layoutShape_ || system->layoutParents_ != world.parentChanges()) {
    std::erase_if(system->layoutTrees_, [](const LayoutTree& t) { return !t.canvas; });
    for (LayoutTree& t : system->layoutTrees_) t.current = false;
    system->layoutShapeSeen_ = system->layoutShape_;
    system->layoutParents_ = world.parentChanges();
  }
  // Has to follow the check above, which decides which trees are current, and precede
  // LayoutCanvas, which uses up the marks.
  system->MarkDirtyEntries();
  for (const Ref<Canvas>& c : system->Roots(world)) system->LayoutCanvas(*c);
}

void UiEventSystem::NoteRectAdded() {
  NoteShapeChange();
  // Elements noted dirty and graphics hit-tested in one frame: room for all of them at once.
  ++rects_;
  // Reserving twice the count keeps growth rare: the 33rd element with room for 32 makes room for
  // 66.
  if (dirtyRects_.capacity() < rects_) dirtyRects_.reserve(2 * rects_);
  if (graphics_.capacity() < rects_) graphics_.reserve(2 * rects_);
}

// Turns the reported elements into marks on their tree entries. If entry 2 lies under 1, and 1
// under 0, a report for 2 sets kMarked on 2, kMarkedBelow on 1 and 0, and adds 0 to markedTops.
void UiEventSystem::MarkDirtyEntries() {
  for (const Ref<RectTransform>& r : dirtyRects_) {
    const RectTransform* rt = r.get();
    if (!rt) continue;
    auto tree = std::find_if(layoutTrees_.begin(), layoutTrees_.end(),
                             [rt](const LayoutTree& t) { return t.serial == rt->layoutTree_; });
    // Not in a listed tree: when it joins one, that tree is listed again and laid out whole.
    if (tree == layoutTrees_.end() || !tree->current) continue;
    std::vector<LayoutEntry>& entries = tree->entries;
    uint32_t i = rt->layoutEntry_;
    // An element keeps its old tree serial and position after leaving a list, so the entry there
    // must still be this very element before it is marked.
    if (i >= entries.size() || entries[i].rect != r) continue;
    entries[i].marks |= kMarked;
    // Its ancestors lead the pass down to it, from the topmost one.
    uint32_t top = i;
    for (int p = entries[i].up; p >= 0; p = entries[static_cast<size_t>(p)].up) {
      entries[static_cast<size_t>(p)].marks |= kMarkedBelow;
      top = static_cast<uint32_t>(p);
    }
    tree->markedTops.push_back(top);
  }
  dirtyRects_.clear();
}

// Lists the subtree depth first, so an entry's descendants fill the positions from just after it
// up to its end. parent names the source of the area, while up names the nearest listed ancestor.
// For A with a rect, G without one and B with one, nested in that order, B has no area but its up
// is still A, so marks on B can lead the pass through A.
void UiEventSystem::AddLayoutEntries(const GameObject& o, int parent, int up, uint32_t serial,
                                     std::vector<LayoutEntry>& out) {
  for (const ObjectRef& child : o.children()) {
    const GameObject* c = child.get();
    if (!c) continue;
    int inner = kNoArea;  // an object without a rect transform gives its children no area
    int innerUp = up;
    if (Ref<RectTransform> rt = c->GetComponent<RectTransform>()) {
      inner = innerUp = static_cast<int>(out.size());
      rt->layoutTree_ = serial;
      rt->layoutEntry_ = static_cast<uint32_t>(inner);
      out.push_back({rt, parent, up, 0, {}, 0, false});
    }
    AddLayoutEntries(*c, inner, innerUp, serial, out);
    // Written by index once the children are listed, since their push_back calls may have moved
    // the vector's storage.
    if (inner >= 0) out[static_cast<size_t>(inner)].end = static_cast<uint32_t>(out.size());
  }
}

// Reads the parent's placed rectangle, so the parent must have been handled first; list order sees
// to that.
Rect UiEventSystem::AreaOf(const std::vector<LayoutEntry>& entries, const LayoutEntry& e, const Rect& area) {
  return e.parent == kCanvasArea ? area : e.parent == kNoArea ? Rect{} : entries[static_cast<size_t>(e.parent)].placed;
}

// Brings one canvas's tree up to date in one of three ways: a full walk after a new listing, a
// pass over the list when the canvas area changed, or a pass over the marked subtrees alone. With
// no marks and the same area, no element is laid out.
void UiEventSystem::LayoutCanvas(Canvas& canvas) {
  const SlotId id = canvas.id();
  auto tree = std::find_if(layoutTrees_.begin(), layoutTrees_.end(),
                           [id](const LayoutTree& t) { return t.canvas.id() == id; });
  if (tree == layoutTrees_.end())
    tree = layoutTrees_.insert(layoutTrees_.end(), LayoutTree{canvas.SelfAs<Canvas>(), nextTreeSerial_++, {}, {}, false, {}});
  const Rect area = canvas.PlaceOverScreen();
  std::vector<LayoutEntry>& entries = tree->entries;
  if (!tree->current) {
    // Listed again: every element is looked at, each still left as it is when its inputs did not change.
    entries.clear();
    // Gives each element its serial and position anew, replacing what MarkDirtyEntries would
    // otherwise look up from the earlier listing.
    AddLayoutEntries(canvas.gameObject(), kCanvasArea, -1, tree->serial, entries);
    for (LayoutEntry& e : entries) {
      RectTransform* rt = e.rect.get();
      e.placed = rt ? rt->LayoutIn(AreaOf(entries, e, area)) : Rect{};
    }
    tree->current = true;
    tree->markedTops.clear();
    tree->area = area;
    // Room for every element marked at once, made when the list itself grew (a listing in play
    // that only reorders elements then allocates nothing).
    if (tree->markedTops.capacity() < entries.capacity()) tree->markedTops.reserve(entries.capacity());
    return;
  }
  const bool areaChanged = !(area == tree->area);
  std::vector<uint32_t>& tops = tree->markedTops;
  if (areaChanged) {
    tree->area = area;
    LayoutRange(entries, 0, entries.size(), area, true);
  } else if (!tops.empty()) {
    // Only the subtrees of the topmost marked entries: the others keep their parent's rectangle.
    std::sort(tops.begin(), tops.end());
    // Several marked elements under one topmost entry add it several times. Once duplicates are
    // gone the ranges cannot overlap, since no topmost entry lies inside another's subtree.
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    for (uint32_t top : tops) LayoutRange(entries, top, entries[top].end, area, false);
  }
  tops.clear();
}

void UiEventSystem::LayoutRange(std::vector<LayoutEntry>& entries, size_t begin, size_t end, const Rect& area,
                                bool areaChanged) {
  // Top-down; a subtree nobody marked and whose parent kept its rectangle is stepped over whole.
  for (size_t i = begin; i < end;) {
    LayoutEntry& e = entries[i];
    const bool parentChanged = e.parent == kCanvasArea ? areaChanged
                               : e.parent == kNoArea   ? false
                                                       : entries[static_cast<size_t>(e.parent)].changed;
    // Marks are taken and cleared on the visit. A subtree skipped whole holds none, so nothing is
    // carried into the next pass.
    const uint8_t marks = e.marks;
    e.marks = 0;
    // Take entry 0 ending at 4, with children 1 and 3, and 2 under 1. If just 2 is marked, the
    // walk steps through 0 and 1, lays out 2, and at 3 jumps to its end. changed is reset on
    // skipped entries because their children may read it next.
    if (!(marks & kMarked) && !parentChanged) {
      e.changed = false;
      i = (marks & kMarkedBelow) ? i + 1 : e.end;
      continue;
    }
    RectTransform* rt = e.rect.get();
    const Rect r = rt ? rt->LayoutIn(AreaOf(entries, e, area)) : Rect{};
    // The rectangle is in the element's own space, so a plain move leaves it equal and the
    // children are not laid out again; a new size or pivot reaches them.
    e.changed = !(r == e.placed);
    e.placed = r;
    ++i;
  }
}

std::vector<Ref<UiGraphic>> UiEventSystem::GraphicsInDrawOrder(World& world) {
  std::vector<Ref<UiGraphic>> out;
  GraphicsInDrawOrder(world, out);
  return out;
}

// Goes through the canvases by sort order and each canvas depth first, so the last entry is drawn
// on top. Without the system, the root canvases are listed afresh on each call.
void UiEventSystem::GraphicsInDrawOrder(World& world, std::vector<Ref<UiGraphic>>& out) {
  UiEventSystem* system = world.GetSystem<UiEventSystem>();
  std::vector<Ref<Canvas>> local;
  if (!system) RootCanvases(world, local);
  const std::vector<Ref<Canvas>>& canvases = system ? system->Roots(world) : local;
  out.clear();
  ComponentTypes& types = world.componentTypes();
  auto collect = [&](GameObject& o) {
    for (const Ref<Component>& r : o.components())
      if (Component* c = r.get(); c && c->isActiveAndEnabled() && types.Is<UiGraphic>(*c)) out.emplace_back(r.world(), r.id());
  };
  for (const Ref<Canvas>& c : canvases) VisitActive(c->gameObject(), collect);
}

// Refills one shared buffer, so the returned list is overwritten by the next call.
const std::vector<Ref<UiGraphic>>& UiEventSystem::Graphics(World& world) const {
  GraphicsInDrawOrder(world, graphics_);
  return graphics_;
}

ObjectRef UiEventSystem::Raycast(World& world, Vec2 screen) const {
  const std::vector<Ref<UiGraphic>>& graphics = Graphics(world);
  // Walks backwards to meet the topmost graphic first. Graphics with raycastTarget off let the
  // point through to those below.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    UiGraphic& g = **it;
    if (!g.raycastTarget) continue;
    RectTransform* rt = g.rectTransform();
    if (rt && rt->ContainsScreenPoint(screen)) return g.object();
  }
  return {};
}

// Climbs from the topmost hit graphic alone: a label on a button leads to the button, while a
// plain panel in front of a button blocks it, as nothing behind the panel is tried.
ObjectRef UiEventSystem::HandlerAt(World& world, Vec2 screen) const {
  for (ObjectRef o = Raycast(world, screen); o; o = o->parent())
    if (HasHandler(*o)) return o;
  return {};
}

// Reports what was recorded when the finger last went down; moving or lifting it does not change
// the answer. A finger never seen gives false.
bool UiEventSystem::IsFingerOverUi(int fingerId) const {
  for (const auto& [id, over] : fingerOverUi_)
    if (id == fingerId) return over;
  return false;
}

// Adding a pointer may move the others, so a returned reference holds only until the next new id.
UiEventSystem::Pointer& UiEventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back(Pointer{id, {}, {}, false});
  return pointers_.back();
}

// Counts the pointers over an object so that several fingers give one enter and one exit: counts
// 0, 1, 2, 1, 0 send an enter at the first step and an exit at the last.
void UiEventSystem::AddHover(ObjectRef o, int delta, int pointerId, Vec2 position) {
  if (!o) return;
  auto it = std::find_if(hoverCounts_.begin(), hoverCounts_.end(), [&](const auto& e) { return e.first == o; });
  if (it == hoverCounts_.end()) it = hoverCounts_.insert(hoverCounts_.end(), {o, 0});
  int before = it->second;
  // Leaving an object that has no count yet stays at 0 and sends nothing.
  it->second = std::max(0, before + delta);
  int after = it->second;
  // The count is settled before any handler runs; the iterator must not be used after this.
  if (after == 0) hoverCounts_.erase(it);
  // Enter when the first pointer arrives, exit when the last one leaves.
  if (before == 0 && after > 0)
    Send(o, pointerId, position, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerEnter(e); });
  if (before > 0 && after == 0)
    Send(o, pointerId, position, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerExit(e); });
}

void UiEventSystem::Hover(Pointer& p, ObjectRef now, Vec2 position) {
  if (p.hovered == now) return;
  ObjectRef before = p.hovered;
  // Stored before the notifications go out. The old object is left before the new one is entered.
  p.hovered = now;
  AddHover(before, -1, p.id, position);
  AddHover(now, +1, p.id, position);
}

void UiEventSystem::AfterPhysics(World& world) {
  pressedThisFrame_ = false;
  // Drops counts of objects that no longer exist.
  std::erase_if(hoverCounts_, [](const auto& e) { return !e.first; });
  // Must come before the hit tests below, which read the rectangles and poses it writes.
  LayoutAll(world);

  // Each touch still down sets this again; pointers left false are dropped at the end of the
  // frame.
  for (Pointer& p : pointers_) p.alive = false;
  touches_ = world.input().touches();  // handlers may feed input; walk what this frame began with
  for (const Touch& t : touches_) {
    int id = t.fingerId;
    switch (t.phase) {
      case TouchPhase::Began: {
        Pointer& p = PointerFor(id);
        p.alive = true;
        // Tests for any raycast target, with or without a handler, so a plain panel also counts as
        // being over the interface.
        bool over = static_cast<bool>(Raycast(world, t.position));
        auto known = std::find_if(fingerOverUi_.begin(), fingerOverUi_.end(), [id](const auto& e) { return e.first == id; });
        if (known == fingerOverUi_.end()) {
          fingerOverUi_.emplace_back(id, over);
        } else {
          known->second = over;
        }
        ObjectRef target = HandlerAt(world, t.position);
        // Hovering first gives the handler its enter before the press.
        Hover(p, target, t.position);
        p.pressed = target;
        if (target) {
          pressedThisFrame_ = true;
          Send(target, id, t.position, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
          if (onPress) onPress(target);
        }
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        Pointer& p = PointerFor(id);
        p.alive = true;
        // p.pressed is left alone here, so the release still goes to the object where the press
        // began.
        Hover(p, HandlerAt(world, t.position), t.position);
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Cancelled: {
        Pointer& p = PointerFor(id);
        ObjectRef pressed = p.pressed;
        // Cleared before the handlers run; the local copy carries the target through the release
        // and the click.
        p.pressed = {};
        if (pressed) {
          Send(pressed, id, t.position, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
          // The hit test runs after OnPointerUp, so a handler that deactivates its object on
          // release gets no click. A cancelled touch gets the release alone.
          if (t.phase == TouchPhase::Ended && HandlerAt(world, t.position) == pressed)
            Send(pressed, id, t.position, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
        }
        Hover(PointerFor(id), {}, t.position);
        break;  // not alive: dropped below
      }
    }
  }

  if (trackMouseHover) {
    // This pointer hovers but presses nothing here; its id of -1 tells handlers that it is the
    // mouse.
    Pointer& m = PointerFor(kMousePointer);
    m.alive = true;
    Vec2 at = world.input().mousePosition();
    Hover(m, HandlerAt(world, at), at);
  }

  // Pointers that ended (or vanished with a released input) leave whatever they hovered.
  for (Pointer& p : pointers_)
    if (!p.alive && p.hovered) Hover(p, {}, {});
  // Runs after the loop above, because erasing a pointer that still hovers would leave its count
  // behind and hold back the exit.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.alive; });
}

}  // namespace zz
