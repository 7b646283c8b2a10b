/*
 * Samples keyed tracks and applies them to game objects while a player's clock runs. SetTimeline
 * sorts the keys, which the samplers and the event scan rely on, and shares the timeline as const
 * data. While playing, Update passes the frame's delta to Advance, which moves time_, fires the
 * events passed and then lets Evaluate pose the targets. Methods that move the clock by hand raise
 * jumps_, so an Advance interrupted by its own event handler stops instead of finishing the old
 * pass.
 */
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_graphic.h"

namespace zz {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  // Stable, so events at one time fire in the order given, and of two keys at one time the later
  // in the list is blended from.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class Key>
float LastTime(const std::vector<Key>& keys, float current) {
  return keys.empty() ? current : std::max(current, keys.back().time);
}

// The pair of keys around `time` and the blend between them.
template <class Key, class Blend>
auto SampleBetween(const std::vector<Key>& keys, float time, Blend blend) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave time strictly between the first and last key, so next is neither begin
  // nor end. Keys at 1 s and 3 s sampled at 1.5 s blend with 0.25. The list must not be empty;
  // Evaluate skips such tracks.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  return blend(a.value, b.value, span > 0.0f ? (time - a.time) / span : 1.0f);
}

// A live target: set, not removed and not on its way out.
GameObject* Live(ObjectRef target) {
  GameObject* o = target.get();
  return o && !o->pendingRemoval() ? o : nullptr;
}

}  // namespace

// ---- the asset ---------------------------------------------------------------------------------

float Timeline::Length() const {
  if (duration > 0.0f) return duration;
  float end = 0.0f;
  for (const auto& t : positionTracks) end = LastTime(t.keys, end);
  for (const auto& t : scaleTracks) end = LastTime(t.keys, end);
  for (const auto& t : colorTracks) end = LastTime(t.keys, end);
  for (const auto& t : activationTracks) end = LastTime(t.keys, end);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

void Timeline::SortKeys() {
  for (auto& t : positionTracks) SortByTime(t.keys);
  for (auto& t : scaleTracks) SortByTime(t.keys);
  for (auto& t : colorTracks) SortByTime(t.keys);
  for (auto& t : activationTracks) SortByTime(t.keys);
  SortByTime(events);
}

Vec2 Timeline::Sample(const std::vector<Vec2Key>& keys, float time) {
  return SampleBetween(keys, time, [](Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); });
}

Color Timeline::Sample(const std::vector<ColorKey>& keys, float time) {
  return SampleBetween(keys, time, [](Color a, Color b, float t) { return Lerp(a, b, t); });
}

bool Timeline::Sample(const std::vector<ActiveKey>& keys, float time) {
  // Before its first key a track holds the opposite state, so a lone key that shows an object at 2
  // s also hides it until then.
  if (time < keys.front().time) return !keys.front().active;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ActiveKey& k) { return t < k.time; });
  return (next - 1)->active;
}

// ---- the player --------------------------------------------------------------------------------

void TimelinePlayer::SetTimeline(Timeline timeline) {
  timeline.SortKeys();
  timeline_ = std::make_shared<const Timeline>(std::move(timeline));
  length_ = timeline_->Length();
  time_ = std::clamp(time_, 0.0f, duration());
  includeStart_ = true;
  ++jumps_;
}

void TimelinePlayer::Play() {
  if (playing_) return;
  playing_ = true;
  Evaluate();
}

void TimelinePlayer::Pause() { playing_ = false; }

// Poses nothing: the objects stay as they are until the next Evaluate, unlike Rewind, which poses
// them at time 0.
void TimelinePlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
  includeStart_ = true;
  ++jumps_;
}

void TimelinePlayer::Rewind() {
  time_ = 0.0f;
  includeStart_ = true;
  ++jumps_;
  Evaluate();
}

void TimelinePlayer::SetTime(float seconds) {
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, duration()) : 0.0f;
  includeStart_ = true;
  ++jumps_;
}

void TimelinePlayer::Evaluate() {
  const std::shared_ptr<const Timeline> tl = timeline_;  // a setter may swap the timeline
  const float t = time_;
  for (const auto& track : tl->positionTracks)
    if (GameObject* o = Live(track.target); o && !track.keys.empty()) o->SetLocalPosition(Timeline::Sample(track.keys, t));
  for (const auto& track : tl->scaleTracks)
    if (GameObject* o = Live(track.target); o && !track.keys.empty()) o->SetLocalScale(Timeline::Sample(track.keys, t));
  for (const auto& track : tl->colorTracks) {
    if (track.keys.empty()) continue;
    // Tells a track without a target, which may still drive its setter, from one whose target is
    // gone, which is skipped.
    const bool hasTarget = track.target.id().valid();
    GameObject* o = Live(track.target);
    if (hasTarget && !o) continue;
    const Color c = Timeline::Sample(track.keys, t);
    if (track.setter) {
      track.setter(c);
    } else if (o) {
      if (Ref<Sprite> sprite = o->GetComponent<Sprite>())
        sprite->color = c;
      else if (Ref<UiGraphic> graphic = o->GetComponent<UiGraphic>())
        graphic->color = c;
    }
  }
  // Last, so a track that hides an object does not stop the others from reaching it first.
  for (const auto& track : tl->activationTracks)
    if (GameObject* o = Live(track.target); o && !track.keys.empty()) o->SetActive(Timeline::Sample(track.keys, t));
}

void TimelinePlayer::Awake() {
  if (playOnAwake) Play();
}

void TimelinePlayer::Update() {
  if (!playing_) return;
  Advance(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void TimelinePlayer::Advance(float dt) {
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  const float length = duration();
  const float from = time_;
  const bool inclusive = includeStart_;
  // Cleared, and time_ stored below, before handlers run, so a handler that calls SetTime or Stop
  // has its values kept.
  includeStart_ = false;
  float to = from + dt;

  if (to < length) {
    time_ = to;
    if (!FireEvents(from, to, inclusive)) return;
    Evaluate();
    return;
  }
  // The end of a pass was reached.
  time_ = length;
  if (!FireEvents(from, length, inclusive)) return;
  switch (wrapMode) {
    case TimelineWrap::Hold:
      // The player keeps playing here. Later steps run from length to length without the start, so
      // end events do not repeat.
      Evaluate();
      return;
    case TimelineWrap::None:
      // Posed before the reset, so the objects keep the final pose although the clock goes back to
      // 0.
      Evaluate();
      playing_ = false;
      time_ = 0.0f;
      includeStart_ = true;
      return;
    case TimelineWrap::Loop: {
      // A zero length would make fmod return NaN, so a loop without extent poses at 0.
      if (length <= 0.0f) {
        time_ = 0.0f;
        Evaluate();
        return;
      }
      float rest = to - length;
      // Whole passes skipped by one long frame fire their events once, not once per pass.
      if (rest >= length) {
        const uint64_t jumps = jumps_;
        if (!FireEvents(0.0f, length, true) || jumps != jumps_) return;
        // With length 2, a step of 5 s from 1.5 leaves a rest of 4.5: one full pass fires, then
        // 0.5 s remains.
        rest = std::fmod(rest, length);
      }
      time_ = rest;
      if (!FireEvents(0.0f, rest, true)) return;
      Evaluate();
      return;
    }
  }
}

bool TimelinePlayer::FireEvents(float from, float to, bool inclusive) {
  const std::shared_ptr<const Timeline> tl = timeline_;
  if (tl->events.empty() || !onEvent) return true;
  const uint64_t jumps = jumps_;
  for (const auto& e : tl->events) {
    if (e.time > to) break;
    // The span is (from, to] unless inclusive, so an event at 0.5 s that ended one step does not
    // fire again in the next.
    if (e.time < from || (!inclusive && e.time == from)) continue;
    auto handler = onEvent;  // a handler may replace onEvent
    if (handler) handler(e.name);
    if (jumps != jumps_ || !playing_) return false;
  }
  return true;
}

}  // namespace zz
