// TkxCustomTextEditViewInfo (unit kxTextEdit): the paint record of a text editor.  It adds to the
// editor's record the text to draw (already echoed or case-converted), its rectangle and text-out
// flags, the selection and its colours, and a cache of the text's rows; it paints the text
// whenever the inner edit does not show it (a copy painted from data, an editor without inner
// edit, a layout that is not an edit class such as the list-only and no-typing styles).
//
// The row cache: each layout marks it not initialised, the next drawing builds it (rows, their
// origins, the selection clipped to the text), OffsetRects moves a built cache instead of
// building it again.  The owner-draw handler, when the owner-draw flag is set, draws instead of
// the text.
#pragma once

#include <string>

#include "controls/editors/framework/kx_draw_text_utils.h"
#include "controls/editors/framework/kx_edit_view_info.h"
#include "controls/editors/framework/kx_text_out_flags.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"

// The row layout of a view info's text, built on first drawing.
struct TkxTextOutData {
  bool ForceEndEllipsis = false;
  bool Initialized = false;
  Integer RowCount = 0;
  Integer SelStart = 0;
  Integer SelLength = 0;
  TColor SelTextColor = clDefault;
  TColor SelBackgroundColor = clDefault;
  TkxTextLayoutParams TextParams;
  TRect TextRect{};
  TkxTextRows Rows;
};

// (Canvas, var Rect): draws the text area instead of the text.
using TkxTextEditOwnerDrawEvent = Event<void(TkxCanvas* Canvas, TRect& Rect)>;

class TkxCustomTextEditViewInfo : public TkxCustomEditViewInfo {
  PR_CLASS(TkxCustomTextEditViewInfo, TkxCustomEditViewInfo)

 public:
  TkxCustomTextEditViewInfo() = default;
  static TkxContainerViewInfo* Create() { return new TkxCustomTextEditViewInfo(); }

  // DrawTextEditText.
  virtual void DrawText(TkxCanvas& Canvas);
  // The y of the text's base line, from the text rectangle, the font's height of "Qq" and the
  // vertical alignment: top: top - 1 + H; bottom: bottom - 1; centre: top + H + (height - H) / 2 - 1.
  virtual Integer GetTextBaseLine();
  // PaintTextEdit.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  // The text rectangle and a built row cache move too.
  void OffsetRects(Integer DX, Integer DY) override;
  // True when P (relative to the bounds' top left) lies in AArea (relative likewise and cut to the
  // bounds; the text rectangle when empty) and the text does not show whole there: ARect becomes the
  // text rectangle, AText the text, AIsMultiLine whether the text breaks into rows.
  bool GetTruncatedTextInfo(TkxCanvas& Canvas, TPoint P, const TRect& AArea, TRect& ARect, bool& AIsMultiLine,
                            std::string& AText);

  bool ComboBoxLook = false;
  TkxTextEditOwnerDrawEvent OwnerDrawHandler;
  // The whole text area is painted highlighted (list styles, focused).
  bool DrawSelectionBar = false;
  TkxTextOutFlags TextFlags = 0;
  TkxTextEntryStyle EditingStyle = tesFreeText;
  bool PopupOpen = false;
  bool IsEditClass = false;
  bool OwnerDraw = false;
  Integer MaxLineCount = 0;   // 0: unlimited
  Integer SelStart = 0, SelLength = 0;
  TColor SelTextColor = clDefault, SelBackgroundColor = clDefault;
  std::string Text;
  TkxTextOutData TextOutData;
  TRect TextRect{};
  // The properties' vertical alignment at the last layout (the base line follows it).
  TkxEditVertAlignment VertAlignment = taTopJustify;

 private:
  // Laid out from the text rectangle's top without a height limit (and without a width limit
  // unless it breaks words): rows left over, or a row (less its trailing blanks) wider than the
  // layout or past the area's right, or the rows reaching below the area.
  bool IsTextTruncatedIn(TkxCanvas& Canvas, const TRect& AArea);
};

// Background (erased unless transparent or a selection bar; combo mode 0 plain, 1 editable combo
// look, 2 list-only or no-typing combo look), a frame of the background colour for a control,
// then the owner-draw handler or the selection bar and the text, then the focus rectangle of a
// layout that is not an edit class.
void PaintTextEdit(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo);
// Nothing for an empty text; the font in the selection-bar or text colour, then the rows.
void DrawTextEditText(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo);
void DrawTextOutRows(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo);
// Builds the row cache from the view info (see the class comment).
void PrepareTextOutData(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo);
