// The group box (unit kxGroupBox): a container editor that draws a frame with a caption at one of
// thirteen places (TkxCaptionAlignment: the side of the frame, then the place along it) and holds
// controls inside the frame.  TkxCustomGroupBoxProperties, TkxGroupBoxViewData (the caption's
// rectangle and the frame's extents), TkxGroupBoxViewInfo (the painting), TkxCustomGroupBox and
// TkxGroupBox.
//
// The caption: the style's font, turned 90 degrees for left captions and 270 for right ones (a
// font that is not TrueType would be replaced by "Arial" first; every font here is TrueType), its
// accelerator prefixes dropped on the sides.  With h the height of "Qq" in that font, the frame
// runs through the middle of the caption (the caption side's border extent is h div 2 + 1 for
// top and bottom captions, h div 2 for side captions) and the children's area keeps h + 3 on that
// side.  The caption is drawn into a bitmap of its rectangle and copied over the frame, so the
// frame shows a gap where the caption lies; an empty caption leaves the frame whole.
//
// A group box never takes the focus by clicks or Tab (TabStop False); its accelerator focuses the
// first child in tab order that can take the focus (none: the key passes on).
#pragma once

#include <memory>
#include <string>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/core/runtime/units.h"

class TBitmap;
class TFont;

PR_ENUM(TkxCaptionAlignment, alTopLeft, alTopCenter, alTopRight, alBottomLeft, alBottomCenter, alBottomRight,
        alLeftTop, alLeftCenter, alLeftBottom, alRightTop, alRightCenter, alRightBottom, alCenterCenter)

enum class TkxCaptionSide { Top, Bottom, Left, Right, Center };

TkxCaptionSide CaptionSideOf(TkxCaptionAlignment AAlignment);
// The caption rectangle of a W x H box with a caption tw wide and h high, s = 3 with a shadow.
TRect CalculateGroupBoxCaptionRect(TkxCaptionAlignment AAlignment, Integer W, Integer H, Integer S, Integer TW,
                                   Integer TH);
// Without accelerator prefixes ("&&" stays one "&") for side captions; unchanged otherwise.
std::string GroupBoxCaptionDrawText(const std::string& ACaption, TkxCaptionAlignment AAlignment);
// ASource's font, turned for side captions (see the header).
void BuildGroupBoxCaptionFont(TFont* ACaptionFont, TFont* ASource, TkxCaptionAlignment AAlignment);

class TkxCustomGroupBoxProperties : public TkxCustomEditProperties {
  PR_CLASS(TkxCustomGroupBoxProperties, TkxCustomEditProperties)

 public:
  using TkxCustomEditProperties::TkxCustomEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomGroupBoxProperties(AOwner); }

  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;
};

// A button of a button group drawn by its group's view info: the cell it lies in and the
// rectangle of its glyph.
class TkxGroupBoxButtonViewInfo : public TkxEditButtonViewInfo {
  PR_CLASS(TkxGroupBoxButtonViewInfo, TkxEditButtonViewInfo)

 public:
  static TkxEditButtonViewInfo* Create() { return new TkxGroupBoxButtonViewInfo(); }

  // GlyphRect: AGlyphSize, centred vertically in Bounds (free height div 2 from the top), at the
  // left edge of Bounds for taRightJustify (the glyph left of the caption), else at the right edge.
  // APaintingCopy: the group is painted as a copy of a standalone group, not by its windows.
  virtual void CalcGlyphBounds(TSize AGlyphSize, TAlignment AAlignment, bool APaintingCopy);

  TRect GlyphRect{};
  Integer Column = 0, Row = 0;
};

class TkxGroupBoxViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxGroupBoxViewInfo, TkxCustomTextEditViewInfo)

 public:
  TkxGroupBoxViewInfo();
  ~TkxGroupBoxViewInfo() override;
  static TkxContainerViewInfo* Create() { return new TkxGroupBoxViewInfo(); }

  TkxEditButtonViewInfoClass GetButtonViewInfoClass() const override { return &TkxGroupBoxButtonViewInfo::Create; }
  TkxGroupBoxButtonViewInfo& GroupButton(Integer AIndex) const {
    return static_cast<TkxGroupBoxButtonViewInfo&>(Button(AIndex));
  }
  // Frame and background, with the caption over the frame (see the header); a copy of a group
  // (PaintingCopy) also draws the buttons of the view info.  In place without a control (a host's
  // cell): the editor background with the buttons of the view info.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void OffsetRects(Integer DX, Integer DY) override;
  // The caption on ACanvas: font, colour, brush and then the text.
  void DrawCaption(TkxCanvas& ACanvas);
  // The caption bitmap takes the caption rectangle's size (negative sizes are 0).
  void SizeCaptionBitmap();

  TkxCaptionAlignment CaptionAlignment = alTopLeft;
  TFont* CaptionFont = nullptr;   // the group box's, not owned
  TRect CaptionRect{};
  TRect CaptionTextRect{};
  UINT CaptionFlags = 0;   // DrawText flags
  bool Designing = false;
  bool Ctl3D = true;
  bool ParentBackgroundNeeded = false;
  // Set by whoever paints a standalone group's copy (its buttons are then drawn from this view
  // info instead of by their windows).
  bool PaintingCopy = false;

 protected:
  void PaintNativeFrame(TkxCanvas& Canvas);
  void PaintClassicFrame(TkxCanvas& Canvas);
  void PaintStandalone(TkxCanvas& Canvas);

 private:
  std::unique_ptr<TBitmap> captionBitmap_;
  std::unique_ptr<TkxCanvas> captionCanvas_;
};

class TkxGroupBoxViewData : public TkxCustomEditViewData {
  PR_CLASS(TkxGroupBoxViewData, TkxCustomEditViewData)

 public:
  using TkxCustomEditViewData::TkxCustomEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxGroupBoxViewData(AProperties, AStyle, AIsInplace);
  }

  // Normal when enabled, else disabled: never hot or focused.
  TkxContainerStateFlags CalculateContainerState(TCanvas* Canvas, TPoint P, Integer Button, TShiftState Shift,
                                                 bool IsMouseEvent) override;
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // Ultra-flat and Office 2003 frames in the highlight border colour (button shadow disabled).
  TColor GetBorderColor() const override;
  // The caption side's extent in the middle of the caption.
  TRect GetBorderExtent() const override;
  // The framework's border extent, with h + 3 on the caption side.
  TRect GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const override;
  // The framework's answer for top, left and centred captions; never for bottom and right ones.
  bool HasShadow() const override;
  bool UsesNativeStyle(const TkxLookAndFeel* ALookAndFeel) const override;

  // Set by the group box before each calculation.
  TkxCaptionAlignment CaptionAlignment = alTopLeft;
  TFont* CaptionFont = nullptr;
  std::string CaptionText;
  bool Ctl3D = true;
  bool ParentBackgroundNeeded = false;

 protected:
  // The height of "Qq" in the caption font.
  Integer CaptionHeight() const;
  TFont* EffectiveCaptionFont() const;
};

class TkxCustomGroupBox : public TkxCustomEdit {
  PR_CLASS(TkxCustomGroupBox, TkxCustomEdit)

 public:
  explicit TkxCustomGroupBox(TComponent* AOwner) : TkxCustomGroupBox(AOwner, false) {}
  TkxCustomGroupBox(TComponent* AOwner, bool AIsInplace)
      : TkxCustomGroupBox(AOwner, AIsInplace, &TkxCustomGroupBoxProperties::Create) {}
  ~TkxCustomGroupBox() override;

  TkxCaptionAlignment Alignment() const { return alignment_; }
  void SetAlignment(TkxCaptionAlignment Value);
  // Published and kept; the group box's own drawing does not use it.
  TColor CaptionBkColor() const { return captionBkColor_; }
  void SetCaptionBkColor(TColor Value) { captionBkColor_ = Value; }
  TFont* CaptionFont() const { return captionFont_.get(); }
  const std::string& CaptionDrawText() const { return captionDrawText_; }
  TkxGroupBoxViewInfo* GetGroupBoxViewInfo() const { return static_cast<TkxGroupBoxViewInfo*>(GetViewInfo()); }
  // The normal style's colour and visible font.
  TColor GetColor() const;
  void SetColor(TColor Value);
  TFont* GetFont() const;
  void SetFont(TFont* Value);

  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomGroupBoxProperties::Create; }
  void AdjustClientRect(TRect& Rect) override;
  bool CanFocusOnClick() override { return false; }
  bool UsesParentColorByDefault() override { return true; }
  TRect GetVisibleBounds() override;
  TkxContainerStyle* SelectStyleForState() override;
  TkxContainerStyleValues GetUnsupportedStyleValues() override;
  bool UsesStandardAlignment() override { return true; }
  bool IsHeightAutomatic() override { return false; }
  bool UsesParentBackground() override;
  void ContainerStyleChanged(TObject* Sender) override;
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  void Dispatch(TMessage& Message) override;

 protected:
  // Accepts controls, 185 x 105, TabStop False.
  TkxCustomGroupBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                    TkxEditDataBindingClass ADataBindingClass = nullptr);
  void DoTextChanged() override;
  // Set while the accelerator moves the focus to the first child.
  bool AcceleratorSelecting() const { return acceleratorSelecting_; }

 private:
  void RebuildCaptionFont();
  void CMDialogChar(TMessage& Message);

  TkxCaptionAlignment alignment_ = alTopLeft;
  TColor captionBkColor_ = clDefault;
  std::unique_ptr<TFont> captionFont_;
  bool acceleratorSelecting_ = false;
  std::string captionDrawText_;
};

class TkxGroupBox : public TkxCustomGroupBox {
  PR_CLASS(TkxGroupBox, TkxCustomGroupBox)

 public:
  using TkxCustomGroupBox::TkxCustomGroupBox;
};

extern const Unit kxGroupBoxUnit;
