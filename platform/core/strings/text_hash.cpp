/*
 * Folds letter case before hashing; this folding must agree with SameText's, or equal names would
 * land in different buckets.
 */
#include "platform/core/strings/text_hash.h"

#include "platform/core/strings/ansi_strings.h"

std::size_t TextHash(std::string_view s) {
  std::size_t hash = 14695981039346656037ull;
  for (const char c : s) hash = (hash ^ static_cast<unsigned char>(LoCase(c))) * 1099511628211ull;
  return hash;
}

bool TTextEqual::operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
