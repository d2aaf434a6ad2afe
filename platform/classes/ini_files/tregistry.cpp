/*
 * Turns typed reads and writes into raw registry calls. A key path is first resolved by IsRelative
 * and BaseKey to the handle it starts from; OpenKey passes the handle it gets to ChangeKey, the
 * one place where the current key and path are replaced and the former handle is closed. The typed
 * readers fetch bytes through GetData and check them before use, and the typed writers go through
 * PutData. Values need a key opened beforehand, while calls that take a key path also work with
 * none open and then start at the root key.
 */
#include "platform/classes/ini_files/tregistry.h"

#include <cstring>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/win_errors.h"

PR_IMPLEMENT_CLASS(TRegistry)

namespace {

constexpr const char* kGetDataFailed = "Failed to get data for '%s'";
constexpr const char* kSetDataFailed = "Failed to set data for '%s'";
constexpr const char* kInvalidRegType = "Invalid data type for '%s'";
constexpr const char* kCreateFailed = "Failed to create key %s";

// A type without a counterpart here, such as REG_MULTI_SZ, becomes rdUnknown. ReadBinaryData
// accepts that as plain bytes; the other typed readers refuse it.
TRegDataType DataTypeOf(DWORD type) {
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

[[noreturn]] void ReadError(const std::string& name) { throw ERegistryException(Format(kInvalidRegType, {name})); }

// An empty path counts as relative and so names the base key itself. The callers drop the leading
// backslash of an absolute path, so "\Software\X" is looked up as "Software\X".
bool IsRelative(const std::string& key) { return key.empty() || key[0] != '\\'; }

// Deletes base\path and everything below it.
bool DeleteTree(HKEY base, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(base, path, KEY_ALL_ACCESS, key) == ERROR_SUCCESS) {
    std::string sub;
    // Index 0 is asked for each time because every pass deletes the subkey found there. A subkey
    // that cannot be deleted ends the loop, which would otherwise meet the same one forever.
    while (RegEnumKeyEx(key, 0, sub) == ERROR_SUCCESS && DeleteTree(key, sub)) {
    }
    if (RegCloseKey(key) != ERROR_SUCCESS) return false;   // the subkeys' deletion was not written
  }
  return RegDeleteKey(base, path) == ERROR_SUCCESS;
}

// Closes a key; the changes made through it go out now, and a failure to write them raises.
void CloseWritten(HKEY key, const std::string& path) {
  // The handle is null when ChangeKey had no key open before, and then there is nothing to close.
  if (key != nullptr && RegCloseKey(key) != ERROR_SUCCESS) throw ERegistryException(Format(kSetDataFailed, {path}));
}

}  // namespace

TRegistry::~TRegistry() {
  try {
    CloseKey();
  } catch (const ERegistryException&) {
    // A destructor cannot raise: changes left for it to write are lost when they cannot be.
  }
}

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root again keeps the open key. Otherwise the key is closed first, and as that
  // can raise, the root changes only after a successful close.
  if (rootKey_ == Value) return;
  CloseKey();
  rootKey_ = Value;
}

HKEY TRegistry::BaseKey(bool relative) const {
  return currentKey_ == nullptr || !relative ? rootKey_ : currentKey_;
}

void TRegistry::ChangeKey(HKEY Value, const std::string& Path) {
  // Both members are switched before the old handle is closed. If the close raises, the object
  // already holds the new key, and the old handle is not kept to be closed a second time.
  const HKEY old = std::exchange(currentKey_, Value);
  const std::string oldPath = std::exchange(currentPath_, Path);
  CloseWritten(old, oldPath);
}

void TRegistry::CloseKey() { ChangeKey(nullptr, std::string()); }

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  const bool relative = IsRelative(Key);
  const std::string path = relative ? Key : Key.substr(1);
  HKEY key = nullptr;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  // An empty path names a key that is already there, so it is opened even when CanCreate is set;
  // disposition then keeps its initial value and the flush below is skipped.
  DWORD error = !CanCreate || path.empty() ? RegOpenKeyEx(BaseKey(relative), path, access_, key)
                                           : RegCreateKeyEx(BaseKey(relative), path, access_, key, &disposition);
  // A key made is written at once, so that a key that cannot be made is no open key; the values
  // written into it go out together when it is closed.
  if (error == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY && (error = RegFlushKey(key)) != ERROR_SUCCESS)
    RegCloseKey(key);
  // ChangeKey has not run yet, so after a failure the key that was open before stays current.
  if (error != ERROR_SUCCESS) return false;
  // With "Software\App" open, "Forms" gives the path "Software\App\Forms", while "\Forms" gives
  // "Forms".
  ChangeKey(key, currentKey_ != nullptr && relative && !currentPath_.empty() ? currentPath_ + "\\" + path : path);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  const REGSAM saved = access_;
  access_ = KEY_READ;
  // CanCreate is false, so a missing key gives false instead of being made.
  const bool ok = OpenKey(Key, false);
  access_ = saved;
  return ok;
}

bool TRegistry::CreateKey(const std::string& Key) {
  const bool relative = IsRelative(Key);
  HKEY key = nullptr;
  // The handle goes into a local, so the current key and path stay as they are. RegCreateKeyEx
  // opens a key that exists already, which counts as success here.
  if (RegCreateKeyEx(BaseKey(relative), relative ? Key : Key.substr(1), access_, key) != ERROR_SUCCESS)
    throw ERegistryException(Format(kCreateFailed, {Key}));
  RegCloseKey(key);
  return true;
}

bool TRegistry::DeleteKey(const std::string& Key) {
  const bool relative = IsRelative(Key);
  return DeleteTree(BaseKey(relative), relative ? Key : Key.substr(1));
}

bool TRegistry::DeleteValue(const std::string& Name) { return RegDeleteValue(currentKey_, Name) == ERROR_SUCCESS; }

bool TRegistry::KeyExists(const std::string& Key) {
  const bool relative = IsRelative(Key);
  HKEY key = nullptr;
  // Asks for read rights only, whatever access_ holds, since a mere test needs no more.
  if (RegOpenKeyEx(BaseKey(relative), relative ? Key : Key.substr(1), KEY_READ, key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool TRegistry::GetDataInfo(const std::string& ValueName, TRegDataInfo& Value) {
  DWORD type = 0, size = 0;
  // Cleared first, so that a failure leaves rdUnknown and size 0 rather than the caller's old
  // contents.
  Value = {};
  // The null data pointer asks for the type and size alone, without fetching the data.
  if (currentKey_ == nullptr || RegQueryValueEx(currentKey_, ValueName, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  Value.RegData = DataTypeOf(type);
  Value.DataSize = static_cast<Integer>(size);
  return true;
}

bool TRegistry::ValueExists(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

TRegDataType TRegistry::GetDataType(const std::string& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

// Keeps a missing value (-1) apart from one that exists but holds no bytes (0).
Integer TRegistry::GetDataSize(const std::string& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

bool TRegistry::HasSubKeys() {
  RegKeyInfo info;
  return currentKey_ != nullptr && RegQueryInfoKey(currentKey_, info) == ERROR_SUCCESS && info.subKeys > 0;
}

void TRegistry::GetKeyNames(TStrings* Strings) {
  Strings->Clear();
  std::string name;
  // Any result but success ends the walk, so the index needs no count beforehand. With no key open
  // the list is just left empty.
  for (DWORD i = 0; currentKey_ != nullptr && RegEnumKeyEx(currentKey_, i, name) == ERROR_SUCCESS; ++i)
    Strings->Add(name);
}

void TRegistry::GetValueNames(TStrings* Strings) {
  Strings->Clear();
  std::string name;
  for (DWORD i = 0; currentKey_ != nullptr && RegEnumValue(currentKey_, i, name) == ERROR_SUCCESS; ++i)
    Strings->Add(name);
}

std::string TRegistry::GetData(const std::string& Name, TRegDataType& Type) {
  DWORD type = 0, size = 0;
  std::string data;
  // The first query gets the size, the second fills a buffer of that size. Having no key open is
  // treated as an error code, so it raises the same message as a missing value.
  DWORD error = currentKey_ == nullptr ? ERROR_INVALID_HANDLE : RegQueryValueEx(currentKey_, Name, &type, nullptr, &size);
  if (error == ERROR_SUCCESS) {
    data.resize(size);
    error = RegQueryValueEx(currentKey_, Name, &type, data.data(), &size);
    // The second query reports the size again, and the string takes that length in case the value
    // became shorter in between.
    data.resize(size);
  }
  if (error != ERROR_SUCCESS) throw ERegistryException(Format(kGetDataFailed, {Name}));
  Type = DataTypeOf(type);
  return data;
}

void TRegistry::PutData(const std::string& Name, const void* Buffer, Integer BufSize, DWORD Type) {
  if (currentKey_ == nullptr ||
      RegSetValueEx(currentKey_, Name, Type, Buffer, static_cast<DWORD>(BufSize)) != ERROR_SUCCESS)
    throw ERegistryException(Format(kSetDataFailed, {Name}));
}

std::string TRegistry::ReadString(const std::string& Name) {
  // A missing value (-1) and one without bytes (0) both give "" here, before GetData could raise
  // or the type is checked.
  if (GetDataSize(Name) <= 0) return {};
  TRegDataType type = rdUnknown;
  std::string data = GetData(Name, type);
  if (type != rdString && type != rdExpandString) ReadError(Name);
  // The stored size counts the terminating zero: "abc" arrives as 4 bytes and is cut to 3. Data
  // without a zero is kept whole.
  const std::size_t nul = data.find('\0');
  if (nul != std::string::npos) data.resize(nul);
  return data;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  // The extra byte is the zero that c_str() guarantees, so even an empty string stores one byte.
  PutData(Name, Value.c_str(), static_cast<Integer>(Value.size()) + 1, REG_SZ);
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  // References such as %TEMP% are stored as written, and ReadString does not expand them either.
  PutData(Name, Value.c_str(), static_cast<Integer>(Value.size()) + 1, REG_EXPAND_SZ);
}

Integer TRegistry::ReadInteger(const std::string& Name) {
  TRegDataType type = rdUnknown;
  const std::string data = GetData(Name, type);
  // The size is checked along with the type so that the copy below cannot run past the data.
  // ReadBool comes through here too and takes any value but 0 as true.
  if (type != rdInteger || data.size() != 4) ReadError(Name);
  Integer value = 0;
  std::memcpy(&value, data.data(), 4);
  return value;
}

void TRegistry::WriteInteger(const std::string& Name, Integer Value) { PutData(Name, &Value, 4, REG_DWORD); }

double TRegistry::ReadFloat(const std::string& Name) {
  TRegDataType type = rdUnknown;
  const std::string data = GetData(Name, type);
  // Type and size are all that is checked. A currency value is also 8 bytes of REG_BINARY and
  // passes, so the caller must read a value as the kind it was written. Dates and times are read
  // through here as doubles.
  if (type != rdBinary || data.size() != sizeof(double)) ReadError(Name);
  double value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

void TRegistry::WriteFloat(const std::string& Name, double Value) { PutData(Name, &Value, sizeof Value, REG_BINARY); }

Currency TRegistry::ReadCurrency(const std::string& Name) {
  TRegDataType type = rdUnknown;
  const std::string data = GetData(Name, type);
  if (type != rdBinary || data.size() != sizeof(Int64)) ReadError(Name);
  Int64 raw = 0;
  std::memcpy(&raw, data.data(), sizeof raw);
  // The raw integer is stored instead of a double, so the amount comes back without rounding.
  return Currency::FromRaw(raw);
}

void TRegistry::WriteCurrency(const std::string& Name, Currency Value) {
  const Int64 raw = Value.Raw();
  PutData(Name, &raw, sizeof raw, REG_BINARY);
}

Integer TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, Integer BufSize) {
  TRegDataType type = rdUnknown;
  const std::string data = GetData(Name, type);
  // rdUnknown is let through so that types this class has no name for can still be read as bytes;
  // strings and integers are refused.
  if (type != rdBinary && type != rdUnknown) ReadError(Name);
  // Data is never cut to fit: 10 stored bytes and a BufSize of 8 raise, with Buffer untouched.
  // Shorter data is fine, and the result tells how many bytes were filled.
  if (static_cast<Integer>(data.size()) > BufSize) throw ERegistryException(Format(kGetDataFailed, {Name}));
  std::memcpy(Buffer, data.data(), data.size());
  return static_cast<Integer>(data.size());
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, Integer BufSize) {
  PutData(Name, Buffer, BufSize, REG_BINARY);
}
