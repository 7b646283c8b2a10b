#pragma once
// Small dense numbers for classes, and a table of which class can be found as which, so component
// look-ups compare integers instead of casting. Every class the program looks up gets its number at
// start-up (or at its first use, if that comes earlier), so a world's rows, made with room for every
// class numbered, never grow when a class is first looked up in play.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"

namespace zz {

uint32_t NextTypeIndex();

template <class T>
uint32_t TypeIndexOf();

// Instantiated with TypeIndexOf<T>; its initialiser numbers T while the program starts.
template <class T>
inline const uint32_t kTypeNumberedAtStart = TypeIndexOf<T>();

template <class T>
uint32_t TypeIndexOf() {
  static const uint32_t index = NextTypeIndex();
  (void)&kTypeNumberedAtStart<T>;
  return index;
}

// Answers "is a component of concrete class K also a T?" once per pair with a cast, then from the table.
// Each world keeps its own, so worlds on different threads never share one.
class ComponentTypes {
 public:
  template <class T>
  bool Is(uint32_t concrete, const Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return true;
    } else {
      const uint32_t query = TypeIndexOf<T>();
      if (concrete == query) return true;
      if (concrete < rows_.size() && query < rows_[concrete].size())
        if (uint8_t known = rows_[concrete][query]) return known == kYes;
      if (!c) return false;  // nothing to ask; the caller resolves the component and asks again
      bool yes = dynamic_cast<const T*>(c) != nullptr;
      Store(concrete, query, yes);
      return yes;
    }
  }
  template <class T>
  bool Is(const Component& c) {
    return Is<T>(c.typeIndex(), &c);
  }
  // Whether the pair has been answered already (look-ups can then skip resolving the component).
  template <class T>
  bool Known(uint32_t concrete) const {
    if constexpr (std::is_same_v<T, Component>) {
      return true;
    } else {
      const uint32_t query = TypeIndexOf<T>();
      return concrete == query || (concrete < rows_.size() && query < rows_[concrete].size() && rows_[concrete][query]);
    }
  }
  // Makes room for a class's answers (each look-up of a class not seen before would otherwise).
  void MakeRow(uint32_t concrete);

 private:
  static constexpr uint8_t kYes = 1, kNo = 2;
  void Store(uint32_t concrete, uint32_t query, bool yes);
  std::vector<std::vector<uint8_t>> rows_;
};

}  // namespace zz
