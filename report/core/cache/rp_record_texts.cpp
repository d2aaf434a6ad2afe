/*
 * Appends each text to one buffer and finds it by a place kept per record. A replaced text's bytes
 * stay until Truncate cuts them off.
 */
#include "report/core/cache/rp_record_texts.h"

#include <algorithm>

void TrpRecordTexts::Store(Int64 Record, std::string_view Text) {
  // Keeps offsets and lengths below kNone, which marks a record without text.
  if (Record < 0 || bytes_.size() + Text.size() >= kNone) return;
  if (std::size_t(Record) >= places_.size()) places_.resize(std::size_t(Record) + 1);
  places_[std::size_t(Record)] = {std::uint32_t(bytes_.size()), std::uint32_t(Text.size())};
  bytes_.append(Text);
}

std::string TrpRecordTexts::Find(Int64 Record) const {
  if (Record < 0 || std::size_t(Record) >= places_.size()) return {};
  const Place& place = places_[std::size_t(Record)];
  return place.length == kNone ? std::string() : bytes_.substr(place.offset, place.length);
}

bool TrpRecordTexts::Holds(Int64 Record) const {
  return Record >= 0 && std::size_t(Record) < places_.size() && places_[std::size_t(Record)].length != kNone;
}

void TrpRecordTexts::Truncate(Int64 Record) {
  if (Record < 0) Record = 0;
  if (std::size_t(Record) < places_.size()) places_.resize(std::size_t(Record));
  std::size_t end = 0;
  for (const Place& place : places_)
    if (place.length != kNone) end = std::max<std::size_t>(end, place.offset + place.length);
  // Kept texts need not lie in record order: storing ab for 0, c for 1, then de for 0 puts record
  // 0 at offset 3, so Truncate(1) keeps 5 bytes.
  bytes_.resize(end);
}

void TrpRecordTexts::Clear() {
  bytes_.clear();
  places_.clear();
}
