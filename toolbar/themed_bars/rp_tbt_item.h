// The themed items: buttons, submenu items and separators that show through the themed viewers
// (rp_tbt_item_viewer.h) and pop up in themed popup windows (rp_tbt_popup.h).  Every property
// writer stores a value only when it differs and then asks for a new layout.
#pragma once

#include <functional>
#include <memory>

#include "platform/classes/components/event.h"
#include "platform/classes/type_info/type_info.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/themed_bars/rp_tbt_font_settings.h"

class TCanvas;
class TFont;

PR_ENUM(TrpTBTItemLayout, tbtlAuto, tbtlGlyphLeft, tbtlGlyphTop)

using TAdjustFontEvent =
    Event<void(TrpTBCustomItem* Item, TrpTBItemViewer* Viewer, TFont* Font, Integer StateFlags)>;
using TDrawImageEvent = Event<void(TrpTBCustomItem* Item, TrpTBItemViewer* Viewer, TCanvas* Canvas, TRect ImageRect,
                                   TPoint ImageOffset, Integer StateFlags)>;

class TrpTBTCustomItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBTCustomItem, TrpTBCustomItem)

 public:
  explicit TrpTBTCustomItem(TComponent* AOwner);
  ~TrpTBTCustomItem() override;

  bool AlwaysSelectFirst() const { return alwaysSelectFirst_; }
  void SetAlwaysSelectFirst(bool Value) { alwaysSelectFirst_ = Value; }
  TFontSettings* FontSettings() const { return fontSettings_.get(); }
  void SetFontSettings(TFontSettings* Value) { fontSettings_->Assign(Value); }
  TrpTBTItemLayout Layout() const { return layout_; }
  void SetLayout(TrpTBTItemLayout Value) { StoreAndRelayout(layout_, Value); }
  // The least height and width of the item, in pixels.
  Integer MinHeight() const { return minHeight_; }
  void SetMinHeight(Integer Value) { StoreAndRelayout(minHeight_, Value); }
  Integer MinWidth() const { return minWidth_; }
  void SetMinWidth(Integer Value) { StoreAndRelayout(minWidth_, Value); }
  // Its popup is a tool box.
  bool ToolBoxPopup() const { return toolBoxPopup_; }
  void SetToolBoxPopup(bool Value) { toolBoxPopup_ = Value; }
  bool Stretch() const { return (ItemStyle() & tsStretch) != 0; }
  void SetStretch(bool Value) { SetStyleFlag(tsStretch, Value); }

  TAdjustFontEvent OnAdjustFont;
  TDrawImageEvent OnDrawImage;

  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;
  TrpTBPopupWindowClass GetPopupWindowClass() override;
  TrpTBPopupWindow* CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu, bool SelectFirst,
                                bool DesignMode, TPoint ScreenPoint, Byte Alignment) override;
  // With a theme whose popups overlap the toolbar items, the popup moves one pixel onto its item.
  void GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                        TrpTBPopupPositionRec& Placement) override;

 protected:
  void SetStyleFlag(TrpTBItemStyle Flag, bool Value);

 private:
  template <class T>
  void StoreAndRelayout(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    NotifyChange(true);
  }
  void FontSettingsChanged(TObject* Sender);

  bool alwaysSelectFirst_ = false;
  std::unique_ptr<TFontSettings, TObjectDeleter> fontSettings_;
  TrpTBTItemLayout layout_ = tbtlAuto;
  Integer minHeight_ = 0;
  Integer minWidth_ = 0;
  bool toolBoxPopup_ = false;
};

class TrpTBTItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTItem, TrpTBTCustomItem)

 public:
  using TrpTBTCustomItem::TrpTBTCustomItem;
};

class TrpTBTSubmenuItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTSubmenuItem, TrpTBTCustomItem)

 public:
  explicit TrpTBTSubmenuItem(TComponent* AOwner);
  // A split button: the arrow part drops the subitems down, the rest clicks the item.
  bool DropdownCombo() const { return (ItemStyle() & tsSplitButton) != 0; }
  void SetDropdownCombo(bool Value) { SetStyleFlag(tsSplitButton, Value); }
};

class TrpTBTSeparatorItem : public TrpTBSeparatorItem {
  PR_CLASS(TrpTBTSeparatorItem, TrpTBSeparatorItem)

 public:
  using TrpTBSeparatorItem::TrpTBSeparatorItem;
  // -1: the theme's separator size; 0: nothing is drawn; else the thickness in pixels.  Values
  // below -1 are stored as -1.
  Integer Size() const { return size_; }
  void SetSize(Integer Value);
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;

 private:
  Integer size_ = -1;
};

// The popup placement of a theme whose popups overlap the toolbar items, around the ordinary rule:
// a submenu takes its border into its position; another popup covers its item's last pixel row or
// column and is one pixel smaller while the rule runs.
void ShrinkPopupPosition(TrpTBPopupPositionRec& Placement);
void RestorePopupPosition(TrpTBPopupPositionRec& Placement);
// Runs the ordinary rule Place, between the two above when the current theme's popups overlap
// the toolbar items.
void PlaceThemedPopup(TrpTBPopupPositionRec& Placement, const std::function<void()>& Place);
