// The image editor's settings (unit kxImage): the graphic class list, the edit-value form of a
// picture, TkxPopupMenuLayout (the context menu's items) and TkxCustomImageProperties /
// TkxImageProperties.
//
// Edit value: the bytes the graphic's SaveToStream writes, held as a string; an empty picture is
// Null.  Reading a string of at least 8 bytes that starts with the database graphic header (16-bit
// count 1, 16-bit type 0x0100, 32-bit size = the string's length - 8, all little-endian) skips the
// header; a string shorter than 8 bytes is empty.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/kx_settings_glyph.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "platform/classes/type_info/enum_set.h"
#include "platform/ui/graphics/graphic.h"

class TBitmap;
class TFiler;
class TPicture;

PR_ENUM(TkxImageTransparency, gtDefault, gtOpaque, gtTransparent)
PR_ENUM(TkxPopupMenuItem, pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave, pmiCustom)
using TkxPopupMenuItems = TSet<TkxPopupMenuItem>;

class TkxCustomImage;

using TkxImageAssignPictureEvent = Event<void(TObject* Sender, TPicture* Picture)>;
using TkxImageGraphicClassEvent =
    Event<void(TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard, TGraphicClass& AGraphicClass)>;
using TkxImageEditGraphicClassEvent =
    Event<void(TObject* Sender, bool APastingFromClipboard, TGraphicClass& AGraphicClass)>;

// TBitmap, TIcon, TMetafile, TkdPNGImage while it is registered for streaming (GDI+ available), then
// TJPEGImage; the first is the default class.
std::vector<TGraphicClass> GetGraphicClassList();
// The class of that name in the list; null for a name the list lacks.
TGraphicClass FindGraphicClassInList(const std::string& AClassName);

// Loads Picture from an edit value: not a string, or fewer than 8 bytes: emptied; else the bytes
// (after the database header when there is one) through a new graphic of AGraphicClass, or the
// picture's bitmap without a class.  Data that fails to load empties the picture, silently.
void LoadPictureFromEditValue(TPicture* Picture, TGraphicClass AGraphicClass, const Variant& Value);
// The graphic's saved bytes; "" for a missing or empty picture.
std::string SavePictureToString(TPicture* Picture);
// The class a picture is loaded with: AGraphicClass when set, else TBitmap when pasting, null
// otherwise (the editors' OnGetGraphicClass may change it afterwards).
TGraphicClass GraphicClassForLoading(TGraphicClass AGraphicClass, bool APastingFromClipboard);
// The streamed flag AName of a settings object whose graphic class may be explicitly empty:
// written (True) only when AIsEmpty; reading it (whatever its value) runs AClear.
void DefineEmptyGraphicClassFlag(TFiler* Filer, const char* AName, bool AIsEmpty, std::function<void()> AClear);
// A picture was taken over by AEdit: with its value changes locked, AOwn(AEdit, Picture) and, when
// the editor has repository properties, ARepository's; then, its modified flags kept, its
// modified-after-enter flag cleared and editing requested.
void AnnouncePictureAssigned(TkxCustomEdit* AEdit, TPicture* Picture, const TkxImageAssignPictureEvent& AOwn,
                             const TkxImageAssignPictureEvent* ARepository);

class TkxPopupMenuLayout : public TPersistent {
  PR_CLASS(TkxPopupMenuLayout, TPersistent)

 public:
  explicit TkxPopupMenuLayout(TkxCustomEditProperties* AProperties);
  ~TkxPopupMenuLayout() override;
  void Assign(TPersistent* Source) override;

  TkxPopupMenuItems MenuItems() const { return menuItems_; }
  void SetMenuItems(TkxPopupMenuItems Value);
  const std::string& CustomMenuItemCaption() const { return customMenuItemCaption_; }
  void SetCustomMenuItemCaption(const std::string& Value);
  // Created on first read; writing null frees it, a bitmap is copied.
  TBitmap* CustomMenuItemGlyph() const { return glyph_.Get(); }
  void SetCustomMenuItemGlyph(TBitmap* Value) { glyph_.Set(Value); }
  bool HasCustomMenuItemGlyph() const { return glyph_.HasPixels(); }

  static constexpr TkxPopupMenuItems kDefaultMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave};

 protected:
  TPersistent* GetOwner() const override { return properties_; }

 private:
  TkxCustomEditProperties* properties_;
  TkxPopupMenuItems menuItems_ = kDefaultMenuItems;
  std::string customMenuItemCaption_;
  mutable TkxSettingsGlyph glyph_;
};

class TkxCustomImageProperties : public TkxCustomEditProperties {
  PR_CLASS(TkxCustomImageProperties, TkxCustomEditProperties)

 public:
  explicit TkxCustomImageProperties(TPersistent* AOwner);
  ~TkxCustomImageProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomImageProperties(AOwner); }

  // Shown when the picture is empty.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  bool Center() const { return center_; }
  void SetCenter(bool Value);
  // The file dialogs' filter; empty: the graphic filter of the class.
  const std::string& CustomFilter() const { return customFilter_; }
  void SetCustomFilter(const std::string& Value) { customFilter_ = Value; }
  TGraphicClass GraphicClass() const { return graphicClass_; }
  void SetGraphicClass(TGraphicClass Value);
  // "" when there is no class.  Writing "" clears the class; a name the graphic class list lacks is
  // ignored.
  std::string GraphicClassName() const;
  void SetGraphicClassName(const std::string& Value);
  bool IsGraphicClassNameStored() const { return graphicClass_ != GetDefaultGraphicClass(); }
  TkxImageTransparency GraphicTransparency() const { return graphicTransparency_; }
  void SetGraphicTransparency(TkxImageTransparency Value);
  TkxPopupMenuLayout* PopupMenuLayout() const { return popupMenuLayout_.get(); }
  void SetPopupMenuLayout(TkxPopupMenuLayout* Value) { popupMenuLayout_->Assign(Value); }
  bool ShowFocusRect() const { return showFocusRect_; }
  void SetShowFocusRect(bool Value);
  // Scaled proportionally into the client area.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value);
  // The content height of an in-place cell without a picture (not published).
  Integer EmptyContentHeight() const { return emptyContentHeight_; }
  void SetEmptyContentHeight(Integer Value) { emptyContentHeight_ = Value; }

  // The graphic class: the own class when set; else TBitmap when pasting, null otherwise; then
  // OnGetGraphicClass may change it.
  TGraphicClass GetGraphicClass(TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard) const;
  // The first class of the graphic class list.
  virtual TGraphicClass GetDefaultGraphicClass() const;

  TkxImageAssignPictureEvent OnAssignPicture;
  TNotifyEvent OnCustomClick;
  TkxImageGraphicClassEvent OnGetGraphicClass;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  bool CanValidate() const override { return true; }
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;
  // Empty for Null, else Caption.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  Byte GetEditKindFlags() const override { return Byte(TkxCustomEditProperties::GetEditKindFlags() | 1); }
  Word GetButtonsFeatureFlags() const override { return Word(TkxCustomEditProperties::GetButtonsFeatureFlags() | 6); }
  // The editor copies its edit value when it is entered.
  bool AllowsTyping() const override { return true; }
  // OnAssignPicture (own, then the repository's) with the editor's value changes locked; then the
  // editor's modified-after-enter flag cleared and editing requested, its modified flags kept.
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;

 protected:
  // "IsGraphicClassNameEmpty": written (True) only when there is no class; reading it clears it.
  void DefineProperties(TFiler* Filer) override;

 private:
  template <class T>
  void StoreIfDifferent(T& Field, const T& Value);

  std::string caption_;
  bool center_ = true;
  std::string customFilter_;
  TGraphicClass graphicClass_ = nullptr;
  TkxImageTransparency graphicTransparency_ = gtDefault;
  std::unique_ptr<TkxPopupMenuLayout> popupMenuLayout_;
  bool showFocusRect_ = true;
  bool stretch_ = false;
  Integer emptyContentHeight_ = 15;
};

// The settings of TkxImage, published.
class TkxImageProperties : public TkxCustomImageProperties {
  PR_CLASS(TkxImageProperties, TkxCustomImageProperties)

 public:
  using TkxCustomImageProperties::TkxCustomImageProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxImageProperties(AOwner); }
};
