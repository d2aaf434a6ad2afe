/*
 * Keeps one program-wide list of finder functions and asks them in the order they were registered
 * until one answers.
 */
#include "platform/ui/scripts/script_places.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TScriptPlaceFinder>& PlaceFinders() {
  // A local static is built at first use, so finders can register even during static
  // initialisation.
  static std::vector<TScriptPlaceFinder> finders;
  return finders;
}

}  // namespace

void RegisterScriptPlaceFinder(TScriptPlaceFinder Finder) {
  std::vector<TScriptPlaceFinder>& finders = PlaceFinders();
  if (std::find(finders.begin(), finders.end(), Finder) == finders.end()) finders.push_back(Finder);
}

void UnRegisterScriptPlaceFinder(TScriptPlaceFinder Finder) { std::erase(PlaceFinders(), Finder); }

std::optional<TScriptPlace> FindScriptPlace(TCustomForm* Form, std::string_view Name) {
  for (TScriptPlaceFinder finder : PlaceFinders())
    if (std::optional<TScriptPlace> place = finder(Form, Name)) return place;
  return std::nullopt;
}
