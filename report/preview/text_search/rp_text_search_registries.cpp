/*
 * Keeps the process-wide tables through which a search finds its toolbox, an engine class by name
 * and a highlighter for a draw command. Each table is a static inside an accessor function, so it
 * is built on first use and is ready even for a call made during start-up. Registration has to
 * come before lookup: an unknown engine name gives null and a draw command without a pair throws,
 * while the toolbox has a fallback. Highlighters are created on first request and owned here.
 */
#include "report/preview/text_search/rp_text_search_registries.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "report/core/pages/rp_draw_command.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"

// --- toolbox -----------------------------------------------------------------------------------

namespace {

const TrpTextSearchToolbox*& RegisteredToolbox() {
  static const TrpTextSearchToolbox* toolbox = nullptr;
  return toolbox;
}

}  // namespace

// Only the pointer is kept, so the toolbox must outlive its registration; a second call replaces
// the first.
void TrpTextSearchToolboxRegistry::Register(const TrpTextSearchToolbox* Toolbox) { RegisteredToolbox() = Toolbox; }

void TrpTextSearchToolboxRegistry::UnRegister() { RegisteredToolbox() = nullptr; }

const TrpTextSearchToolbox* TrpTextSearchToolboxRegistry::GetToolbox() {
  // Answers while no toolbox is registered, so the result is never null.
  static const TrpTextSearchToolbox base;
  TrpTextSearchToolbox::WordBreakList();
  return RegisteredToolbox() != nullptr ? RegisteredToolbox() : &base;
}

// --- engines -----------------------------------------------------------------------------------

namespace {

std::vector<TrpTextSearchEngineEntry>& Engines() {
  static std::vector<TrpTextSearchEngineEntry> engines;
  return engines;
}

}  // namespace

void TrpTextSearchEngineRegistry::Register(TClass EngineClass, std::string (*GetName)()) {
  if (EngineClass == nullptr) throw ESearchError("TrpTextSearchEngineRegistry.Register: Cannot register a nil class");
  auto& engines = Engines();
  // A class registered twice keeps its first entry and name function.
  if (std::none_of(engines.begin(), engines.end(), [&](const auto& e) { return e.EngineClass == EngineClass; }))
    engines.push_back({EngineClass, GetName});
}

void TrpTextSearchEngineRegistry::UnRegister(TClass EngineClass) {
  if (EngineClass == nullptr)
    throw ESearchError("TrpTextSearchEngineRegistry.UnRegister: Cannot unregister a nil class");
  auto& engines = Engines();
  std::erase_if(engines, [&](const auto& e) { return e.EngineClass == EngineClass; });
}

TClass TrpTextSearchEngineRegistry::GetEngineClass(const std::string& Name) {
  TClass found = nullptr;
  // Names are asked for at each lookup, not stored. The loop runs to the end, so of two engines
  // with the same name the later one wins.
  for (const auto& entry : Engines())
    if (entry.GetName != nullptr && entry.GetName() == Name) found = entry.EngineClass;
  return found;
}

// --- highlighters ------------------------------------------------------------------------------

namespace {

struct THighlightRegistryList {
  std::vector<std::unique_ptr<TObject, TObjectDeleter>> highlighters;   // one per class
  std::vector<std::pair<TClass, TClass>> pairs;                       // draw command, highlighter
};

THighlightRegistryList& HighlightList() {
  static THighlightRegistryList list;
  return list;
}

// The entry from Start on for DrawCommandClass: a qualifying entry is kept until a later one's
// class is the kept class or an ancestor of it, so the most general class wins and, among equal
// ones, the last.  -1 when none qualifies.
Integer LookUp(TClass DrawCommandClass, std::size_t Start) {
  const auto& pairs = HighlightList().pairs;
  Integer chosen = -1;
  for (std::size_t i = Start; i < pairs.size(); ++i) {
    if (!DrawCommandClass->InheritsFrom(pairs[i].first)) continue;
    // With a base class at 0 and its descendant at 1, a descendant command keeps 0; with the two
    // swapped, 0 is chosen first and then gives way to 1.
    if (chosen < 0 || pairs[std::size_t(chosen)].first->InheritsFrom(pairs[i].first)) chosen = Integer(i);
  }
  return chosen;
}

}  // namespace

void TrpTextSearchDrawCommandHighlightRegistry::Register(TClass DrawCommandClass, TClass HighlighterClass) {
  HighlightList().pairs.emplace_back(DrawCommandClass, HighlighterClass);
}

void TrpTextSearchDrawCommandHighlightRegistry::UnRegister(TClass DrawCommandClass, TClass HighlighterClass) {
  auto& pairs = HighlightList().pairs;
  for (Integer index = LookUp(DrawCommandClass, 0); index >= 0; index = LookUp(DrawCommandClass, std::size_t(index) + 1))
    if (pairs[std::size_t(index)].second == HighlighterClass) {
      pairs.erase(pairs.begin() + index);
      return;
    }
}

bool TrpTextSearchDrawCommandHighlightRegistry::IsRegistered(TClass DrawCommandClass) {
  // Also true when only an ancestor of the class has a pair.
  return LookUp(DrawCommandClass, 0) >= 0;
}

TObject* TrpTextSearchDrawCommandHighlightRegistry::GetHighlighterForDrawCommand(const TrpDrawCommand* DrawCommand) {
  const Integer index = LookUp(DrawCommand->ClassType(), 0);
  if (index < 0)
    throw ESearchError(
        "TrpTextSearchHighlightRegistry.GetHighlighterForDrawCommand: Unable to find highlighter class for: " +
        DrawCommand->ClassName() + ".");
  const TClass highlighterClass = HighlightList().pairs[std::size_t(index)].second;
  auto& highlighters = HighlightList().highlighters;
  // Highlighters are shared between draw commands. An existing object of a descendant class serves
  // too, so which one answers can depend on which was made first.
  for (const auto& highlighter : highlighters)
    if (highlighter->InheritsFrom(highlighterClass)) return highlighter.get();
  // The list owns the new object, so callers must not free it. Growth of the list moves only the
  // owning pointers, and addresses handed out earlier stay valid until Clear.
  highlighters.emplace_back(highlighterClass->Create());
  return highlighters.back().get();
}

void TrpTextSearchDrawCommandHighlightRegistry::Clear() {
  // Frees the highlighters newest first, then drops the pairs; highlighter pointers obtained
  // earlier must not be used afterwards.
  auto& list = HighlightList();
  while (!list.highlighters.empty()) list.highlighters.pop_back();
  list.pairs.clear();
}
