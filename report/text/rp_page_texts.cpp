/*
 * Appends each page's text to one shared buffer and reads it back through that page's offset and
 * length.
 */
#include "report/text/rp_page_texts.h"

#include <algorithm>

void TrpPageTexts::Store(Integer Page, std::string_view Text) {
  // Keeps offsets and lengths within 32 bits and below kNone, which marks a page without text.
  if (Page < 0 || bytes_.size() + Text.size() >= kNone) return;
  if (std::size_t(Page) >= places_.size()) places_.resize(std::size_t(Page) + 1);
  places_[std::size_t(Page)] = {std::uint32_t(bytes_.size()), std::uint32_t(Text.size())};
  bytes_.append(Text);
}

std::string TrpPageTexts::Find(Integer Page) const {
  if (Page < 0 || std::size_t(Page) >= places_.size()) return {};
  const Place& place = places_[std::size_t(Page)];
  return place.length == kNone ? std::string() : bytes_.substr(place.offset, place.length);
}

void TrpPageTexts::Truncate(Integer Page) {
  if (Page < 0) Page = 0;
  if (std::size_t(Page) < places_.size()) places_.resize(std::size_t(Page));
  // A page stored again lies behind later pages' texts, so the furthest end among kept pages
  // counts, not the last page's.
  std::size_t end = 0;
  for (const Place& place : places_)
    if (place.length != kNone) end = std::max<std::size_t>(end, place.offset + place.length);
  bytes_.resize(end);
}

void TrpPageTexts::Clear() {
  bytes_.clear();
  places_.clear();
}
