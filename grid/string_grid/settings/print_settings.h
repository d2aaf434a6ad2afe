// TPrintSettings (the string grid's PrintSettings): page layout, titles, fonts, borders and fitting
// of the grid's printed output, kept for the form image and Assign; printing itself is not part of
// this system.  It owns its four fonts and its title lines (setting one copies it).  Assign takes
// only another TPrintSettings; any other source raises the platform's invalid-cast error.
#pragma once

#include <memory>
#include <string>

#include "grid/string_grid/settings/stored_property.h"
#include "platform/classes/components/persistent.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/graphics/printer_types.h"

// Declares the grid's print settings as a holder of values: plain properties in stored fields, and
// title lines and fonts as objects it owns. Readers get raw pointers to the owned objects and may
// change them in place, while the setters copy from an object the caller keeps. The classes are
// only named here, so code that uses a font or the title lines must include their own headers.
class TFont;
class TProStringGrid;
class TStringList;
class TStrings;

// rpNone is the starting value of Time, Date, PageNr and Title, which all share this enumeration.
PR_ENUM(TPrintPosition, rpNone, rpTopLeft, rpTopRight, rpTopCenter, rpBottomLeft, rpBottomRight, rpBottomCenter)
PR_ENUM(TPrintBorders, pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical,
        pbAroundHorizontal, pbCustom)
PR_ENUM(TFitToPage, fpNever, fpGrow, fpShrink, fpAlways, fpCustom)

class TPrintSettings : public TPersistent {
  PR_CLASS(TPrintSettings, TPersistent)

 public:
  explicit TPrintSettings(TProStringGrid* AGrid);
  // Declared here and defined in the source file, where the types held by the unique_ptr members
  // are complete.
  ~TPrintSettings() override;

  void Assign(TPersistent* Source) override;

  TProStringGrid* Grid() const { return grid_; }
  // The pointer belongs to this object: callers must not delete it or keep it beyond the life of
  // the settings. The same holds for the font getters.
  TStringList* TitleLines() const { return titleLines_.get(); }
  // Accepts the base type TStrings, so lines can come from another kind of string list than the
  // one returned above.
  void SetTitleLines(TStrings* Value);
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value);
  TFont* FixedFont() const { return fixedFont_.get(); }
  void SetFixedFont(TFont* Value);
  TFont* HeaderFont() const { return headerFont_.get(); }
  void SetHeaderFont(TFont* Value);
  TFont* FooterFont() const { return footerFont_.get(); }
  void SetFooterFont(TFont* Value);

 private:
  // Not owned: the pointer is kept as passed to the constructor and is not deleted here. Assign
  // leaves it alone.
  TProStringGrid* grid_;
  // Filled by the constructor and not replaced afterwards; the setters change the contents only.
  std::unique_ptr<TStringList> titleLines_;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TFont> fixedFont_;
  std::unique_ptr<TFont> headerFont_;
  std::unique_ptr<TFont> footerFont_;

  PR_STORED_PROPERTY(Integer, FooterSize, 0)
  PR_STORED_PROPERTY(Integer, HeaderSize, 0)
  PR_STORED_PROPERTY(Integer, LeftSize, 0)
  PR_STORED_PROPERTY(Integer, RightSize, 0)
  PR_STORED_PROPERTY(Integer, ColumnSpacing, 0)
  PR_STORED_PROPERTY(Integer, RowSpacing, 0)
  PR_STORED_PROPERTY(Integer, TitleSpacing, 0)
  PR_STORED_PROPERTY(Integer, PageNumberOffset, 0)
  PR_STORED_PROPERTY(Integer, MaxPagesOffset, 0)
  PR_STORED_PROPERTY(Integer, FixedWidth, 0)
  PR_STORED_PROPERTY(Integer, FixedHeight, 0)
  PR_STORED_PROPERTY(TPrintPosition, Time, rpNone)
  PR_STORED_PROPERTY(TPrintPosition, Date, rpNone)
  PR_STORED_PROPERTY(TPrintPosition, PageNr, rpNone)
  PR_STORED_PROPERTY(TPrintPosition, Title, rpNone)
  PR_STORED_PROPERTY(std::string, DateFormat, "dd/mm/yyyy")
  PR_STORED_PROPERTY(std::string, TitleText, "")
  PR_STORED_PROPERTY(std::string, PagePrefix, "")
  PR_STORED_PROPERTY(std::string, PageSuffix, "")
  PR_STORED_PROPERTY(std::string, JobName, "")
  PR_STORED_PROPERTY(std::string, PageNumSep, "/")
  PR_STORED_PROPERTY(TPrintBorders, Borders, pbSingle)
  PR_STORED_PROPERTY(TPenStyle, BorderStyle, psSolid)
  PR_STORED_PROPERTY(bool, Centered, true)
  PR_STORED_PROPERTY(bool, UseDisplayFont, true)
  PR_STORED_PROPERTY(bool, RepeatFixedRows, false)
  PR_STORED_PROPERTY(bool, RepeatFixedCols, false)
  PR_STORED_PROPERTY(bool, UseFixedHeight, false)
  PR_STORED_PROPERTY(bool, UseFixedWidth, false)
  PR_STORED_PROPERTY(bool, NoAutoSize, false)
  PR_STORED_PROPERTY(bool, NoAutoSizeRow, false)
  PR_STORED_PROPERTY(bool, PrintGraphics, false)
  PR_STORED_PROPERTY(bool, UseDefaultOrientation, false)
  PR_STORED_PROPERTY(TPrinterOrientation, Orientation, poPortrait)
  PR_STORED_PROPERTY(TFitToPage, FitToPage, fpNever)
};
