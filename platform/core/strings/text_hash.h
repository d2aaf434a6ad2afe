// Hashing texts the way SameText and CompareText compare them (ASCII letter case aside), for hash
// tables of names: TTextHash and TTextEqual key an unordered container on std::string and look it
// up by std::string_view without a copy.
#pragma once

#include <cstddef>
#include <string_view>

// FNV-1a over the bytes with A-Z folded to a-z: texts SameText calls equal hash alike.
std::size_t TextHash(std::string_view s);

struct TTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return TextHash(s); }
};

struct TTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
