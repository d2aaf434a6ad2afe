// The tests' independent record-file reader.
#include "record_file_reader.h"

#include <algorithm>
#include <fstream>

namespace {
using Bytes = std::string;

// Positive numbers already met: a bit each, grown as far as the largest number added (a tree set's
// lookups were a fifth of a large file's read).  Callers add only numbers of places inside the file,
// so a damaged header's count cannot make it large.
class Marks {
 public:
  // A number past the end of the bits has not been met, so a lookup never grows the vector.
  bool Has(Integer n) const { return static_cast<size_t>(n) < bits_.size() && bits_[static_cast<size_t>(n)]; }
  void Add(Integer n) {
    if (static_cast<size_t>(n) >= bits_.size()) bits_.resize(static_cast<size_t>(n) + 1);
    // Counted before the bit is set, so a number added twice counts once.
    count_ += !bits_[static_cast<size_t>(n)];
    bits_[static_cast<size_t>(n)] = true;
  }
  Integer Count() const { return count_; }

 private:
  std::vector<bool> bits_;
  Integer count_ = 0;
};

// Reads four bytes, lowest first: 2C 01 00 00 gives 300, and FF FF FF FF gives -1, the end mark of
// the free chains. A read past the end gives 0 instead of failing, so callers check places
// themselves where 0 would mislead.
Integer I32(const Bytes& b, size_t at) {
  if (at + 4 > b.size()) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return static_cast<Integer>(v);
}

Word W16(const Bytes& b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<Word>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The whole file in one read (a character-by-character copy takes seconds for a file of megabytes
// under the sanitizers); empty when missing.
Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  Bytes bytes(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Fills the header fields first, then sorts the record numbers into free and used. Record n starts
// at n * recordLength and the header takes place 0, so 3 records of 48 bytes need (3 + 1) * 48 =
// 192 bytes.
void ReadData(const Bytes& dat, RecordFileImage& img) {
  img.freeHead = I32(dat, 0);
  img.freeCount = I32(dat, 4);
  img.allocated = I32(dat, 8);
  img.recordLength = I32(dat, 12);
  img.keyCount = dat.size() > 16 ? static_cast<Byte>(dat[16]) : 0;
  img.openFlag = dat.size() > 20 ? static_cast<Byte>(dat[20]) : 0;
  const size_t r = static_cast<size_t>(img.recordLength);
  if (r < 21 || dat.size() < (static_cast<size_t>(img.allocated) + 1) * r) {
    img.faults.push_back("data file size does not hold the allocated records");
    return;
  }
  Marks free;   // allocated is bounded by the data file's size, checked above
  // A free record's first four bytes hold the number of the next one. The test for a number
  // already met ends a chain that loops back on itself.
  for (Integer n = img.freeHead; n != -1;) {
    if (n < 1 || n > img.allocated || free.Has(n)) {
      img.faults.push_back("bad free chain at " + std::to_string(n));
      break;
    }
    free.Add(n);
    img.freeRecords.push_back(n);
    n = I32(dat, static_cast<size_t>(n) * r);
  }
  if (free.Count() != img.freeCount) img.faults.push_back("free count mismatch");
  // Whatever the chain did not reach counts as a record in use, so this must follow the whole
  // chain walk.
  for (Integer n = 1; n <= img.allocated; ++n)
    if (!free.Has(n)) img.records[n] = dat.substr(static_cast<size_t>(n) * r, r);
}

struct TreeWalk {
  const Bytes& ix;
  const RecordFileImage& img;
  ReaderKey& key;
  std::vector<std::string>& faults;
  Marks seen;

  // Slot p holds page p of every key side by side. With page sizes 1000 and 500 a slot is 1500
  // bytes, and page 2 of the second key starts at 2 * 1500 + 1000 = 4000.
  size_t PageAt(Integer p) const {
    return static_cast<size_t>(p) * static_cast<size_t>(img.slotSize) + static_cast<size_t>(key.areaOffset);
  }

  // Visits the left subtree, then each entry followed by its right subtree, which puts the entries
  // in key order. The limits on page number, repeats and depth keep a damaged tree from recursing
  // without end.
  void Walk(Integer p, size_t level) {
    if (p < 1 || p > key.pages || PageAt(p) + 6 > ix.size() || seen.Has(p) || level > 9) {
      faults.push_back("bad page reference " + std::to_string(p));
      return;
    }
    seen.Add(p);
    const size_t at = PageAt(p);
    const Integer n = W16(ix, at);
    const Integer e = key.entriesPerPage ? key.entriesPerPage : 62;
    if (n < 1 || n > e) faults.push_back("page " + std::to_string(p) + " count " + std::to_string(n));
    if (key.levelCounts.size() <= level) key.levelCounts.resize(level + 1);
    key.levelCounts[level].push_back(n);
    // An entry is the reference (4 bytes), the right child (4), the text length (1) and room for
    // the longest text.
    const size_t es = static_cast<size_t>(key.maxLength) + 9;
    const Integer left = I32(ix, at + 2);
    if (left) Walk(left, level + 1);
    // Also bounded by e, because a bad count is reported above but the walk goes on.
    for (Integer i = 0; i < n && i < e; ++i) {
      const size_t en = at + 6 + static_cast<size_t>(i) * es;
      const size_t len = static_cast<unsigned char>(ix[en + 8]);
      key.ordered.emplace_back(ix.substr(en + 9, std::min<size_t>(len, static_cast<size_t>(key.maxLength))), I32(ix, en));
      if (const Integer right = I32(ix, en + 4)) Walk(right, level + 1);
    }
  }
};

// Two passes: a page's place depends on slotSize, the sum of all page sizes, which is known only
// after every key header is read.
void ReadKeys(const Bytes& ix, RecordFileImage& img) {
  Integer area = 0;
  for (int k = 0; k < img.keyCount; ++k) {
    ReaderKey key;
    const size_t h = static_cast<size_t>(area);
    key.freeHead = I32(ix, h);
    key.freeCount = I32(ix, h + 4);
    key.pages = I32(ix, h + 8);
    key.pageSize = I32(ix, h + 12);
    key.root = I32(ix, h + 16);
    key.duplicates = h + 20 < ix.size() && ix[h + 20] != 0;
    key.reserved = h + 21 < ix.size() ? static_cast<Byte>(ix[h + 21]) : 0;
    key.entries = I32(ix, h + 22);
    key.entriesPerPage = W16(ix, h + 26);
    const Integer e = key.entriesPerPage ? key.entriesPerPage : 62;
    // The entry layout solved for the text length: a page of 1308 bytes with 62 entries gives 1302
    // / 62 - 9 = 12.
    key.maxLength = (key.pageSize - 6) / e - 9;
    key.areaOffset = area;
    area += key.pageSize;
    img.keys.push_back(key);
  }
  img.slotSize = area;
  for (auto& key : img.keys) {
    TreeWalk walk{ix, img, key, img.faults, {}};
    // Room for the entries the header promises, as far as the file can hold them.
    key.ordered.reserve(static_cast<size_t>(std::clamp<Integer>(key.entries, 0, static_cast<Integer>(ix.size() / 9))));
    if (key.root) walk.Walk(key.root, 0);
    if (static_cast<Integer>(key.ordered.size()) != key.entries) img.faults.push_back("entry count mismatch");
    // Shares the marks of the tree walk, so a page both in the tree and on the free chain is a
    // fault.
    for (Integer p = key.freeHead; p != -1;) {
      if (p < 1 || p > key.pages || walk.PageAt(p) + 4 > ix.size() || walk.seen.Has(p)) {
        img.faults.push_back("bad free page " + std::to_string(p));
        break;
      }
      walk.seen.Add(p);
      key.freePages.push_back(p);
      p = I32(ix, walk.PageAt(p));
    }
    // Only numbers from 1 to pages are marked, each counted once, so equal counts mean that no
    // page is lost.
    if (walk.seen.Count() != key.pages) img.faults.push_back("pages neither used nor free");
  }
}
}  // namespace

// Problems are gathered in faults, and the caller must look there before relying on the rest. A
// missing index file reads as zeros, and its free head 0 is then reported as a bad free page.
RecordFileImage ReadRecordFile(const std::string& base) {
  RecordFileImage img;
  const Bytes dat = Slurp(base + ".DAT");
  if (dat.size() < 21) {
    img.faults.push_back("no data file");
    return img;
  }
  ReadData(dat, img);
  if (img.keyCount > 0) ReadKeys(Slurp(base + ".IX"), img);
  return img;
}
