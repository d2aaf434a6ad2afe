/*
 * Draws and lays out a framed box with a caption on one of its sides or in its centre, and gives
 * the focus to a child when the caption's accelerator is pressed. The control copies its
 * alignment, caption font and caption text into the view data; Calculate turns them into
 * rectangles and flags in the view info, and painting reads the view info. The caption's side
 * drives nearly everything: the turn of the font, the frame's inset, the room kept from the
 * children and the shadow. So a change of caption, font or alignment must first renew the
 * control's cached font or text and then recalculate the view.
 */
#include "controls/edit_controls/group_box/kx_group_box.h"

#include <algorithm>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_out.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"

PR_IMPLEMENT_CLASS(TkxCustomGroupBoxProperties)
PR_IMPLEMENT_CLASS(TkxGroupBoxButtonViewInfo)
PR_IMPLEMENT_CLASS(TkxGroupBoxViewInfo)
PR_IMPLEMENT_CLASS(TkxGroupBoxViewData)
PR_IMPLEMENT_CLASS(TkxCustomGroupBox)

PR_PUBLISH(TkxGroupBox) {
  using E = TkxGroupBox;
  PublishAlign(p);
  p.Property("Alignment", &E::Alignment, &E::SetAlignment).Default(alTopLeft);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishCaption(p);
  p.Property("CaptionBkColor", &E::CaptionBkColor, &E::SetCaptionBkColor).Stored(false);
  // GetColor and SetColor go straight to the container style, as GetFont and SetFont do, so the
  // control has no value of its own to store.
  p.Property("Color", &E::GetColor, &E::SetColor).Stored(false);
  PublishConstraints(p);
  p.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
  PublishDockSite(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("Font", &E::GetFont, &E::SetFont).Stored(false);
  p.Property("LookAndFeel", &TkxControl::LookAndFeel, &TkxControl::SetLookAndFeel);
  p.Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true);
  PublishParentBiDiMode(p);
  PublishParentColor(p, true);
  p.Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, false);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
  PublishVisible(p);
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishMouseEvents(p);
  PublishDockSiteEvents(p);
}

namespace {

constexpr ThemedObjectType kGroupBoxThemeType = 0;   // "Button"
constexpr ThemedObjectType kGroupBoxEditThemeType = 3;
constexpr int kGroupBoxThemePart = 4;
constexpr int kGroupBoxTextColorProp = 3803;
// Pixels between a corner of the box and a caption that starts or ends near it.
constexpr Integer kGroupCaptionIndent = 8;

bool IsSideCaption(TkxCaptionSide ASide) { return ASide == TkxCaptionSide::Left || ASide == TkxCaptionSide::Right; }

// Measures on the shared screen canvas, so no window is needed. "Qq" reaches above and below the
// small letters, which makes the height independent of the caption's own text.
Integer CaptionQqHeight(TFont* AFont) {
  TkxCanvas canvas(GetSharedScreenCanvas()->Canvas());
  canvas.SetFont(AFont);
  return canvas.GetTextHeight("Qq");
}

}  // namespace

const Unit kxGroupBoxUnit = {"kxGroupBox", [] { RegisterClass(TkxGroupBox::StaticClass()); },
                             [] { UnRegisterClass(TkxGroupBox::StaticClass()); }};

// --- Routines ---

TkxCaptionSide CaptionSideOf(TkxCaptionAlignment AAlignment) {
  // Each test names the last member of its group, so the enumeration must keep the order top,
  // bottom, left, right, centre; a member added out of order would land on the wrong side.
  if (AAlignment <= alTopRight) return TkxCaptionSide::Top;
  if (AAlignment <= alBottomRight) return TkxCaptionSide::Bottom;
  if (AAlignment <= alLeftBottom) return TkxCaptionSide::Left;
  if (AAlignment <= alRightBottom) return TkxCaptionSide::Right;
  return TkxCaptionSide::Center;
}

// W and H are the box's size, S the shadow's width, TW and TH the size of the unturned text; the
// result is relative to the box's corner. With W = 185, H = 105, S = 0 and a text of 40 by 13,
// alTopRight starts at 185 - 8 - 40 = 137 and gives (137, 0, 177, 13).
TRect CalculateGroupBoxCaptionRect(TkxCaptionAlignment AAlignment, Integer W, Integer H, Integer S, Integer TW,
                                   Integer TH) {
  const Integer centerLeft = (W - S - TW) / 2, rightLeft = W - kGroupCaptionIndent - S - TW;
  const auto across = [&](Integer Left, Integer Top) { return TRect{Left, Top, Left + TW, Top + TH}; };
  switch (AAlignment) {
    case alTopLeft: return across(kGroupCaptionIndent, 0);
    case alTopCenter: return across(centerLeft, 0);
    case alTopRight: return across(rightLeft, 0);
    case alBottomLeft: return across(kGroupCaptionIndent, H - TH - 2);
    case alBottomCenter: return across(centerLeft, H - TH - 2);
    case alBottomRight: return across(rightLeft, H - TH - 2);
    case alCenterCenter: return across(centerLeft, (H - S - TH) / 2);
    // On the left and right the text stands on its side: TH becomes the width and TW the height.
    // The rectangle reaches one pixel past the box's edge.
    case alLeftTop: return TRect{-1, kGroupCaptionIndent, TH - 1, kGroupCaptionIndent + TW};
    case alLeftCenter: {
      // Counted from the bottom, where the upward text starts, so an odd pixel is left over at the
      // text's end. With H = 105, S = 0 and TW = 40, bottom is 105 - 32 = 73 and the text spans 33
      // to 73.
      const Integer bottom = (H - S) - (H - S - TW) / 2;
      return TRect{-1, bottom - TW, TH - 1, bottom};
    }
    case alLeftBottom: {
      const Integer bottom = H - S - kGroupCaptionIndent;
      return TRect{-1, bottom - TW, TH - 1, bottom};
    }
    case alRightTop: return TRect{W - TH + 1, kGroupCaptionIndent, W + 1, kGroupCaptionIndent + TW};
    case alRightCenter: {
      // Counted from the top, where the downward text starts: (105 - 40) / 2 = 32, and the odd
      // pixel falls below the text.
      const Integer top = (H - TW) / 2;
      return TRect{W - TH + 1, top, W + 1, top + TW};
    }
    case alRightBottom: return TRect{W - TH + 1, H - kGroupCaptionIndent - TW, W + 1, H - kGroupCaptionIndent};
  }
  // Reached only by a value outside the cases above; the empty rectangle means no caption is
  // painted.
  return TRect{};
}

std::string GroupBoxCaptionDrawText(const std::string& ACaption, TkxCaptionAlignment AAlignment) {
  // Side captions are drawn with ExtTextOut, which would show the hotkey prefixes as characters;
  // DrawText interprets them itself, so the other captions keep theirs.
  return IsSideCaption(CaptionSideOf(AAlignment)) ? StripHotKeyPrefixes(ACaption) : ACaption;
}

void BuildGroupBoxCaptionFont(TFont* ACaptionFont, TFont* ASource, TkxCaptionAlignment AAlignment) {
  // Works on a copy, so turning the caption never turns the source font.
  ACaptionFont->Assign(ASource);
  const TkxCaptionSide side = CaptionSideOf(AAlignment);
  if (!IsSideCaption(side)) return;
  TCanvas* screen = GetSharedScreenCanvas()->Canvas();
  screen->SetFont(ACaptionFont);
  // The metrics are read through the raw handle, so the handle must exist and the font must be
  // selected into it first.
  screen->RequiredState({csHandleValid, csFontValid});
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen->Handle(), &metrics);
  // A font that is not TrueType may not be drawable at an angle, so a scalable one replaces it.
  if ((metrics.tmPitchAndFamily & TMPF_TRUETYPE) == 0) ACaptionFont->SetName("Arial");
  // In tenths of a degree: 900 reads upward on the left side, 2700 downward on the right.
  const Integer wanted = side == TkxCaptionSide::Left ? 900 : 2700;
  if (ACaptionFont->Orientation() != wanted) ACaptionFont->SetOrientation(wanted);
}

// --- TkxCustomGroupBoxProperties ---

TkxCustomEditViewDataClass TkxCustomGroupBoxProperties::GetViewDataClass() const {
  return &TkxGroupBoxViewData::Create;
}
TkxEditViewInfoClass TkxCustomGroupBoxProperties::GetViewInfoClass() const { return &TkxGroupBoxViewInfo::Create; }
TClass TkxCustomGroupBoxProperties::GetEditClass() const { return ClassOf<TkxCustomGroupBox>(); }

// --- TkxGroupBoxButtonViewInfo ---

void TkxGroupBoxButtonViewInfo::CalcGlyphBounds(TSize AGlyphSize, TAlignment AAlignment, bool) {
  // Centres the glyph vertically: a glyph 13 high in bounds 21 high starts 4 below the top. A
  // glyph taller than the bounds sticks out at both ends.
  const Integer top = Bounds.Top + (Bounds.Bottom - Bounds.Top - AGlyphSize.cy) / 2;
  const Integer left = AAlignment == taRightJustify ? Bounds.Left : Bounds.Right - AGlyphSize.cx;
  GlyphRect = TRect{left, top, left + AGlyphSize.cx, top + AGlyphSize.cy};
}

// --- TkxGroupBoxViewInfo ---

TkxGroupBoxViewInfo::TkxGroupBoxViewInfo()
    : captionBitmap_(std::make_unique<TBitmap>()),
      captionCanvas_(std::make_unique<TkxCanvas>(captionBitmap_->Canvas())) {
  captionBitmap_->SetPixelFormat(pf32bit);
}

TkxGroupBoxViewInfo::~TkxGroupBoxViewInfo() = default;

void TkxGroupBoxViewInfo::OffsetRects(Integer DX, Integer DY) {
  // The base moves its own rectangles; the caption's two must move by the same amount or the
  // caption would stay behind the frame. The bitmap needs nothing, as its size does not change.
  TkxCustomTextEditViewInfo::OffsetRects(DX, DY);
  OffsetRect(&CaptionRect, DX, DY);
  OffsetRect(&CaptionTextRect, DX, DY);
}

void TkxGroupBoxViewInfo::SizeCaptionBitmap() {
  // The bitmap must match CaptionRect, because PaintStandalone copies it pixel for pixel. An empty
  // rectangle gives a size of zero, never a negative one.
  captionBitmap_->SetSize(std::max<Integer>(CaptionRect.Right - CaptionRect.Left, 0),
                          std::max<Integer>(CaptionRect.Bottom - CaptionRect.Top, 0));
}

// Draws in the coordinates of CaptionRect, so the caller has to shift the canvas origin when the
// target is the caption bitmap.
void TkxGroupBoxViewInfo::DrawCaption(TkxCanvas& ACanvas) {
  // The font comes before the colour: the colour is set on the canvas's font, and assigning the
  // font afterwards would overwrite it.
  if (CaptionFont != nullptr) ACanvas.SetFont(CaptionFont);
  if (NativeStyle) {
    COLORREF color = 0;
    // If the theme has no colour for this state, the colour of CaptionFont stays.
    if (kdUxTheme::GetThemeColor(OpenThemeOfType(kGroupBoxThemeType), kGroupBoxThemePart, Enabled ? 1 : 2,
                                 kGroupBoxTextColorProp, color) == S_OK)
      ACanvas.GetFont()->SetColor(TColor(color));
  } else {
    ACanvas.GetFont()->SetColor(TextColor);
  }
  // With the parent showing through, its image is the background and the brush is cleared so that
  // the text does not fill over it.
  if (ParentBackgroundNeeded && Edit != nullptr) {
    DrawParentImage(Edit, &ACanvas, CaptionRect);
    ACanvas.GetBrush()->SetStyle(bsClear);
  } else {
    ACanvas.SetBrushColor(BackgroundColor);
    ACanvas.FillRect(CaptionRect);
  }
  const TkxCaptionSide side = CaptionSideOf(CaptionAlignment);
  // The calls below use the raw handle, so the font and brush changed above must be selected into
  // it first.
  ACanvas.Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
  if (!IsSideCaption(side)) {
    TRect r = CaptionTextRect;
    SetBkMode(ACanvas.GetHandle(), TRANSPARENT);
    DrawTextA(ACanvas.GetHandle(), Text.c_str(), Integer(Text.size()), &r, CaptionFlags);
  } else {
    // The origin is the corner where the turned text begins: bottom left for text running up, top
    // right for text running down.
    const TPoint origin = side == TkxCaptionSide::Left ? TPoint{CaptionTextRect.Left, CaptionTextRect.Bottom - 1}
                                                       : TPoint{CaptionTextRect.Right, CaptionTextRect.Top + 1};
    SetBkMode(ACanvas.GetHandle(), TRANSPARENT);
    ExtTextOutA(ACanvas.GetHandle(), origin.X, origin.Y, ETO_CLIPPED, &CaptionTextRect, Text.c_str(),
                UINT(Text.size()), nullptr);
  }
  // The caption canvas is kept between paints, so a cleared brush must not be left on it.
  ACanvas.GetBrush()->SetStyle(bsSolid);
}

void TkxGroupBoxViewInfo::PaintNativeFrame(TkxCanvas& Canvas) {
  const HTHEME theme = OpenThemeOfType(kGroupBoxThemeType);
  const int state = Enabled ? 1 : 2;
  // Transparency comes first and takes the parent's image. Otherwise the parent is painted only if
  // the theme part lets it through, and the plain colour is the last choice.
  if (Transparent && Edit != nullptr) DrawParentImage(Edit, &Canvas, Bounds);
  else if (ParentBackgroundNeeded && kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, kGroupBoxThemePart, state))
    PaintParentBackground(Edit, &Canvas, Bounds);
  else Canvas.FillSolidRect(Bounds, BackgroundColor);
  // Checked after the background, so a box without a border still gets its background.
  if (BorderStyle == ebsNone) return;
  const TkxCaptionSide side = CaptionSideOf(CaptionAlignment);
  Canvas.PushClipRegion();
  // Leaves a gap in the frame line where the caption stands. A centred caption does not touch the
  // line.
  if (side != TkxCaptionSide::Center) Canvas.ExcludeClipRect(CaptionRect);
  TRect frame = Bounds;
  // Moves the frame in by half a text line so that its edge runs through the middle of the
  // caption: 6 pixels for a height of 13.
  const Integer half = Canvas.GetTextHeight("Qq") / 2;
  switch (side) {
    case TkxCaptionSide::Top: frame.Top += half; break;
    case TkxCaptionSide::Bottom: frame.Bottom -= half; break;
    case TkxCaptionSide::Left: frame.Left += half; break;
    case TkxCaptionSide::Right: frame.Right -= half; break;
    default: break;
  }
  const RECT r = frame;
  kdUxTheme::DrawThemeBackground(theme, Canvas.GetHandle(), kGroupBoxThemePart, state, r, nullptr);
  Canvas.PopClipRegion();
}

// Paints from the outside in: border, shadow, then background. The background covers the whole of
// Bounds, so it relies on the edges already painted being out of the clip region; a new border
// style must leave its edges excluded too.
void TkxGroupBoxViewInfo::PaintClassicFrame(TkxCanvas& Canvas) {
  TRect frame = GrowRectOnEdges(BorderRect, GetContainerBorderWidth(BorderStyle), Edges);
  Canvas.PushClipRegion();
  // Draws one ring and steps inward, so that successive calls nest.
  const auto line = [&](TColor AColor) {
    Canvas.FrameRect(frame, AColor, 1, Edges, true);
    InflateRect(&frame, -1, -1);
  };
  switch (BorderStyle) {
    case ebsSingle: line(BorderColor); break;
    case ebsThick:
      Canvas.FrameRect(frame, BorderColor, 2, Edges, true);
      InflateRect(&frame, -2, -2);
      break;
    case ebsFlat:
      line(clBtnShadow);
      line(clBtnHighlight);
      break;
    case ebs3D:
      if (Ctl3D) {
        // The etched look is two one-pixel frames, the light one shifted right and down by a
        // pixel. For a frame of 185 by 105 the dark one covers (0, 0, 184, 104) and the light one
        // (1, 1, 185, 105).
        const TRect outer{frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1};
        const TRect inner{frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom};
        Canvas.FrameRect(outer, clBtnShadow, 1, Edges, false);
        Canvas.FrameRect(inner, clBtnHighlight, 1, Edges, false);
        // These frames overlap, so they are drawn without excluding themselves; the four strips of
        // two pixels then keep the background off both.
        Canvas.ExcludeClipRect(TRect{frame.Left, frame.Top, frame.Right, frame.Top + 2});
        Canvas.ExcludeClipRect(TRect{frame.Left, frame.Bottom - 2, frame.Right, frame.Bottom});
        Canvas.ExcludeClipRect(TRect{frame.Left, frame.Top, frame.Left + 2, frame.Bottom});
        Canvas.ExcludeClipRect(TRect{frame.Right - 2, frame.Top, frame.Right, frame.Bottom});
      } else {
        line(clWindowFrame);
        line(BackgroundColor);
      }
      break;
    default: break;
  }
  if (Shadow) PaintContainerShadow(Canvas, BorderRect);
  if (Transparent && Edit != nullptr) DrawParentImage(Edit, &Canvas, Bounds);
  else Canvas.FillSolidRect(Bounds, BackgroundColor);
  Canvas.PopClipRegion();
}

void TkxGroupBoxViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  if (IsInplace) {
    // Without an editor this is a host's cell, and the common editor background is drawn. With
    // one, a background handler may paint instead of the plain fill.
    if (Edit == nullptr) return DrawEditBackground(Canvas, *this, true, 0);
    if (!RunBackgroundHandler(&Canvas)) Canvas.FillSolidRect(Bounds, BackgroundColor);
    return;
  }
  PaintStandalone(Canvas);
  // In a copy there are no child windows to paint themselves, so the buttons are drawn here.
  if (PaintingCopy) PaintButtons(Canvas);
}

void TkxGroupBoxViewInfo::PaintStandalone(TkxCanvas& Canvas) {
  const auto paintFrame = [&] {
    if (NativeStyle) PaintNativeFrame(Canvas);
    else PaintClassicFrame(Canvas);
  };
  // An empty caption, or one wholly outside the clip region, needs no bitmap work: the frame is
  // painted alone.
  if (IsRectEmpty(&CaptionRect) || !RectVisible(Canvas.GetHandle(), &CaptionRect)) return paintFrame();
  Canvas.PushClipRegion();
  // The frame keeps out of the caption's area, which is then filled by a single copy, so the
  // caption does not flicker.
  Canvas.ExcludeClipRect(CaptionRect);
  paintFrame();
  Canvas.PopClipRegion();
  // The caption is drawn into its bitmap at the caption's own coordinates.
  captionCanvas_->SetWindowOrg(TPoint{CaptionRect.Left, CaptionRect.Top});
  {
    // The lock holds the bitmap's canvas handle steady while the caption is drawn through it.
    const TCanvasLockGuard lock(captionBitmap_->Canvas());
    DrawCaption(*captionCanvas_);
  }
  // The source rectangle below starts at (0, 0), so the origin must be back there before the copy.
  captionCanvas_->SetWindowOrg(TPoint{0, 0});
  Canvas.CopyRect(CaptionRect, captionBitmap_->Canvas(),
                  TRect{0, 0, CaptionRect.Right - CaptionRect.Left, CaptionRect.Bottom - CaptionRect.Top});
}

// --- TkxGroupBoxViewData ---

TFont* TkxGroupBoxViewData::EffectiveCaptionFont() const {
  // CaptionFont is null in place, where the style's own font serves.
  return CaptionFont != nullptr ? CaptionFont : GetEditStyle()->GetEffectiveFont();
}

Integer TkxGroupBoxViewData::CaptionHeight() const { return CaptionQqHeight(EffectiveCaptionFont()); }

TkxContainerStateFlags TkxGroupBoxViewData::CalculateContainerState(TCanvas*, TPoint, Integer, TShiftState, bool) {
  // The mouse arguments are ignored: a group box has no hot, pressed or focused look.
  return Enabled ? TkxContainerStateFlags{cstNormal} : TkxContainerStateFlags{cstDisabled};
}

TColor TkxGroupBoxViewData::GetBorderColor() const {
  const TkxEditBorderStyle style = GetEditStyle()->BorderStyle();
  // Ultra-flat and Office 2003 borders take a highlight colour instead of the style's, or the
  // shadow colour when disabled.
  if (style != ebsUltraFlat && style != ebsOffice11) return GetEditStyle()->BorderColor();
  return Enabled ? GetHighlightBorderColor(style == ebsOffice11) : clBtnShadow;
}

TRect TkxGroupBoxViewData::GetBorderExtent() const {
  // On the caption's side the extent is replaced, not added to, by about half the caption's
  // height, which puts the border behind the caption's middle. A height of 13 gives 7 at the top
  // or bottom and 6 at the left or right.
  TRect extent = TkxCustomEditViewData::GetBorderExtent();
  if (IsInplace || CaptionAlignment == alCenterCenter) return extent;
  const Integer h = CaptionHeight();
  switch (CaptionSideOf(CaptionAlignment)) {
    case TkxCaptionSide::Top: extent.Top = h / 2 + 1; break;
    case TkxCaptionSide::Bottom: extent.Bottom = h / 2 + 1; break;
    case TkxCaptionSide::Left: extent.Left = h / 2; break;
    case TkxCaptionSide::Right: extent.Right = h / 2; break;
    default: break;
  }
  return extent;
}

TRect TkxGroupBoxViewData::GetClientExtent(TCanvas*, const TkxCustomEditViewInfo&) const {
  // Starts from the base class's extent, not from this class's override, because children must
  // clear the whole caption and not just half of it. A caption height of 13 reserves 13 + 3 = 16
  // pixels on its side.
  TRect extent = TkxCustomEditViewData::GetBorderExtent();
  if (IsInplace || CaptionAlignment == alCenterCenter) return extent;
  const Integer room = CaptionHeight() + 3;
  switch (CaptionSideOf(CaptionAlignment)) {
    case TkxCaptionSide::Top: extent.Top = room; break;
    case TkxCaptionSide::Bottom: extent.Bottom = room; break;
    case TkxCaptionSide::Left: extent.Left = room; break;
    case TkxCaptionSide::Right: extent.Right = room; break;
    default: break;
  }
  return extent;
}

bool TkxGroupBoxViewData::HasShadow() const {
  const TkxCaptionSide side = CaptionSideOf(CaptionAlignment);
  // The bottom and right cases of CalculateGroupBoxCaptionRect leave no room for a shadow at their
  // edge, so a shadow must stay off for those sides.
  return side != TkxCaptionSide::Bottom && side != TkxCaptionSide::Right && TkxCustomEditViewData::HasShadow();
}

bool TkxGroupBoxViewData::UsesNativeStyle(const TkxLookAndFeel* ALookAndFeel) const {
  // The Office 2003 look also uses the theme when one is available; a skin painter takes
  // precedence over both.
  return (ALookAndFeel->NativeStyle() || ALookAndFeel->Kind() == lfOffice11) &&
         CanUseNativeTheme(true, kGroupBoxEditThemeType) && ALookAndFeel->SkinPainter() == nullptr;
}

void TkxGroupBoxViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                    TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // Must run first: the caption's placement below reads the shadow flag from the same view info.
  TkxCustomEditViewData::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto& info = static_cast<TkxGroupBoxViewInfo&>(AViewInfo);
  info.CaptionAlignment = CaptionAlignment;
  info.CaptionFont = EffectiveCaptionFont();
  info.Text = CaptionText;
  info.Designing = Designing;
  info.Ctl3D = Ctl3D;
  info.ParentBackgroundNeeded = ParentBackgroundNeeded;
  if (!IsInplace && Edit != nullptr) info.Transparent = Edit->Transparent();
  const bool side = IsSideCaption(CaptionSideOf(CaptionAlignment));
  // Side captions have had their prefixes stripped, so an ampersand still in the text is meant
  // literally.
  info.CaptionFlags = DT_SINGLELINE | (side ? DT_NOPREFIX : 0);
  // Cleared first, so a view info used again after the caption was emptied keeps no old rectangle.
  info.CaptionRect = TRect{};
  if (!IsInplace && !CaptionText.empty()) {
    TkxCanvas canvas(GetSharedScreenCanvas()->Canvas());
    canvas.SetFont(info.CaptionFont);
    const Integer h = canvas.GetTextHeight("Qq");
    // The left edge does not affect the result, since only the differences are used below.
    TRect measured{kGroupCaptionIndent, 0, 0, h};
    canvas.Canvas()->RequiredState({csHandleValid, csFontValid});
    // Measured unturned: a turned font's extent is the same text on its side.
    TFont plain;
    plain.Assign(info.CaptionFont);
    plain.SetOrientation(0);
    canvas.SetFont(&plain);
    canvas.Canvas()->RequiredState({csHandleValid, csFontValid});
    // DT_CALCRECT draws nothing and only sizes the rectangle to the text.
    DrawTextA(canvas.GetHandle(), CaptionText.c_str(), Integer(CaptionText.size()), &measured,
              info.CaptionFlags | DT_CALCRECT);
    const Integer width = ABounds.Right - ABounds.Left, height = ABounds.Bottom - ABounds.Top;
    info.CaptionRect = CalculateGroupBoxCaptionRect(CaptionAlignment, width, height, info.Shadow ? 3 : 0,
                                                    measured.Right - measured.Left, measured.Bottom - measured.Top);
    // From the box's own coordinates to those of ABounds: (8, 0, 48, 13) in bounds starting at
    // (10, 20) becomes (18, 20, 58, 33).
    OffsetRect(&info.CaptionRect, ABounds.Left, ABounds.Top);
  }
  info.CaptionTextRect = info.CaptionRect;
  // Has to follow the final CaptionRect, from which the bitmap takes its size.
  info.SizeCaptionBitmap();
}

// --- TkxCustomGroupBox ---

TkxCustomGroupBox::TkxCustomGroupBox(TComponent* AOwner, bool AIsInplace,
                                     TkxCustomEditPropertiesClass APropertiesClass,
                                     TkxEditDataBindingClass ADataBindingClass)
    : TkxCustomEdit(AOwner, AIsInplace, APropertiesClass, nullptr, ADataBindingClass),
      captionFont_(std::make_unique<TFont>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents});
  // A standalone box follows its parent's colour unless the style has been given one.
  if (!AIsInplace && !GetStyle()->IsValueAssigned(csvColor)) SetParentColor(true);
  SetBounds(Left(), Top(), 185, 105);
  SetAutoSize(false);
  RebuildCaptionFont();
  SetTabStop(false);
}

TkxCustomGroupBox::~TkxCustomGroupBox() = default;

void TkxCustomGroupBox::RebuildCaptionFont() {
  // An in-place group has no caption, so its font is left alone and FillViewDataState passes null.
  if (IsInPlaceMode()) return;
  BuildGroupBoxCaptionFont(captionFont_.get(), GetStyle()->GetEffectiveFont(), alignment_);
}

void TkxCustomGroupBox::SetAlignment(TkxCaptionAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  // The font and the drawn text both depend on the side, so they are renewed before the view is
  // recalculated. Realign comes last, as the children's area moves with the caption.
  RebuildCaptionFont();
  captionDrawText_ = GroupBoxCaptionDrawText(Caption(), alignment_);
  RefreshStateFromCursor(false);
  Realign();
}

TColor TkxCustomGroupBox::GetColor() const { return GetStyle()->Color(); }
void TkxCustomGroupBox::SetColor(TColor Value) { GetStyle()->SetColor(Value); }
TFont* TkxCustomGroupBox::GetFont() const { return GetStyle()->GetEffectiveFont(); }
void TkxCustomGroupBox::SetFont(TFont* Value) { GetStyle()->SetFont(Value); }

void TkxCustomGroupBox::ContainerStyleChanged(TObject* Sender) {
  // Renewed before the base reacts, so that anything it recalculates finds the new font.
  RebuildCaptionFont();
  TkxCustomEdit::ContainerStyleChanged(Sender);
}

void TkxCustomGroupBox::FillViewDataState(TkxCustomEditViewData& ViewData) {
  TkxCustomEdit::FillViewDataState(ViewData);
  // View data of another class gets only the base's state.
  auto* viewData = dynamic_cast<TkxGroupBoxViewData*>(&ViewData);
  if (viewData == nullptr) return;
  // Built again on each fill, so the caption follows the style's font even if no change was
  // reported.
  RebuildCaptionFont();
  viewData->CaptionAlignment = alignment_;
  // Lent, not handed over: the control owns the font, and Calculate passes the pointer on to the
  // view info, so neither may use it after the control is gone.
  viewData->CaptionFont = IsInPlaceMode() ? nullptr : captionFont_.get();
  viewData->CaptionText = captionDrawText_;
  viewData->Ctl3D = Ctl3D();
  viewData->ParentBackgroundNeeded = UsesParentBackground() || (Transparent() && !IsInPlaceMode());
}

void TkxCustomGroupBox::AdjustClientRect(TRect& Rect) {
  // During destruction the rectangle is left as it came in, and no view data is created.
  if (IsDestroying()) return;
  std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  // The incoming rectangle is replaced. For a box of 185 by 105 with a top caption 13 high, the
  // children's area starts 16 below the top.
  Rect = GetControlLocalRect(this);
  const TRect extent = viewData->GetClientExtent(nullptr, *GetViewInfo());
  Rect = TRect{Rect.Left + extent.Left, Rect.Top + extent.Top, Rect.Right - extent.Right,
               Rect.Bottom - extent.Bottom};
}

TRect TkxCustomGroupBox::GetVisibleBounds() {
  // The border starts inside the caption, so the caption's side is stretched to the control's
  // edge; otherwise the outer half of the caption would not count as visible.
  TRect r = TkxCustomEdit::GetVisibleBounds();
  switch (CaptionSideOf(alignment_)) {
    case TkxCaptionSide::Top: r.Top = 0; break;
    case TkxCaptionSide::Bottom: r.Bottom = Height(); break;
    case TkxCaptionSide::Left: r.Left = 0; break;
    case TkxCaptionSide::Right: r.Right = Width(); break;
    default: break;
  }
  return r;
}

TkxContainerStyle* TkxCustomGroupBox::SelectStyleForState() {
  // Only the normal and disabled styles apply, matching the two states of CalculateContainerState.
  return Enabled() ? GetStyle() : GetStyleDisabled();
}

TkxContainerStyleValues TkxCustomGroupBox::GetUnsupportedStyleValues() {
  // Adds the hot-track bit to the base's set, since the box has no hot state.
  return TkxContainerStyleValues(TkxCustomEdit::GetUnsupportedStyleValues() | (1 << csvHotTrack));
}

bool TkxCustomGroupBox::UsesParentBackground() {
  // Transparent is left out because it has its own path: FillViewDataState adds it separately and
  // the frame painters test it first.
  return IsNativeStyle() && ParentBackground() && !IsInPlaceMode() && !Transparent();
}

void TkxCustomGroupBox::DoTextChanged() {
  TkxCustomEdit::DoTextChanged();
  // The cached text is renewed before the refresh, which copies it into the view data.
  captionDrawText_ = GroupBoxCaptionDrawText(Caption(), alignment_);
  RefreshStateFromCursor(false);
  if (HandleAllocated()) Invalidate();
}

void TkxCustomGroupBox::CMDialogChar(TMessage& Message) {
  // Tests Caption and not the drawn text, which has lost its prefix when the caption stands on a
  // side.
  if (!IsAccel(MessageCharCode(Message), Caption()) || !CanFocus()) return TkxCustomEdit::Dispatch(Message);
  std::vector<TWinControl*> children;
  GetTabOrderList(children);
  for (TWinControl* child : children) {
    // The box itself is skipped; the focus goes to the first child in tab order that can take it.
    if (child == this || !child->CanFocus()) continue;
    // The flag is set only while the focus moves and is restored when the scope ends, on the early
    // return as well.
    const ScopedValue<bool> selecting(acceleratorSelecting_, true);
    child->SetFocus();
    // A nonzero result marks the character as handled.
    Message.Result = 1;
    return;
  }
  TkxCustomEdit::Dispatch(Message);
}

void TkxCustomGroupBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_FONTCHANGED:
      // The base goes first so that the caption font is built from the state it leaves. Realign
      // follows because a new caption height changes the room left for the children.
      TkxCustomEdit::Dispatch(Message);
      RebuildCaptionFont();
      return Realign();
    default: return TkxCustomEdit::Dispatch(Message);
  }
}
