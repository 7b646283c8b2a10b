#include "engine/scene/type_index.h"

#include <algorithm>
#include <atomic>

namespace zz {

namespace {
std::atomic<uint32_t> nextTypeIndex{0};
}

uint32_t NextTypeIndex() { return nextTypeIndex.fetch_add(1, std::memory_order_relaxed); }

void ComponentTypes::MakeRow(uint32_t concrete) {
  // Rows are made and grown with room for every class numbered so far (and a few more), so a class
  // first looked up in the middle of play (a panel shown, a coin started) finds room in its row.
  const uint32_t known = nextTypeIndex.load(std::memory_order_relaxed) + 16;
  if (rows_.size() <= concrete) rows_.resize(std::max(concrete + 1, known));
  auto& row = rows_[concrete];
  if (row.empty()) row.resize(known, 0);
}

void ComponentTypes::Store(uint32_t concrete, uint32_t query, bool yes) {
  MakeRow(concrete);
  auto& row = rows_[concrete];
  if (row.size() <= query)
    row.resize(std::max(query + 16, nextTypeIndex.load(std::memory_order_relaxed) + 16), 0);
  row[query] = yes ? kYes : kNo;
}

}  // namespace zz
