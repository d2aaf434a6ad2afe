// File-name masks; see file_mask.h.
#include "platform/os/folders/file_mask.h"

#include "platform/core/strings/ansi_strings.h"

namespace {

// Wildcard match of upper-cased texts with one-star backtracking: never exponential.
bool MatchOne(std::string_view name, std::string_view mask) {
  // `starMask` and `starName` remember the latest star and where in the name its run ends; npos
  // means no star was met yet.
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && mask[m] == name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // On a mismatch the latest star swallows one more character and the mask resumes after it.
      // "AAB" against "*AB" fails at the second A, then matches with the star holding the first.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool MatchMask(std::string_view name, std::string_view mask) {
  if (MatchOne(name, mask)) return true;
  const bool anyExtension = mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*";
  // "README" fails "*.*" for want of a dot, then matches the shortened mask "*".
  return anyExtension && name.find('.') == std::string_view::npos && MatchOne(name, mask.substr(0, mask.size() - 2));
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view masks) {
  const std::string upperName = UpperCase(name);
  const std::string upperMasks = UpperCase(masks);
  std::string_view rest = upperMasks;
  for (;;) {
    const std::size_t end = rest.find(';');
    if (MatchMask(upperName, rest.substr(0, end))) return true;
    // An empty piece, as after the last ';' in "*.TXT;", matches only an empty name.
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
}
