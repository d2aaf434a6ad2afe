// The blob editor's settings (unit kxBlobEdit): the kind of content (set, or detected from the
// value source), how the closed editor shows it, and what its popup memo or popup image is given.
//
// Detection: while BlobEditKind is bekAuto and the value source has data (or there is no source),
// the kind becomes, by the source's default blob kind 0..4, bekBlob, bekBlob, bekPict, bekMemo,
// bekOle; without a source bekBlob.  Once detected the kind stays.
//
// Display text of a value: Null is empty; bekMemo the blob text (below), bekPict "(PICTURE)",
// bekOle "OLE", bekBlob "BLOB".  The blob text: while editing a memo string, the string; with
// bpsDefault "(memo)"/"(MEMO)" or "(picture)"/"(PICTURE)" for Null and other values; with bpsText a
// memo string up to its first CR or LF; otherwise empty.
#pragma once

#include <string>

#include "controls/edit_controls/image/kx_image_properties.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/controls/ime_mode.h"
#include "platform/ui/scrolling/scroll_style.h"

PR_ENUM(TkxBlobEditKind, bekAuto, bekMemo, bekPict, bekOle, bekBlob)
PR_ENUM(TkxBlobPaintStyle, bpsDefault, bpsIcon, bpsText)

class TkxCustomBlobEditProperties : public TkxCustomPopupEditProperties {
  PR_CLASS(TkxCustomBlobEditProperties, TkxCustomPopupEditProperties)

 public:
  // ImmediatePopup on; the popup at least 160 x 140.
  explicit TkxCustomBlobEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomBlobEditProperties(AOwner); }

  // A popup closed neither by OK nor by Cancel saves its changes.
  bool AlwaysSaveData() const { return alwaysSaveData_; }
  void SetAlwaysSaveData(bool Value) { alwaysSaveData_ = Value; }
  TkxBlobEditKind BlobEditKind() const { return blobEditKind_; }
  // The first button becomes bkDown for bekMemo and bekPict, bkEllipsis otherwise.
  void SetBlobEditKind(TkxBlobEditKind Value);
  TkxBlobPaintStyle BlobPaintStyle() const { return blobPaintStyle_; }
  void SetBlobPaintStyle(TkxBlobPaintStyle Value);
  // A character typed to open the popup replaces the memo's text.
  bool MemoAutoReplace() const { return memoAutoReplace_; }
  void SetMemoAutoReplace(bool Value) { memoAutoReplace_ = Value; }
  TEditCharCase MemoCharCase() const { return memoCharCase_; }
  void SetMemoCharCase(TEditCharCase Value) { memoCharCase_ = Value; }
  Integer MemoMaxLength() const { return memoMaxLength_; }
  void SetMemoMaxLength(Integer Value) { memoMaxLength_ = Value; }
  bool MemoOEMConvert() const { return memoOEMConvert_; }
  void SetMemoOEMConvert(bool Value) { memoOEMConvert_ = Value; }
  TScrollStyle MemoScrollBars() const { return memoScrollBars_; }
  void SetMemoScrollBars(TScrollStyle Value) { memoScrollBars_ = Value; }
  // Without it Enter in the popup memo closes the popup with OK.
  bool MemoWantReturns() const { return memoWantReturns_; }
  void SetMemoWantReturns(bool Value) { memoWantReturns_ = Value; }
  bool MemoWantTabs() const { return memoWantTabs_; }
  void SetMemoWantTabs(bool Value) { memoWantTabs_ = Value; }
  bool MemoWordWrap() const { return memoWordWrap_; }
  void SetMemoWordWrap(bool Value) { memoWordWrap_ = Value; }
  // The popup takes the picture's size.
  bool PictureAutoSize() const { return pictureAutoSize_; }
  void SetPictureAutoSize(bool Value) { pictureAutoSize_ = Value; }
  // The popup image's CustomFilter.
  const std::string& PictureFilter() const { return pictureFilter_; }
  void SetPictureFilter(const std::string& Value) { pictureFilter_ = Value; }
  TGraphicClass PictureGraphicClass() const { return pictureGraphicClass_; }
  void SetPictureGraphicClass(TGraphicClass Value);
  // As the image editor's GraphicClassName: "" clears the class, unknown names are ignored.
  std::string PictureGraphicClassName() const;
  void SetPictureGraphicClassName(const std::string& Value);
  bool IsPictureGraphicClassNameStored() const { return pictureGraphicClass_ != GetDefaultPictureGraphicClass(); }
  TkxImageTransparency PictureTransparency() const { return pictureTransparency_; }
  void SetPictureTransparency(TkxImageTransparency Value) { pictureTransparency_ = Value; }
  // Without it the popup image's menu has no Load and Save.
  bool ShowExPopupItems() const { return showExPopupItems_; }
  void SetShowExPopupItems(bool Value) { showExPopupItems_ = Value; }
  // Without it the popup image has no context menu.
  bool ShowPicturePopup() const { return showPicturePopup_; }
  void SetShowPicturePopup(bool Value) { showPicturePopup_ = Value; }

  // Only while the kind is bekAuto: see the unit comment.  The change is not reported.
  void DetectBlobEditKind() const;
  // The picture graphic class when set; else TBitmap when pasting, null otherwise; then
  // OnGetGraphicClass may change it.
  TGraphicClass GetGraphicClass(TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard) const;
  // The first class of the image editor's graphic class list.
  virtual TGraphicClass GetDefaultPictureGraphicClass() const;
  // The closed editor's text for Value (see the unit comment).
  std::string BlobDisplayText(const Variant& Value, bool AEditing) const;

  TkxImageAssignPictureEvent OnAssignPicture;
  TkxImageGraphicClassEvent OnGetGraphicClass;

  // --- Overrides ---
  // With another blob properties object, in one update: the popup settings and every setting here.
  void Assign(TPersistent* Source) override;
  bool CanValidate() const override { return blobEditKind_ == bekMemo; }
  Byte GetFormatSourceOptions() const override { return 0; }
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;
  // Equal only as two equal strings of a memo shown with bpsText; any other change counts.
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  Byte GetEditKindFlags() const override;
  Word GetButtonsFeatureFlags() const override;
  bool AcceptsEditValue(const Variant&, bool) const override { return true; }
  // A memo, unless the value source holds binary BLOB data.
  bool IsMultiLine() const override;
  bool ClickOpensPopup() const override { return true; }
  TkxCustomEditPopupWindowClass GetPopupWindowClass() const override;

 protected:
  // "IsPictureGraphicClassNameEmpty": written (True) only when there is no class; reading it clears it.
  void DefineProperties(TFiler* Filer) override;

 private:
  template <class T>
  void StoreIfDifferent(T& Field, const T& Value);

  bool alwaysSaveData_ = true;
  TkxBlobEditKind blobEditKind_ = bekAuto;
  TkxBlobPaintStyle blobPaintStyle_ = bpsIcon;
  bool memoAutoReplace_ = false;
  TEditCharCase memoCharCase_ = ecNormal;
  Integer memoMaxLength_ = 0;
  bool memoOEMConvert_ = false;
  TScrollStyle memoScrollBars_ = ssNone;
  bool memoWantReturns_ = true;
  bool memoWantTabs_ = true;
  bool memoWordWrap_ = true;
  bool pictureAutoSize_ = true;
  std::string pictureFilter_;
  TGraphicClass pictureGraphicClass_ = nullptr;
  TkxImageTransparency pictureTransparency_ = gtDefault;
  bool showExPopupItems_ = true;
  bool showPicturePopup_ = true;
};

// The settings of TkxBlobEdit, published.
class TkxBlobEditProperties : public TkxCustomBlobEditProperties {
  PR_CLASS(TkxBlobEditProperties, TkxCustomBlobEditProperties)

 public:
  using TkxCustomBlobEditProperties::TkxCustomBlobEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxBlobEditProperties(AOwner); }
};
