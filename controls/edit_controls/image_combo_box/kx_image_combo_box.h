// The image combo box (unit kxImageComboBox): a fixed-list combo box whose items are records of
// description, image index, tag and value.  The edit value is the chosen item's Value, compared
// exactly (the integer 1 and the text "1" are different values); an edit value no item has shows
// DefaultDescription and DefaultImageIndex.  A new item takes its own position as ImageIndex while
// Images holds an image for every item, else -1.
//
// The unit kxImageComboBox registers TkxImageComboBoxProperties ("ImageComboBox|Represents an
// editor displaying the list of images and text strings within the dropdown window") and pairs it
// with TkxFilterImageComboBoxHelper; its end removes the pair.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "platform/classes/lists/collection.h"
#include "platform/core/runtime/units.h"
#include "platform/core/variant/variant.h"

class TChangeLink;
class TCustomImageList;

PR_ENUM(TkxImageAlign, iaLeft, iaRight)

class TkxImageComboBoxItem : public TCollectionItem {
  PR_CLASS(TkxImageComboBoxItem, TCollectionItem)

 public:
  // ImageIndex: the item's position when the owner's Images has an image for every item, else -1.
  explicit TkxImageComboBoxItem(TCollection* Collection);

  // Description, ImageIndex, Tag and Value.
  void Assign(TPersistent* Source) override;

  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& Value);
  // An index into the image list; -1 for none.
  Integer ImageIndex() const { return imageIndex_; }
  void SetImageIndex(Integer Value);
  Integer Tag() const { return tag_; }
  void SetTag(Integer Value) { tag_ = Value; }
  const Variant& Value() const { return value_; }
  // A change compares exactly (type and value).
  void SetValue(const Variant& Value);
  // Stored unless Null.
  bool IsValueStored() const { return !value_.IsNull(); }

 private:
  std::string description_;
  Integer imageIndex_ = -1;
  Integer tag_ = 0;
  Variant value_ = Null();
};

class TkxCustomImageComboBoxProperties;

class TkxImageComboBoxItems : public TOwnedCollection {
  PR_CLASS(TkxImageComboBoxItems, TOwnedCollection)

 public:
  explicit TkxImageComboBoxItems(TkxCustomImageComboBoxProperties* AOwner);

  TkxCustomImageComboBoxProperties* OwnerProperties() const { return ownerProperties_; }
  TkxImageComboBoxItem* Add();
  TkxImageComboBoxItem* Items(Integer Index) const {
    return static_cast<TkxImageComboBoxItem*>(TCollection::Items(Index));
  }

 protected:
  // Any change reports a change of the owning settings.
  void Update(TCollectionItem* Item) override;

 private:
  TkxCustomImageComboBoxProperties* ownerProperties_;
};

class TkxCustomImageComboBoxProperties : public TkxCustomComboBoxProperties {
  PR_CLASS(TkxCustomImageComboBoxProperties, TkxCustomComboBoxProperties)

 public:
  // The combo settings as a fixed list.
  explicit TkxCustomImageComboBoxProperties(TPersistent* AOwner);
  ~TkxCustomImageComboBoxProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomImageComboBoxProperties(AOwner); }

  // With other image combo settings, in one update: the combo settings, then the image combo's.
  void Assign(TPersistent* Source) override;
  // A freed image list is cleared from Images and LargeImages.
  void HandleFreeNotification(TComponent* AComponent) override;
  TClass GetEditClass() const override;
  TkxTextEditLookupDataClass GetLookupDataClass() const override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  // The value changes by choosing an item, not by the inner edit's text (which shows the chosen
  // item's description): typing raises no change of its own, and every value set is a change
  // (OnChange and OnEditValueChanged, without comparing).
  bool SplitsChangeNotifications() const override { return false; }
  // A description is never formatted: no display format comes from the defaults provider.
  Byte GetFormatSourceOptions() const override { return 0; }
  bool ComparesOnValueSet() const override { return false; }
  // Equal when both give the same description (case-sensitive) and, with Images, the same image.
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  // Any value is accepted; its display value is its item's description (forced).
  bool AcceptsEditValue(const Variant&, bool) const override { return true; }
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  // 796, with buttons 828, and 0x40 with descriptions.
  Word GetButtonsFeatureFlags() const override;
  // False without descriptions; else whether an item has the description (ignoring case).
  bool FindLookupItem(const std::string& AText) const override;

  // The first item whose Value equals AValue exactly; null when none.
  TkxImageComboBoxItem* FindItemByValue(const Variant& AValue) const;
  // Null without descriptions; else the first item with the description, ignoring case.
  TkxImageComboBoxItem* FindItemByText(const std::string& AText) const;
  // AText: the description (DefaultDescription without an item) when AForce or ShowDescriptions,
  // else empty; AImageIndex: the item's (DefaultImageIndex without one).
  virtual void GetDescriptionAndImage(const TkxImageComboBoxItem* AItem, std::string& AText, bool AForce,
                                      Integer& AImageIndex) const;
  void GetItemDescription(const Variant& AValue, std::string& AText, Integer& AImageIndex) const;
  // The value's description as a wide-string-free text (the forced description).
  std::string GetValueText(const Variant& AValue) const;

  const std::string& DefaultDescription() const { return defaultDescription_; }
  void SetDefaultDescription(const std::string& Value);
  Integer DefaultImageIndex() const { return defaultImageIndex_; }
  void SetDefaultImageIndex(Integer Value);
  TkxImageAlign ImageAlign() const { return imageAlign_; }
  void SetImageAlign(TkxImageAlign Value);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  TkxImageComboBoxItems* ImageItems() const { return items_.get(); }
  void SetImageItems(TkxImageComboBoxItems* Value);
  TCustomImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(TCustomImageList* Value);
  bool MultiLineText() const { return multiLineText_; }
  void SetMultiLineText(bool Value);
  bool ShowDescriptions() const { return showDescriptions_; }
  void SetShowDescriptions(bool Value);

 private:
  std::string defaultDescription_;
  Integer defaultImageIndex_ = -1;
  TkxImageAlign imageAlign_ = iaLeft;
  TCustomImageList* images_ = nullptr;
  std::unique_ptr<TChangeLink> imagesLink_;
  std::unique_ptr<TkxImageComboBoxItems> items_;
  TCustomImageList* largeImages_ = nullptr;
  std::unique_ptr<TChangeLink> largeImagesLink_;
  bool multiLineText_ = false;
  bool showDescriptions_ = true;
};

class TkxImageComboBoxProperties : public TkxCustomImageComboBoxProperties {
  PR_CLASS(TkxImageComboBoxProperties, TkxCustomImageComboBoxProperties)

 public:
  using TkxCustomImageComboBoxProperties::TkxCustomImageComboBoxProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxImageComboBoxProperties(AOwner); }

  // The published Alignment (the reader refreshes its proxy).
  TkxEditAlignment* PublishedAlignment() const { return const_cast<TkxImageComboBoxProperties*>(this)->Alignment(); }
};

// The drop-down list: rows as high as the image (+ 2) or the text, wrapped descriptions with
// MultiLineText, the image in a column at the ImageAlign side; LargeImages when set, else Images.
class TkxImageComboBoxListBox : public TkxComboBoxListBox {
  PR_CLASS(TkxImageComboBoxListBox, TkxComboBoxListBox)

 public:
  using TkxComboBoxListBox::TkxComboBoxListBox;
  static TkxCustomEditListBox* Create(TComponent* AOwner) { return new TkxImageComboBoxListBox(AOwner); }

  // With MultiLineText the rows are measured in the editor's popup width, again without the
  // vertical bar's width when not every row shows.
  Integer GetHeight(Integer ARowCount) override;
  Integer GetItemHeight(Integer AIndex) override;
  // The widest image column and description, with the vertical bar when not every item shows.
  virtual Integer GetPreferredListWidth();
  // Only the window is made again (the rows are always measured one by one).
  void ApplyItemStyle() override;

 protected:
  // Usable width: the measuring width - 2, less the image column; at least the image height + 2.
  void MeasureItem(Integer Index, Integer& Height) override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;

 private:
  const TkxCustomImageComboBoxProperties* ImageProperties() const;
  TCustomImageList* ListImages() const;

  Integer measuringWidth_ = 0;
  bool hasScrollBar_ = false;
};

// The text area: the image at ImageRect (centred without descriptions), the description beside it.
class TkxImageComboBoxViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxImageComboBoxViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxImageComboBoxViewInfo(); }

  // The text editor's painting, then the image (enabled as the editor is) inside the border.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void OffsetRects(Integer DX, Integer DY) override;

  TRect ImageRect{};
  bool ShowDescriptions = true;
  TkxImageAlign ImageAlign = iaLeft;
  Integer ImageIndex = -1;
  TCustomImageList* Images = nullptr;
};

class TkxImageComboBoxViewData : public TkxCustomDropDownEditViewData {
  PR_CLASS(TkxImageComboBoxViewData, TkxCustomDropDownEditViewData)

 public:
  using TkxCustomDropDownEditViewData::TkxCustomDropDownEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxImageComboBoxViewData(AProperties, AStyle, AIsInplace);
  }

  // The image and text rectangles; the editor's item (or the item of its edit value) gives the image.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // Without an editor: the selection, the value's description (through the display-text event) and
  // image.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // The editor's item (its current one, else the item of its edit value) gives the image and,
  // with descriptions, the text; the display value itself is not read.
  void DisplayValueToText(const Variant& Value, TkxCustomTextEditViewInfo& AViewInfo) override;
  bool IsComboBoxLook() const override { return true; }
  // The value's description.
  std::string ValueToDisplayText(const Variant& Value) const override;
  // With Images: at least the image's height, and the image and 5 pixels wider (else 1).
  void GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                        TSize& MinContentSize) override;

 private:
  const TkxCustomImageComboBoxProperties* ImageProperties() const {
    return static_cast<const TkxCustomImageComboBoxProperties*>(Properties());
  }
  void PlaceImage(TkxImageComboBoxViewInfo& AInfo) const;
  // The description (not forced) and image of the editor's item; false without an image combo.
  bool DescribeEditorItem(std::string& AText, Integer& AImageIndex) const;
};

// The items are the descriptions; the current item follows the editor's edit value.
class TkxImageComboBoxLookupData : public TkxComboBoxLookupData {
  PR_CLASS(TkxImageComboBoxLookupData, TkxComboBoxLookupData)

 public:
  using TkxComboBoxLookupData::TkxComboBoxLookupData;
  static TkxCustomTextEditLookupData* Create(TPersistent* AOwner) { return new TkxImageComboBoxLookupData(AOwner); }

  void GetItem(Integer AIndex, std::string& Text) override;
  Integer GetItemCount() override;
  TkxEditListBoxClass GetListBoxClass() override { return &TkxImageComboBoxListBox::Create; }
  // 0 with MultiLineText (the popup takes the editor's width).
  Integer MeasureWidestItem(TkxCanvas& ACanvas) override;
  // Unless the editor is being destroyed: the item whose Value is the edit value, or -1.
  void SyncFromText() override;

 private:
  const TkxCustomImageComboBoxProperties* ImageProperties() const;
};

class TkxCustomImageComboBox : public TkxCustomComboBox {
  PR_CLASS(TkxCustomImageComboBox, TkxCustomComboBox)

 public:
  explicit TkxCustomImageComboBox(TComponent* AOwner) : TkxCustomImageComboBox(AOwner, false) {}
  TkxCustomImageComboBox(TComponent* AOwner, bool AIsInplace)
      : TkxCustomImageComboBox(AOwner, AIsInplace, &TkxCustomImageComboBoxProperties::Create) {}

  TkxCustomImageComboBoxProperties* ActiveProperties() const {
    return static_cast<TkxCustomImageComboBoxProperties*>(GetActiveProperties());
  }
  TkxCustomImageComboBoxProperties* Properties() const {
    return static_cast<TkxCustomImageComboBoxProperties*>(TkxCustomEdit::Properties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomImageComboBoxProperties::Create; }

  // Key -1: Null; else the item's Value.
  void LookupKeyToEditValue(const Variant& Key, Variant& Value) override;
  // The current item's Value (Null for none).
  Variant DisplayToEditValue() override;
  // The same: the text shown is a description, never a value.
  void DisplayValueToEditValue(const Variant&, Variant& EditValue, bool) override { EditValue = DisplayToEditValue(); }
  // The current item follows the edit value first (clicks locked; a changed item is a user
  // change, the modified state kept), then the text shows it.
  void SynchronizeDisplayValue() override;
  // The text area's refresh, then the inner edit shows the view info's text (empty without
  // descriptions).
  void UpdateDisplayText() override;
  TObject* GetItemObject() override { return nullptr; }
  // Any printable character (it searches the descriptions).
  bool IsValidChar(char Key) override;
  // The combo box's size; with MultiLineText the editor's width, else at least the list's
  // preferred width.
  TSize GetPopupContentSize() override;

 protected:
  TkxCustomImageComboBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
      : TkxCustomComboBox(AOwner, AIsInplace, APropertiesClass) {}

  // The inner edit's text: the image combo has no mask, and no change hook follows its inner
  // edit (the value changes by choosing an item).
  std::string InternalGetEditingText() override { return ReadDisplayText(); }
};

class TkxImageComboBox : public TkxCustomImageComboBox {
  PR_CLASS(TkxImageComboBox, TkxCustomImageComboBox)

 public:
  explicit TkxImageComboBox(TComponent* AOwner)
      : TkxCustomImageComboBox(AOwner, false, &TkxImageComboBoxProperties::Create) {}

  TkxImageComboBoxProperties* Properties() const {
    return static_cast<TkxImageComboBoxProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxImageComboBoxProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxImageComboBoxProperties::Create; }
};

// A filter editor's image combo box: a fixed list opening while typing, with descriptions.
class TkxFilterImageComboBoxHelper : public TkxFilterComboBoxHelper {
  PR_CLASS(TkxFilterImageComboBoxHelper, TkxFilterComboBoxHelper)

 public:
  TClass GetFilterEditorClass() const override;
  // 0x606, with 0x6000 for the extended set.
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

extern const Unit kxImageComboBoxUnit;
