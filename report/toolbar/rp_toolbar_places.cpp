/*
 * Finds a toolbar item on a form by walking its controls depth first, and returns its place on the
 * bar. The whole form is searched by Name before captions are tried, so a Name match on the last
 * bar beats a caption match on the first.
 */
#include "report/toolbar/rp_toolbar_places.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/forms/form.h"
#include "toolbar/docking/rp_tb_toolbar.h"

namespace {

using TItemTest = bool (*)(TrpTBCustomItem* Item, std::string_view Name);

bool ItemNamed(TrpTBCustomItem* Item, std::string_view Name) { return SameText(Item->Name(), Name); }

bool ItemCaptioned(TrpTBCustomItem* Item, std::string_view Name) {
  return SameText(StripHotkey(Item->Caption()), Name);
}

// The first match ends the search even when the item is hidden or disabled; the flags in the
// result tell the caller so.
std::optional<TScriptPlace> ToolbarItemPlace(TrpTBCustomToolbar* Bar, std::string_view Name, TItemTest Matches) {
  TrpTBCustomItem* items = Bar->Items();
  for (Integer i = 0; i < items->Count(); ++i) {
    TrpTBCustomItem* item = items->GetItem(i);
    if (!Matches(item, Name)) continue;
    const TRect bounds = Bar->ItemRect(item);
    return TScriptPlace{Bar, bounds, item->Visible() && !IsRectEmpty(&bounds), item->Enabled()};
  }
  return std::nullopt;
}

std::optional<TScriptPlace> PlaceAmongControls(TWinControl* Parent, std::string_view Name, TItemTest Matches) {
  for (Integer i = 0; i < Parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i));
    // Controls that are not windowed can have no children and are passed over.
    if (child == nullptr) continue;
    if (auto* bar = dynamic_cast<TrpTBCustomToolbar*>(child))
      if (std::optional<TScriptPlace> place = ToolbarItemPlace(bar, Name, Matches)) return place;
    // A bar's own items come before the controls placed on it.
    if (std::optional<TScriptPlace> place = PlaceAmongControls(child, Name, Matches)) return place;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TScriptPlace> FindToolbarItemPlace(TCustomForm* Form, std::string_view Name) {
  if (std::optional<TScriptPlace> place = PlaceAmongControls(Form, Name, ItemNamed)) return place;
  return PlaceAmongControls(Form, Name, ItemCaptioned);
}
