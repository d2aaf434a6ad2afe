// Publishing the item model's properties.  The item base class publishes nothing; each item class
// lists the names it shows, in its own order (the order the component writer writes them in), and
// the name picks the getter, setter, default and stored-test, so that each property is declared
// once.  A class adds its own names through a callable that answers whether it knew the name; a
// name nobody knows is a programming error, raised when the class's tables are first built.
//
// The stored-tests leave out what an action link supplies (AutoCheck, Caption, Checked, Enabled,
// HelpContext, Hint, ImageIndex, ShortCut, Visible and OnClick while the link reports them linked).
//
// Only the .cpp files of item classes include this header (it holds publisher templates).
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/components/basic_action.h"
#include "toolbar/items/rp_tb_item.h"

// EInvalidOperation naming the unknown property (a class listed a name no publisher knows).
[[noreturn]] void RaiseUnknownItemProperty(std::string_view Name);

// Publishes the item model's property Name; false when Name is none of them.
template <class C>
bool PublishItemProperty(TPublisher<C>& p, std::string_view Name) {
  using I = TrpTBCustomItem;
  if (Name == "Action") p.Property(Name, &I::Action, &I::SetAction);
  else if (Name == "AutoCheck") p.Property(Name, &I::AutoCheck).Stored(&I::IsAutoCheckStored).Default(false);
  else if (Name == "Caption") p.Property(Name, &I::Caption, &I::SetCaption).Stored(&I::IsCaptionStored);
  else if (Name == "Checked") p.Property(Name, &I::Checked, &I::SetChecked).Stored(&I::IsCheckedStored).Default(false);
  else if (Name == "DisplayMode") p.Property(Name, &I::DisplayMode, &I::SetDisplayMode).Default(nbdmDefault);
  else if (Name == "Enabled") p.Property(Name, &I::Enabled, &I::SetEnabled).Stored(&I::IsEnabledStored).Default(true);
  else if (Name == "GroupIndex") p.Property(Name, &I::GroupIndex, &I::SetGroupIndex).Default(0);
  else if (Name == "HelpContext") p.Property(Name, &I::HelpContext).Stored(&I::IsHelpContextStored).Default(0);
  else if (Name == "Hint") p.Property(Name, &I::Hint).Stored(&I::IsHintStored);
  else if (Name == "ImageIndex")
    p.Property(Name, &I::ImageIndex, &I::SetImageIndex).Stored(&I::IsImageIndexStored).Default(-1);
  else if (Name == "Images") p.Property(Name, &I::Images, &I::SetImages);
  else if (Name == "InheritOptions") p.Property(Name, &I::InheritOptions, &I::SetInheritOptions).Default(true);
  else if (Name == "LinkSubitems") p.Property(Name, &I::LinkSubitems, &I::SetLinkSubitems);
  else if (Name == "MaskOptions") p.Property(Name, &I::MaskOptions, &I::SetMaskOptions).Default(TrpTBItemOptions{});
  else if (Name == "Options") p.Property(Name, &I::Options, &I::SetOptions).Default(TrpTBItemOptions{});
  else if (Name == "ShortCut") p.Property(Name, &I::ShortCut).Stored(&I::IsShortCutStored).Default(0);
  else if (Name == "SubMenuImages") p.Property(Name, &I::SubMenuImages, &I::SetSubMenuImages);
  else if (Name == "Visible") p.Property(Name, &I::Visible, &I::SetVisible).Stored(&I::IsVisibleStored).Default(true);
  else if (Name == "OnClick") p.Property(Name, &I::OnClick).Stored(&I::IsOnClickStored);
  else if (Name == "OnPopup") p.Property(Name, &I::OnPopup);
  else if (Name == "OnSelect") p.Property(Name, &I::OnSelect);
  else return false;
  return true;
}

// Publishes Names in order: the item model's, else the class's own through PublishOwn(Name).
template <class C, class F>
void PublishItemProperties(TPublisher<C>& p, std::initializer_list<std::string_view> Names, F&& PublishOwn) {
  for (std::string_view name : Names)
    if (!PublishItemProperty(p, name) && !PublishOwn(name)) RaiseUnknownItemProperty(name);
}

template <class C>
void PublishItemProperties(TPublisher<C>& p, std::initializer_list<std::string_view> Names) {
  PublishItemProperties(p, Names, [](std::string_view) { return false; });
}
