/*
 * Turns the world into a flat DrawList and, once per scene, tells the picture library at what
 * scale to expect its pictures. SceneLoaded walks the object tree, resolves picture names and
 * restarts the scene's frame count. BuildDrawList then gathers sprites and particles as entries,
 * sorts them, copies them into the list and appends the user interface after them. Both go through
 * the same pictures_ and the handles kept on the components, so names resolved at load serve the
 * later lists.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_engine.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"

namespace zz {

// A quad waiting to be sorted, with its keys in order of weight. Particles of one system share
// layer, order and seq, so only index separates them.
struct RenderSystem::WorldEntry {
  int layer;
  int order;
  uint32_t seq;    // creation order
  uint32_t index;  // place in the list: emission order within a particle system
  DrawItem item;
};

RenderSystem::RenderSystem(World& world, RenderSettings settings)
    : log_(world.log()), pictures_(world.ContentPath("assets/sprites"), world.log(), std::move(settings.cacheDir)) {}

// Defined here because the header only forward declares TextEngine and WorldEntry, and destroying
// their owners needs the complete types.
RenderSystem::~RenderSystem() = default;

TextEngine& RenderSystem::text() {
  if (!text_) text_ = std::make_unique<TextEngine>(log_);
  return *text_;
}

// When the hook returns false, anything it wrote into p is dropped.
Pose RenderSystem::PoseOf(const GameObject& o) const {
  Pose p;
  if (drawPose && drawPose(o, p)) return p;
  return o.worldPose();
}

void RenderSystem::Draw(World& world) { BuildDrawList(world, drawList_); }

void RenderSystem::SceneLoaded(World& world, int /*buildIndex*/) {
  sceneFrame_ = 0;
  pictures_.ForgetExpected();
  ComponentTypes& types = world.componentTypes();
  // Logical pixels per world unit, as the scene starts.
  const Ref<Camera> camera = Camera::Main(world);
  // Without a camera this is 0, which makes every sprite scale below 0 as well; UI images don't
  // depend on it.
  const float unitPixels = camera ? camera->PixelsPerUnit() : 0.0f;
  // An explicit stack instead of recursion, so a deep hierarchy costs no call depth and the
  // vector's room is reused by the next scene.
  walk_.assign(world.roots().begin(), world.roots().end());
  while (!walk_.empty()) {
    ObjectRef ref = walk_.back();
    walk_.pop_back();
    const GameObject* o = ref.get();
    if (!o) continue;
    // What its sprite or image would draw a picture at (its frames too), as the object stands now:
    // its rest scale, before anything animates it.
    const Sprite* sprite = nullptr;
    const UiImage* image = nullptr;
    const Animator* animator = nullptr;
    for (const Ref<Component>& r : o->components()) {
      Component* c = r.get();
      if (!c) continue;
      if (types.Is<Sprite>(*c)) {
        Sprite& s = static_cast<Sprite&>(*c);
        // The first sprite stands for the object when its animation frames are sized below;
        // further sprites still announce their own picture.
        if (!sprite) sprite = &s;
        if (!s.picture.empty())
          pictures_.Expect(s.pictureHandle.Resolve(pictures_, s.picture), SpriteScale(s, unitPixels), Shown(s));
      } else if (types.Is<ParticleSystem>(*c)) {
        ParticleSystem& ps = static_cast<ParticleSystem&>(*c);
        if (!ps.picture.empty()) {
          // Its largest particles' size: the smaller ones draw that raster scaled down.
          const PictureId id = ps.pictureHandle.Resolve(pictures_, ps.picture);
          const float width = pictures_.NaturalSize(id).x;
          // A factor below 1 means particles shrink, so the start size is already the largest.
          // With start sizes 0.2 to 0.5 and a factor of 2 the largest is 1 unit; at 100 pixels per
          // unit and a picture 50 wide, the scale is 2.
          const float largest = std::max(ps.startSize.min, ps.startSize.max) * std::max(ps.endSizeFactor, 1.0f);
          if (width > 0.0f) pictures_.Expect(id, largest * unitPixels / width, ps.isActiveAndEnabled() && ps.visible);
        }
      } else if (types.Is<UiGraphic>(*c)) {
        static_cast<const UiGraphic&>(*c).ResolvePictures(pictures_);
        if (!image && types.Is<UiImage>(*c)) image = static_cast<const UiImage*>(c);
      } else if (types.Is<Animator>(*c)) {
        if (!animator) animator = static_cast<const Animator*>(c);
      }
    }
    // The frames an animation will put on its sprite or image, each once however many states show it.
    frames_.clear();
    if (const auto& set = animator ? animator->set() : nullptr)
      for (const AnimationState& state : set->states)
        for (const std::string& frame : state.frames)
          if (!frame.empty()) frames_.push_back(pictures_.Find(frame));
    // unique drops only neighbouring duplicates, hence the sort: 7, 3, 7 becomes 3, 7, 7 and then
    // 3, 7.
    std::sort(frames_.begin(), frames_.end());
    frames_.erase(std::unique(frames_.begin(), frames_.end()), frames_.end());
    for (const PictureId id : frames_) {
      if (sprite) pictures_.Expect(id, SpriteScale(*sprite, unitPixels), Shown(*sprite));
      else if (image)
        pictures_.Expect(id, image->DrawnScale(pictures_.NaturalSize(id)),
                         image->isActiveAndEnabled() && image->DrawColor().a > 0.0f);
    }
    // Children are pushed whether or not the parent is active, so hidden panels are covered too.
    walk_.insert(walk_.end(), o->children().begin(), o->children().end());
  }
}

// The visibility and alpha tests match drawSprite's; the active state is added because the scene
// walk also reaches inactive objects.
bool RenderSystem::Shown(const Sprite& sprite) {
  return sprite.isActiveAndEnabled() && sprite.visible && sprite.color.a > 0.0f;
}

// Signs are dropped, so a mirrored object counts like an unmirrored one. An even scale of 2 at 54
// pixels per unit and 100 picture pixels per unit gives 1.08. The fallback of 100 must stay equal
// to the one in drawSprite.
float RenderSystem::SpriteScale(const Sprite& sprite, float unitPixels) {
  const Vec2 scale = sprite.gameObject().lossyScale();
  const float s = PictureLibrary::EvenScale(std::fabs(scale.x), std::fabs(scale.y));
  if (s == 0.0f) return 0.0f;
  return s * unitPixels / (sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f);
}

// Without a main camera the world part stays empty and the user interface is still appended. Each
// call advances sceneFrame_, including one that fills a caller's own list.
void RenderSystem::BuildDrawList(World& world, DrawList& out) {
  out.Clear();
  out.sceneFrame = sceneFrame_;
  // Stops at the maximum, since signed overflow would be undefined.
  if (sceneFrame_ < INT32_MAX) ++sceneFrame_;
  const Vec2 screen = world.screen().size();
  Ref<Camera> camera = Camera::Main(world);

  std::vector<WorldEntry>& entries = entries_;
  entries.clear();
  uint32_t seq = 0;
  if (camera) {
    out.background = camera->backgroundColor;
    const Vec2 camPos = camera->gameObject().position();
    const float ortho = camera->orthographicSize;
    // WorldToScreen counts y upwards and the list counts it downwards: on a screen 1080 high, 1000
    // becomes 80.
    auto toDraw = [&](Vec2 w) {
      Vec2 s = Camera::WorldToScreen(w, camPos, ortho, screen);
      return Vec2{s.x, screen.y - s.y};
    };
    // Anything wholly outside the view is skipped; rotation is covered by the bounding radius.
    const Vec2 view = camera->ViewSize();
    // With a view 16 wide centred on 0 and a radius of 1, a centre at x = 9 is kept and one at 9.5
    // is skipped.
    auto visible = [&](Vec2 center, float radius) {
      return std::fabs(center.x - camPos.x) <= view.x * 0.5f + radius &&
             std::fabs(center.y - camPos.y) <= view.y * 0.5f + radius;
    };

    auto drawSprite = [&](Sprite& s) {
      if (!s.visible || s.picture.empty() || s.color.a <= 0.0f) return;
      PictureId id = s.pictureHandle.Resolve(pictures_, s.picture);
      Vec2 natural = pictures_.NaturalSize(id);
      float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f;
      Vec2 size = natural / ppu;
      Pose pose = PoseOf(s.gameObject());
      Vec2 scaled = Vec2::Scale(size, pose.scale);
      // Width plus height is at least the diagonal, so the radius reaches every corner from a
      // pivot inside the picture, at any rotation.
      if (!visible(pose.position, std::fabs(scaled.x) + std::fabs(scaled.y))) return;
      // Picture corner (a, b) (0..1, y down) sits at this local point; flips mirror about the pivot.
      auto local = [&](float a, float b) {
        // For a 2 by 1 sprite with a centred pivot, corner (0, 0) lands at (-1, 0.5), the top left
        // with y up.
        Vec2 l{(a - s.pivot.x) * size.x, ((1.0f - b) - s.pivot.y) * size.y};
        if (s.flipX) l.x = -l.x;
        if (s.flipY) l.y = -l.y;
        return toDraw(pose.position + RotateVector(Vec2::Scale(l, pose.scale), pose.rotation));
      };
      WorldEntry e{s.sortingLayer, s.sortingOrder, seq, static_cast<uint32_t>(entries.size()), {}};
      e.item.picture = id;
      e.item.white = s.material == SpriteMaterial::White;
      e.item.color = s.color;
      e.item.corners = {local(0, 0), local(1, 0), local(1, 1), local(0, 1)};
      entries.push_back(e);
    };

    auto drawParticles = [&](ParticleSystem& ps) {
      if (!ps.visible || ps.particles().empty()) return;
      PictureId id = ps.picture.empty() ? PictureLibrary::kSoftDot : ps.pictureHandle.Resolve(pictures_, ps.picture);
      Vec2 natural = pictures_.NaturalSize(id);
      float aspect = natural.x > 0 ? natural.y / natural.x : 1.0f;
      const bool varies = ps.endSizeFactor != 1.0f || ps.startSize.min != ps.startSize.max;
      for (const Particle& p : ps.particles()) {
        Color c = ps.ParticleColor(p);
        if (c.a <= 0.0f) continue;
        float size = ps.ParticleSize(p);
        Vec2 at = ps.ParticleWorldPosition(p);
        if (size <= 0.0f || !visible(at, size)) continue;
        Vec2 half{size * 0.5f, size * aspect * 0.5f};
        auto corner = [&](float x, float y) { return toDraw(at + RotateVector({x * half.x, y * half.y}, p.rotation)); };
        WorldEntry e{ps.sortingLayer, ps.sortingOrder, seq, static_cast<uint32_t>(entries.size()), {}};
        e.item.picture = id;
        e.item.color = c;
        e.item.varies = varies;
        // Top left, top right, bottom right, bottom left: the order drawSprite uses, written with
        // y up.
        e.item.corners = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
        entries.push_back(e);
      }
    };

    // One pass keeps creation order across sprites and particle systems.
    world.ForEach<Component>([&](Component& c) {
      ComponentTypes& types = world.componentTypes();
      if (types.Is<Sprite>(c)) {
        // Counted even when drawSprite adds nothing; gaps do no harm, as seq is only compared.
        ++seq;
        drawSprite(static_cast<Sprite&>(c));
      } else if (types.Is<ParticleSystem>(c)) {
        ++seq;
        drawParticles(static_cast<ParticleSystem&>(c));
      }
    });
  }
  // The place in the list breaks the last ties, so a plain sort keeps a stable sort's order without
  // the buffer a stable sort allocates.
  std::sort(entries.begin(), entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.seq != b.seq) return a.seq < b.seq;
    return a.index < b.index;
  });
  out.items.reserve(entries.size());
  for (const WorldEntry& e : entries) out.items.push_back(e.item);
  // Taken before the interface is appended, so it marks where world items end.
  out.worldItems = static_cast<int>(out.items.size());

  // Screen-space user interface over the world.
  UiEventSystem::LayoutAll(world);
  UiDrawContext ctx{pictures_, out, screen.y};
  // Interface items are not sorted here: the order in which the graphics come is their order in
  // the list.
  if (const UiEventSystem* events = world.GetSystem<UiEventSystem>()) {
    for (const Ref<UiGraphic>& g : events->Graphics(world)) g->AppendDrawItems(ctx);
  } else {
    for (const Ref<UiGraphic>& g : UiEventSystem::GraphicsInDrawOrder(world)) g->AppendDrawItems(ctx);
  }
}

}  // namespace zz
