// The registries through which text search chooses its pieces at run time:
// - the toolbox in use (TrpTextSearchToolboxRegistry);
// - the search engine classes, looked up by their names (TrpTextSearchEngineRegistry);
// - which highlighter marks a found place in which kind of draw command
//   (TrpTextSearchDrawCommandHighlightRegistry), with one cached highlighter per class.
// The search preview's unit makes the start-up registrations.  All of it runs on the user
// interface thread, unlocked.
#pragma once

#include <string>

#include "platform/classes/components/object.h"

class TrpTextSearchToolbox;
class TrpDrawCommand;

class TrpTextSearchToolboxRegistry {
 public:
  // Toolbox stands for its class for the whole process (not owned).
  static void Register(const TrpTextSearchToolbox* Toolbox);
  static void UnRegister();
  // The registered toolbox, or the base toolbox; makes the word-break list first.
  static const TrpTextSearchToolbox* GetToolbox();
};

// An engine class with its registry name ("Full Search" ...), as the class answers it.
struct TrpTextSearchEngineEntry {
  TClass EngineClass = nullptr;
  std::string (*GetName)() = nullptr;
};

class TrpTextSearchEngineRegistry {
 public:
  // ESearchError for a nil class; a class already present is not added again.
  static void Register(TClass EngineClass, std::string (*GetName)());
  template <class Engine>
  static void Register() {
    Register(ClassOf<Engine>(), &Engine::GetName);
  }
  static void UnRegister(TClass EngineClass);   // ESearchError for a nil class
  // The last class whose name equals Name exactly (case counts); nil when none.
  static TClass GetEngineClass(const std::string& Name);
};

class TrpTextSearchDrawCommandHighlightRegistry {
 public:
  static void Register(TClass DrawCommandClass, TClass HighlighterClass);
  // Removes the pair the look-up chooses for DrawCommandClass when its highlighter is
  // HighlighterClass, else looks on from the next entry; nothing when none qualifies.
  static void UnRegister(TClass DrawCommandClass, TClass HighlighterClass);
  // DrawCommandClass or one of its ancestors is registered.
  static bool IsRegistered(TClass DrawCommandClass);
  // The cached highlighter of the class chosen for DrawCommand's class (the most general
  // registered class wins, among equal ones the last); made on first need and kept by the
  // registry.  ESearchError when no class qualifies.
  static TObject* GetHighlighterForDrawCommand(const TrpDrawCommand* DrawCommand);
  // Frees the cached highlighters and forgets every pair (the unit's shutdown).
  static void Clear();
};
