// The published list of the grid library's combo boxes (TPSGComboBox, TPSGUniComboBox): the flat
// look's settings (flat_combo.h), then the combo box properties of combo_box_publishing.h, each
// declared once.  Items and Text are the publishing class's own: code page 874 in TPSGComboBox,
// wide in TPSGUniComboBox, whose form keeps characters outside the code page.  Only a combo box
// that keeps an input method mode (the wide one) publishes ImeMode and ImeName; only one with a
// version text publishes Version.
//
// Only the .cpp files of those classes include this header (it holds the template).
#pragma once

#include <type_traits>

#include "grid/controls/zav_uni_combo.h"
#include "platform/ui/standard_controls/combo_box_publishing.h"

template <class C>
void PublishGridComboMembers(TPublisher<C>& p) {
  p.Property("AutoFocus", &C::AutoFocus, &C::SetAutoFocus).Default(false);
  p.Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth);
  PublishComboStyle(p);
  p.Property("Flat", &C::Flat, &C::SetFlat).Default(true);
  p.Property("Etched", &C::Etched, &C::SetEtched).Default(false);
  p.Property("FocusBorder", &C::FocusBorder, &C::SetFocusBorder).Default(false);
  p.Property("DropWidth", &C::DropWidth, &C::SetDropWidth).Default(0);
  if constexpr (requires { &C::Version; }) p.Property("Version", &C::Version, &C::SetVersion);
  PublishColor(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishDropDownCount(p);
  PublishEnabled(p);
  PublishFont(p);
  if constexpr (std::is_base_of_v<TCustomUNIComboBox, C>) PublishIme(p);
  PublishItemHeight(p);
  PublishComboItems(p);
  PublishComboMaxLength(p);
  PublishParentColor(p, false);
  PublishParentCtl3D(p);
  PublishComboTailMembers(p);
}
