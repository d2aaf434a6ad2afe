// DrawMarkup and its line loop; see draw_markup.h and markup_renderer.h.
#include "grid/foundation/markup/draw_markup.h"

#include <algorithm>

#include "grid/foundation/markup/markup_renderer.h"
#include "grid/foundation/markup/markup_rewrites.h"
#include "grid/foundation/text/theme_api.h"
#include "grid/foundation/text/windows_version.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"

// The renderer saves the canvas state when constructed and restores it when destroyed, so the
// caller gets its pen, brush and font back on return.
bool DrawMarkup(const TDrawMarkupInput& In, TDrawMarkupOutput& Out) {
  TMarkupRenderer renderer(In, Out);
  return renderer.Run();
}

TMarkupRenderer::TMarkupRenderer(const TDrawMarkupInput& In, TDrawMarkupOutput& Out)
    : in_(In), out_(Out), canvas_(*In.Canvas) {
  Begin();
}

TMarkupRenderer::~TMarkupRenderer() { End(); }

void TMarkupRenderer::Begin() {
  out_.PlainText.clear();
  out_.FocusAnchorHref.clear();
  out_.AnchorTitle.clear();
  out_.ControlValue.clear();
  out_.ControlType.clear();
  // In a hit test ControlID is also an input, so it is remembered and left in place; otherwise it
  // is purely a result and starts empty.
  requestedControl_ = in_.HitTestOnly ? out_.ControlID : std::string();
  if (!in_.HitTestOnly) out_.ControlID.clear();
  out_.ControlRect = {0, 0, 0, 0};
  out_.MarkupWidth = out_.MarkupHeight = out_.AnchorCount = 0;
  out_.MouseAnchor = -1;

  penColor_ = canvas_.Pen()->Color();
  penWidth_ = canvas_.Pen()->Width();
  brushColor_ = canvas_.Brush()->Color();
  brushStyle_ = canvas_.Brush()->Style();
  // Three copies of the font: one to restore at the end, and one for each pass, so that font
  // changes made by the markup carry over to the next line separately for measuring and drawing.
  baseFont_.Assign(canvas_.Font());
  measureFont_.Assign(canvas_.Font());
  drawFont_.Assign(canvas_.Font());
  canvas_.Brush()->SetStyle(bsClear);
  // The handle must exist and the brush be selected before the background mode is set directly on
  // the device context.
  canvas_.RequiredState({csHandleValid, csBrushValid});
  SetBkMode(canvas_.Handle(), TRANSPARENT);
  themed_ = Themed();
  text_ = PrepareMarkupForLayout(in_.Text);
  top_ = in_.DrawRect.Top;
}

void TMarkupRenderer::End() {
  EndRotation();
  canvas_.Pen()->SetColor(penColor_);
  canvas_.Pen()->SetWidth(penWidth_);
  canvas_.Brush()->SetColor(brushColor_);
  canvas_.Brush()->SetStyle(brushStyle_);
  canvas_.Font()->Assign(&baseFont_);
}

bool TMarkupRenderer::Themed() const {
  if (!IsWindowsXPOrLater() || !VerUZED::ThemeApiLoaded()) return false;
  const IsThemeActiveProc isThemeActive = VerUZED::IsThemeActive();
  return isThemeActive != nullptr && isThemeActive() != 0;
}

bool TMarkupRenderer::Run() {
  // A view into text_, which therefore must not change while lines are being consumed.
  std::string_view rest = text_;
  while (!rest.empty() && NextLine(rest)) {
  }
  // Text that yields no lines still reports the height of one.
  if (out_.MarkupHeight == 0) out_.MarkupHeight = canvas_.TextHeight("gh");
  return result_;
}

// Handles one line in two passes: the first measures it and advances rest, the second replays the
// measured piece at its aligned position to draw or hit test it.
bool TMarkupRenderer::NextLine(std::string_view& rest) {
  const TRect layout{in_.DrawRect.Left + 1, top_, in_.DrawRect.Right, in_.DrawRect.Bottom};
  canvas_.Font()->Assign(&measureFont_);
  const Integer startHeight = canvas_.TextHeight("gh");
  superscript_ = subscript_ = false;
  // Measuring alters the carried state, so the second pass has to start again from this copy.
  const TCarried before = carried_;

  TPass measure;
  measure.layout = true;
  measure.line = layout;
  measure.height = startHeight;
  const std::size_t left = rest.size();
  RenderMarkup(measure, rest);
  // Every line consumes text; should one not, the rest is dropped rather than looping.
  if (rest.size() == left) rest = {};
  measureFont_.Assign(canvas_.Font());

  Integer x = layout.Left;
  if (alignment_ == 1) x = std::max(x, layout.Right - measure.x);
  if (alignment_ == 2 && layout.Right - layout.Left - measure.x > 0) x += (layout.Right - layout.Left - measure.x) / 2;
  x += indent_;
  const Integer height = measure.height + measure.supRoom + measure.subRoom;

  if (!in_.MeasureOnly) {
    canvas_.Font()->Assign(&drawFont_);
    carried_ = before;
    superscript_ = subscript_ = false;
    TPass second;
    // A hit test runs the same pass without drawing, so its positions match the drawn ones.
    second.drawing = !in_.HitTestOnly;
    second.line = {x, top_, layout.Right, top_ + height};
    second.height = measure.height;
    second.supRoom = measure.supRoom;
    second.subRoom = measure.subRoom;
    second.lift = measure.lift;
    std::string_view raw = measure.raw;
    RenderMarkup(second, raw);
    drawFont_.Assign(canvas_.Font());
    const Integer textBottom = second.line.Bottom - second.lift;
    // An anchor counts within one starting line height above the text bottom: with bottom 40 and
    // height 13, MouseY 28 to 39. An item hit needs no such check.
    if ((second.anchorHit && in_.MouseY > textBottom - startHeight && in_.MouseY < textBottom) || second.itemHit)
      result_ = true;
  }

  top_ += height;
  out_.MarkupHeight += height;
  // Measuring goes on to the end of the text; otherwise work stops once another line of the
  // starting height would not fit, and MarkupHeight covers just the lines handled.
  return in_.MeasureOnly || top_ + startHeight <= in_.DrawRect.Bottom;
}
