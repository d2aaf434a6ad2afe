#include "toolbar/items/rp_tb_edit_item.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "toolbar/views/rp_tb_edit_viewer.h"
#include "toolbar/views/rp_tb_view.h"


PR_PUBLISH(TrpTBEditItem) {
  using I = TrpTBEditItem;
  p.Property("CharCase", &I::CharCase, &I::SetCharCase).Default(ecNormal);
  p.Property("EditCaption", &I::EditCaption, &I::SetEditCaption);
  p.Property("EditOptions", &I::EditOptions, &I::SetEditOptions);
  p.Property("EditWidth", &I::EditWidth, &I::SetEditWidth).Default(I::kDefaultEditWidth);
  p.Property("MaxLength", &I::MaxLength, &I::SetMaxLength).Default(0);
  p.Property("Text", &I::Text, &I::SetText);
  p.Property("OnAcceptText", &I::OnAcceptText);
  p.Property("OnBeginEdit", &I::OnBeginEdit);
}
PR_PUBLISH(TrpTBEditItemActionLink) {}

namespace {

bool ShowsEditIn(const TrpTBEditItem* Item, const TrpTBView* View) {
  return Item->EditOptions().Contains(tboUseEditWhenVertical) || View->Axis != vaVertical;
}

}  // namespace

TrpTBEditItem::TrpTBEditItem(TComponent* AOwner) : TrpTBCustomItem(AOwner) {}

void TrpTBEditItem::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  SetText(text_);
}

void TrpTBEditItem::SetEditCaption(const std::string& Value) {
  if (editCaption_ == Value) return;
  editCaption_ = Value;
  NotifyChange(true);
}

void TrpTBEditItem::SetEditOptions(TrpTBEditItemOptions Value) {
  if (editOptions_ == Value) return;
  editOptions_ = Value;
  NotifyChange(true);
}

void TrpTBEditItem::SetEditWidth(Integer Value) {
  if (editWidth_ == Value) return;
  editWidth_ = Value;
  NotifyChange(true);
}

void TrpTBEditItem::SetMaxLength(Integer Value) {
  if (maxLength_ == Value) return;
  maxLength_ = Value;
  NotifyChange(false);
}

void TrpTBEditItem::SetTextEx(const std::string& Value, TrpTBEditItemTextChangeReason Reason) {
  std::string newText = Value;
  DoTextChanging(text_, newText, Reason);
  if (newText == text_) return;
  text_ = newText;
  NotifyChange(false);
  DoTextChanged(Reason);
}

bool TrpTBEditItem::DoAcceptText(std::string& NewText) {
  bool accept = true;
  OnAcceptText(this, NewText, accept);
  return accept;
}

void TrpTBEditItem::DoBeginEdit(TrpTBEditItemViewer* Viewer) { OnBeginEdit(this, Viewer, Viewer->EditControl()); }

void TrpTBEditItem::DoTextChanging(const std::string&, std::string& NewText, TrpTBEditItemTextChangeReason) {
  if (charCase_ == ecUpperCase) NewText = AnsiUpperCase(NewText);
  if (charCase_ == ecLowerCase) NewText = AnsiLowerCase(NewText);
}

TrpTBItemViewerClass TrpTBEditItem::GetItemViewerClass(TrpTBView* View) {
  return ShowsEditIn(this, View) ? EditViewerClass() : ButtonViewerClass();
}

bool TrpTBEditItem::ViewerNeedsRecreate(TrpTBItemViewer* Viewer) {
  const bool isEdit = dynamic_cast<TrpTBEditItemViewer*>(Viewer) != nullptr;
  return isEdit != ShowsEditIn(this, Viewer->View());
}

TrpTBItemViewerClass TrpTBEditItem::EditViewerClass() { return &TrpTBEditItemViewer::Make; }

TrpTBItemViewerClass TrpTBEditItem::ButtonViewerClass() { return &TrpTBItemViewer::Make; }

TClass TrpTBEditItem::GetActionLinkClass() const { return TrpTBEditItemActionLink::StaticClass(); }
