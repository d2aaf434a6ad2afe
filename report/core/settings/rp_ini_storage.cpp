#include "report/core/settings/rp_ini_storage.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/ini_files/mem_ini_file.h"
#include "platform/classes/ini_files/registry_ini_file.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/sys_error_text.h"
#include "report/core/utilities/rp_file_utils.h"

namespace {

constexpr char kIniStorageSystemFolder[] = "($WINSYS)";

// An ini file that remembers the changes made through it, and writes just those onto the file as
// it is when UpdateFile runs, replacing the file whole.
class TrpTrackedIniFile : public TMemIniFile {
 public:
  explicit TrpTrackedIniFile(const std::string& FileName) : TMemIniFile(FileName) {}

  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override {
    TMemIniFile::WriteString(Section, Ident, Value);
    changes_.push_back({Section, Ident, Value, Kind::Write});
  }
  void EraseSection(const std::string& Section) override {
    TMemIniFile::EraseSection(Section);
    changes_.push_back({Section, {}, {}, Kind::EraseSection});
  }
  void DeleteKey(const std::string& Section, const std::string& Ident) override {
    TMemIniFile::DeleteKey(Section, Ident);
    changes_.push_back({Section, Ident, {}, Kind::DeleteKey});
  }
  void UpdateFile() override {
    if (changes_.empty()) return;
    TMemIniFile current(FileName());
    for (const Change& change : changes_) {
      switch (change.kind) {
        case Kind::Write:
          current.WriteString(change.section, change.ident, change.value);
          break;
        case Kind::EraseSection:
          current.EraseSection(change.section);
          break;
        case Kind::DeleteKey:
          current.DeleteKey(change.section, change.ident);
          break;
      }
    }
    TStringList lines;
    current.GetStrings(&lines);
    if (!ReplaceFileContents(FileName(), lines.Text()))
      throw EFCreateError(Format(classes_text::kFCreateError, {FileName(), SysErrorMessage(GetLastError())}));
    changes_.clear();
  }

 private:
  enum class Kind { Write, EraseSection, DeleteKey };
  struct Change {
    std::string section, ident, value;
    Kind kind;
  };
  std::vector<Change> changes_;
};

// Both present while the unit is initialized.
std::optional<std::vector<TrpIniStorageClass>> iniStoragePlugIns;
TrpIniStorageClass iniStorageClass = nullptr;
std::optional<std::string> iniStorageName;

template <class T>
std::unique_ptr<TrpIniStorage> CreateIniStorageOf(const std::string& StorageName) {
  return std::make_unique<T>(StorageName);
}

}  // namespace

TrpCustomIniFileStorage::~TrpCustomIniFileStorage() = default;

void TrpCustomIniFileStorage::SetIniFile(std::unique_ptr<TCustomIniFile> IniFile) { iniFile_ = std::move(IniFile); }

void TrpCustomIniFileStorage::EraseSection(const std::string& Section) { iniFile_->EraseSection(Section); }

bool TrpCustomIniFileStorage::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return iniFile_->ReadBool(Section, Ident, Default);
}

TDateTime TrpCustomIniFileStorage::ReadDate(const std::string& Section, const std::string& Ident,
                                            TDateTime Default) {
  return iniFile_->ReadDate(Section, Ident, Default);
}

TDateTime TrpCustomIniFileStorage::ReadDateTime(const std::string& Section, const std::string& Ident,
                                                TDateTime Default) {
  return iniFile_->ReadDateTime(Section, Ident, Default);
}

double TrpCustomIniFileStorage::ReadFloat(const std::string& Section, const std::string& Ident, double Default) {
  return iniFile_->ReadFloat(Section, Ident, Default);
}

Integer TrpCustomIniFileStorage::ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) {
  return iniFile_->ReadInteger(Section, Ident, Default);
}

std::string TrpCustomIniFileStorage::ReadString(const std::string& Section, const std::string& Ident,
                                                const std::string& Default) {
  return iniFile_->ReadString(Section, Ident, Default);
}

TDateTime TrpCustomIniFileStorage::ReadTime(const std::string& Section, const std::string& Ident,
                                            TDateTime Default) {
  return iniFile_->ReadTime(Section, Ident, Default);
}

void TrpCustomIniFileStorage::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  iniFile_->WriteBool(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) {
  iniFile_->WriteDate(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  iniFile_->WriteDateTime(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  iniFile_->WriteFloat(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) {
  iniFile_->WriteInteger(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteString(const std::string& Section, const std::string& Ident,
                                          const std::string& Value) {
  iniFile_->WriteString(Section, Ident, Value);
}

void TrpCustomIniFileStorage::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  iniFile_->WriteTime(Section, Ident, Value);
}

TrpIniFile::TrpIniFile(const std::string& StorageName) { SetIniFile(CreateIniFile(StorageName)); }

TrpIniFile::~TrpIniFile() {
  try {
    UpdateFile();
  } catch (...) {
    // A destructor never raises; UpdateFile is where a caller hears of a failed write.
  }
}

TrpIniStorageClass TrpIniFile::StorageClass() {
  static const TrpIniStorageClassInfo info = {&TrpIniFile::Description, &TrpIniFile::DefaultStorageName,
                                              &CreateIniStorageOf<TrpIniFile>};
  return &info;
}

std::unique_ptr<TCustomIniFile> TrpIniFile::CreateIniFile(const std::string& StorageName) {
  const std::string path =
      StringReplace(StorageName, kIniStorageSystemFolder, GetSystemFolder(), rfReplaceAll | rfIgnoreCase);
  return std::make_unique<TrpTrackedIniFile>(path);
}

void TrpIniFile::UpdateFile() { IniFile()->UpdateFile(); }

TrpRegistry::TrpRegistry(const std::string& StorageName) { SetIniFile(CreateIniFile(StorageName)); }

TrpIniStorageClass TrpRegistry::StorageClass() {
  static const TrpIniStorageClassInfo info = {&TrpRegistry::Description, &TrpRegistry::DefaultStorageName,
                                              &CreateIniStorageOf<TrpRegistry>};
  return &info;
}

std::unique_ptr<TCustomIniFile> TrpRegistry::CreateIniFile(const std::string& StorageName) {
  return std::make_unique<TRegistryIniFile>(StorageName);
}

void TrpIniStoragePlugIns::Register(TrpIniStorageClass StorageClass) {
  if (iniStoragePlugIns) iniStoragePlugIns->push_back(StorageClass);
}

void TrpIniStoragePlugIns::UnRegister(TrpIniStorageClass StorageClass) {
  if (iniStoragePlugIns) std::erase(*iniStoragePlugIns, StorageClass);
}

std::vector<TrpIniStorageClass> TrpIniStoragePlugIns::PlugIns() {
  return iniStoragePlugIns ? *iniStoragePlugIns : std::vector<TrpIniStorageClass>{};
}

TrpIniStorageClass IniStorageClass() { return iniStorageClass; }

const std::string& IniStorageName() {
  static const std::string none;
  return iniStorageName ? *iniStorageName : none;
}

std::unique_ptr<TrpIniStorage> CreateIniStorage() {
  if (iniStorageClass == nullptr) return TrpIniFile::StorageClass()->Create(TrpIniFile::DefaultStorageName());
  return iniStorageClass->Create(IniStorageName());
}

namespace {

void InitializeIniStorage() {
  iniStoragePlugIns.emplace();
  TrpIniStoragePlugIns::Register(TrpIniFile::StorageClass());
  TrpIniStoragePlugIns::Register(TrpRegistry::StorageClass());
  iniStorageClass = TrpIniFile::StorageClass();
  iniStorageName = TrpIniFile::DefaultStorageName();
}

void FinalizeIniStorage() {
  TrpIniStoragePlugIns::UnRegister(TrpIniFile::StorageClass());
  TrpIniStoragePlugIns::UnRegister(TrpRegistry::StorageClass());
  iniStoragePlugIns.reset();
  iniStorageClass = nullptr;
  iniStorageName.reset();
}

}  // namespace

const Unit rpIniStorageUnit = {"rpIniStorage", InitializeIniStorage, FinalizeIniStorage};
