// The record-file format: the layouts of the data-file header, the key headers, index pages and
// the key order.  docs/format-record-file.md describes every byte; this module is the only place in
// the engine that knows them.
//
// A record file is up to three files sharing a base name: NAME.DAT (fixed-length records, record 0
// the header), NAME.IX (slots of SlotSize bytes; in every slot key k owns PageSize(k) bytes at the
// same area offset; slot 0 holds the key headers, slot p page p of every key) and NAME.DIA (station
// area or undo journal).  All integers are little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

namespace isam_format {
inline constexpr Integer MaxKeys = 100;
inline constexpr Integer MaxKeyLength = 100;
inline constexpr Integer EntriesPerPage = 62;   // E of every index this engine creates
inline constexpr Integer MinRecordLength = 21;
inline constexpr Integer DataHeaderSize = 21;
inline constexpr Integer KeyHeaderSize = 28;
inline constexpr Integer PageHeadSize = 6;       // entry count word + leftmost child
inline constexpr Integer EntryOverhead = 9;      // reference + right child + length byte
inline constexpr Integer OpenFlagOffset = 20;
inline constexpr Integer MaxPathLevels = 9;

// True when `link` may stand in a free chain of a file with `allocated` records or pages: -1 ends
// the chain, 1..allocated names an entry; 0 (the header) and anything else mean damage.
constexpr bool ValidFreeLink(Integer link, Integer allocated) {
  return link != 0 && link >= -1 && link <= allocated;
}

// Bytes of one page of a key with maximum length L and E entries per page.
constexpr Integer PageSize(Integer maxKeyLength, Integer entriesPerPage = EntriesPerPage) {
  return entriesPerPage * (maxKeyLength + EntryOverhead) + PageHeadSize;
}
constexpr Integer EntrySize(Integer maxKeyLength) { return maxKeyLength + EntryOverhead; }
// Byte offset in the index file of page p of the key whose area starts at `areaOffset`.
constexpr Int64 PageOffset(Integer page, Integer slotSize, Integer areaOffset) {
  return static_cast<Int64>(page) * slotSize + areaOffset;
}
}  // namespace isam_format

// Record 0 of the data file.
struct DataHeader {
  Integer freeHead = -1;   // most recently freed record, -1 when the chain is empty
  Integer freeCount = 0;
  Integer allocated = 0;   // highest record number ever handed out
  Integer recordLength = 0;
  Byte keyCount = 0;
  Byte openFlag = 0;       // 1 while changes of a non-save-mode open are not written back

  void Encode(Byte* out) const;                 // DataHeaderSize bytes
  static DataHeader Decode(const Byte* in);
};

// A key's header in slot 0 of the index file.
struct KeyHeader {
  Integer freeHead = -1;
  Integer freeCount = 0;
  Integer allocated = 0;   // pages handed out to this key
  Integer pageSize = 0;
  Integer root = 0;        // 0 when the index is empty
  bool duplicates = false;
  Integer entries = 0;
  Word entriesPerPage = 62;

  void Encode(Byte* out) const;                 // KeyHeaderSize bytes; the reserved byte 21 is 0
  static KeyHeader Decode(const Byte* in);      // a stored E of 0 reads as 62
};

// Checks a stored key header and derives its maximum key length.  Returns 0 and sets L, or the
// engine's error number (10122, 10120, 10121).
Integer CheckKeyHeader(const KeyHeader& header, Integer& maxKeyLength);

// The checks that keep every offset and count derived from a stored header inside the files and
// the int32 range (docs/format-record-file.md, "What a damaged file cannot do").  Each returns 0 or
// the engine's error number.
//
// A data header: more than 100 keys -> 10060; a record length below 21 -> 10020; a negative
// allocated count, a free count outside 0..allocated, or a data file too short to hold record 0
// and the allocated records -> 10010.
Integer CheckDataHeader(const DataHeader& header, Int64 dataFileSize);
// The part of CheckDataHeader that the records' places depend on: the key count, the record length,
// and the allocated records inside the file (the free count and chain left out: a reindex rebuilds
// them from the records' status words).
Integer CheckDataLayout(const DataHeader& header, Int64 dataFileSize);
// The counts of a key header: a negative page or entry count, a free count outside 0..pages or a
// root outside 0..pages -> 10010.
Integer CheckKeyCounts(const KeyHeader& header);
// A key header read from slot 0 of an index file, with its place there and its maximum key length.
struct StoredKeyHeader {
  KeyHeader header;
  Integer offset = 0;
  Integer maxKeyLength = 0;
};
// The `keyCount` key headers at the start of an index file's `size` bytes, each where the page sizes
// before it place it: all of them, where every one is held whole and passes CheckKeyHeader and
// CheckKeyCounts with at least two entries a page; none otherwise (a reindex then needs the key
// table).
std::vector<StoredKeyHeader> ReadStoredKeyHeaders(const Byte* index, size_t size, Integer keyCount);
// Whether an index file of `indexFileSize` bytes holds slot 0 and `pages` slots of `slotSize`.
bool IndexHoldsPages(Integer pages, Integer slotSize, Int64 indexFileSize);

namespace isam_format {
// Eight text bytes as a number whose order is theirs compared byte by byte (the first byte most
// significant).
inline std::uint64_t OrderWord(const Byte* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  return x;
}

// The key order of two texts whose bytes before `from` are known equal (from 0, or 8 with a
// common length above 8): eight bytes at a time, the last (partial) word taken as the eight bytes
// ending the common length, whose earlier bytes are known equal.
inline int CompareKeyTextsFrom(const Byte* a, const Byte* b, unsigned from) {
  const unsigned la = a[0], lb = b[0];
  const unsigned n = la < lb ? la : lb;
  const Byte* p = a + 1;
  const Byte* q = b + 1;
  if (n >= 8) {
    for (unsigned i = from;; i += 8) {
      const unsigned at = i + 8 <= n ? i : n - 8;
      const std::uint64_t x = OrderWord(p + at), y = OrderWord(q + at);
      if (x != y) return x < y ? -1 : 1;
      if (at + 8 == n) break;
    }
  } else {
    for (unsigned i = 0; i < n; ++i)
      if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return (la > lb) - (la < lb);
}
}  // namespace isam_format

// Key order: bytes compare as unsigned numbers over the shorter length; on an equal prefix the
// shorter text is smaller.  Texts are length-prefixed: t[0] is the length.  Inline, since the
// B-tree's bisection compares once per probe.
inline int CompareKeyTexts(const Byte* a, const Byte* b) { return isam_format::CompareKeyTextsFrom(a, b, 0); }

// A search text with its first eight bytes taken once as an order word, for the many comparisons
// of a bisection.  It and every text compared with it must lie in a buffer with at least eight
// bytes after the length byte (a key text held in L + 1 <= 101 bytes, or a page entry: see the
// B-tree); the bytes after a text's length may be anything.
struct KeySearchText {
  explicit KeySearchText(const Byte* t) : text(t), length(t[0]), head(isam_format::OrderWord(t + 1)) {}
  const Byte* text;
  unsigned length;
  std::uint64_t head;
};

// CompareKeyTexts(s.text, text), decided on the first words (masked to the shorter length) when
// they differ or the shorter text ends within them.
inline int CompareKeyTexts(const KeySearchText& s, const Byte* text) {
  const unsigned length = text[0];
  const unsigned n = s.length < length ? s.length : length;
  const std::uint64_t mask = n >= 8 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (8 * n));
  const std::uint64_t a = s.head & mask, b = isam_format::OrderWord(text + 1) & mask;
  if (a != b) return a < b ? -1 : 1;
  if (n > 8) return isam_format::CompareKeyTextsFrom(s.text, text, 8);
  return (s.length > length) - (s.length < length);
}

// The three file names of a Fileblock name "data[;index]" (extensions replaced or added).
struct IsamFileNames {
  std::string data, index, dialog;
};
IsamFileNames MakeIsamFileNames(const std::string& name);
