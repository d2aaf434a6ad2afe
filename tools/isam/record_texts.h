// The record layout the isam tool writes: status word 0, then the key texts as length-prefixed
// texts one after another, zero bytes after them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

// Builds a record of `length` bytes; false when the texts do not fit.
bool BuildRecord(const std::vector<std::string>& texts, Integer length, std::string& record);
// The texts of a record that holds exactly `count` of them in this layout, zero bytes after them;
// nothing for any other record (the keys of a record the tool wrote, for the reindex).
std::optional<std::vector<std::string>> RecordKeys(const std::string& record, Integer count);
