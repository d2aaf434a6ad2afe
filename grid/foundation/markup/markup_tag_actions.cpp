// What the markup renderer does for each tag: styles, line ends, paragraphs, fonts, highlight,
// lists, indentation, rotated text and anchors.  Pictures and body backgrounds are in
// markup_pictures.cpp, form-control fields in markup_form_fields.cpp.
#include <algorithm>

#include "grid/foundation/markup/markup_renderer.h"
#include "grid/foundation/text/markup_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/graphics/canvas.h"

namespace {

// Pixels per list level, and also the width of the box that holds an item's marker.
constexpr Integer kListIndent = 12;
constexpr TColor kRuleColor = 0x000000;

// Compares with case, so the alignment words must arrive in upper case.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Dispatches one parsed tag. Changes that affect measuring are made in every pass, and painting
// waits for pass.drawing. A handler ends the line by setting pass.ended, and moves the text by
// raising pass.x.
void TMarkupRenderer::ActOnTag(TPass& pass, std::string_view tag, const TMarkupTagInfo& info) {
  const std::string_view a = info.attributes;
  switch (info.kind) {
    case TMarkupTag::Bold: return SetStyle(fsBold, true);
    case TMarkupTag::EndBold: return SetStyle(fsBold, false);
    case TMarkupTag::Italic: return SetStyle(fsItalic, true);
    case TMarkupTag::EndItalic: return SetStyle(fsItalic, false);
    case TMarkupTag::Underline: return SetStyle(fsUnderline, true);
    case TMarkupTag::EndUnderline: return SetStyle(fsUnderline, false);
    case TMarkupTag::StrikeOut: return SetStyle(fsStrikeOut, true);
    case TMarkupTag::EndStrikeOut: return SetStyle(fsStrikeOut, false);
    case TMarkupTag::LineBreak:
      // Tied to the layout flag so that a pass without it does not add the same break to PlainText
      // again.
      if (pass.layout) out_.PlainText += '\r';
      pass.ended = true;
      return;
    case TMarkupTag::EndListItem: pass.ended = true; return;
    case TMarkupTag::HorizontalRule: return HorizontalRule(pass);
    case TMarkupTag::Paragraph: return Paragraph(pass, a);
    case TMarkupTag::EndParagraph: return EndParagraph(pass);
    case TMarkupTag::Font: return Font(pass, a);
    case TMarkupTag::EndFont: return EndFont(pass);
    case TMarkupTag::Highlight: return Highlight(pass, true);
    case TMarkupTag::EndHighlight: return Highlight(pass, false);
    case TMarkupTag::Blink:
      // Only the colour changes, so the run keeps its width in both blink phases.
      if (!in_.BlinkVisible) canvas_.Font()->SetColor(brushColor_);
      return;
    // Goes back to the base font's colour, not to the one in use before the blink, so a colour set
    // by an enclosing font tag ends here too.
    case TMarkupTag::EndBlinkOrBody: canvas_.Font()->SetColor(baseFont_.Color()); return;
    case TMarkupTag::Body:
      if (pass.drawing) Body(a);
      return;
    case TMarkupTag::Shadow: carried_.shadow = true; return;
    case TMarkupTag::EndShadow: carried_.shadow = false; return;
    case TMarkupTag::Subscript: subscript_ = true; return;
    case TMarkupTag::Superscript: superscript_ = true; return;
    // Either end tag closes both positions.
    case TMarkupTag::EndSubscriptOrSuperscript: subscript_ = superscript_ = false; return;
    case TMarkupTag::Hidden: carried_.hidden = true; return;
    case TMarkupTag::EndHidden: carried_.hidden = false; return;
    case TMarkupTag::ErrorMark: errorMark_ = pass.drawing; return;
    case TMarkupTag::EndErrorMark: errorMark_ = false; return;
    case TMarkupTag::RotatedText: return Rotate(a);
    case TMarkupTag::EndRotatedText: return EndRotation();
    case TMarkupTag::List:
      ++carried_.listLevel;
      pass.ended = true;
      return;
    case TMarkupTag::EndList:
      // The level never falls below 0; with no list open, the tag turns underline off instead.
      if (carried_.listLevel > 0) --carried_.listLevel;
      else SetStyle(fsUnderline, false);
      return;
    case TMarkupTag::ListItem: return ListItem(pass);
    case TMarkupTag::Indentation: return Indentation(pass, a);
    case TMarkupTag::Anchor: return OpenAnchor(pass, a);
    case TMarkupTag::EndAnchor: return CloseAnchor(pass);
    case TMarkupTag::Image: return Image(pass, a);
    case TMarkupTag::Control: return FormField(pass, tag);
    case TMarkupTag::Unknown: return;
  }
}

// Reads the whole set, changes one member and writes it back, so the other styles stay. Nothing is
// counted: after two bold tags, the first end tag already turns bold off.
void TMarkupRenderer::SetStyle(TFontStyle style, bool on) {
  TFontStyles styles = canvas_.Font()->Style();
  if (on) styles.Include(style);
  else styles.Exclude(style);
  canvas_.Font()->SetStyle(styles);
}

// Folds the clear style into clNone, so one TColor can hold the brush's whole state. SetBrushColor
// understands the same value, which makes the two a save and restore pair for the paragraph, font,
// highlight and hover backgrounds.
TColor TMarkupRenderer::BrushColor() const {
  return canvas_.Brush()->Style() == bsClear ? clNone : canvas_.Brush()->Color();
}

void TMarkupRenderer::SetBrushColor(TColor color) {
  if (color == clNone) canvas_.Brush()->SetStyle(bsClear);
  else canvas_.Brush()->SetColor(color);
}

// The line's band across the whole drawing rectangle, in `color` (pen and brush).
void TMarkupRenderer::FillBand(const TPass& pass, TColor color) {
  // Returns before the pen and brush are touched, so clNone leaves both as they were.
  if (color == clNone) return;
  canvas_.Pen()->SetColor(color);
  canvas_.Brush()->SetColor(color);
  canvas_.Rectangle(in_.DrawRect.Left, pass.line.Top, in_.DrawRect.Right, pass.line.Bottom);
}

void TMarkupRenderer::HorizontalRule(TPass& pass) {
  // Set in passes that do not draw as well, so the line breaks at the same place in each pass.
  pass.ended = true;
  if (!pass.drawing) return;
  // The pen's colour is borrowed for the rule and put back after it.
  const TColor color = canvas_.Pen()->Color();
  canvas_.Pen()->SetColor(kRuleColor);
  canvas_.MoveTo(pass.line.Left, pass.bottom + 1);
  canvas_.LineTo(in_.DrawRect.Right, pass.bottom + 1);
  canvas_.Pen()->SetColor(color);
}

void TMarkupRenderer::Paragraph(TPass& pass, std::string_view attributes) {
  std::string value;
  if (FindMarkupAttribute(attributes, "ALIGN", value)) {
    // An ALIGN value holding none of these words leaves the alignment as it was; if it holds
    // several, the last test that matches wins.
    if (Contains(value, "RIGHT")) alignment_ = 1;
    if (Contains(value, "LEFT")) alignment_ = 0;
    if (Contains(value, "CENTER")) alignment_ = 2;
  }
  if (FindMarkupAttribute(attributes, "INDENT", value)) indent_ = MarkupNumber(value);
  // Alignment and indent above apply in every pass, the background only when drawing. The search
  // also fills value, which is read below.
  if (!pass.drawing || !FindMarkupAttribute(attributes, "BGCOLOR", value)) return;
  // Must be read before FillBand, which changes the brush; EndParagraph puts this colour back.
  paragraphBrush_ = BrushColor();
  FillBand(pass, MarkupColor(value));
  paragraphBackground_ = true;
}

void TMarkupRenderer::EndParagraph(TPass& pass) {
  pass.ended = true;
  if (!pass.drawing) return;
  SetBrushColor(paragraphBrush_);
  paragraphBackground_ = false;
}

// Face and size are set in every pass because they change the text's measurements. Selected text
// takes neither of the tag's colours.
void TMarkupRenderer::Font(const TPass& pass, std::string_view attributes) {
  std::string value;
  if (FindMarkupAttribute(attributes, "FACE", value)) canvas_.Font()->SetName(value);
  // The blank before COLOR keeps the name from matching the end of BGCOLOR.
  if (FindMarkupAttribute(attributes, " COLOR", value) && !in_.Selected) canvas_.Font()->SetColor(MarkupColor(value));
  if (FindMarkupAttribute(attributes, "BGCOLOR", value) && pass.drawing && !in_.Selected) {
    // Saved before the change, for EndFont to restore.
    fontBackground_ = BrushColor();
    SetBrushColor(MarkupColor(value));
  }
  if (FindMarkupAttribute(attributes, "SIZE", value)) canvas_.Font()->SetSize(MarkupFontSize(value));
}

// Returns to the base font rather than to the enclosing tag's font, so font tags do not nest: the
// first end tag drops the face and size of all open ones. Bold and the other styles stay.
void TMarkupRenderer::EndFont(const TPass& pass) {
  canvas_.Font()->SetName(baseFont_.Name());
  canvas_.Font()->SetHeight(baseFont_.Height());
  if (!pass.drawing || in_.Selected) return;
  canvas_.Font()->SetColor(baseFont_.Color());
  SetBrushColor(fontBackground_);
}

// The start tag saves the text and brush colours and the end tag puts them back. While
// highlightText_ is clNone, an end tag changes nothing.
void TMarkupRenderer::Highlight(const TPass& pass, bool on) {
  if (!pass.drawing) return;
  if (on) {
    // Both saves must come before the highlight colours are set, or they would save those.
    highlightText_ = canvas_.Font()->Color();
    highlightBrush_ = BrushColor();
    SetBrushColor(clHighlight);
    canvas_.Font()->SetColor(clHighlightText);
  } else if (highlightText_ != clNone) {
    canvas_.Font()->SetColor(highlightText_);
    SetBrushColor(highlightBrush_);
  }
}

// A second item on one line starts the next line.
void TMarkupRenderer::ListItem(TPass& pass) {
  // Leaves before x is moved, so the refused item takes no room on this line.
  if (pass.layout && pass.listItem) {
    pass.doesNotFit = true;
    return;
  }
  pass.listItem = true;
  // At level 2 the text moves 24 pixels to the right; at level 0, outside a list, it does not
  // move.
  pass.x += carried_.listLevel * kListIndent;
  if (!pass.drawing) return;
  // The marker needs the Symbol face; the text's own face comes back below.
  const std::string face = canvas_.Font()->Name();
  canvas_.Font()->SetName("Symbol");
  // The marker fills the last 12 pixels before the text: with x at 24, it runs from 12 to 24 past
  // the line's left. Odd levels get the Symbol font's bullet, even levels an "o".
  DrawTextRun({pass.line.Left + pass.x - kListIndent, pass.line.Top, pass.line.Left + pass.x, pass.bottom - pass.lift},
              carried_.listLevel % 2 == 1 ? "\xB7" : "o", TextFormat());
  canvas_.Font()->SetName(face);
}

void TMarkupRenderer::Indentation(TPass& pass, std::string_view attributes) {
  Integer value = 0;
  // Moves only to the right: a value of 50 takes x from 30 to 50 but leaves an x of 80 alone. A
  // value that is not a whole number is ignored.
  if (WholeMarkupNumber(QuotedValueAfterLetter(attributes, 'x'), value) && value > pass.x) pass.x = value;
}

// A copy of the current font turned by the angle is selected into the context; the font selected
// before it is kept for the end tag (a second rotation replaces the first).
void TMarkupRenderer::Rotate(std::string_view attributes) {
  const Integer angle = MarkupNumber(QuotedValueAfterLetter(attributes, 'A'));
  // The context is used directly below, so the canvas must first have its handle and its own font
  // selected; otherwise previous would not be the canvas's font.
  canvas_.RequiredState({csHandleValid, csFontValid});
  LOGFONTA font{};
  GetObjectA(canvas_.Font()->Handle(), sizeof(font), &font);
  // GDI counts these angles in tenths of a degree, so 45 becomes 450.
  font.lfEscapement = font.lfOrientation = angle * 10;
  const HFONT rotated = CreateFontIndirectA(&font);
  const HGDIOBJ previous = SelectObject(canvas_.Handle(), rotated);
  // On a second rotation previous is the first rotated font, so keptFont_ must keep the canvas's
  // font from the first time. The old font is deleted only now, because the select above has taken
  // it out of the context.
  if (rotatedFont_ != nullptr) DeleteObject(rotatedFont_);
  else keptFont_ = previous;
  rotatedFont_ = rotated;
}

// The kept font goes back unless the canvas has selected its own font since.
void TMarkupRenderer::EndRotation() {
  // An end tag without a rotation does nothing.
  if (rotatedFont_ == nullptr) return;
  if (GetCurrentObject(canvas_.Handle(), OBJ_FONT) == rotatedFont_) SelectObject(canvas_.Handle(), keptFont_);
  // The font is out of the context by now, as GDI requires before a font is deleted.
  DeleteObject(rotatedFont_);
  // The null tells the next Rotate to keep the context's font afresh.
  rotatedFont_ = nullptr;
  keptFont_ = nullptr;
}

// Without HoverStyle the hover look goes to every anchor, with it only to the one numbered
// HoverAnchor. OpenAnchor raises the count before asking, so these numbers start at 1.
bool TMarkupRenderer::HoverApplies() const { return !in_.HoverStyle || in_.HoverAnchor == carried_.anchorCount; }

void TMarkupRenderer::OpenAnchor(TPass& pass, std::string_view attributes) {
  // Compared before the count is raised, so FocusAnchor starts at 0: the second anchor is 1 here
  // but 2 for HoverAnchor and MouseAnchor.
  if (pass.drawing && carried_.anchorCount == in_.FocusAnchor) focusLeft_ = pass.line.Left + pass.x;
  out_.AnchorCount = ++carried_.anchorCount;
  // Set when the hover font colour is to survive the URL colour below. That takes HoverStyle;
  // without it, URLColor replaces the hover colour unless the text is selected.
  bool hoverText = false;
  if (pass.drawing && HoverApplies()) {
    SetStyle(fsUnderline, true);
    if (in_.HoverColor != clNone) {
      // CloseAnchor needs this colour, so it is saved under the same conditions as it is restored.
      hoverBrush_ = BrushColor();
      SetBrushColor(in_.HoverColor);
    }
    if (in_.HoverFontColor != clNone) {
      hoverText_ = canvas_.Font()->Color();
      canvas_.Font()->SetColor(in_.HoverFontColor);
      hoverText = in_.HoverStyle;
    }
  }
  if (!in_.Selected && !hoverText) canvas_.Font()->SetColor(in_.URLColor);
  std::string value;
  // An anchor without HREF is still counted, but does not set inAnchor.
  if (FindMarkupAttribute(attributes, "HREF", value)) {
    carried_.href = value;
    carried_.inAnchor = true;
  }
  if (FindMarkupAttribute(attributes, "TITLE", value)) out_.AnchorTitle = value;
  // Start of the rectangle that CloseAnchor reports. Clearing anchorUnderPoint_ below keeps a hit
  // on an earlier anchor from being credited to this one.
  anchorLeft_ = pass.line.Left + pass.x;
  anchorTop_ = pass.line.Top;
  anchorUnderPoint_ = false;
}

void TMarkupRenderer::CloseAnchor(TPass& pass) {
  // The count still holds the number OpenAnchor gave, so HoverApplies answers as it did there and
  // the saved colours are valid.
  if (pass.drawing && HoverApplies()) {
    SetStyle(fsUnderline, false);
    if (in_.HoverColor != clNone) SetBrushColor(hoverBrush_);
    if (in_.HoverFontColor != clNone) canvas_.Font()->SetColor(hoverText_);
  }
  // Overrides the colour just restored from hoverText_, which therefore lasts only for selected
  // text.
  if (!in_.Selected) canvas_.Font()->SetColor(baseFont_.Color());
  carried_.inAnchor = false;
  // Reports the anchor's extent on this line, from its opening to the current x, together with its
  // number counted from 1.
  if (anchorUnderPoint_) {
    out_.AnchorRect = {anchorLeft_, anchorTop_, pass.line.Left + pass.x, pass.line.Bottom};
    out_.MouseAnchor = carried_.anchorCount;
    anchorUnderPoint_ = false;
  }
  // A negative FocusAnchor means no focus. The 1 is taken off because the count was raised when
  // the anchor opened.
  if (pass.drawing && in_.FocusAnchor >= 0 && carried_.anchorCount - 1 == in_.FocusAnchor) FocusRect(pass);
}

// The focus anchor's part on this line: from where it starts on the line to the current position,
// as high as "gh" on the text's bottom, widened by a pixel on each side.
void TMarkupRenderer::FocusRect(const TPass& pass) {
  // With a bottom of 40, a lift of 2 and a text height of 13, the rectangle runs from 25 to 38.
  const Integer bottom = pass.bottom - pass.lift;
  const TRect rect{focusLeft_ - 1, bottom - canvas_.TextHeight("gh"), pass.line.Left + pass.x + 1, bottom};
  // The dots invert with black text on a white background, whatever colours the markup set.
  canvas_.RequiredState({csHandleValid, csBrushValid});
  // Both calls return the colour they replace, which is put back after drawing.
  const COLORREF text = SetTextColor(canvas_.Handle(), 0x000000);
  const COLORREF background = SetBkColor(canvas_.Handle(), 0xFFFFFF);
  DrawFocusRect(canvas_.Handle(), &rect);
  SetTextColor(canvas_.Handle(), text);
  SetBkColor(canvas_.Handle(), background);
}
