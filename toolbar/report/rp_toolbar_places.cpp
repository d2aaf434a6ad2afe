/*
 * Finds a toolbar item by name anywhere in a form and reports its bar, rectangle, visibility and
 * enabled state. The search goes depth first through the child window controls, trying a toolbar's
 * items before the controls nested in it, and ends at the first match.
 */
#include "toolbar/report/rp_toolbar_places.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/forms/form.h"
#include "toolbar/docking/rp_tb_toolbar.h"

namespace {

std::optional<TScriptPlace> ToolbarItemPlace(TrpTBCustomToolbar* Bar, std::string_view Name) {
  TrpTBCustomItem* items = Bar->Items();
  for (Integer i = 0; i < items->Count(); ++i) {
    TrpTBCustomItem* item = items->GetItem(i);
    // The comparison ignores case and covers the bar's direct items, not the entries inside a
    // submenu.
    if (!SameText(item->Name(), Name)) continue;
    const TRect bounds = Bar->ItemRect(item);
    // An item with an empty rectangle counts as not visible, even when its Visible is set.
    return TScriptPlace{Bar, bounds, item->Visible() && !IsRectEmpty(&bounds), item->Enabled()};
  }
  return std::nullopt;
}

std::optional<TScriptPlace> PlaceAmongControls(TWinControl* Parent, std::string_view Name) {
  for (Integer i = 0; i < Parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i));
    if (child == nullptr) continue;
    if (auto* bar = dynamic_cast<TrpTBCustomToolbar*>(child))
      if (std::optional<TScriptPlace> place = ToolbarItemPlace(bar, Name)) return place;
    if (std::optional<TScriptPlace> place = PlaceAmongControls(child, Name)) return place;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TScriptPlace> FindToolbarItemPlace(TCustomForm* Form, std::string_view Name) {
  return PlaceAmongControls(Form, Name);
}
