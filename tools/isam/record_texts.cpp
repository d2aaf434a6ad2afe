// Record layout of the isam tool.
#include "tools/isam/record_texts.h"

// Converts key texts to a fixed-length record and back, through one layout that both directions
// share. BuildRecord gives up on a text or a total that is too long; RecordKeys walks the length
// bytes again and takes only a record it can read to the end. "AB" at length 9 becomes four zero
// bytes, 2, 'A', 'B' and two zeros.
bool BuildRecord(const std::vector<std::string>& texts, Integer length, std::string& record) {
  record.assign(4, '\0');
  for (const std::string& t : texts) {
    if (t.size() > 255) return false;
    record += static_cast<char>(t.size());
    record += t;
  }
  if (static_cast<Integer>(record.size()) > length) return false;
  record.resize(static_cast<size_t>(length), '\0');
  return true;
}

namespace {
// Reads up to `count` texts from byte 4 on; `at` ends after the last one read.
std::vector<std::string> ReadTexts(const std::string& record, Integer count, size_t& at) {
  std::vector<std::string> texts;
  at = 4;
  for (Integer k = 0; k < count && at < record.size(); ++k) {
    // The unsigned cast keeps lengths 128 to 255 from turning negative where char is signed.
    const size_t n = static_cast<unsigned char>(record[at]);
    if (at + 1 + n > record.size()) break;
    texts.push_back(record.substr(at + 1, n));
    at += 1 + n;
  }
  return texts;
}
}  // namespace

std::optional<std::vector<std::string>> RecordKeys(const std::string& record, Integer count) {
  size_t at = 0;
  std::vector<std::string> texts = ReadTexts(record, count, at);
  // A record filled to its last byte passes too: `at` is then its size, and the search finds
  // nothing.
  if (static_cast<Integer>(texts.size()) != count || record.find_first_not_of('\0', at) != std::string::npos)
    return std::nullopt;
  return texts;
}
