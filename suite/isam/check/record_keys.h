// How a caller that knows a file's record layout reads each record's keys: the offline check
// compares the index's entries with them, the reindex rebuilds the index from them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

// The keys of a record in use (its R bytes): the texts of keys 1..K, or nothing when the record
// does not hold them in a form the deriver knows.
using IsamKeyDeriver = std::function<std::optional<std::vector<std::string>>(const Byte* record)>;
