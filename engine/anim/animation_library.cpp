/*
 * Turns a set name into a shared, read-only animation set. Get answers from the map or goes
 * through LoadFile, which passes the file's text to ParseAnimationSet and logs what it reports;
 * Register feeds the same map from code. Callers hold shared pointers, so replacing a cache entry
 * leaves their sets intact.
 */
#include "engine/anim/animation_library.h"

#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "engine/platform/text_file.h"

namespace zz {

AnimationLibrary& AnimationLibrary::Of(World& world) {
  if (auto* lib = world.GetSystem<AnimationLibrary>()) return *lib;
  return world.AddSystem<AnimationLibrary>(world);
}

std::shared_ptr<const AnimationSet> AnimationLibrary::Get(std::string_view name) {
  if (auto it = sets_.find(name); it != sets_.end()) return it->second;
  std::string key(name);
  const std::string relative = "data/anim/" + key + ".json";
  auto set = LoadFile(world_.ContentPath(relative), key);
  sets_.emplace(std::move(key), set);
  return set;
}

std::shared_ptr<const AnimationSet> AnimationLibrary::LoadFile(const std::string& path, std::string name) {
  Log& log = world_.log();
  auto fallback = [&] {
    log.Error(path + ": animation set '" + name + "' is left empty; objects using it show no animation");
    AnimationSet empty;
    empty.name = name;
    return std::make_shared<const AnimationSet>(std::move(empty));
  };

  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    log.Error(path + ": cannot open animation set file");
    return fallback();
  }

  std::vector<std::string> errors, warnings;
  // The name goes in as a copy, because fallback still reads it by reference.
  std::optional<AnimationSet> set = ParseAnimationSet(*text, name, errors, warnings);
  for (const auto& w : warnings) log.Warning(path + ": " + w);
  if (!set) {
    for (const auto& e : errors) log.Error(path + ": " + e);
    return fallback();
  }
  return std::make_shared<const AnimationSet>(std::move(*set));
}

std::shared_ptr<const AnimationSet> AnimationLibrary::Register(AnimationSet set) {
  for (const auto& p : ValidateAnimationSet(set)) world_.log().Warning("animation set '" + set.name + "': " + p);
  auto shared = std::make_shared<const AnimationSet>(std::move(set));
  // The key comes from the shared set, since the argument has been moved from.
  sets_.insert_or_assign(shared->name, shared);
  return shared;
}

}  // namespace zz
