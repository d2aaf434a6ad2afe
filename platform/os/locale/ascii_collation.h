// Collation of printable ASCII texts without a collator.
//
// Both locale tables' collators keep the root order for the characters from space to tilde, and
// that order is simple there: every character has a letter weight of its own, but for a letter's
// two cases; none forms a contraction or an expansion; all share one accent weight; and at the case
// level lower case sorts before upper case.  Comparing such texts here gives the collator's answer
// without opening the collation library, which most runs of a program (component names, paper
// names, band names) never need for anything else.
#pragma once

#include <cstddef>
#include <optional>

// Below zero, zero or above zero as the locale's collator orders S1 and S2 at letter strength, with
// the case level when CaseMatters; nullopt when either text holds a character outside space to
// tilde (then only the collator can tell).
template <typename Char>
std::optional<int> CompareAsciiTexts(const Char* s1, std::size_t n1, const Char* s2, std::size_t n2,
                                     bool CaseMatters);
