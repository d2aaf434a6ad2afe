// The image editor (unit kxImage): TkxCustomImage shows and edits one picture (kx_image_properties.h
// has its settings and its edit-value form), laid out by TkxImageViewData and painted by
// TkxImageViewInfo; TkxImage is the control placed on forms.
//
// Painting (R = the client rectangle): an empty picture shows Caption centred on one line; a
// picture is drawn into P, the largest rectangle of the picture's proportions at R's top-left with
// Stretch (moved by half the differences with Center), else the picture's own size at R's top-left
// (moved by half the differences with Center, else scrolled); the rest of R takes the background
// colour.  With ShowFocusRect (focused, not in place) R is framed and the picture kept inside it.
//
// Scrolling: a picture shown neither centred nor stretched by a standalone editor without AutoSize
// gets scroll bars over its width and height (a line is 8 pixels, a page the client area); a new
// picture or settings scroll back to the top-left.  AutoSize sizes the editor to its picture (an
// empty picture leaves the size alone).
//
// Clipboard: Copy puts the picture (platform/ui/pictures/picture_clipboard.h), Paste takes it (a bitmap
// into a TJPEGImage picture when the graphic class is TJPEGImage), Cut copies and clears; keys
// Shift+Insert, Ctrl+Insert, Shift+Delete, Ctrl+C, Ctrl+V, Ctrl+X.  The context menu (unless the
// editor has its own PopupMenu or MenuItems is empty): Cut, Copy, Paste, Delete, Load..., Save As...
// and the custom item, enabled as the picture, the read-only state and the clipboard allow; Load
// and Save go through the picture dialogs and report reason 4 (accepted) or 3 (cancelled) to
// DoClosePopup.
#pragma once

#include <memory>

#include "controls/edit_controls/image/kx_image_properties.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/core/runtime/units.h"

class TMenuItem;
class TPicture;
class TPopupMenu;

class TkxImageViewInfo : public TkxCustomEditViewInfo {
  PR_CLASS(TkxImageViewInfo, TkxCustomEditViewInfo)

 public:
  TkxImageViewInfo();
  ~TkxImageViewInfo() override;
  static TkxContainerViewInfo* Create() { return new TkxImageViewInfo(); }

  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void Assign(TObject* Source) override;
  // The view info's own picture (made on first use), for drawing without an editor.
  TPicture* OwnPicture();
  // The rectangle the picture is drawn in for client rectangle R.
  TRect PictureRect(const TRect& R) const;

  TPicture* Picture = nullptr;   // the editor's or the own picture
  std::string Caption;
  bool Center = true;
  bool Proportional = false;
  bool ShowFocusRect = false;
  TPoint TopLeft{0, 0};

 private:
  std::unique_ptr<TPicture> ownPicture_;
};

class TkxImageViewData : public TkxCustomEditViewData {
  PR_CLASS(TkxImageViewData, TkxCustomEditViewData)

 public:
  using TkxCustomEditViewData::TkxCustomEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxImageViewData(AProperties, AStyle, AIsInplace);
  }
  TkxCustomImageProperties* ImageProperties() const { return static_cast<TkxCustomImageProperties*>(Properties()); }

  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // A string is loaded into the view info's own picture; anything else empties it.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // Standalone: the editor's picture's size.  In place: with an editor its size less the border;
  // else a string value's picture (with Stretch scaled to the requested width, or height), a
  // Caption's extent, or width 0 and the properties' EmptyContentHeight.
  TSize CalculateContentSize(TCanvas* Canvas, const Variant& Value, const TkxEditSizeProperties& ASize) override;
};

class TkxCustomImage : public TkxCustomEdit {
  PR_CLASS(TkxCustomImage, TkxCustomEdit)

 public:
  explicit TkxCustomImage(TComponent* AOwner) : TkxCustomImage(AOwner, false) {}
  TkxCustomImage(TComponent* AOwner, bool AIsInplace)
      : TkxCustomImage(AOwner, AIsInplace, &TkxCustomImageProperties::Create) {}
  ~TkxCustomImage() override;

  TkxCustomImageProperties* ActiveProperties() const {
    return static_cast<TkxCustomImageProperties*>(GetActiveProperties());
  }
  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* Value);
  // The context menu, null until first shown.
  TPopupMenu* ContextMenu() const { return menu_.get(); }

  // By the graphic class: a bitmap for TBitmap and TJPEGImage, nothing for TIcon, a metafile for
  // TMetafile, the picture format for other classes and without a class.
  virtual bool CanPasteFromClipboard();
  virtual void DoCustomClick();
  virtual TGraphicClass GetGraphicClass(bool APastingFromClipboard);

  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomImageProperties::Create; }
  // Null for an empty picture, else its saved bytes.
  Variant GetEditValue() const override;
  void PropertiesChanged(TObject* Sender) override;
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  void ClearValue() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool IsWidthAutomatic() override { return true; }
  // AutoSize applies to a picture that is not empty.
  bool IsHeightAutomatic() override;
  // True while a file dialog of the editor is open.
  bool Focused() const override;
  bool NeedsScrollBars() override { return true; }
  // The bars over the picture's extent (see the unit comment).
  void CalculateScrollBarParams() override;
  // Lines are 8 pixels; the position stays within the picture's extent less the page.
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& ScrollPos) override;
  void RecalcScrollBars() override;
  // The scroll offset the picture is drawn at (the bars' positions).
  TPoint ImageOffset() const { return imageOffset_; }

  TkxImageEditGraphicClassEvent OnGetGraphicClass;

 protected:
  TkxCustomImage(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);
  void InternalSetEditValue(const Variant& Value) override;
  bool WantsAfterKeyDown(Word Key, TShiftState Shift) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  // Drawing a picture can report a change of it (a bitmap's canvas does); such reports are ignored.
  void Paint() override;

 private:
  void HandlePictureChange(TObject* Sender);
  bool IsPictureEmpty() const;
  // The offset from the visible bars' positions; the view laid out and repainted again.
  void UpdateImageOffset();
  // Both bars back to 0.
  void ResetScrollPositions();
  void RunUserAction(void (TkxCustomImage::*Action)());
  void BuildMenu();
  void RefreshMenu();
  void MenuItemClick(TObject* Sender);
  void LoadPicture();
  void SavePicture();

  std::unique_ptr<TPicture> picture_;
  std::unique_ptr<TPopupMenu> menu_;
  bool writingValue_ = false;
  bool painting_ = false;
  bool dialogOpen_ = false;
  TPoint imageOffset_{0, 0};
};

class TkxImage : public TkxCustomImage {
  PR_CLASS(TkxImage, TkxCustomImage)

 public:
  explicit TkxImage(TComponent* AOwner) : TkxCustomImage(AOwner, false, &TkxImageProperties::Create) {}
  TkxImageProperties* Properties() const { return static_cast<TkxImageProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxImageProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxImageProperties::Create; }
};

extern const Unit kxImageUnit;
