/*
 * Settles positions front to back by exchanges, keeping two mutually inverse maps so displaced
 * elements can still be found.
 */
#include "grid/string_grid/data/order_by_swaps.h"

void OrderBySwaps(const std::vector<Integer>& Order, TFunctionRef<void(Integer, Integer)> Swap) {
  const auto count = static_cast<Integer>(Order.size());
  std::vector<Integer> placeOf(count), standing(count);   // where each element is now; which is where
  for (Integer i = 0; i < count; ++i) placeOf[i] = standing[i] = i;
  // Order {2, 0, 1}: Swap(0, 2), then Swap(1, 2); position 2 already fits.
  for (Integer i = 0; i < count; ++i) {
    const Integer wanted = Order[i];
    const Integer from = placeOf[wanted];
    if (from == i) continue;
    Swap(i, from);
    const Integer displaced = standing[i];
    standing[from] = displaced;
    placeOf[displaced] = from;
    standing[i] = wanted;
    placeOf[wanted] = i;
  }
}
