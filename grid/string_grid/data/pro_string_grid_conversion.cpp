// TProStringGrid: a cell's display, save and calculated texts, loaded texts, change notification
// (OnCellsChanged and the footer) and the modified-row marks.
#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/format.h"

// ---- Texts ----

void TProStringGrid::GetFloatFormat(Integer ACol, Integer ARow, std::string& Text) {
  Text = GetCellText(ACol, ARow);
  FormatNumberText(ACol, ARow, Text);
}

void TProStringGrid::FormatNumberText(Integer ACol, Integer ARow, std::string& Text) {
  // Without a handler no formatting happens at all, not even with floatFormat_ set.
  if (!OnGetFloatFormat) return;
  const Integer kind = NumberTextKind(Text);
  if (kind != ntkInteger && kind != ntkDecimal && kind != ntkScientific) return;
  std::string format = floatFormat_;
  // The handler may replace the format for this cell, or clear isFloat to keep the text as it is.
  bool isFloat = true;
  OnGetFloatFormat(this, ACol, ARow, isFloat, format);
  if (!isFloat) return;
  try {
    // A "d" anywhere in the format selects the integer reading, so "%d" gets an integer and "%.2f"
    // a floating-point value.
    Text = format.find('d') != std::string::npos ? Format(format, {ReadInt(Text)}) : Format(format, {ReadFloat(Text)});
  } catch (const Exception&) {
    // A format that does not fit the value leaves the text as it is.
  }
}

void TProStringGrid::GetCalculatedCellText(Integer ACol, Integer ARow, std::string& Text) {
  Text = GetCellText(ACol, ARow);
}

// Formatted saving starts from the display text, plain saving from the raw text; both end in
// FinishSaveText.
void TProStringGrid::GetSaveCellText(Integer ACol, Integer ARow, std::string& Text) {
  if (saveWithFormat_)
    GetFloatFormat(ACol, ARow, Text);
  else
    Text = GetRawCellText(ACol, ARow);
  FinishSaveText(ACol, ARow, GetCellGraphic(ACol, ARow), Text);
}

void TProStringGrid::GetHiddenSaveCellText(Integer ACol, Integer ARealRow, TStringList* Cells, std::string& Text) {
  // A hidden row's list can be shorter than the columns; a cell past its end has neither text nor
  // properties here.
  const bool stored = ACol < Cells->Count();
  if (saveWithFormat_) {
    Text = GetCellTextInclHidden(ACol, ARealRow);
    FormatNumberText(ACol, ARealRow, Text);
  } else {
    Text = stored ? Cells->Strings(ACol) : std::string();
  }
  // The graphic is reached through the properties object stored beside the text in the hidden
  // row's list, because the row is no longer shown in the grid. Either step may yield null, which
  // FinishSaveText accepts.
  const TCellProperties* properties = stored ? OwnProperties(Cells->Objects(ACol)) : nullptr;
  FinishSaveText(ACol, ARealRow, properties != nullptr ? dynamic_cast<TCellGraphic*>(properties->GraphicObject()) : nullptr,
                 Text);
}

// An empty check-box cell saves its state's text; then the tags go (without SaveWithTags) and
// OnSaveCell has the last word.
void TProStringGrid::FinishSaveText(Integer ACol, Integer ARow, const TCellGraphic* Graphic, std::string& Text) {
  if (Text.empty() && Graphic != nullptr && Graphic->CellType() == ctCheckBox) {
    if (Graphic->CellBoolean())
      DoGetCheckTrue(ACol, ARow, Text);
    else
      DoGetCheckFalse(ACol, ARow, Text);
  }
  if (!saveWithTags_) Text = StripMarkup(Text);
  // Runs after the tags are stripped, so markup that a handler puts in is kept.
  OnSaveCell(this, ACol, ARow, Text);
}

// A handler gets a copy it may alter; the result is stored as raw text.
void TProStringGrid::SetLoadedCellText(Integer ACol, Integer ARow, const std::string& Text) {
  if (!OnLoadCell) return SetRawCellText(ACol, ARow, Text);
  std::string value = Text;
  OnLoadCell(this, ACol, ARow, value);
  SetRawCellText(ACol, ARow, value);
}

// ---- Change notification ----

void TProStringGrid::CellValueChanged(Integer ACol) { RecalcFooter(ACol); }

void TProStringGrid::CellsChanged(const TRect& R) {
  OnCellsChanged(this, R);
  // A rectangle may span several columns, so no single column is named, unlike in
  // CellValueChanged.
  RecalcFooter(-1);
}

void TProStringGrid::AllCellsChanged() { RecalcFooter(-1); }

// ---- Modified-row marks ----

bool TProStringGrid::GetRowModified(Integer ARow) const {
  // The list reaches only as far as rows were marked; a row past its end counts as unmodified.
  return ARow >= 0 && ARow < modifiedRows_->Count() && modifiedRows_->GetItem(ARow) != 0;
}

void TProStringGrid::SetRowModified(Integer ARow, bool State) {
  while (modifiedRows_->Count() <= ARow) modifiedRows_->Add(0);
  // The padding above makes this index valid: with 2 entries and ARow 4, three zeros are added
  // first.
  modifiedRows_->SetItem(ARow, State ? 1 : 0);
  RepaintCell(0, ARow);
}
