// TkxCustomEdit: its buttons as a screen reader meets them, items of the editor's window.
#include <algorithm>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_view_info.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/shims/accessibility/accessible_item.h"

namespace {

// The view infos of the buttons laid out (the ones the editor had room for), left to right as a
// reader meets them.
std::vector<Integer> ShownButtons(const TkxCustomEditViewInfo* Info) {
  std::vector<Integer> shown;
  if (Info == nullptr) return shown;
  for (Integer i = 0; i < Info->ButtonCount(); ++i)
    if (!IsRectEmpty(&Info->Button(i).VisibleBounds)) shown.push_back(i);
  std::sort(shown.begin(), shown.end(), [Info](Integer A, Integer B) {
    return Info->Button(A).VisibleBounds.Left < Info->Button(B).VisibleBounds.Left;
  });
  return shown;
}

}  // namespace

Integer TkxCustomEdit::AccessibleItemCount() { return Integer(ShownButtons(GetViewInfo()).size()); }

bool TkxCustomEdit::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  const std::vector<Integer> shown = ShownButtons(GetViewInfo());
  if (Index < 0 || std::size_t(Index) >= shown.size()) return false;
  const TkxEditButtonViewInfo& info = GetViewInfo()->Button(shown[std::size_t(Index)]);
  const TkxEditButton* button = GetActiveProperties()->Buttons()->Items(info.ButtonIndex);
  std::string name = button->VisibleCaption();
  if (name.empty() && button->Kind() == bkEllipsis) name = "...";
  if (name.empty() && button->Kind() == bkDown) name = "Open";   // it opens the drop-down
  Item.Description.Role = ROLE_SYSTEM_PUSHBUTTON;
  Item.Description.Name = Cp874ToUtf16(name);
  if (!button->Enabled() || !Enabled()) Item.Description.State |= STATE_SYSTEM_UNAVAILABLE;
  Item.Bounds = info.VisibleBounds;
  Item.DefaultAction = u"Press";
  return true;
}

void TkxCustomEdit::DoAccessibleItemAction(Integer Index) {
  const std::vector<Integer> shown = ShownButtons(GetViewInfo());
  if (Index < 0 || std::size_t(Index) >= shown.size() || !Enabled()) return;
  if (GetActiveProperties()->Buttons()->Items(GetViewInfo()->Button(shown[std::size_t(Index)]).ButtonIndex)->Enabled())
    ButtonClicked(shown[std::size_t(Index)]);
}
