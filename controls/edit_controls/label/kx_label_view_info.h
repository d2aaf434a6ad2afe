// TkxCustomLabelViewInfo (unit kxLabel): the paint record of a label and its painting.
//
// The text is drawn once into a cached image of the client rectangle (C) and copied to the canvas
// on every paint; the image is drawn again only after a layout (every Calculate), a new background
// colour, a move of a transparent label or of the control, and always for a transparent label
// (whose parent may have changed under it).  A transparent standalone label painted as a copy
// (PaintTo of its parent) draws straight onto the canvas.
//
// Drawing the content into area B with text area T: the background (a host's handler, else for a
// transparent label the parent's image or, in place, the host's pixels, else the background
// colour); the font turned by the angle; the depth layers (ShadowedColor; for the fun effect
// colours blended from the background to ShadowedColor, outermost first), Depth copies one pixel
// apart for the fun and extrude effects, one copy Depth pixels away for the cool effect, on the
// side Orientation names; then the text in its style: plain, raised (highlight, shadow from 12
// points, text), lowered (shadow from 12 points, highlight, text), or outlined (the text's path
// stroked with PenWidth).  With a glyph the letters are its tiles: the text's path is the clip of
// the glyph tiled over T.  Unrotated text is laid out in T by the alignment (less the depth on the
// right and bottom); rotated text is drawn by ExtTextOut so that the middle of its turned box is
// the middle of that area.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/label/kx_label_properties.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"

class TBitmap;

class TkxCustomLabelViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxCustomLabelViewInfo, TkxCustomTextEditViewInfo)

 public:
  TkxCustomLabelViewInfo();
  ~TkxCustomLabelViewInfo() override;
  static TkxContainerViewInfo* Create() { return new TkxCustomLabelViewInfo(); }

  // Copies the label's settings and the depth delta from the properties (the glyph by reference,
  // made on demand).
  void TakeSettings(const TkxCustomLabelProperties& AProperties);
  // The copy of the properties' alignment the last layout took.
  TkxEditAlignment* Alignment() const { return alignment_.get(); }
  // Draws the label on ACanvas (see the class comment); ACanvas's font is left as it was.
  virtual void PaintLabel(TkxCanvas& ACanvas);

  // --- Overrides ---
  // The new colour, and the cached image drawn again.
  void AssignBackgroundColor(TColor AColor) override;
  // The text area too; a transparent label's image is drawn again.
  void OffsetRects(Integer DX, Integer DY) override;
  // The editor's background and border (DrawEditBackground), then PaintLabel.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;

  Integer Angle = 0;
  Word Depth = 0;
  TPoint DepthDelta{};
  TkxLabelEffect LabelEffect = kxleNormal;
  TkxLabelStyle LabelStyle = kxlsNormal;
  TkxLabelOrientation Orientation = kxoRightBottom;
  Integer PenWidth = 1;
  TColor ShadowedColor = clGrayText;
  bool ShowAccelChar = true;
  bool WordWrap = false;
  TBitmap* Glyph = nullptr;   // the properties' picture, not owned
  TRect TextArea{};
  TRect TextMargins{};
  // Set by each layout: the cached image is drawn again at the next paint.
  bool NeedsRedraw = true;
  // The control's left and top at the last layout (moving the control redraws the image).
  TPoint ControlPosition{};

 private:
  // Where the text starts and how each depth layer steps.
  struct DepthStart {
    TPoint Start;
    TPoint Step;
  };

  // The content on K in area B, text area T; O is where B lies on the label (the background's origin).
  void DrawContent(TkxCanvas& K, TkxCanvas& D, const TRect& B, const TRect& T, TPoint O);
  void DrawBackground(TkxCanvas& K, TkxCanvas& D, const TRect& B, TPoint O);
  DepthStart CalculateDepthStart(TkxCanvas& K, const TRect& T, Integer AAngle, Integer AStyleOffset) const;
  void DrawDepthLayers(TkxCanvas& K, const TRect& T, bool ARotated, DepthStart& AStart);
  void DrawStyledText(TkxCanvas& K, const TRect& T, bool ARotated, bool ATrueType, Integer AFontSize, TPoint P);
  // The text at P, or the glyph tiled inside its letters; AOutline: the outline style's call, which
  // with an outline font draws no plain text.
  void DrawTextOrGlyph(TkxCanvas& K, const TRect& T, bool ARotated, bool ATrueType, TPoint P, bool AOutline = false);
  void DrawTextOnce(TkxCanvas& K, const TRect& T, bool ARotated, TPoint P);
  // The text to draw turned: without accelerator prefixes when they are shown.
  std::string TurnedText() const;
  // A transparent label drawn as a copy of its parent (the paint-copy state of its control).
  bool IsPaintedAsCopy() const;

  std::unique_ptr<TkxEditAlignment> alignment_;
  std::unique_ptr<TBitmap> cache_;
  TPoint lastPaintedPosition_;
};
