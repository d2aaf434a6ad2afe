// Which keys list a record: the keys a list lacks, and a list of key numbers as text ("1, 3"), for
// the check's and the reindex's reports of records that some keys list and others do not.
#pragma once

#include <string>
#include <vector>

// The key numbers among 1..`keyCount` that `listedBy` (ascending) does not hold.
std::vector<int> KeysNotListing(const std::vector<int>& listedBy, int keyCount);
// "1", "1, 2", ...: the numbers of `keys` joined by ", ".
std::string KeyList(const std::vector<int>& keys);
