// Encoding and checking of the record-file headers, the key order and the file names.
#include "suite/isam/pages/isam_format.h"

#include <algorithm>
#include <cstring>

#include "suite/isam/status/isam_errors.h"
#include "suite/isam/pages/le_bytes.h"

// Turns the data-file header and the key headers into their stored bytes and back, checks decoded
// values and builds the file names. Decoding does not judge what it reads, so the Check functions
// have to pass before a count, page size or offset is relied on; they return 0 or an error number
// and leave the reaction to the caller. Encoding clears the whole header first, so bytes between
// the fields, such as 17 to 19 of the data header, are zero.
void DataHeader::Encode(Byte* out) const {
  std::memset(out, 0, isam_format::DataHeaderSize);
  PutInt32LE(out, freeHead);
  PutInt32LE(out + 4, freeCount);
  PutInt32LE(out + 8, allocated);
  PutInt32LE(out + 12, recordLength);
  out[16] = keyCount;
  out[20] = openFlag;
}

DataHeader DataHeader::Decode(const Byte* in) {
  DataHeader h;
  h.freeHead = GetInt32LE(in);
  h.freeCount = GetInt32LE(in + 4);
  h.allocated = GetInt32LE(in + 8);
  h.recordLength = GetInt32LE(in + 12);
  h.keyCount = in[16];
  h.openFlag = in[20];
  return h;
}

void KeyHeader::Encode(Byte* out) const {
  std::memset(out, 0, isam_format::KeyHeaderSize);
  PutInt32LE(out, freeHead);
  PutInt32LE(out + 4, freeCount);
  PutInt32LE(out + 8, allocated);
  PutInt32LE(out + 12, pageSize);
  PutInt32LE(out + 16, root);
  out[20] = duplicates ? 1 : 0;
  PutInt32LE(out + 22, entries);
  PutWordLE(out + 26, entriesPerPage);
}

KeyHeader KeyHeader::Decode(const Byte* in) {
  KeyHeader h;
  h.freeHead = GetInt32LE(in);
  h.freeCount = GetInt32LE(in + 4);
  h.allocated = GetInt32LE(in + 8);
  h.pageSize = GetInt32LE(in + 12);
  h.root = GetInt32LE(in + 16);
  h.duplicates = in[20] != 0;
  h.entries = GetInt32LE(in + 22);
  h.entriesPerPage = GetWordLE(in + 26);
  if (h.entriesPerPage == 0) h.entriesPerPage = isam_format::EntriesPerPage;
  return h;
}

Integer CheckKeyHeader(const KeyHeader& header, Integer& maxKeyLength) {
  // A header from Decode has no 0 here, since it reads as 62; one built by hand must not have it
  // either, because of the division below.
  const Integer e = header.entriesPerPage;
  if (e > isam_format::EntriesPerPage) return isam_error::TooManyEntriesPerPage;
  // The page size must be E whole entries of L + 9 bytes plus the 6-byte head, computed the way the
  // suite's other programs check it (in units of 1/10,000 of a byte per entry).
  const Int64 q = (static_cast<Int64>(header.pageSize) - 6) * 10000 / e;
  // For L = 10 and E = 62 the page size is 62 * 19 + 6 = 1184, so q is 190000, h is 100000 and l
  // is 10. A size of 1185 gives q = 190161, and the remainder of 161 rejects it.
  const Int64 h = q - 90000;
  if (h % 10000 != 0) return isam_error::PageSizeMismatch;
  const Int64 l = h / 10000;
  if (l > isam_format::MaxKeyLength || l < 1) return isam_error::KeyLengthOutOfRange;
  maxKeyLength = static_cast<Integer>(l);
  return 0;
}

Integer CheckDataLayout(const DataHeader& header, Int64 dataFileSize) {
  if (header.keyCount > isam_format::MaxKeys) return isam_error::TooManyKeysHeader;
  if (header.recordLength < isam_format::MinRecordLength) return isam_error::RecordTooShort;
  if (header.allocated < 0) return isam_error::RebuildNeeded;
  // The added one is record 0, the header: 9 allocated records of 100 bytes need 1,000 bytes. The
  // 64-bit product cannot overflow.
  const Int64 needed = (static_cast<Int64>(header.allocated) + 1) * header.recordLength;
  return dataFileSize < needed ? isam_error::RebuildNeeded : 0;
}

Integer CheckDataHeader(const DataHeader& header, Int64 dataFileSize) {
  if (const Integer e = CheckDataLayout(header, dataFileSize)) return e;
  return header.freeCount < 0 || header.freeCount > header.allocated ? isam_error::RebuildNeeded : 0;
}

Integer CheckKeyCounts(const KeyHeader& header) {
  const Integer pages = header.allocated;
  // A root of 0 passes, as it marks an empty index.
  const bool sane = pages >= 0 && header.entries >= 0 && header.freeCount >= 0 && header.freeCount <= pages &&
                    header.root >= 0 && header.root <= pages;
  return sane ? 0 : isam_error::RebuildNeeded;
}

// An empty result means a header failed or keyCount was 0; a caller that must tell these apart has
// to look at keyCount.
std::vector<StoredKeyHeader> ReadStoredKeyHeaders(const Byte* index, size_t size, Integer keyCount) {
  std::vector<StoredKeyHeader> keys;
  Int64 offset = 0;
  for (Integer key = 1; key <= keyCount; ++key) {
    if (static_cast<Int64>(size) < offset + isam_format::KeyHeaderSize) return {};
    StoredKeyHeader k{KeyHeader::Decode(index + offset), static_cast<Integer>(offset), 0};
    if (CheckKeyHeader(k.header, k.maxKeyLength) != 0 || CheckKeyCounts(k.header) != 0 || k.header.entriesPerPage < 2)
      return {};
    // The next header lies one page of this key further on, at 1184 after a first key with L = 10.
    // A wrong page size would misplace all later headers, hence the checks before this step.
    offset += k.header.pageSize;
    keys.push_back(k);
  }
  return keys;
}

bool IndexHoldsPages(Integer pages, Integer slotSize, Int64 indexFileSize) {
  // The added one is slot 0: 3 pages in slots of 1184 bytes need 4736 bytes.
  return (static_cast<Int64>(pages) + 1) * slotSize <= indexFileSize;
}

namespace {
std::string WithExtension(const std::string& part, const char* ext) {
  const auto slash = part.find_last_of("\\/");
  const auto dot = part.find_last_of('.');
  // A dot counts only after the last slash, so a dot in a directory name is left alone: A.B/CUST
  // becomes A.B/CUST.DAT, while CUST.OLD becomes CUST.DAT.
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? part.substr(0, dot) : part) + "." + ext;
}
}  // namespace

IsamFileNames MakeIsamFileNames(const std::string& name) {
  const auto semi = name.find(';');
  const std::string first = name.substr(0, semi);
  std::string second = first;
  if (semi != std::string::npos) {
    second = name.substr(semi + 1);
    // Anything after a second semicolon is dropped: A;B;C gives A.DAT, B.IX and A.DIA. With A; the
    // index name falls back to A.IX.
    second = second.substr(0, second.find(';'));
    if (second.empty()) second = first;
  }
  return {WithExtension(first, "DAT"), WithExtension(second, "IX"), WithExtension(first, "DIA")};
}
