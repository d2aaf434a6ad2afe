// The button-group base (unit kxGroupBox): a group box whose items (TkxButtonGroupItems of
// TkxButtonGroupItem) each have a child button control, laid out in columns and rows inside the
// frame.  TkxCustomButtonGroupProperties (Columns, Items, WordWrap) and TkxCustomButtonGroup; the
// radio group (radio_group/) supplies the button class and the metrics.
//
// Layout: with n items and c columns there are rows = ceil(n / c) rows; item i lies in column
// i div rows and row i mod rows (down the first column, then the next).  Columns share the width
// inside the frame; rows share the height, the height left over split with its smaller half
// above the first row.  The base rule spreads the items evenly (GetColumnCount): 4 items in 3
// columns give 2 columns of 2.
//
// The buttons follow the items: adding an item creates one button, deleting one frees exactly the
// button at its index; otherwise buttons are created or freed at the end until they match.  The
// arrow keys move the focus between the buttons (Left and Right by a row's neighbour in the next
// column, Up and Down within the column, never past its last item).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/classes/lists/collection.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/components/object.h"

class TkxCustomButtonGroupProperties;

// The captions of a list of items, {5BF13228-CF05-4741-9833-F2B8FBFD57ED}.
class IkxItemCaptions : public IInterface {
 public:
  virtual Integer GetCount() = 0;
  virtual std::string GetCaption(Integer AIndex) = 0;

 protected:
  ~IkxItemCaptions() = default;
};

class TkxButtonGroupItem : public TCollectionItem {
  PR_CLASS(TkxButtonGroupItem, TCollectionItem)

 public:
  explicit TkxButtonGroupItem(TCollection* Collection);
  ~TkxButtonGroupItem() override;

  // Caption, enabled and tag.
  void Assign(TPersistent* Source) override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  Integer Tag() const { return tag_; }
  void SetTag(Integer Value) { tag_ = Value; }

 private:
  std::string caption_;
  bool enabled_ = true;
  Integer tag_ = 0;
};

// What the last item notification said: the item's index and 0 added, 1 deleted, 2 changed.
struct TkxButtonGroupItemNotification {
  Integer ItemIndex = -1;
  Integer Action = 0;
  bool Notifying = false;
};

class TkxButtonGroupItems : public TOwnedCollection, public IkxItemCaptions {
  PR_CLASS(TkxButtonGroupItems, TOwnedCollection)

 public:
  // IkxItemCaptions, not counted: the properties own the collection.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  Integer GetCount() override { return Count(); }
  std::string GetCaption(Integer AIndex) override { return Items(AIndex)->Caption(); }

  TkxButtonGroupItems(TkxCustomButtonGroupProperties* AOwner, TClass AItemClass);
  ~TkxButtonGroupItems() override;

  // The new item is reported once it is whole (an item joins from its base constructor).
  TkxButtonGroupItem* Add();
  TkxButtonGroupItem* Items(Integer Index) const {
    return static_cast<TkxButtonGroupItem*>(TCollection::Items(Index));
  }
  const TkxButtonGroupItemNotification& Notification() const { return notification_; }
  // An item's report (dropped while the owner's changes are locked or the collection goes).
  void NotifyItem(Integer AIndex, Integer AAction);

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;

 private:
  TkxCustomButtonGroupProperties* ownerProperties_;
  TkxButtonGroupItemNotification notification_;
  bool destroying_ = false;
  bool adding_ = false;
};

class TkxCustomButtonGroupProperties : public TkxCustomGroupBoxProperties {
  PR_CLASS(TkxCustomButtonGroupProperties, TkxCustomGroupBoxProperties)

 public:
  explicit TkxCustomButtonGroupProperties(TPersistent* AOwner);
  ~TkxCustomButtonGroupProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomButtonGroupProperties(AOwner); }

  Integer Columns() const { return columns_; }
  // Below 1 is 1.
  void SetColumns(Integer Value);
  TkxButtonGroupItems* Items() const { return items_.get(); }
  void SetItems(TkxButtonGroupItems* Value) { items_->Assign(Value); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  // The columns the items are laid out in (see the header); 0 without items.
  virtual Integer GetColumnCount() const;
  Integer GetRowCount() const;
  // The library's text flags of the captions: left, vertical centre, single line, show prefix
  // (609); with AForGivenWidth and WordWrap, word break and no clip instead of single line (1697).
  TkxTextFlags GetCaptionFlags(bool AForGivenWidth) const;

  // Inside one update: the base settings, Columns, Items, WordWrap.
  void Assign(TPersistent* Source) override;
  // Three items "A", "B" and "C" in 3 columns.
  std::unique_ptr<TkxCustomEditProperties> CreateInstanceOfSameClass() const override;
  Byte GetEditKindFlags() const override { return 2; }
  Word GetButtonsFeatureFlags() const override { return items_->Count() > 0 ? 1455 : 1423; }
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;

 protected:
  // The collection of the level's item class; called by the constructor of each level that has one.
  void CreateItems(std::unique_ptr<TkxButtonGroupItems> AItems) { items_ = std::move(AItems); }

 private:
  Integer columns_ = 1;
  std::unique_ptr<TkxButtonGroupItems> items_;
  bool wordWrap_ = false;
};

// Where a group's buttons lie: the layout of the header for n items in the bounds, less the
// client extent; LeftOffset and WidthAdjust are the button kind's metrics.
struct TkxButtonGroupLayout {
  Integer Columns = 0, Rows = 0;
  std::vector<TRect> Bounds;   // one per item
  std::vector<TPoint> Cells;   // (column, row) per item
};
TkxButtonGroupLayout CalculateButtonGroupLayout(Integer ACount, Integer AColumns, const TRect& ABounds,
                                                const TRect& AClientExtent, Integer ALeftOffset, Integer AWidthAdjust,
                                                Integer AColumnGap);

// What a kind of button needs around its glyph and caption, in pixels.  LeftOffset,
// LayoutWidthAdjust and ColumnGap place the buttons; the others measure captions.
struct TkxButtonGroupButtonMetrics {
  Integer WrapTextGap = 0;
  Integer WrapWidthAdjust = 0;
  Integer GlyphTextGap = 0;
  Integer ExtraWidth = 0;
  Integer LeftOffset = 0;
  Integer LayoutWidthAdjust = 0;
  Integer ColumnGap = 0;
  Integer GlyphWidth = 0;
  Integer GlyphHeight = 0;
};

// The look a group's buttons are drawn in: in place by the look-and-feel kind; standalone by the
// style's ultra-flat and Office 2003 border styles, else by the border style drawn (none and 3-D:
// 3-D; single, thick and flat: flat).
TkxEditButtonStyle ButtonGroupButtonStyle(bool AIsInplace, TkxLookAndFeelKind AKind, TkxEditBorderStyle AStyleBorder,
                                          TkxEditBorderStyle ADrawnBorder);

// The paint record of a button group: the group box's, with the buttons (TkxGroupBoxButtonViewInfo)
// drawn as glyph and caption, for a host's cell or a copy of a group.
class TkxButtonGroupViewInfo : public TkxGroupBoxViewInfo {
  PR_CLASS(TkxButtonGroupViewInfo, TkxGroupBoxViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxButtonGroupViewInfo(); }

  // The glyph rectangle; unless painting a copy the background under the button (the glyph left
  // out unless ButtonNeedsBackground); then glyph and caption.  Nothing on a button's own canvas.
  void PaintButton(TkxCanvas& Canvas, Integer AIndex) override;
  virtual void PaintButtonCaption(TkxCanvas&, TkxGroupBoxButtonViewInfo&) {}
  virtual void PaintButtonGlyph(TkxCanvas&, TkxGroupBoxButtonViewInfo&) {}
  virtual bool ButtonNeedsBackground(const TkxGroupBoxButtonViewInfo&) const { return false; }
  TSize GetGlyphSize() const { return GlyphSize; }

  TSize GlyphSize{};
  // taRightJustify: the glyph left of the caption.
  TAlignment ButtonAlignment = taLeftJustify;
  TkxTextFlags ButtonTextFlags = 609;
};

class TkxButtonGroupViewData : public TkxGroupBoxViewData {
  PR_CLASS(TkxButtonGroupViewData, TkxGroupBoxViewData)

 public:
  using TkxGroupBoxViewData::TkxGroupBoxViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxButtonGroupViewData(AProperties, AStyle, AIsInplace);
  }

  // The group box's, then the captions' flags.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // One button view info per item: cell, caption, style, bounds, then the state from the mouse.
  void CalculateButtonsViewInfo(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                                TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The size the items need: the widest caption beside its glyph in every column; with a given
  // width, the captions wrapped (WordWrap) into the columns' share of it.
  TSize GetContentSize(TCanvas* Canvas, const Variant& AEditValue, const TkxEditSizeProperties& ASize) override;
  // The kind of button's metrics; the measuring fields only with a canvas.
  virtual void GetButtonMetrics(bool AGivenWidth, TCanvas* Canvas, TkxButtonGroupButtonMetrics& AMetrics) const;
  // The theme part and state of a button (native buttons), and whether that part lets the
  // background through.
  virtual void CalculateButtonThemeState(TkxGroupBoxButtonViewInfo&) {}
  // The button class's visual style is usable under ALookAndFeel's NativeStyle.
  static bool IsNativeButton(const TkxLookAndFeel* ALookAndFeel);
  // Bit 1 of the option bits (measuring for a given width) with WordWrap: the wrapped flags.
  TkxTextFlags GetCaptionFlags() const;
  TkxCustomButtonGroupProperties* GroupProperties() const {
    return static_cast<TkxCustomButtonGroupProperties*>(Properties());
  }

 protected:
  void CalculateButtonNativeInfo(TkxEditButtonViewInfo& AButton) override;
  // Every button of an enabled group may be used.
  bool IsButtonEnabled(const TkxEditButtonViewInfo&) const override { return true; }
};

class TkxCustomButtonGroup : public TkxCustomGroupBox {
  PR_CLASS(TkxCustomButtonGroup, TkxCustomGroupBox)

 public:
  ~TkxCustomButtonGroup() override;

  TkxCustomButtonGroupProperties* ActiveProperties() const {
    return static_cast<TkxCustomButtonGroupProperties*>(GetActiveProperties());
  }
  Integer ButtonCount() const { return Integer(buttons_.size()); }
  TWinControl* Buttons(Integer AIndex) const { return buttons_[std::size_t(AIndex)].get(); }
  Integer IndexOfButton(const TWinControl* AButton) const;
  // The button holding the focus, -1 for none.
  Integer FocusedButtonIndex() const;

  // Whether ADC is the canvas handle of one of the buttons (GetButtonDC).
  bool IsButtonDC(HDC ADC) const;
  // After the editor's preparation, a press (ssLeft in AShift) or a release at the centre of the
  // button under (X, Y) (the parent's coordinates), sent to that button's window.
  void SimulateMouseClick(TShiftState Shift, Integer X, Integer Y,
                          std::unique_ptr<TkxCustomEditData>& EditData) override;

  bool Focused() const override;
  void PropertiesChanged(TObject* Sender) override;
  bool RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void ContainerStyleChanged(TObject* Sender) override;
  void Dispatch(TMessage& Message) override;

 protected:
  TkxCustomButtonGroup(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                       TkxEditDataBindingClass ADataBindingClass = nullptr);

  // The button class of the level, owned by the group.
  virtual TWinControl* CreateButton() = 0;
  // The canvas handle of button AIndex.
  virtual HDC GetButtonDC(Integer AIndex) const = 0;
  virtual void InitializeButton(TWinControl* AButton);
  // Buttons as many as items, enabled with their items, styled, placed.
  virtual void UpdateButtons();
  virtual void UpdateButtonStyles();
  virtual void PlaceButtons();
  void SyncButtonCount(Integer ACount);
  // The arrow keys between the buttons, then the editor's keys.
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void Loaded() override;
  void CreateHandle() override;
  // Set while the group itself asks its buttons to check or uncheck.
  bool IsCreating() const { return creating_; }

 private:
  void FreeButton(Integer AIndex);

  std::vector<std::unique_ptr<TWinControl, TObjectDeleter>> buttons_;   // components of the group, its children
  bool creating_ = true;
};
