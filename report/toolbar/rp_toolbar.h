// The report library's bars over the toolbar framework: a toolbar that builds its items in one
// overridable hook and keeps its position in the user settings, and its dock.  The glyph list
// (rp_tool_resources.h) and the menus (rp_menus.h) come with this header.
//
// Positions live in section "Toolbar" directly followed by the toolbar's Name, as the integers
// "FloatingPositionX", "FloatingPositionY", "DockPos" and "DockRow".
//
// rpToolbarUnit registers the classes a form image may name: TrpDock, TrpToolbar, TrpSubMenuItem
// and TrpPopupMenuBase, with the toolbar framework's streamable classes their items are
// (RegisterToolbarClasses); its finalisation unregisters the four.
#pragma once

#include "report/toolbar/rp_menus.h"
#include "platform/core/runtime/units.h"
#include "report/toolbar/rp_tool_resources.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"

class TrpIniStorage;

class TrpDock : public TrpTBTDock {
  PR_CLASS(TrpDock, TrpTBTDock)

 public:
  using TrpTBTDock::TrpTBTDock;
};

class TrpToolbar : public TrpTBTToolbar {
  PR_CLASS(TrpToolbar, TrpTBTToolbar)

 public:
  // The first report toolbar of the process loads the saved theme first and lets scripts find
  // toolbar items by Name (rp_toolbar_places.h).  New items get the
  // lowest chevron priority; no action updates; the shared glyph list; hints shown.
  explicit TrpToolbar(TComponent* AOwner);
  ~TrpToolbar() override;
  // Adds the toolbar's items (nothing here).
  virtual void CreateItems() {}
  // The toolbar's parent becomes Parent, then CreateItems.
  virtual void Init(TWinControl* Parent);
  // Sets the captions anew (nothing here).
  virtual void LanguageChanged() {}
  // Reads the position saved under the toolbar's Name; missing values keep the current ones.
  virtual void LoadPosition(TrpIniStorage* Storage);
  virtual void SavePosition(TrpIniStorage* Storage);
  // New items without owner appended to the items.
  TrpTBTItem* AddButton();
  TrpTBTEditItem* AddEditItem();
  // A disabled button Width pixels wide, which the keyboard passes over: an empty gap (16 for
  // AddSpacer).
  TrpTBTItem* AddSpacerOfWidth(Integer Width);
  TrpTBTItem* AddSpacer();

 protected:
  TrpToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes);
};

extern const Unit rpToolbarUnit;
