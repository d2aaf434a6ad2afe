// Helpers of the report structures' soundness checks (the `Assert...Sound` functions, compiled
// where asserts are).
#pragma once

#include <algorithm>
#include <vector>

// Whether List holds no entry twice (a copy is sorted: O(n log n)).
template <class T>
bool HoldsEachOnce(std::vector<T*> List) {
  std::sort(List.begin(), List.end());
  return std::adjacent_find(List.begin(), List.end()) == List.end();
}
