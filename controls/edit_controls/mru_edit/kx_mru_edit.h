// The MRU edit (unit kxMRUEdit): a combo box whose items are the most recently used texts.  Every
// text the user confirms (Enter, a chosen item, a text set from code replacing the previous one)
// moves to the top of LookupItems, a new one is inserted there (OnNewLookupDisplayText first), and
// the list is cut to MaxItemCount (0: no limit) from the end, OnDeleteLookupItem telling each index
// that goes.  A second button, an ellipsis (Default), has its own OnButtonClick; the drop-down
// button fires no click.  ButtonGlyph is the ellipsis button's glyph while it shows (ShowEllipsis),
// else the drop-down button's.  Items are matched exactly when the lookup follows the text.
//
// The unit kxMRUEdit registers TkxMRUEditProperties ("MRUEdit|Represents a text editor displaying
// the list of most recently used items (MRU) within a dropdown window") and pairs it with
// TkxFilterTextEditHelper; its end removes the pair only.
#pragma once

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "platform/core/runtime/units.h"

class TkxCustomMRUEditProperties;

// (AProperties, AItemIndex): item AItemIndex is about to leave the list.
using TkxMRUEditDeleteLookupItemEvent = Event<void(TkxCustomMRUEditProperties* AProperties, Integer AItemIndex)>;

class TkxCustomMRUEditProperties : public TkxCustomComboBoxProperties {
  PR_CLASS(TkxCustomMRUEditProperties, TkxCustomComboBoxProperties)

 public:
  // The combo settings, a second button (the ellipsis, Default, carrying the glyph), free text with
  // exact lookup.
  explicit TkxCustomMRUEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomMRUEditProperties(AOwner); }

  // With other MRU settings, in one update: the combo settings, then MaxItemCount, ShowEllipsis and
  // the two events.
  void Assign(TPersistent* Source) override;
  TClass GetEditClass() const override;
  // The ellipsis button (with ShowEllipsis) or the drop-down button carries ButtonGlyph: bkGlyph
  // with a glyph, else bkEllipsis or bkDown; then the drop-down step.
  void Changed() override;

  // Negative stores 0; a change trims the list.
  Integer MaxItemCount() const { return maxItemCount_; }
  void SetMaxItemCount(Integer Value);
  bool ShowEllipsis() const { return showEllipsis_; }
  void SetShowEllipsis(bool Value);
  // With MaxItemCount above 0: the last items go (OnDeleteLookupItem first) until it is kept.
  void TrimMRUItems();

  // Clicks on the ellipsis button (hides the editor base's OnButtonClick, which this editor does
  // not fire).
  TNotifyEvent OnButtonClick;
  TkxMRUEditDeleteLookupItemEvent OnDeleteLookupItem;

 private:
  Integer maxItemCount_ = 0;
  bool showEllipsis_ = true;
  bool updatingKinds_ = false;
};

class TkxMRUEditProperties : public TkxCustomMRUEditProperties {
  PR_CLASS(TkxMRUEditProperties, TkxCustomMRUEditProperties)

 public:
  using TkxCustomMRUEditProperties::TkxCustomMRUEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxMRUEditProperties(AOwner); }

  // The published Alignment (the reader refreshes its proxy).
  TkxEditAlignment* PublishedAlignment() const { return const_cast<TkxMRUEditProperties*>(this)->Alignment(); }
};

class TkxCustomMRUEdit : public TkxCustomComboBox {
  PR_CLASS(TkxCustomMRUEdit, TkxCustomComboBox)

 public:
  explicit TkxCustomMRUEdit(TComponent* AOwner) : TkxCustomMRUEdit(AOwner, false) {}
  TkxCustomMRUEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomMRUEdit(AOwner, AIsInplace, &TkxCustomMRUEditProperties::Create) {}

  TkxCustomMRUEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomMRUEditProperties*>(GetActiveProperties());
  }
  TkxCustomMRUEditProperties* Properties() const {
    return static_cast<TkxCustomMRUEditProperties*>(TkxCustomEdit::Properties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomMRUEditProperties::Create; }

  // Nothing for an empty text or the first item; a new text is announced, inserted at the top and
  // the list trimmed; a listed one moves to the top.
  virtual void AddMRUItem(const std::string& AText);

  // Only the ellipsis button fires: the MRU OnButtonClick of the own settings, then a linked
  // repository item's.
  void ButtonClicked(Integer AButtonIndex) override;
  // An item chosen from the list is added (not while a double-click cycles the items).
  void HandleLookupSelection(TObject* Sender) override;
  void DblClick() override;

 protected:
  TkxCustomMRUEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
      : TkxCustomComboBox(AOwner, AIsInplace, APropertiesClass) {}

  // Enter (without Alt) adds the text unless the open list has an item highlighted.
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  // The text being replaced is added first: by a display value, and by a text set from code.
  void InternalSetDisplayValue(const Variant& Value) override;
  bool InternalSetEditingText(const std::string& AText) override;

 private:
  bool cycling_ = false;
};

class TkxMRUEdit : public TkxCustomMRUEdit {
  PR_CLASS(TkxMRUEdit, TkxCustomMRUEdit)

 public:
  explicit TkxMRUEdit(TComponent* AOwner) : TkxCustomMRUEdit(AOwner, false, &TkxMRUEditProperties::Create) {}

  TkxMRUEditProperties* Properties() const { return static_cast<TkxMRUEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxMRUEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxMRUEditProperties::Create; }
};

extern const Unit kxMRUEditUnit;
