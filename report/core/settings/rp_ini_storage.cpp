#include "report/core/settings/rp_ini_storage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/ini_files/mem_ini_file.h"
#include "platform/classes/ini_files/registry_ini_file.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/sys_error_text.h"
#include "report/core/utilities/rp_file_utils.h"
#include "suite/settings/locked_open.h"

namespace {

constexpr char kIniStorageSystemFolder[] = "($WINSYS)";

// The lines of the settings file `path` into `lines` (none when it does not exist), read as the
// class library's ini file reads them; false, with the reason, when it exists but cannot be read.
bool ReadSettingsLines(const std::string& path, TStringList& lines, std::string& reason) {
  if (!FileExists(path)) return true;
  try {
    lines.LoadFromFile(path);
    return true;
  } catch (const Exception& e) {
    reason = e.Message();
    return false;
  }
}

// A settings file that cannot be read is read as absent and said so on standard error, once a run
// for each file: every storage over it is made afresh and would say it again.
void ReadReadableSettingsLines(const std::string& path, TStringList& lines) {
  std::string reason;
  static std::set<std::string> warned;
  if (ReadSettingsLines(path, lines, reason) || !warned.insert(path).second) return;
  std::fputs(OutputText("Warning: the report settings file \"" + path + "\" cannot be read (" + reason +
                        "); its settings are left at their defaults and the file as it is.\n")
                 .c_str(),
             stderr);
  std::fflush(stderr);
}

// An ini file that remembers the changes made through it, and writes just those onto the file as
// it is when UpdateFile runs, replacing the file whole.
class TrpTrackedIniFile : public TMemIniFile {
 public:
  TrpTrackedIniFile(const std::string& FileName, TStringList* Lines) : TMemIniFile(FileName, Lines) {}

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
  // Under the file's save lock, from the re-read to the rename, so that another program's save in
  // between is not lost; a lock another program keeps is waited for within the bound of a held
  // payroll file.  Nothing is written when the changes leave the file's settings as they are.
  void UpdateFile() override {
    if (changes_.empty()) return;
    SaveLock lock(FileName());
    DWORD locked = ERROR_SUCCESS;
    OpenRetryingWhileLocked([&] { return classic_io::OpenResult(locked = lock.TryLock()); }, kHeldFileRetries,
                            kHeldFilePauseMs);
    if (locked != ERROR_SUCCESS)
      throw EFCreateError(Format(classes_text::kFCreateError, {FileName(), SysErrorMessage(locked)}));
    TStringList read;
    std::string reason;
    if (!ReadSettingsLines(FileName(), read, reason)) throw EFOpenError(reason);   // never written over
    TrpTrackedIniFile current(FileName(), &read);
    TStringList before, after;
    current.GetStrings(&before);
    for (const Change& change : changes_) {
      switch (change.kind) {
        case Kind::Write:
          current.TMemIniFile::WriteString(change.section, change.ident, change.value);
          break;
        case Kind::EraseSection:
          current.TMemIniFile::EraseSection(change.section);
          break;
        case Kind::DeleteKey:
          current.TMemIniFile::DeleteKey(change.section, change.ident);
          break;
      }
    }
    current.GetStrings(&after);
    if (after.Text() != before.Text()) {
      if (FileIsReadOnly(FileName()))
        throw EFCreateError(Format(classes_text::kFCreateError, {FileName(), SysErrorMessage(ERROR_ACCESS_DENIED)}));
      lock.AfterReread();
      if (!ReplaceFileContents(FileName(), after.Text()))
        throw EFCreateError(Format(classes_text::kFCreateError, {FileName(), SysErrorMessage(GetLastError())}));
    }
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
  } catch (const Exception& e) {
    // A destructor never raises (UpdateFile is where a caller hears of a failed write); the changes
    // are lost, and standard error says so.
    std::fputs(OutputText("Warning: the report settings were not saved: " + e.Message() + "\n").c_str(), stderr);
    std::fflush(stderr);
  } catch (...) {
    // Nothing else is thrown here; a destructor raises nothing whatever comes.
  }
}

TrpIniStorageClass TrpIniFile::StorageClass() {
  static const TrpIniStorageClassInfo info = {&TrpIniFile::Description, &TrpIniFile::DefaultStorageName,
                                              &CreateIniStorageOf<TrpIniFile>};
  return &info;
}

std::unique_ptr<TCustomIniFile> TrpIniFile::CreateIniFile(const std::string& StorageName) {
  std::string path =
      StringReplace(StorageName, kIniStorageSystemFolder, GetSystemFolder(), rfReplaceAll | rfIgnoreCase);
  // '\' separates as '/' does (path.h); written '/', the name reads as one path in messages.
  std::replace(path.begin(), path.end(), '\\', '/');
  TStringList lines;
  ReadReadableSettingsLines(path, lines);   // a file that cannot be read is read as absent
  return std::make_unique<TrpTrackedIniFile>(path, &lines);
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
