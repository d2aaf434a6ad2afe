// TrpResourceManager: the process-wide resolver of the report library's string ids.
//
// Registered base names ("viZivud" for the library) each have, for the current language, the
// module file base name + "." + language code (viZivud.eng) loaded or not; a lookup asks the
// loaded modules in registration order, then the program's own table.  Modules are data files
// found beside the program, else in the system folder ("($WINSYS)"), as the desktop system's
// default search order finds a module.
//
// Lifetime: GetResourceManager creates the manager on first use; the unit rpMessagesUnit frees it
// at shutdown, after which GetResourceManager answers nil and creates none.  The manager is used
// from the interface thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/core/runtime/units.h"
#include "report/core/messages/rp_language_module.h"
#include "report/core/types/rp_types.h"

class TrpResourceManager {
 public:
  TrpResourceManager() = default;
  ~TrpResourceManager();
  TrpResourceManager(const TrpResourceManager&) = delete;
  TrpResourceManager& operator=(const TrpResourceManager&) = delete;

  TrpLanguageType Language() const { return language_; }
  // Selects a language and loads its modules.  False, with the language left as it was, when the
  // language is not lgDefault and no module of it exists; texts then come from the program's
  // table until another language is selected.
  bool SetLanguage(TrpLanguageType Value);

  // The registered base names in registration order.
  std::vector<std::string> ModuleNames() const;
  // Whether the base name at Index has a module loaded for the current language.
  bool ModuleLoaded(Integer Index) const { return modules_.at(Index).Module != nullptr; }
  Integer LoadedModuleCount() const { return loadedModuleCount_; }
  bool ModulesLoaded() const { return modulesLoaded_; }

  // Registers a base name (once) and loads its module for the current language.
  void AddModule(std::string_view BaseName);
  // Frees the name's module and forgets the name; nothing for a name not registered.
  void RemoveModule(std::string_view BaseName);

  // The text of string Id: from the loaded modules when one has it, else the program's own.
  std::string LoadString(Integer Id) const;
  std::string LoadStringFromModules(Integer Id) const;
  void LoadModules();
  void FreeModules();
  void LoadModule(Integer Index);
  void FreeModule(Integer Index);

  // The file a module of BaseName for Language is read from: beside the program when there,
  // else in the system folder.
  static std::string ModuleFileName(std::string_view BaseName, TrpLanguageType Language);

 private:
  struct Entry {
    std::string BaseName;
    std::unique_ptr<TrpLanguageModule> Module;
  };
  Integer IndexOfModule(std::string_view BaseName) const;

  TrpLanguageType language_ = lgDefault;
  std::vector<Entry> modules_;
  Integer loadedModuleCount_ = 0;
  bool modulesLoaded_ = false;
};

// The base name of the report library's own language modules (viZivud.deu, ...), registered when
// the producer's unit starts.
inline constexpr std::string_view kReportResourceModule = "viZivud";

// The process-wide manager, created on first use; nil after the report core's shutdown.
TrpResourceManager* GetResourceManager();
void RegisterResourceModule(std::string_view BaseName);
// Nothing when no manager exists.
void UnregisterResourceModule(std::string_view BaseName);
// The three-letter code of a language ("dft", "eng", ...).
std::string GetLanguageCode(TrpLanguageType Language);

// Starts the message lookup (a new manager may be created again) and, at shutdown, frees the
// manager with its modules.
extern const Unit rpMessagesUnit;
