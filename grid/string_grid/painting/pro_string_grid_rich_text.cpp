// TProStringGrid: rich-text cells through the hidden rich edits (see pro_string_grid.h).
#include <cmath>

#include "grid/string_grid/editing/pro_rich_edit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"

namespace {

// Pixels to twips at the given pixels per inch, rounded.
LONG Twips(Integer Pixels, int PixelsPerInch) { return LONG(std::lround(Pixels * 1440.0 / PixelsPerInch)); }

}  // namespace

// CreateWnd calls this whenever it makes a window for a grid that has a parent, since the extended
// style set here belongs to the window and is lost with it. The control stays invisible and
// without size: DrawRTFCell borrows its formatting and sends the output to another device context.
void TProStringGrid::ParentRenderingRichEdit() {
  richEdit_->SetVisible(false);
  richEdit_->SetBounds(0, 0, 0, 0);
  richEdit_->SetParent(this);
  // Comes after SetParent because a child window needs its parent's window to be created in. The
  // new style bit is ORed in so that the other extended bits stay.
  const HWND window = richEdit_->Handle();
  SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

// ACol goes to GetCellText as it is, so a caller that holds a displayed column converts it first,
// as DrawRTFCell does.
void TProStringGrid::LoadRichEditFromCell(Integer ACol, Integer ARow, TCustomRichEdit* Edit) {
  const std::string text = GetCellText(ACol, ARow);
  // The edit is reused from cell to cell; clearing it keeps the previous cell's text from showing
  // up in an empty one.
  if (text.empty()) {
    Edit->Clear();
    return;
  }
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  // Writing left the position at the end, where a load would find nothing to read.
  stream.SetPosition(0);
  Edit->Lines()->LoadFromStream(&stream);
}

// The counterpart of LoadRichEditFromCell: it returns what the edit streams out. The length comes
// from the stream's size, so a zero byte does not cut the text short.
std::string TProStringGrid::RichEditText(TCustomRichEdit* Edit) {
  TMemoryStream stream;
  Edit->Lines()->SaveToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Lets the rendering edit parse the text and asks its document for the characters. This replaces
// the edit's content, which does no harm to drawing because DrawRTFCell loads its cell anew each
// time.
std::string TProStringGrid::RichTextPlain(const std::string& Text) {
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  stream.SetPosition(0);
  richEdit_->Lines()->LoadFromStream(&stream);
  return richEdit_->Document().PlainText();
}

// Loads the cell into the hidden edit, recolours the text if the cell counts as selected, then has
// the edit format itself onto the canvas. ACol is a displayed column: it is compared with the
// selection as it is and converted just for the text.
void TProStringGrid::DrawRTFCell(Integer ACol, Integer ARow, TCanvas* ACanvas, const TRect& ARect) {
  LoadRichEditFromCell(DisplToRealCol(ACol), ARow, richEdit_);
  const TGridRect sel = Selection();
  // The current cell of a focused grid keeps its own text colours unless goDrawFocusSelected is
  // on. A disjunct row or column selection overrides this, being tested separately below.
  const bool focusedCurrent = ACol == Col() && ARow == Row() && Focused() && !Options().Contains(goDrawFocusSelected);
  const bool inSelection = ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
  const bool disjunct = (mouseActions_->DisjunctRowSelect() && GetRowSelect(ARow)) ||
                        (mouseActions_->DisjunctColSelect() && GetColSelect(ACol));
  const HDC dc = ACanvas->Handle();
  if (((inSelection && !focusedCurrent) || disjunct) && !SelectionRTFKeep() && GetMapMode(dc) == MM_TEXT) {
    richEdit_->SelectAll();
    richEdit_->SetSelTextColor(selectionTextColor_);
  }
  const int x = GetDeviceCaps(dc, LOGPIXELSX), y = GetDeviceCaps(dc, LOGPIXELSY);
  // Margins are kept for 96 pixels per inch: a margin of 2 becomes 4 at 192, and also 2 at 120,
  // because the division drops the fraction.
  const Integer xMargin = xMargin_ * x / 96, yMargin = yMargin_ * y / 96;
  // EM_FORMATRANGE measures in twips, 1440 to the inch: at 96 pixels per inch an edge at pixel 10
  // becomes 150.
  const TRect area{Twips(ARect.Left + xMargin, x), Twips(ARect.Top + yMargin, y), Twips(ARect.Right - xMargin, x),
                   Twips(ARect.Bottom - yMargin, y)};
  // The same context serves for drawing and measuring, and the character range 0 to -1 means the
  // whole text.
  FORMATRANGE range{dc, dc, area, area, {0, -1}};
  const int mapMode = SetMapMode(dc, MM_TEXT);
  richEdit_->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range));
  SetMapMode(dc, mapMode);
  // A null range makes the control drop the device information it cached while formatting; without
  // this it would be kept for a context that may be gone by the next cell.
  richEdit_->Perform(EM_FORMATRANGE, 0, 0);
}
