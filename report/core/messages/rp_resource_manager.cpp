/*
 * Finds message texts in the language files of registered modules, falling back to the program's
 * own table. Modules are searched in the order they were added, and the first text that is not
 * empty wins. A change of language marks the loaded files stale, and LoadModules then frees and
 * reloads them. The loaded count must match the entries that hold a module, because lookups skip
 * the modules when it is zero. One global manager is created on demand until the unit's
 * finalization.
 */
#include "report/core/messages/rp_resource_manager.h"

#include <array>

#include "platform/core/strings/ansi_strings.h"
#include "platform/os/system/environment.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/system/module_name.h"
#include "report/core/messages/rp_message_table.h"
#include "report/core/types/rp_messages.h"

namespace {

// By TrpLanguageType value.
constexpr std::array<const char*, 14> kLanguageCodes = {"dft", "dan", "nld", "eng", "fra", "deu", "ita",
                                                        "ptb", "ptg", "esp", "esm", "sve", "nor", "cst"};

std::unique_ptr<TrpResourceManager> gResourceManager;
bool gMessagesFinalized = false;

}  // namespace

TrpResourceManager::~TrpResourceManager() { FreeModules(); }

bool TrpResourceManager::SetLanguage(TrpLanguageType Value) {
  const TrpLanguageType old = language_;
  language_ = Value;
  // Setting the language already in use keeps the loaded files; only a real change forces a
  // reload.
  if (language_ != old) modulesLoaded_ = false;
  LoadModules();
  if (language_ != lgDefault && loadedModuleCount_ == 0) {
    language_ = old;
    return false;
  }
  return true;
}

std::vector<std::string> TrpResourceManager::ModuleNames() const {
  std::vector<std::string> names;
  for (const Entry& entry : modules_) names.push_back(entry.BaseName);
  return names;
}

Integer TrpResourceManager::IndexOfModule(std::string_view BaseName) const {
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    // CompareText ignores case, so names differing only in case count as one module.
    if (CompareText(modules_[i].BaseName, BaseName) == 0) return static_cast<Integer>(i);
  }
  return -1;
}

void TrpResourceManager::AddModule(std::string_view BaseName) {
  if (IndexOfModule(BaseName) >= 0) return;
  // The entry stays even if its file fails to load, so a later language change tries it again.
  modules_.push_back({std::string(BaseName), nullptr});
  LoadModule(static_cast<Integer>(modules_.size()) - 1);
}

void TrpResourceManager::RemoveModule(std::string_view BaseName) {
  const Integer index = IndexOfModule(BaseName);
  if (index < 0) return;
  FreeModule(index);
  modules_.erase(modules_.begin() + index);
}

std::string TrpResourceManager::LoadString(Integer Id) const {
  if (loadedModuleCount_ > 0) {
    std::string text = LoadStringFromModules(Id);
    if (!text.empty()) return text;
  }
  return ProgramMessageText(Id);
}

std::string TrpResourceManager::LoadStringFromModules(Integer Id) const {
  for (const Entry& entry : modules_) {
    if (entry.Module == nullptr) continue;
    std::string text = entry.Module->LoadString(Id);
    if (!text.empty()) return text;
  }
  return {};
}

void TrpResourceManager::LoadModules() {
  if (modulesLoaded_) return;
  FreeModules();
  for (std::size_t i = 0; i < modules_.size(); ++i) LoadModule(static_cast<Integer>(i));
  modulesLoaded_ = true;
}

void TrpResourceManager::FreeModules() {
  for (std::size_t i = 0; i < modules_.size(); ++i) FreeModule(static_cast<Integer>(i));
}

void TrpResourceManager::LoadModule(Integer Index) {
  Entry& entry = modules_.at(Index);
  // Frees first so that reloading an entry does not count it twice.
  FreeModule(Index);
  entry.Module = TrpLanguageModule::Load(ModuleFileName(entry.BaseName, language_));
  if (entry.Module != nullptr) ++loadedModuleCount_;
}

void TrpResourceManager::FreeModule(Integer Index) {
  Entry& entry = modules_.at(Index);
  // Lets an entry be freed repeatedly while the count drops once per loaded module.
  if (entry.Module == nullptr) return;
  entry.Module.reset();
  --loadedModuleCount_;
}

std::string TrpResourceManager::ModuleFileName(std::string_view BaseName, TrpLanguageType Language) {
  const std::string name = std::string(BaseName) + "." + GetLanguageCode(Language);
  const std::string program = ::ModuleFileName();
  if (!program.empty()) {
    // A file beside the program wins over one in the system directory. The system path is returned
    // untested; if nothing is there, Load answers nullptr.
    std::string beside = ExtractFilePath(program) + name;
    if (FileExists(beside)) return beside;
  }
  return IncludeTrailingPathDelimiter(GetSystemDirectory()) + name;
}

TrpResourceManager* GetResourceManager() {
  if (gResourceManager == nullptr && !gMessagesFinalized) gResourceManager = std::make_unique<TrpResourceManager>();
  return gResourceManager.get();
}

void RegisterResourceModule(std::string_view BaseName) {
  if (TrpResourceManager* manager = GetResourceManager()) manager->AddModule(BaseName);
}

void UnregisterResourceModule(std::string_view BaseName) {
  // Uses the pointer directly, so unregistering does not create a manager just to remove a name.
  if (gResourceManager != nullptr) gResourceManager->RemoveModule(BaseName);
}

std::string GetLanguageCode(TrpLanguageType Language) {
  // Values of 14 and above give an empty code instead of reading past the array.
  return Language < kLanguageCodes.size() ? kLanguageCodes[Language] : "";
}

std::string LoadMessageText(Integer N) {
  const Integer id = kReportMessageBase + N;
  // While the program ends, after the manager is gone, a late message still reads the program's
  // own text instead of calling through nil.
  if (const TrpResourceManager* manager = GetResourceManager()) return manager->LoadString(id);
  return ProgramMessageText(id);
}

// Finalization needs the flag as well as the reset: without it, the next lookup would create a new
// manager. Initialization clears it again.
const Unit rpMessagesUnit = {"rpMessages", [] { gMessagesFinalized = false; },
                             [] {
                               gResourceManager.reset();
                               gMessagesFinalized = true;
                             }};
