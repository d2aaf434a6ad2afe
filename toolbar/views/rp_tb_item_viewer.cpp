/*
 * Works out how one item appears in one view: its caption, image, hint, accessible role and button
 * area. Nothing is cached; each answer is read afresh from the item and the view, so it follows
 * their current options. The tests build on one another through virtual calls: ShowsCaption asks
 * UsesToolbarSize, and HintText asks ShowsCaption, so overriding one changes those above it. A
 * click does not run the item here; Trigger goes through RequestExecute, which queues the viewer
 * with its view. Views get their viewers through the Make functions that GetItemViewerClass hands
 * out.
 */
#include "toolbar/views/rp_tb_item_viewer.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/forms/application.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/items/rp_tb_click_queue.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

PR_IMPLEMENT_CLASS(TrpTBItemViewer)
PR_IMPLEMENT_CLASS(TrpTBSeparatorItemViewer)

namespace {

// Pixels: the arrow part of a split button in toolbar style.
constexpr Integer kToolbarSplitArrowWidth = 11;

}  // namespace

TrpTBItemViewer::TrpTBItemViewer(TrpTBView* AView, TrpTBCustomItem* AItem) : view_(AView), item_(AItem) {
  AddClickQueueUser();
}

TrpTBItemViewer::~TrpTBItemViewer() {
  // The accessibility object and the queued calls both refer to this viewer, so both are detached
  // before its memory goes; the claim on the click queue taken in the constructor is given back
  // last.
  CutOffAccObject();
  CancelQueuedCalls(this);
  ReleaseClickQueueUser();
}

TrpTBItemViewer* TrpTBItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) { return new TrpTBItemViewer(View, Item); }

TrpTBItemViewer* TrpTBSeparatorItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBSeparatorItemViewer(View, Item);
}

// An item shows through the viewer class it names; the views make its viewers from it.
TrpTBItemViewerClass TrpTBCustomItem::GetItemViewerClass(TrpTBView*) { return &TrpTBItemViewer::Make; }

TrpTBItemViewerClass TrpTBSeparatorItem::GetItemViewerClass(TrpTBView*) { return &TrpTBSeparatorItemViewer::Make; }

bool TrpTBItemViewer::RequestExecute() {
  view_->QueueClick(this);
  return true;
}

void TrpTBItemViewer::SelectionGained(TrpTBItemViewer*) { item_->OnSelect(item_, this, true); }

void TrpTBItemViewer::SelectionLost() { item_->OnSelect(item_, this, false); }

bool IsSeparatorViewer(const TrpTBItemViewer* V) { return (V->Item()->ItemStyle() & tsSeparator) != 0; }

void TrpTBItemViewer::CaptureLost() { view_->InvalidateViewer(this); }

Integer TrpTBItemViewer::AccessibleRole() {
  // The order of the tests matters: a control item or separator keeps its own role even in a popup
  // or menu bar, where the remaining items count as menu items.
  if (dynamic_cast<TrpTBControlItem*>(item_) != nullptr) return ROLE_SYSTEM_CLIENT;
  if ((item_->ItemStyle() & tsSeparator) != 0) return ROLE_SYSTEM_SEPARATOR;
  if (view_->InPopup || (view_->ViewStyle & sfMenuBar) != 0)
    return item_->AutoCheck || item_->Checked() ? IA2_ROLE_CHECK_MENU_ITEM : ROLE_SYSTEM_MENUITEM;
  if ((item_->ItemStyle() & tsSubmenu) != 0) return ROLE_SYSTEM_BUTTONMENU;
  return ROLE_SYSTEM_PUSHBUTTON;
}

bool TrpTBItemViewer::AccessibleValue(std::u16string&) { return false; }

// Keeps the part before the first tab: "Open\tCtrl+O" gives "Open". Without a tab, find returns
// npos and substr keeps the whole caption.
void TrpTBItemViewer::CaptionText(std::string& S) { S = item_->Caption().substr(0, item_->Caption().find('\t')); }

bool TrpTBItemViewer::UsesToolbarSize() {
  return view_->InToolbar || item_->EffectiveOptions().Contains(tboToolbarSize);
}

bool TrpTBItemViewer::UsesToolbarStyle() {
  return view_->InToolbar || item_->EffectiveOptions().Contains(tboToolbarStyle);
}

bool TrpTBItemViewer::PointInButtonPart(Integer X, Integer) {
  // An item without a split is all button, or no button at all when it opens a submenu.
  if ((item_->ItemStyle() & tsSplitButton) == 0) return (item_->ItemStyle() & tsSubmenu) == 0;
  const Integer arrow = UsesToolbarStyle() ? kToolbarSplitArrowWidth : GetSystemMetrics(SM_CXMENUCHECK);
  // X counts from the viewer's left edge. In toolbar style a split button 40 wide has its button
  // part at X 0 to 28 and its arrow from 29 on.
  return X < (Bounds.Right - Bounds.Left) - arrow;
}

bool TrpTBItemViewer::SharesWidth() {
  const TrpTBItemOptions options = item_->EffectiveOptions();
  return options.Contains(tboImageAboveCaption) && options.Contains(tboSameWidth) && UsesToolbarSize();
}

bool TrpTBItemViewer::ShowsCaption() {
  if (item_->EffectiveOptions().Contains(tboImageAboveCaption)) return true;
  const TrpTBItemDisplayMode mode = item_->DisplayMode();
  // At toolbar size an item with an image shows its caption only if its display mode asks for
  // text; an item without an image shows it in any mode, as it would otherwise be blank.
  return !Caption().empty() &&
         (!UsesToolbarSize() || item_->ImageIndex() < 0 || mode == nbdmTextOnly || mode == nbdmImageAndText);
}

bool TrpTBItemViewer::ShowsImage() {
  if (item_->ImageIndex() < 0) return false;
  switch (item_->DisplayMode()) {
    case nbdmDefault:
    case nbdmImageAndText: return true;
    case nbdmTextOnlyInMenus: return UsesToolbarStyle();
    case nbdmTextOnly: return false;
  }
  return false;
}

TCustomImageList* TrpTBItemViewer::EffectiveImages() {
  if (item_->Images() != nullptr) return item_->Images();
  // The item's own images win; after that the search climbs from this view through its parents,
  // and the nearest view with submenu images decides. Within a view the items container comes
  // before the source item.
  for (TrpTBView* view = view_; view != nullptr; view = view->UpperView()) {
    if (view->ItemsContainer() != nullptr && view->ItemsContainer()->SubMenuImages() != nullptr)
      return view->ItemsContainer()->SubMenuImages();
    if (view->SourceItem() != nullptr && view->SourceItem()->SubMenuImages() != nullptr)
      return view->SourceItem()->SubMenuImages();
  }
  return nullptr;
}

bool TrpTBItemViewer::CaptionRotated() {
  const TrpTBItemOptions options = item_->EffectiveOptions();
  return view_->Axis == vaVertical && !options.Contains(tboNoRotation) && !options.Contains(tboImageAboveCaption);
}

std::string TrpTBItemViewer::HintText() {
  // Only the text before the first bar is the tooltip: "Save|Saves the file" gives "Save".
  std::string hint = item_->Hint.substr(0, item_->Hint.find('|'));
  const TrpTBItemStyle style = item_->ItemStyle();
  const bool plainSubmenuWithCaption =
      (style & tsSubmenu) != 0 && (style & tsSplitButton) == 0 && ShowsCaption();
  if (hint.empty() && !item_->EffectiveOptions().Contains(tboNoAutoHint) && !plainSubmenuWithCaption)
    hint = StripAccelChars(StripTrailingPunctuation(Caption()));
  // The shortcut is added only to a hint that has text, so an item without one never shows a
  // tooltip made of a bare shortcut.
  if (!hint.empty() && Application != nullptr && Application->HintShortCuts() && item_->ShortCut != 0)
    hint = Format("%s (%s)", {hint, ShortCutToText(item_->ShortCut)});
  return hint;
}

void TrpTBItemViewer::Trigger(bool Allow) {
  if (Allow && RequestExecute()) view_->RaisePriority(this);
}
