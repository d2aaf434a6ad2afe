// Which keys list a record; see key_coverage.h.
#include "suite/isam/check/key_coverage.h"

#include <algorithm>

// Tries the key numbers in ascending order and keeps those absent from the list: {1, 3} of 4 keys
// gives {2, 4}.
std::vector<int> KeysNotListing(const std::vector<int>& listedBy, int keyCount) {
  std::vector<int> missing;
  for (int k = 1; k <= keyCount; ++k)
    if (std::find(listedBy.begin(), listedBy.end(), k) == listedBy.end()) missing.push_back(k);
  return missing;
}

std::string KeyList(const std::vector<int>& keys) {
  std::string s;
  // The separator goes before every number but the first.
  for (int k : keys) s += (s.empty() ? "" : ", ") + std::to_string(k);
  return s;
}
