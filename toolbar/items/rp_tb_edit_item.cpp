/*
 * Keeps an edit item's text and edit settings, publishes them, and tells the parent's views of
 * changes. A setting that is written with its present value does nothing; otherwise the caption,
 * options and width ask for a new layout, while the length limit and the text ask for a repaint
 * only. New text runs through DoTextChanging, then the comparison with the old text, then the
 * views, and DoTextChanged comes last.
 */
#include "toolbar/items/rp_tb_edit_item.h"

#include "platform/core/strings/ansi_strings.h"
#include "toolbar/items/rp_tb_item_publishing.h"


namespace {

// The edit item's own properties.
bool PublishEditProperty(TPublisher<TrpTBEditItem>& p, std::string_view Name) {
  using I = TrpTBEditItem;
  // Returns false for a name that is not the edit item's own, and publishes nothing then.
  if (Name == "CharCase") p.Property(Name, &I::CharCase, &I::SetCharCase).Default(ecNormal);
  else if (Name == "EditCaption") p.Property(Name, &I::EditCaption, &I::SetEditCaption);
  else if (Name == "EditOptions") p.Property(Name, &I::EditOptions, &I::SetEditOptions).Default(TrpTBEditItemOptions{});
  else if (Name == "EditWidth") p.Property(Name, &I::EditWidth, &I::SetEditWidth).Default(I::kDefaultEditWidth);
  else if (Name == "MaxLength") p.Property(Name, &I::MaxLength, &I::SetMaxLength).Default(0);
  else if (Name == "Text") p.Property(Name, &I::Text, &I::SetText);
  else if (Name == "OnAcceptText") p.Property(Name, &I::OnAcceptText);
  else if (Name == "OnBeginEdit") p.Property(Name, &I::OnBeginEdit);
  else return false;
  return true;
}

}  // namespace

PR_PUBLISH(TrpTBEditItem) {
  PublishItemProperties(p,
                        {"Action", "AutoCheck", "Caption", "CharCase", "Checked", "DisplayMode", "EditCaption",
                         "EditOptions", "EditWidth", "MaxLength", "Enabled", "GroupIndex", "HelpContext", "Hint",
                         "ImageIndex", "ShortCut", "Text", "Visible", "OnAcceptText", "OnBeginEdit", "OnClick",
                         "OnSelect"},
                        [&p](std::string_view Name) { return PublishEditProperty(p, Name); });
}
PR_PUBLISH(TrpTBEditItemActionLink) {}

TrpTBEditItem::TrpTBEditItem(TComponent* AOwner) : TrpTBCustomItem(AOwner) {}

void TrpTBEditItem::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  // Upper case turns a stored "Abc" into "ABC"; a later return to ecNormal leaves "ABC", as the
  // first spelling is not kept.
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
  // The stored text is not cut to a new, shorter limit.
  NotifyChange(false);
}

void TrpTBEditItem::SetTextEx(const std::string& Value, TrpTBEditItemTextChangeReason Reason) {
  // A copy is needed: DoTextChanging edits it, and Value may be text_ itself, as when SetCharCase
  // calls.
  std::string newText = Value;
  DoTextChanging(text_, newText, Reason);
  // Compared after re-casing, so "abc" set over "ABC" under ecUpperCase changes nothing and
  // notifies nobody.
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

void TrpTBEditItem::DoTextChanging(const std::string&, std::string& NewText, TrpTBEditItemTextChangeReason) {
  if (charCase_ == ecUpperCase) NewText = AnsiUpperCase(NewText);
  if (charCase_ == ecLowerCase) NewText = AnsiLowerCase(NewText);
}

TClass TrpTBEditItem::GetActionLinkClass() const { return TrpTBEditItemActionLink::StaticClass(); }
