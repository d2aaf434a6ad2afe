// Rearranging positions into a given order by exchanges only, for lists whose elements move only as
// whole swaps (grid rows with everything that travels with them, hidden-row entries).
#pragma once

#include <vector>

#include "platform/core/runtime/function_ref.h"
#include "platform/core/runtime/types.h"

// Rearranges the positions 0 .. Order.size() - 1 so that position i holds what stood at Order[i]
// (Order a permutation of those positions), with at most one Swap per position.
void OrderBySwaps(const std::vector<Integer>& Order, TFunctionRef<void(Integer, Integer)> Swap);
