// The report library's bars over the toolbar framework: a toolbar and a submenu item that build
// their items in one overridable hook, and the process-wide list of toolbar glyphs.
//
// Glyphs are 16 x 16 bitmap resources loaded by name on first use (LoadModuleBitmap); the bottom-
// left pixel's colour is their transparent colour.  A name no resource has gets the "RPNOBITMAP"
// picture, or a blank one when that is missing too, and keeps it.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/image_list.h"
#include "toolbar/docking/rp_tb_toolbar.h"

class TrpToolImageList : public TImageList {
  PR_CLASS(TrpToolImageList, TImageList)

 public:
  explicit TrpToolImageList(TComponent* AOwner);
  ~TrpToolImageList() override;
  // The image of the bitmap resource Name, loaded on first use (see above).
  Integer GetImageIndex(const std::string& Name);
  // The same without the fall-back: -1, and nothing added, when no resource has that name.
  Integer TryGetImageIndex(const std::string& Name);
  Integer IndexOfName(const std::string& Name) const { return names_->IndexOf(Name); }

 private:
  Integer AddResource(const std::string& Name, bool Fallback);

  std::unique_ptr<TStringList> names_;
};

// The shared glyph list, made on first use; rpToolResourcesUnit's finalisation frees it.
TrpToolImageList* GetToolImageList();
extern const Unit rpToolResourcesUnit;

class TrpToolbar : public TrpTBTToolbar {
  PR_CLASS(TrpToolbar, TrpTBTToolbar)

 public:
  // New items get the lowest chevron priority; the shared glyph list; hints shown.
  explicit TrpToolbar(TComponent* AOwner);
  ~TrpToolbar() override;
  // Adds the toolbar's items (nothing here).
  virtual void CreateItems() {}
  // The toolbar's parent becomes Parent, then CreateItems.
  virtual void Init(TWinControl* Parent);
  // Re-reads the captions (nothing here).
  virtual void LanguageChanged() {}
  // A new TrpTBTItem without owner appended to the items.
  TrpTBTItem* AddButton();
};

// A submenu item that builds its entries in CreateItems, run once the item is whole (create it
// with NewObject).
class TrpSubMenuItem : public TrpTBTSubmenuItem {
  PR_CLASS(TrpSubMenuItem, TrpTBTSubmenuItem)

 public:
  explicit TrpSubMenuItem(TComponent* AOwner);
  ~TrpSubMenuItem() override;
  void AfterConstruction() override;
  virtual void CreateItems() {}
  virtual void LanguageChanged() {}
  // A new TrpTBTItem without owner appended to the entries.
  TrpTBTItem* AddItem();
  // A new separator appended to the entries.
  TrpTBTSeparatorItem* AddSeparator();
};
