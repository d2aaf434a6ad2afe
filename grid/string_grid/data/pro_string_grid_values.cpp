// TProStringGrid: typed cell values (integers, numbers, dates), the cell graphics attached to a
// cell's properties, and highlighting a text in the cells' markup.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/classes/components/object.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"

namespace {

// Compares against the ASCII digits, so the locale plays no part and an empty text gives false.
// PlainDecimalValue uses it to refuse a digit as thousand separator, ReadFloat to spot a
// normalised text that holds no number.
bool HasDigit(std::string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The value of a plain decimal, "[-]digits[.digits]", where the settings' decimal separator is the
// point and the thousand separator none of its characters: such a text is its own normalised form
// and reads as std::from_chars reads it, which is what ReadFloat's general way comes to (an
// import reads two amounts a row).  Nothing for any other text, or one out of a double's range.
std::optional<double> PlainDecimalValue(std::string_view Text) {
  const char thousand = FormatSettings.ThousandSeparator;
  // The settings are read on every call, so a change of separators takes effect at once. With a
  // decimal comma, for instance, the function gives nothing and ReadFloat normalises the text
  // instead.
  if (FormatSettings.DecimalSeparator != '.' || thousand == '.' || thousand == '-' || HasDigit({&thousand, 1}))
    return std::nullopt;
  // One leading minus is skipped. A lone "-" or an empty text leaves nothing here and fails the
  // digit test below, as does "--5", which leaves "-5".
  const std::string_view digits = Text.substr(!Text.empty() && Text[0] == '-' ? 1 : 0);
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  // A missing fraction is replaced by "0" so that whole numbers pass the same test. "-12.50"
  // splits into "12" and "50" and "7" into "7" and "0", while "12." and ".5" have an empty part
  // and are refused.
  const std::string_view fraction = point == std::string_view::npos ? std::string_view("0") : digits.substr(point + 1);
  const auto allDigits = [](std::string_view Part) {
    return !Part.empty() && std::all_of(Part.begin(), Part.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  // The shape is checked before parsing because std::from_chars would also accept forms such as
  // "1e5" or "inf", which have to go the general way.
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
  return value;
}

}   // namespace

// ---- Typed values ----

Integer TProStringGrid::GetInts(Integer ACol, Integer ARow) { return ReadInt(GetCellText(ACol, ARow)); }

// An empty text and a lone "-" count as 0. The text is not trimmed before this test, unlike in
// ReadFloat, so a blank goes on to TryStrToInt. A text that does not convert raises EProGridError.
Integer TProStringGrid::ReadInt(const std::string& Text) {
  if (Text.empty() || Text == "-") return 0;
  Integer value = 0;
  if (!TryStrToInt(Text, value)) throw EProGridError(SCellNotInteger);
  return value;
}

void TProStringGrid::SetInts(Integer ACol, Integer ARow, Integer Value) { SetCellText(ACol, ARow, IntToStr(Value)); }

double TProStringGrid::GetFloats(Integer ACol, Integer ARow) { return ReadFloat(GetCellText(ACol, ARow)); }

// The number a cell text stands for (see GetFloats).  A text whose normalised form has no digit is
// 0 only when it is empty or a lone "-"; letters alone, "N/A" or "." do not read (an amount made of
// letters must not import as 0).
double TProStringGrid::ReadFloat(const std::string& Text) {
  // The quick way comes first; an empty result means "not decided here", not "no number", so the
  // text still goes through normalisation.
  if (const std::optional<double> plain = PlainDecimalValue(Text)) return *plain;
  const std::string number = NormalizeNumberText(Text);
  if (!HasDigit(number)) {
    // This looks at the original text, since the normalised one no longer tells a blank cell from
    // one made of letters: "  " and " - " give 0, "N/A" throws.
    const std::string trimmed = Trim(Text);
    if (trimmed.empty() || trimmed == "-") return 0;
    throw EProGridError(SCellNotFloat);
  }
  double value = 0;
  Integer code = 0;
  // Val sets code to 0 when the whole text was read, otherwise to the position where reading
  // stopped, so a partly read number is refused too.
  Val(number, value, code);
  if (code != 0) throw EProGridError(SCellNotFloat);
  return value;
}

// The cell holds the formatted text, not the double, so digits that floatFormat_ drops are lost:
// with two decimals, 1.239 is read back by GetFloats as 1.24.
void TProStringGrid::SetFloats(Integer ACol, Integer ARow, double Value) {
  SetCellText(ACol, ARow, Format(floatFormat_, {Value}));
}

// DateToStr writes the date part, so a time of day in Value does not reach the cell.
void TProStringGrid::SetDates(Integer ACol, Integer ARow, TDateTime Value) {
  SetCellText(ACol, ARow, DateToStr(Value));
}

// ---- Cell graphics ----

TCellGraphic* TProStringGrid::GetCellGraphic(Integer ACol, Integer ARow) {
  // With HotmailRowSelect on, the rows of column 0 share one graphic, refilled here for the row
  // asked for. Use the result before asking for another row, as the next call overwrites its
  // checked state. A graphic attached to the cell itself is hidden meanwhile.
  if (ACol == 0 && mouseActions_->HotmailRowSelect()) {
    rowCheckGraphic_->SetCellType(ctRowCheckBox);
    rowCheckGraphic_->SetCellTransparent(controlLook_->ControlStyle() == ProGrid::csFlat);
    rowCheckGraphic_->SetCellBoolean(DisjunctRowFlag(ARow));
    return rowCheckGraphic_.get();
  }
  return dynamic_cast<TCellGraphic*>(GetCellGraphicObject(ACol, ARow));
}

// Answers for column 0 without going through GetCellGraphic, so asking for a type does not
// overwrite the shared row check box.
TCellType TProStringGrid::GetCellType(Integer ACol, Integer ARow) {
  if (ACol < 0 || ARow < 0) return ctEmpty;
  if (ACol == 0 && mouseActions_->HotmailRowSelect()) return ctRowCheckBox;
  const auto* graphic = dynamic_cast<TCellGraphic*>(GetCellGraphicObject(ACol, ARow));
  return graphic != nullptr ? graphic->CellType() : ctEmpty;
}

// Works on the attached object, not on what GetCellGraphic lends. An old graphic is freed before
// the new one replaces it, except the shared row check box and a ctVirtCheckBox, which several
// cells may hold. The caller gets a pointer to fill in and must not free it, as RemoveCellGraphic
// does that.
TCellGraphic* TProStringGrid::CreateCellGraphic(Integer ACol, Integer ARow) {
  auto* old = dynamic_cast<TCellGraphic*>(GetCellGraphicObject(ACol, ARow));
  if (old != nullptr && old != rowCheckGraphic_.get() && old->CellType() != ctVirtCheckBox) FreeObject(old);
  // The unique_ptr keeps hold of the graphic until attaching has succeeded; release then leaves it
  // to the cell.
  auto graphic = std::make_unique<TCellGraphic>();
  SetCellGraphicObject(ACol, ARow, graphic.get());
  return graphic.release();
}

bool TProStringGrid::RemoveCellGraphic(Integer ACol, Integer ARow) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr) return false;
  // Column 0 lends the shared row check box while HotmailRowSelect is on; it is never attached.
  const bool attached = graphic == GetCellGraphicObject(ACol, ARow);
  // The kind is read before FreeObject, because the graphic must not be touched afterwards.
  const TCellType kind = graphic->CellType();
  if (kind != ctVirtCheckBox && kind != ctRowCheckBox) FreeObject(graphic);
  if (attached) GetCellProperties(ACol, ARow)->SetGraphicObject(nullptr);
  return true;
}

// Debug check of the ownership that RemoveCellGraphic relies on: a graphic it frees may sit in one
// cell, or a second cell would keep a dangling pointer. Check box kinds that it does not free may
// repeat. With NDEBUG defined the body is empty.
void TProStringGrid::AssertCellGraphicsSound() const {
#ifndef NDEBUG
  std::unordered_set<const TCellGraphic*> owned;
  for (Integer row = 0; row < RowCount(); ++row) {
    for (Integer col = 0; col < ColCount(); ++col) {
      const auto* graphic = dynamic_cast<const TCellGraphic*>(GetCellGraphicObject(col, row));
      if (graphic == nullptr) continue;
      assert(graphic != rowCheckGraphic_.get());
      if (graphic->CellType() == ctVirtCheckBox || graphic->CellType() == ctRowCheckBox) continue;
      const bool heldOnce = owned.insert(graphic).second;
      assert(heldOnce);
    }
  }
#endif
}

// The type is compared first, so a graphic of another kind stays in place and the result is false.
bool TProStringGrid::RemoveCellGraphicOfType(Integer ACol, Integer ARow, TCellType AType) {
  return GetCellType(ACol, ARow) == AType && RemoveCellGraphic(ACol, ARow);
}

TIntList* TProStringGrid::GetCellImages(Integer ACol, Integer ARow) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || graphic->CellType() != ctImages) return nullptr;
  // For ctImages the list of image indexes is kept in the graphic's bitmap slot, hence the cast.
  return dynamic_cast<TIntList*>(graphic->CellBitmap());
}

// Bitmaps and icons are keyed by object address, so two equal pictures in separate objects get
// different keys. Image lists give their index; -1 means no such picture.
std::intptr_t TProStringGrid::GetCellImageKey(Integer ACol, Integer ARow) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr) return -1;
  switch (graphic->CellType()) {
    case ctBitmap:
      return reinterpret_cast<std::intptr_t>(graphic->CellBitmap());
    case ctIcon:
      return reinterpret_cast<std::intptr_t>(graphic->CellIcon());
    case ctImageList:
      return graphic->CellIndex();
    default:
      return -1;
  }
}

// Angle is written just before returning true; on false the caller's value is unchanged.
bool TProStringGrid::GetRotated(Integer ACol, Integer ARow, Integer& Angle) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || graphic->CellType() != ctRotated) return false;
  Angle = graphic->CellAngle();
  return true;
}

Integer TProStringGrid::GetRowIndent(Integer ARow) {
  // The node level is kept in the properties of column 0. A row at level 2 with a NodeIndent of 10
  // is indented by 20; a row without properties there gets 0.
  if (!HasNodes() || ARow < 0 || !HasCellProperties(0, ARow)) return 0;
  return GetCellProperties(0, ARow)->NodeLevel() * cellNode_->NodeIndent();
}

// ---- Highlighting ----

void TProStringGrid::RewriteCells(bool WholeGrid, TFunctionRef<std::string(const std::string&)> Rewrite) {
  // The bounds are inclusive. Ten rows with one fixed row and one footer give rows 1 to 8. When
  // fixed parts take up the whole grid, bottom falls below top and nothing is rewritten.
  const Integer top = WholeGrid ? 0 : FixedRows();
  const Integer left = WholeGrid ? 0 : FixedCols();
  const Integer bottom = WholeGrid ? RowCount() - 1 : RowCount() - fixedFooters_ - 1;
  const Integer right = WholeGrid ? ColCount() - 1 : ColCount() - fixedRightCols_ - 1;
  for (Integer row = top; row <= bottom; ++row)
    for (Integer col = left; col <= right; ++col) SetCellText(col, row, Rewrite(GetCellText(col, row)));
}

// The marks go into the stored cell texts, so they stay there until UnHighlightInGrid takes them
// out.
void TProStringGrid::HighlightInGrid(bool WholeGrid, bool CaseSensitive, const std::string& AText) {
  RewriteCells(WholeGrid, [&](const std::string& text) { return HighlightText(text, AText, "hi", CaseSensitive); });
}

// The tag must be the one HighlightInGrid writes. Marks made with WholeGrid true need true here as
// well, or those in fixed cells remain.
void TProStringGrid::UnHighlightInGrid(bool WholeGrid) {
  RewriteCells(WholeGrid, [](const std::string& text) { return RemoveTagPairs(text, "hi"); });
}
