#pragma once
// The world's cache of animation sets by name. A name is a file under data/anim/ without ".json"
// ("outfits/ninja_run" reads data/anim/outfits/ninja_run.json); sets built in code join the cache
// through Register. A file that cannot be read or fails validation is reported once, naming the file
// and the state or field, and stands in as an empty set so every object using it plays nothing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_set.h"
#include "engine/scene/system.h"

namespace zz {

class World;

class AnimationLibrary : public EngineSystem {
 public:
  explicit AnimationLibrary(World& world) : world_(world) {}

  // The world's library, added on first use.
  static AnimationLibrary& Of(World& world);

  // The named set, read on first use. Never null: a broken or missing file gives an empty set.
  std::shared_ptr<const AnimationSet> Get(std::string_view name);
  // Reads a file at an explicit path (not cached); the set takes `name`. Empty set on failure.
  std::shared_ptr<const AnimationSet> LoadFile(const std::string& path, std::string name);
  // Adds or replaces a set made in code under its own name. Problems are logged as warnings and the
  // set is kept: an animator copes with missing states at run time.
  std::shared_ptr<const AnimationSet> Register(AnimationSet set);
  bool IsCached(std::string_view name) const { return sets_.find(name) != sets_.end(); }
  // Drops every cached set; the next Get reads the files again. Animators keep the sets they hold.
  void Clear() { sets_.clear(); }

 private:
  World& world_;  // the owner; systems never outlive their world
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets_;
};

}  // namespace zz
