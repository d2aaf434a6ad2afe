// TFloatingFooter and TFooterPanel; see floating_footer.h.
#include "grid/string_grid/data/floating_footer.h"

#include <algorithm>

#include "grid/foundation/markup/draw_markup.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/pen.h"

PR_PUBLISH(TFooterPanel) {}

PR_PUBLISH(TFloatingFooter) {
  p.Property("BorderColor", &TFloatingFooter::BorderColor, &TFloatingFooter::SetBorderColor).Default(clNone);
  p.Property("Color", &TFloatingFooter::Color, &TFloatingFooter::SetColor).Default(clBtnFace);
  p.Property("Column", &TFloatingFooter::Column, &TFloatingFooter::SetColumn).Default(0);
  p.Property("CustomTemplate", &TFloatingFooter::CustomTemplate, &TFloatingFooter::SetCustomTemplate);
  p.Property("ShowHint", &TFloatingFooter::ShowHint, &TFloatingFooter::SetShowHint).Default(false);
  p.Property("CalculateHiddenRows", &TFloatingFooter::CalculateHiddenRows, &TFloatingFooter::SetCalculateHiddenRows)
      .Default(false);
  p.Property("FooterStyle", &TFloatingFooter::FooterStyle, &TFloatingFooter::SetFooterStyle).Default(fsFixedLastRow);
  p.Property("Visible", &TFloatingFooter::Visible, &TFloatingFooter::SetVisible).Default(false);
  p.Property("OnCalcFooter", &TFloatingFooter::OnCalcFooter);
}

TFooterPanel::TFooterPanel(TProStringGrid* AGrid) : TCustomPanel(AGrid), grid_(AGrid) {
  SetAlign(alBottom);
  // Starts without height; CreateWnd and TFloatingFooter::SetVisible give the panel its size.
  SetHeight(0);
  SetPanelBorderWidth(0);
}

void TFooterPanel::CreateWnd() {
  inherited::CreateWnd();
  const TFloatingFooter* footer = grid_->FloatingFooter();
  // An invisible footer keeps height 0 when the window is made, so the panel takes up no room.
  SetHeight(footer->Visible() ? footer->Height() : 0);
}

// ---- Geometry ----

Integer TFooterPanel::ColumnAreaWidth() {
  // Adds the fixed columns and those from LeftCol on, leaving out the columns scrolled away
  // between them. With FixedCols 1, LeftCol 4 and ColCount 6 it sums columns 0, 4 and 5.
  Integer width = 0;
  for (Integer col = 0; col < grid_->FixedCols(); ++col) width += grid_->ColWidths(col);
  for (Integer col = grid_->LeftCol(); col < grid_->ColCount(); ++col) width += grid_->ColWidths(col);
  return width;
}

// The part of the panel below the columns, clamped to the client area when they are wider. For a
// client width of 500 and columns of 300 it spans 0 to 300, or 200 to 500 when the grid runs right
// to left.
TRect TFooterPanel::ColumnAreaRect() {
  TRect area = ClientRect();
  const Integer width = ColumnAreaWidth();
  if (grid_->UseRightToLeftAlignment())
    area.Left = std::max(area.Left, area.Right - width);
  else
    area.Right = std::min(area.Right, area.Left + width);
  return area;
}

// Cells are laid out left to right and flipped only when used. In a client width of 500, a cell
// from 20 to 120 becomes 380 to 480; Left and Right swap roles so that Left stays the smaller.
TRect TFooterPanel::MirrorRect(const TRect& R) {
  if (!grid_->UseRightToLeftAlignment()) return R;
  const Integer width = ClientWidth();
  return TRect{width - R.Right, R.Top, width - R.Left, R.Bottom};
}

// Returns the displayed column under X, or -1 when X is outside the columns. Widths are summed
// until the sum reaches X: with widths 20, 64 and 64, X = 50 passes 20 and stops at 84, column 1.
// A column of width 0 adds nothing to the sum and so is never hit.
Integer TFooterPanel::ColumnAt(Integer X) {
  if (grid_->UseRightToLeftAlignment()) X = ClientWidth() - X;
  Integer sum = 0;
  const auto hit = [&](Integer col) {
    sum += grid_->ColWidths(col);
    return X <= sum;
  };
  if (X <= 0) return -1;
  for (Integer col = 0; col < grid_->FixedCols(); ++col)
    if (hit(col)) return col;
  // The max keeps a fixed column from being counted a second time.
  for (Integer col = std::max(grid_->LeftCol(), grid_->FixedCols()); col < grid_->ColCount(); ++col)
    if (hit(col)) return col;
  return -1;
}

// ---- Painting ----

void TFooterPanel::Paint() {
  // Taken from the grid at each paint, so a change of its reading direction needs no separate
  // notice.
  SetBiDiMode(grid_->BiDiMode());
  const TFloatingFooter* footer = grid_->FloatingFooter();
  // Each painter returns the x at which the border line ends: the last cell's edge for the last
  // row, the full panel width for the previews.
  Integer right = Width();
  switch (footer->FooterStyle()) {
    case fsFixedLastRow: right = PaintLastRow(); break;
    case fsColumnPreview: right = PaintColumnPreview(); break;
    case fsCustomPreview: right = PaintCustomPreview(); break;
  }
  // clNone means no border line.
  if (footer->BorderColor() == clNone) return;
  Canvas()->Pen()->SetColor(footer->BorderColor());
  Canvas()->MoveTo(0, 0);
  Canvas()->LineTo(right, 0);
}

void TFooterPanel::FillAreas(const TRect& Area) {
  TCanvas* canvas = Canvas();
  // The whole client area first takes the grid's colour, so the space beside the columns looks
  // like empty grid. The pen gets the footer colour too, because Rectangle outlines with the pen.
  canvas->Brush()->SetColor(grid_->Color());
  canvas->FillRect(ClientRect());
  canvas->Brush()->SetColor(grid_->FloatingFooter()->Color());
  canvas->Pen()->SetColor(grid_->FloatingFooter()->Color());
  canvas->Rectangle(Area);
}

void TFooterPanel::FillFramedArea(const TRect& Area) {
  FillAreas(Area);
  TCanvas* canvas = Canvas();
  // Grey along the bottom and right, then white along the left and top, for a raised look. LineTo
  // leaves out its end point, so the grey line aims at Top - 1 to cover Top.
  canvas->Pen()->SetColor(clGray);
  canvas->MoveTo(Area.Left, Area.Bottom - 1);
  canvas->LineTo(Area.Right - 1, Area.Bottom - 1);
  canvas->LineTo(Area.Right - 1, Area.Top - 1);
  canvas->Pen()->SetColor(clWhite);
  canvas->MoveTo(Area.Left, Area.Bottom - 1);
  canvas->LineTo(Area.Left, Area.Top);
  canvas->LineTo(Area.Right - 1, Area.Top);
}

void TFooterPanel::PaintLastRowBorders() {
  TCanvas* canvas = Canvas();
  const TGridOptions options = grid_->Options();
  // The white highlight lines are drawn only for the soft, non-flat look; the grey column
  // separators depend on goFixedVertLine alone.
  const bool soft = grid_->Look() == glSoft && !grid_->Flat();
  const bool rightToLeft = grid_->UseRightToLeftAlignment();
  const Integer height = ClientHeight();
  Integer x = rightToLeft ? ClientWidth() : 0;
  const auto border = [&](Integer col) {
    canvas->Pen()->SetColor(clWhite);
    if (options.Contains(goFixedVertLine) && soft) {
      canvas->MoveTo(x, height);
      canvas->LineTo(x, 0);
    }
    const Integer previous = x;
    // x is shared by all calls of the lambda and moves by one column each time, leftwards from the
    // client's right edge when the grid runs right to left.
    x += rightToLeft ? -grid_->ColWidths(col) : grid_->ColWidths(col);
    if (options.Contains(goFixedHorzLine) && soft) {
      canvas->MoveTo(previous, 0);
      canvas->LineTo(x - 1, 0);
    }
    canvas->Pen()->SetColor(clGray);
    if (options.Contains(goFixedVertLine)) {
      canvas->MoveTo(x - 1, 0);
      canvas->LineTo(x - 1, height);
    }
  };
  for (Integer col = 0; col < grid_->FixedCols(); ++col) border(col);
  for (Integer col = grid_->LeftCol(); col < grid_->ColCount(); ++col) border(col);
}

void TFooterPanel::PaintFooterCell(Integer ACol, const TRect& R) {
  const Integer row = grid_->RowCount() - 1;
  // A cell covered by a merged neighbour is skipped; the base cell is painted over the whole span.
  if (!grid_->IsBaseCell(ACol, row)) return;
  const TRect rect = MirrorRect(R);
  // For a scrolling column a handler replaces the grid's own drawing; fixed columns are drawn by
  // the grid even when a handler is set.
  if (ACol >= grid_->FixedCols() && grid_->OnFooterPaint) {
    grid_->OnFooterPaint(this, ACol, Canvas(), rect);
    return;
  }
  grid_->DrawCellContent(Canvas(), ACol, row, rect, TGridDrawState{gdFixed});
}

Integer TFooterPanel::PaintLastRow() {
  // Background and separators come first, so that cell colours and text, and merged cells, lie on
  // top of them.
  FillAreas(ColumnAreaRect());
  PaintLastRowBorders();
  TCanvas* canvas = Canvas();
  const Integer row = grid_->RowCount() - 1;
  const TRect client = ClientRect();
  Integer left = client.Left;
  Integer right = left;
  const auto cell = [&](Integer col) {
    // span.X is the number of further columns the cell covers. With left 100, width 50 and one
    // more column of 30, right is 100 + 50 - 1 + 30 = 179. The test against ColCount stops a span
    // at the last column.
    const TPoint span = grid_->GetCellSpan(col, row);
    right = left + grid_->ColWidths(col) - 1;
    for (Integer more = 1; more <= span.X && col + more < grid_->ColCount(); ++more)
      right += grid_->ColWidths(col + more);
    return TRect{left, client.Top, right, client.Bottom};
  };
  for (Integer col = 0; col < grid_->FixedCols(); ++col) {
    PaintFooterCell(col, cell(col));
    // Moves on by this column's own width even if the cell spans more, because the covered columns
    // are still visited.
    left = left + grid_->ColWidths(col);
  }
  for (Integer col = std::max(grid_->LeftCol(), grid_->FixedCols()); col < grid_->ColCount(); ++col) {
    const TRect r = cell(col);
    // Colours are looked up by real column, while spans, widths and drawing use the displayed one.
    const Integer realCol = grid_->RealColIndex(col);
    if (grid_->OnGetCellColor) {
      // clNone serves as a marker: if it is still there after the call, the handler chose no
      // colour and nothing is filled.
      canvas->Brush()->SetColor(clNone);
      grid_->OnGetCellColor(grid_, row, realCol, TGridDrawState{gdFixed}, canvas->Brush(), canvas->Font());
      if (canvas->Brush()->Color() != clNone) canvas->FillRect(MirrorRect(r));
    }
    // The cell's own colour is filled after the handler's and so covers it.
    const TColor own = grid_->GetCellColor(realCol, row);
    if (own != clNone) {
      canvas->Brush()->SetColor(own);
      canvas->FillRect(MirrorRect(r));
    }
    PaintFooterCell(col, r);
    left = left + grid_->ColWidths(col);
  }
  return right;
}

Integer TFooterPanel::PaintColumnPreview() {
  const TRect area = ColumnAreaRect();
  FillFramedArea(area);
  const TColor selectionText = grid_->SelectionTextColor();
  // The selection text colour is black only while the cell is drawn; the grid's own value is put
  // back below.
  grid_->SetSelectionTextColor(clBlack);
  const TFloatingFooter* footer = grid_->FloatingFooter();
  if (grid_->OnFooterPaint)
    grid_->OnFooterPaint(this, footer->Column(), Canvas(), area);
  else
    grid_->DrawCellContent(Canvas(), footer->Column(), grid_->Row(), area, TGridDrawState{});
  grid_->SetSelectionTextColor(selectionText);
  return Width();
}

Integer TFooterPanel::PaintCustomPreview() {
  TRect area = ColumnAreaRect();
  FillFramedArea(area);
  const TColor selectionText = grid_->SelectionTextColor();
  grid_->SetSelectionTextColor(clBlack);
  const std::string& text = grid_->FloatingFooter()->CustomTemplate();
  TCanvas* canvas = Canvas();
  // A clear brush lets the text go over the frame's fill without painting a background of its own.
  canvas->Brush()->SetStyle(bsClear);
  // At design time the template is shown as typed, with its fields unexpanded.
  if (grid_->ComponentState().Contains(csDesigning)) {
    DrawTextA(canvas->Handle(), text.c_str(), Integer(text.size()), &area, 0);
  } else {
    TDrawMarkupInput in;
    in.Canvas = canvas;
    in.Text = ExpandTemplate(text);
    // The markup starts two pixels lower, clear of the frame's top line.
    in.DrawRect = TRect{area.Left, area.Top + 2, area.Right, area.Bottom + 2};
    grid_->FillPictureSources(in);
    in.URLColor = grid_->URLColor();
    in.WindowHandle = WindowHandle();
    TDrawMarkupOutput out;
    DrawMarkup(in, out);
  }
  grid_->SetSelectionTextColor(selectionText);
  return Width();
}

// Replaces each <#n> by the text of column n in the grid's current row. If column 2 holds 15, "Sum
// <#2>!" becomes "Sum 15!". Finished text moves to out and is not searched again, so a "<#" inside
// a cell's text stays as it is.
std::string TFooterPanel::ExpandTemplate(const std::string& Template) {
  std::string out;
  std::string rest = Template;
  for (;;) {
    const size_t open = rest.find("<#");
    if (open == std::string::npos) break;
    const size_t close = rest.find('>', open + 2);
    // A field that never closes: the rest stays as it stands (and the expansion ends).
    if (close == std::string::npos) break;
    out += rest.substr(0, open);
    // The name lies between the two opening characters and the closing one: for "<#12>" at
    // position 0, close is 4 and the length is 4 - 0 - 2 = 2.
    const std::string name = rest.substr(open + 2, close - open - 2);
    // Cutting off the field, even one that yields no text, is what makes the loop end.
    rest.erase(0, close + 1);
    Integer col = 0;
    // A column outside the grid has no text (the cell getter would raise).
    if (TryStrToInt(name, col) && col >= 0 && col < grid_->ColCount()) out += grid_->GetCellText(col, grid_->Row());
  }
  return out + rest;
}

// ---- Hints and clicks ----

void TFooterPanel::Dispatch(TMessage& Message) {
  // Hint requests are answered here alone and do not reach the inherited handler.
  if (Message.Msg == CM_HINTSHOW) {
    CMHintShow(Message);
    return;
  }
  inherited::Dispatch(Message);
  // Forgets the hinted column, so MouseMove cancels nothing until another hint has been requested.
  if (Message.Msg == CM_MOUSELEAVE) hintColumn_ = -1;
}

void TFooterPanel::CMHintShow(TMessage& Message) {
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  const Integer col = ColumnAt(info->CursorPos.X);
  // The footer stands for the grid's last row, so the handler gets that row and may change the
  // hint text in place.
  if (col >= 0 && grid_->OnGridHint) grid_->OnGridHint(grid_, grid_->RowCount() - 1, col, info->HintStr);
  hintColumn_ = ShowHint() && col >= 0 ? col : -1;
  // A result of 0 lets the hint appear; any other value suppresses it.
  Message.Result = ShowHint() ? 0 : 1;
}

void TFooterPanel::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  // Only a move to another column after a hint request matters; cancelling then lets a new hint
  // come up for the new column.
  if (!ShowHint() || hintColumn_ < 0) return;
  const Integer col = ColumnAt(X);
  if (col == hintColumn_) return;
  if (Application != nullptr) Application->CancelHint();
  hintColumn_ = col;
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  // A click on the panel is passed on as a click on the grid's last row; the column is -1 beside
  // the columns.
  if (grid_->OnClick) grid_->OnClick(grid_);
  if (grid_->OnClickCell) grid_->OnClickCell(grid_, grid_->RowCount() - 1, ColumnAt(X));
}

// ---- TFloatingFooter ----

void TFloatingFooter::SetBorderColor(TColor Value) {
  if (Value == borderColor_) return;
  borderColor_ = Value;
  Invalidate();
}

void TFloatingFooter::SetColor(TColor Value) {
  color_ = Value;
  Invalidate();
}

void TFloatingFooter::SetColumn(Integer Value) {
  column_ = Value;
  Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const std::string& Value) {
  customTemplate_ = Value;
  Invalidate();
}

void TFloatingFooter::SetShowHint(bool Value) {
  showHint_ = Value;
  // The panel's hint code reads the panel's own ShowHint, so the value has to be handed on.
  panel_->SetShowHint(Value);
}

// Call after visible_ or footerStyle_ has changed, so the grid learns whether its last row now
// serves as the footer.
void TFloatingFooter::ReserveLastRow() { grid_->SetLastRowIsFooter(ShowsLastRow()); }

void TFloatingFooter::SetVisible(bool Value) {
  // Stored first, because CreateWnd reads it when showing the panel makes its window.
  visible_ = Value;
  // Shown first, sized after: a panel whose window is made by showing it takes the footer height
  // there, and Visible gives it Height - 1 whatever the order of first use.
  panel_->SetVisible(Value);
  panel_->SetHeight(Value ? height_ - 1 : 0);
  grid_->SetFixedFooters(ShowsLastRow() ? 1 : 0);
  ReserveLastRow();
  grid_->Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value) {
  footerStyle_ = Value;
  ReserveLastRow();
  // Both repaint: the grid because its last row may appear or vanish among the rows, the panel
  // because its content changes.
  grid_->Invalidate();
  Invalidate();
}

void TFloatingFooter::Invalidate() { panel_->Invalidate(); }

void TFloatingFooter::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TFloatingFooter*>(Source);
  // A source of another type changes nothing.
  if (source == nullptr) return;
  CalculateHiddenRows_ = source->CalculateHiddenRows_;
  color_ = source->color_;
  column_ = source->column_;
  customTemplate_ = source->customTemplate_;
  footerStyle_ = source->footerStyle_;
  // Comes after the style is stored and uses the setter, so the panel, the fixed footer count and
  // the reserved row all follow the new style.
  SetVisible(source->visible_);
  showHint_ = source->showHint_;
}
