// The report library's per-user settings store: sections of keys in an ini file (by default
// "($WINSYS)\DUzodive.ini", "($WINSYS)" standing for the system folder in any letter case) or
// under a registry key.  Callers take a new storage object of the current storage class from
// CreateIniStorage, use it and free it.
//
// A TrpIniFile reads the whole file when it is made and keeps its changes in memory; a file that
// exists but cannot be read is read as absent, with a warning on standard error naming it (once a
// run).  UpdateFile (and freeing the object) writes only the keys this object changed, onto the
// file as it is at that moment, and replaces the file whole, holding the file's save lock
// (platform/os/files/save_lock.h, "<file>.lock") from that re-read to the rename: two storages over
// one file, in one program or two, keep each other's changes.  A lock another program keeps is
// waited for within the bound of a held payroll file (suite/settings/locked_open.h).  The file is
// written only when the changes alter its settings: a storage that only read, or wrote what the
// file holds, writes nothing (so comments and lines before the first section stay).  UpdateFile
// raises when the file cannot be written, and never writes over a file it cannot read or one with
// the read-only attribute (whoever the program runs as); freeing never raises (the changes are then
// lost).  A TrpRegistry writes at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/types.h"
#include "platform/core/runtime/units.h"

class TCustomIniFile;
class TrpIniStorage;

// A storage class: its class-level operations and its constructor.
struct TrpIniStorageClassInfo {
  std::string (*Description)();
  std::string (*DefaultStorageName)();
  std::unique_ptr<TrpIniStorage> (*Create)(const std::string& StorageName);
};
using TrpIniStorageClass = const TrpIniStorageClassInfo*;

class TrpIniStorage {
 public:
  virtual ~TrpIniStorage() = default;
  TrpIniStorage(const TrpIniStorage&) = delete;
  TrpIniStorage& operator=(const TrpIniStorage&) = delete;

  // A read answers Default when the section or key does not exist.
  virtual void EraseSection(const std::string& Section) = 0;
  virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) = 0;
  virtual TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) = 0;
  virtual TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) = 0;
  virtual double ReadFloat(const std::string& Section, const std::string& Ident, double Default) = 0;
  virtual Integer ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) = 0;
  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) = 0;
  virtual TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) = 0;
  virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value) = 0;
  virtual void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) = 0;
  virtual void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) = 0;
  virtual void WriteFloat(const std::string& Section, const std::string& Ident, double Value) = 0;
  virtual void WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) = 0;
  virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) = 0;
  virtual void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) = 0;

 protected:
  TrpIniStorage() = default;
};

// Every operation goes to the inner settings object of the class library.
class TrpCustomIniFileStorage : public TrpIniStorage {
 public:
  ~TrpCustomIniFileStorage() override;
  void EraseSection(const std::string& Section) override;
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) override;
  TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) override;
  TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) override;
  double ReadFloat(const std::string& Section, const std::string& Ident, double Default) override;
  Integer ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) override;
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) override;
  TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) override;
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value) override;
  void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) override;
  void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) override;
  void WriteFloat(const std::string& Section, const std::string& Ident, double Value) override;
  void WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) override;

 protected:
  TrpCustomIniFileStorage() = default;
  // The descendant's constructor makes the inner object with its CreateIniFile.
  void SetIniFile(std::unique_ptr<TCustomIniFile> IniFile);
  TCustomIniFile* IniFile() const { return iniFile_.get(); }

 private:
  std::unique_ptr<TCustomIniFile> iniFile_;
};

class TrpIniFile : public TrpCustomIniFileStorage {
 public:
  // The name's "($WINSYS)" (any letter case) becomes the system folder.
  explicit TrpIniFile(const std::string& StorageName);
  // Writes the changes; a failure is said on standard error ("Warning: the report settings were not
  // saved: " and UpdateFile's message) and raises nothing.
  ~TrpIniFile() override;
  static std::string Description() { return "IniFile"; }
  static std::string DefaultStorageName() { return "($WINSYS)\\DUzodive.ini"; }
  static TrpIniStorageClass StorageClass();
  // The ini file the name stands for.
  static std::unique_ptr<TCustomIniFile> CreateIniFile(const std::string& StorageName);
  // Writes this storage's changes onto the file as it is now; raises when it cannot.
  void UpdateFile();
};

class TrpRegistry : public TrpCustomIniFileStorage {
 public:
  // The key StorageName under the current user's root; sections are its subkeys.
  explicit TrpRegistry(const std::string& StorageName);
  static std::string Description() { return "Registry"; }
  static std::string DefaultStorageName() { return "DUzodive"; }
  static TrpIniStorageClass StorageClass();
  static std::unique_ptr<TCustomIniFile> CreateIniFile(const std::string& StorageName);
};

// The storage classes available (nothing in the system reads the list).
class TrpIniStoragePlugIns {
 public:
  TrpIniStoragePlugIns() = delete;
  static void Register(TrpIniStorageClass StorageClass);
  static void UnRegister(TrpIniStorageClass StorageClass);
  static std::vector<TrpIniStorageClass> PlugIns();
};

// A new storage of the current class (TrpIniFile) on the current name ("($WINSYS)\DUzodive.ini");
// the caller owns it.  Outside the unit's life (before its initialisation, after its
// finalisation) no class is selected and the ini file on its default name serves.
std::unique_ptr<TrpIniStorage> CreateIniStorage();
TrpIniStorageClass IniStorageClass();
const std::string& IniStorageName();

// Fills the plug-in list and selects the ini file; empties them at exit.
extern const Unit rpIniStorageUnit;
