// Creating a record file: the data file with its header and, with keys, the index file with slot 0.
#include <vector>

#include "suite/isam/engine/engine_state.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"

namespace {
// The header fills record 0, padded with zeros to a full record, so that record n lies at n times
// the record length. The caller checks the minimum length first because Encode writes into this
// buffer.
bool WriteDataFile(const IsamFileNames& names, Integer recordLength, Word keyCount) {
  IsamFile data;
  if (!data.Create(names.data)) return false;
  DataHeader h;
  h.recordLength = recordLength;
  h.keyCount = static_cast<Byte>(keyCount);
  std::vector<Byte> record0(static_cast<size_t>(recordLength), 0);
  h.Encode(record0.data());
  return data.WriteAt(0, record0.data(), static_cast<DWORD>(recordLength)) && data.Close();
}

bool WriteIndexFile(const IsamFileNames& names, Word keyCount, const KeyTableEntry* keys) {
  std::vector<Byte> slot0;
  for (Word k = 0; k < keyCount; ++k) {
    const Integer l = keys[k].KeyLength;
    // Judged before the index file is created; the caller then removes the data file already
    // written.
    if (l == 0 || l > isam_format::MaxKeyLength) return IsamFail(isam_error::BadKeyLengthCreate);
    KeyHeader h;
    h.pageSize = isam_format::PageSize(l);
    h.duplicates = keys[k].AllowDups != 0;
    // Key headers lie back to back, each padded to its own page size: with pages of, say, 100 and
    // 200 bytes they start at 0 and 100.
    const size_t at = slot0.size();
    slot0.resize(at + static_cast<size_t>(h.pageSize), 0);
    // The address is taken after the resize, which may move the buffer.
    h.Encode(slot0.data() + at);
  }
  IsamFile index;
  return index.Create(names.index) && index.WriteAt(0, slot0.data(), static_cast<DWORD>(slot0.size())) &&
         index.Close();
}
}  // namespace

void IsamCreateFileBlock(const std::string& name, Integer recordLength, Word keyCount,
                         const KeyTableEntry* keys) {
  if (!IsamEnter(nullptr, 0, true)) return;
  if (recordLength < isam_format::MinRecordLength) IsamFail(isam_error::RecordTooShort);
  if (keyCount > isam_format::MaxKeys) IsamForceError(isam_error::TooManyKeysCreate);
  if (!IsamLastOK) return;
  const IsamFileNames names = MakeIsamFileNames(name);
  // Runs only once record length and key count are accepted. A dialog file left behind could hold
  // a journal that a later open would undo into the new files.
  for (const std::string* f : {&names.index, &names.dialog, &names.data}) IsamCurrentEnv().Delete(*f);
  if (!WriteDataFile(names, recordLength, keyCount)) {
    IsamCurrentEnv().Delete(names.data);
    return;
  }
  if (keyCount > 0 && !WriteIndexFile(names, keyCount, keys)) {
    IsamCurrentEnv().Delete(names.index);
    IsamCurrentEnv().Delete(names.data);
  }
}
