#include "report/preview/preview/rp_preview_edit.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/user/input/virtual_keys.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/themed/rp_tbt_item.h"

PR_IMPLEMENT_CLASS(TrpEdit)
PR_IMPLEMENT_CLASS(TrpPreviewEditItem)

namespace {

// Room on each side of the edit inside its toolbar place, in pixels.
constexpr Integer kEditItemMargin = 2;

}  // namespace

TrpPreviewEditItem::TrpPreviewEditItem(TrpTBCustomToolbar* Toolbar, Integer EditWidth)
    : TrpEdit(Toolbar->Owner()), toolbar_(Toolbar), item_(new TrpTBTItem(nullptr)) {
  item_->SetMinWidth(EditWidth + 2 * kEditItemMargin);
  toolbar_->Items()->Add(item_);
  SetParent(toolbar_);
  // The edit stands over its own spacer item (Place): the wrapper the toolbar gave it would take
  // room of its own and move it.
  if (TrpTBControlItem* wrapper = toolbar_->FindWrapper(this)) {
    wrapper->DontFreeControl = true;
    FreeObject(wrapper);
  }
}

void TrpPreviewEditItem::Place() {
  // The place's width is its item's; its height the bar's row (an empty item is laid out only as
  // high as its own caption, which it lacks), centred on the item.
  const TRect r = toolbar_->ItemRect(item_);
  const Integer half = toolbar_->ClientHeight() / 2, centre = (r.Top + r.Bottom) / 2;
  SetBounds(r.Left + kEditItemMargin, std::max<Integer>(0, centre - half) + kEditItemMargin,
            r.Right - r.Left - 2 * kEditItemMargin, 2 * half - 2 * kEditItemMargin);
}

void TrpPreviewEditItem::SetItemEnabled(bool Value) {
  item_->SetEnabled(Value);
  SetEnabled(Value);
}

void TrpPreviewEditItem::AcceptText() {
  std::string text = Text();
  OnAcceptText(this, text);
  SetText(text);
}

void TrpPreviewEditItem::KeyDown(Word& Key, TShiftState Shift) {
  TrpEdit::KeyDown(Key, Shift);
  if (Key != VK_RETURN) return;
  Key = 0;
  AcceptText();
}

void TrpPreviewEditItem::KeyPress(char& Key) {
  if (Key == '\r') Key = 0;  // no beep for the Enter AcceptText took
  TrpEdit::KeyPress(Key);
}
