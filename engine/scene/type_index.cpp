#include "engine/scene/type_index.h"

#include <atomic>

namespace zz {

uint32_t NextTypeIndex() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void ComponentTypes::Store(uint32_t concrete, uint32_t query, bool yes) {
  if (rows_.size() <= concrete) rows_.resize(concrete + 1);
  auto& row = rows_[concrete];
  // Rows grow to the largest number seen so far, so most later pairs need no growth.
  if (row.size() <= query) row.resize(query + 16, 0);
  row[query] = yes ? kYes : kNo;
}

}  // namespace zz
