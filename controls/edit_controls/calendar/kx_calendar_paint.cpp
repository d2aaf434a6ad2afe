// The calendar's painting: each part excludes its area from the clip region, so that the final
// fill in the control colour covers only what no part painted.
#include <string>

#include "controls/edit_controls/calendar/kx_calendar.h"
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/font.h"

namespace {

constexpr TColor kCalendarTodayFrame = 0x000080;
constexpr TkxTextFlags kCalendarCentred = tfAlignHCenter | tfAlignVCenter | tfSingleLine;
constexpr TkxTextFlags kCalendarRightAligned = tfAlignRight | tfAlignVCenter | tfSingleLine;

// Leaves the pen in Color, so a caller passes a colour for each line. Callers give the exclusive
// right or bottom edge as the end point, since a GDI line stops short of its end point.
void DrawCalendarLine(TkxCanvas& Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2, TColor Color) {
  Canvas.GetPen()->SetColor(Color);
  Canvas.MoveTo(X1, Y1);
  Canvas.LineTo(X2, Y2);
}

}  // namespace

// shownMonthStart_ must be a valid date here, because the decoded month indexes the name table:
// March is month 3 and entry 2. The offset goes into the text only, so the stored month stays a
// real date.
std::string TkxCustomCalendar::MonthCaptionText() const {
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  const std::string name = FormatSettings.LongMonthNames[month - 1];
  return arrowsForYear_ ? name : name + " " + std::to_string(Integer(year) + CalendarYearOffset);
}

std::string TkxCustomCalendar::YearCaptionText() const {
  if (!arrowsForYear_) return std::string();
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  return std::to_string(Integer(year) + CalendarYearOffset);
}

std::string TkxCustomCalendar::DayLetter(Integer Column) {
  // The modulo wraps the week round the name table: with WeekStartDay 1, column 0 takes entry 1
  // and column 6 takes (1 + 6) % 7 = 0.
  const std::string& name = FormatSettings.ShortDayNames[(GetFormatController()->WeekStartDay + Column) % 7];
  if (name.empty()) return std::string();
  const TFontCharset charset = Font()->Charset();
  // The ASCII test looks at entry 0 whatever the column, so the seven letters of the row are
  // picked by the same rule.
  const std::string& first = FormatSettings.ShortDayNames[0];
  const bool lastLetter = (charset == GB2312_CHARSET || charset == CHINESEBIG5_CHARSET || charset == ARABIC_CHARSET) &&
                          !first.empty() && static_cast<unsigned char>(first[0]) >= 0x80;
  return lastLetter ? name.substr(name.size() - 1) : name.substr(0, 1);
}

Integer TkxCustomCalendar::WeekNumberOfRow(Integer Row) const {
  const TDateTime date = DateOfCell(0, Row);
  // With January of the year 100 shown, the top row starts before the first valid date and gets 0,
  // which PaintWeekNumbers takes as nothing to draw.
  if (!IsValidCalendarDate(date)) return 0;
  const TkxFormatController* formats = GetFormatController();
  return WeekOfYear(formats->WeekStartDay, formats->FirstWeekRule, date);
}

void TkxCustomCalendar::Paint() {
  TkxCanvas& canvas = *KxCanvas();
  // The parts shrink the clip region as they go; the pop at the end undoes this, so the exclusions
  // do not outlast one paint.
  canvas.PushClipRegion();
  canvas.SetFont(Font());
  if (kind_ == ckDateTime) PaintDateTimeCaption();
  PaintHeader();
  PaintDaysOfWeek();
  PaintDays();
  if (weekNumbers_) PaintWeekNumbers();
  if (kind_ == ckDateTime) PaintButtonsRegion();
  // Has to come last: it fills the whole client area, and painted pixels survive only where a part
  // excluded them. It also colours the gaps between parts, such as the pixel row between the
  // header and the day letters.
  canvas.FillSolidRect(ClientRect(), Color());
  canvas.PopClipRegion();
}

void TkxCustomCalendar::PaintDateTimeCaption() {
  TkxCanvas& canvas = *KxCanvas();
  const TRect& r = dateTimeCaptionRect_;
  canvas.FillSolidRect(r, Color());
  if (UsesNativeStyle()) GetPainter()->PaintHeaderSectionFrame(canvas, r, kxBordersAll, kxbsNormal);
  else if (flat_) DrawCalendarLine(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, clBtnText);
  else canvas.Draw3DEdge(r, false, false);
  std::string text;
  // Date-times before 30 December 1899 are negative and their time fraction counts away from zero,
  // hence the sign factor: day -2 at 06:00 is -2.25, not -1.75. Without a selection the caption
  // keeps its frame but stays empty.
  if (selectedDate_ != NullDate) text = DateTimeToStr(selectedDate_ + GetSignFactor(selectedDate_) * TimeEditorTime());
  canvas.GetFont()->SetColor(clBtnText);
  canvas.GetBrush()->SetStyle(bsClear);
  canvas.DrawText(text, r, kCalendarCentred);
  canvas.ExcludeClipRect(r);
}

void TkxCustomCalendar::PaintHeader() {
  TkxCanvas& canvas = *KxCanvas();
  const bool themed = UsesNativeStyle();
  const bool office11 = IsOffice11Painter();
  canvas.FillSolidRect(headerRect_, Color());
  if (themed) GetPainter()->PaintHeaderSectionFrame(canvas, headerRect_, kxBordersAll, kxbsNormal);
  for (Integer i = 0; i < ArrowCount(); ++i) {
    const TRect& r = arrowRects_[i];
    if (!themed) {
      canvas.FillSolidRect(r, office11 ? GetPainter()->GetFaceColor() : clBtnFace);
      // Only the flat date mode needs this top line; in the other unthemed modes a frame or edge
      // round the whole header follows below.
      if (flat_ && kind_ == ckDate) DrawCalendarLine(canvas, r.Left, r.Top, r.Right, r.Top, clBtnShadow);
      DrawCalendarLine(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, clBtnShadow);
    }
    // Odd indexes are the "next" arrows (1 month, 3 year) and point right; even ones point left.
    GetPainter()->FillArrow(canvas, r, i % 2 == 1 ? gdRight : gdLeft, clBtnText);
  }
  canvas.GetBrush()->SetStyle(bsClear);
  canvas.GetFont()->SetColor(hotTrackRegion_ == chrMonthCaption ? clHotLight : clBtnText);
  canvas.DrawText(MonthCaptionText(), monthCaptionRect_, kCalendarCentred);
  if (arrowsForYear_) {
    canvas.GetFont()->SetColor(hotTrackRegion_ == chrYearCaption ? clHotLight : clBtnText);
    canvas.DrawText(YearCaptionText(), yearCaptionRect_, kCalendarCentred);
  }
  canvas.GetFont()->SetColor(clBtnText);
  // Drawn after the arrows and captions, so the border lies on top wherever they meet. Flat is
  // tested first, so the Office 11 variants apply to flat calendars only.
  if (!themed) {
    if (!flat_) canvas.Draw3DEdge(headerRect_, false, false);
    else if (kind_ == ckDateTime) canvas.FrameRect(headerRect_, office11 ? Color() : clBtnShadow);
    else if (office11) canvas.FrameRect(headerRect_, Color(), 2);
    else DrawCalendarLine(canvas, headerRect_.Left, headerRect_.Bottom - 1, headerRect_.Right, headerRect_.Bottom - 1,
                          clBtnText);
  }
  canvas.ExcludeClipRect(headerRect_);
}

void TkxCustomCalendar::PaintDaysOfWeek() {
  TkxCanvas& canvas = *KxCanvas();
  const TRect first = CellRect(0, 0);
  const Integer bottom = first.Top;
  const Integer top = headerRect_.Bottom + 1;
  canvas.FillSolidRect({dayAreaRect_.Left, top, dayAreaRect_.Right, bottom}, Color());
  canvas.GetBrush()->SetStyle(bsClear);
  canvas.GetFont()->SetColor(clBtnText);
  for (Integer c = 0; c < 7; ++c) {
    // The letters end 3 pixels before the column's right edge, the same inset as the day numbers.
    // With the grid at 10 and columns 20 wide, column 1 runs from 30 to 47. The two pixels left
    // free at the bottom hold the separator lines.
    const TRect r{first.Left + c * colWidth_, top, first.Left + (c + 1) * colWidth_ - 3, bottom - 2};
    canvas.DrawText(DayLetter(c), r, kCalendarRightAligned);
  }
  DrawCalendarLine(canvas, first.Left, bottom - 2, first.Left + 7 * colWidth_, bottom - 2, clBtnShadow);
  DrawCalendarLine(canvas, first.Left, bottom - 1, first.Left + 7 * colWidth_, bottom - 1, clWindow);
  if (kind_ == ckDate && HasButtonsRegion())
    DrawCalendarLine(canvas, first.Left, dayAreaRect_.Bottom, first.Left + 7 * colWidth_, dayAreaRect_.Bottom,
                     clBtnShadow);
  canvas.ExcludeClipRect({dayAreaRect_.Left, top, dayAreaRect_.Right, bottom});
}

void TkxCustomCalendar::PaintDays() {
  TkxCanvas& canvas = *KxCanvas();
  const TDateTime today = Date();
  // With no date selected, today is highlighted instead. Cells are matched by exact equality and
  // hold whole days, so a selection carrying a time fraction would match none.
  const TDateTime shownSelection = selectedDate_ != NullDate ? selectedDate_ : today;
  const TDateTime lastDay = GetLastDayOfShownMonth();
  const TkxLookAndFeelPainterClass painter = GetPainter();
  for (Integer row = 0; row < 6; ++row) {
    for (Integer column = 0; column < 7; ++column) {
      TRect r = CellRect(column, row);
      const TDateTime date = DateOfCell(column, row);
      if (date == today) {
        canvas.FrameRect(r, kCalendarTodayFrame);
        // Shrinking the rectangle keeps the fill below off the frame, so today stays framed even
        // when it is also the selected day.
        InflateRect(&r, -1, -1);
      }
      TColor text = clWindowText;
      if (date == shownSelection) {
        canvas.FillSolidRect(r, painter->GetSelectionColor());
        text = painter->GetSelectionTextColor();
      } else {
        canvas.FillSolidRect(r, Color());
        // Days of the neighbouring months are greyed, but a selected one keeps the selection text
        // colour because this test is in the other branch.
        if (date < shownMonthStart_ || date > lastDay) text = clGrayText;
      }
      Word year, month, day;
      std::string number;
      // Cells beyond the valid range, such as those after 31 December 9999, are filled but get no
      // number.
      if (IsValidCalendarDate(date)) {
        DecodeDate(date, year, month, day);
        number = std::to_string(day);
      }
      canvas.GetBrush()->SetStyle(bsClear);
      canvas.GetFont()->SetColor(text);
      canvas.DrawText(number, {r.Left, r.Top, r.Right - 3, r.Bottom}, kCalendarRightAligned);
      // Excludes the full cell rather than r, which was shrunk for today; otherwise the final fill
      // would wipe out today's frame. It must follow the drawing, which the clip would otherwise
      // suppress.
      canvas.ExcludeClipRect(CellRect(column, row));
    }
  }
}

void TkxCustomCalendar::PaintWeekNumbers() {
  TkxCanvas& canvas = *KxCanvas();
  const TRect first = CellRect(0, 0);
  // The column ends one side margin left of the grid. With the grid at 40, a margin of 5 and
  // weekNumberWidth_ 12, it spans 18 to 35; the numbers end at 32 and the line stands at 34.
  const TRect column{first.Left - sideWidth_ - WeekNumberColumnWidth(), first.Top, first.Left - sideWidth_,
                     first.Top + 6 * rowHeight_};
  canvas.FillSolidRect(column, Color());
  DrawCalendarLine(canvas, column.Right - 1, column.Top, column.Right - 1, column.Bottom, clBtnShadow);
  canvas.SetFont(SmallFont());
  canvas.GetBrush()->SetStyle(bsClear);
  canvas.GetFont()->SetColor(clBtnText);
  for (Integer row = 0; row < 6; ++row) {
    const Integer week = WeekNumberOfRow(row);
    if (week == 0) continue;
    const TRect r{column.Left, column.Top + row * rowHeight_, column.Right - 3, column.Top + (row + 1) * rowHeight_};
    canvas.DrawText(std::to_string(week), r, kCalendarRightAligned);
  }
  // Paint selects the normal font only once, at its start, so a part that changes it has to put it
  // back.
  canvas.SetFont(Font());
  canvas.ExcludeClipRect(column);
}

void TkxCustomCalendar::PaintButtonsRegion() {
  TkxCanvas& canvas = *KxCanvas();
  const TRect region{0, Height() - buttonsRegionHeight_, Width(), Height()};
  TColor border = GetPainter()->GetSkinContainerBorderColor();
  // clDefault is a marker rather than a colour to draw with, so the button text colour replaces
  // it.
  if (border == clDefault) border = clBtnText;
  DrawCalendarLine(canvas, region.Left, region.Top, region.Right, region.Top, border);
  if (!flat_) canvas.Draw3DEdge(region, false, false);
  // Half a column to the right of the days: with the day area ending at 150 and columns 20 wide, x
  // is 160. The line's lower end follows the time editor, which must have been placed by then.
  const Integer x = dayAreaRect_.Right + colWidth_ / 2;
  DrawCalendarLine(canvas, x, dayAreaRect_.Top, x, timeEdit_->Top() + timeEdit_->Height(), clBtnShadow);
}
