// TPrintSettings; see print_settings.h.
#include "grid/string_grid/settings/print_settings.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/graphics/font.h"

// Registers the grid's print settings by name, creates the objects behind them and copies a whole
// set from another instance. Plain values sit in stored fields, while the title lines and the
// fonts are objects made in the constructor and kept for the life of the settings. Setters for
// those objects copy contents into the existing object, so pointers handed out by the getters stay
// valid after a set. Assign uses both ways: direct field copies for the plain values, then the
// object setters.
PR_PUBLISH(TPrintSettings) {
  // Each Default in this table equals the starting value of its field in print_settings.h. Keep
  // the pairs equal when changing either side.
  p.Property("BorderStyle", &TPrintSettings::BorderStyle, &TPrintSettings::SetBorderStyle).Default(psSolid);
  p.Property("Borders", &TPrintSettings::Borders, &TPrintSettings::SetBorders).Default(pbSingle);
  p.Property("Centered", &TPrintSettings::Centered, &TPrintSettings::SetCentered).Default(true);
  p.Property("ColumnSpacing", &TPrintSettings::ColumnSpacing, &TPrintSettings::SetColumnSpacing).Default(0);
  p.Property("Date", &TPrintSettings::Date, &TPrintSettings::SetDate).Default(rpNone);
  // The string properties are registered without a Default. Their starting values stand only in
  // the header, for example "dd/mm/yyyy" here and "/" for PageNumSep.
  p.Property("DateFormat", &TPrintSettings::DateFormat, &TPrintSettings::SetDateFormat);
  p.Property("FitToPage", &TPrintSettings::FitToPage, &TPrintSettings::SetFitToPage).Default(fpNever);
  p.Property("FixedHeight", &TPrintSettings::FixedHeight, &TPrintSettings::SetFixedHeight).Default(0);
  p.Property("FixedWidth", &TPrintSettings::FixedWidth, &TPrintSettings::SetFixedWidth).Default(0);
  p.Property("FooterSize", &TPrintSettings::FooterSize, &TPrintSettings::SetFooterSize).Default(0);
  p.Property("HeaderSize", &TPrintSettings::HeaderSize, &TPrintSettings::SetHeaderSize).Default(0);
  p.Property("JobName", &TPrintSettings::JobName, &TPrintSettings::SetJobName);
  p.Property("LeftSize", &TPrintSettings::LeftSize, &TPrintSettings::SetLeftSize).Default(0);
  p.Property("MaxPagesOffset", &TPrintSettings::MaxPagesOffset, &TPrintSettings::SetMaxPagesOffset).Default(0);
  p.Property("NoAutoSize", &TPrintSettings::NoAutoSize, &TPrintSettings::SetNoAutoSize).Default(false);
  p.Property("NoAutoSizeRow", &TPrintSettings::NoAutoSizeRow, &TPrintSettings::SetNoAutoSizeRow).Default(false);
  p.Property("Orientation", &TPrintSettings::Orientation, &TPrintSettings::SetOrientation).Default(poPortrait);
  p.Property("PageNr", &TPrintSettings::PageNr, &TPrintSettings::SetPageNr).Default(rpNone);
  p.Property("PageNumSep", &TPrintSettings::PageNumSep, &TPrintSettings::SetPageNumSep);
  p.Property("PageNumberOffset", &TPrintSettings::PageNumberOffset, &TPrintSettings::SetPageNumberOffset).Default(0);
  p.Property("PagePrefix", &TPrintSettings::PagePrefix, &TPrintSettings::SetPagePrefix);
  p.Property("PageSuffix", &TPrintSettings::PageSuffix, &TPrintSettings::SetPageSuffix);
  p.Property("PrintGraphics", &TPrintSettings::PrintGraphics, &TPrintSettings::SetPrintGraphics).Default(false);
  p.Property("RepeatFixedCols", &TPrintSettings::RepeatFixedCols, &TPrintSettings::SetRepeatFixedCols).Default(false);
  p.Property("RepeatFixedRows", &TPrintSettings::RepeatFixedRows, &TPrintSettings::SetRepeatFixedRows).Default(false);
  p.Property("RightSize", &TPrintSettings::RightSize, &TPrintSettings::SetRightSize).Default(0);
  p.Property("RowSpacing", &TPrintSettings::RowSpacing, &TPrintSettings::SetRowSpacing).Default(0);
  p.Property("Time", &TPrintSettings::Time, &TPrintSettings::SetTime).Default(rpNone);
  p.Property("Title", &TPrintSettings::Title, &TPrintSettings::SetTitle).Default(rpNone);
  p.Property("TitleSpacing", &TPrintSettings::TitleSpacing, &TPrintSettings::SetTitleSpacing).Default(0);
  p.Property("TitleText", &TPrintSettings::TitleText, &TPrintSettings::SetTitleText);
  p.Property("UseDefaultOrientation", &TPrintSettings::UseDefaultOrientation, &TPrintSettings::SetUseDefaultOrientation)
      .Default(false);
  p.Property("UseDisplayFont", &TPrintSettings::UseDisplayFont, &TPrintSettings::SetUseDisplayFont).Default(true);
  p.Property("UseFixedHeight", &TPrintSettings::UseFixedHeight, &TPrintSettings::SetUseFixedHeight).Default(false);
  p.Property("UseFixedWidth", &TPrintSettings::UseFixedWidth, &TPrintSettings::SetUseFixedWidth).Default(false);
  // The fonts and the title lines are registered through getters that return the owned object and
  // setters that copy into it, so setting one of these properties does not replace the object.
  p.Property("FixedFont", &TPrintSettings::FixedFont, &TPrintSettings::SetFixedFont);
  p.Property("Font", &TPrintSettings::Font, &TPrintSettings::SetFont);
  p.Property("FooterFont", &TPrintSettings::FooterFont, &TPrintSettings::SetFooterFont);
  p.Property("HeaderFont", &TPrintSettings::HeaderFont, &TPrintSettings::SetHeaderFont);
  p.Property("TitleLines", &TPrintSettings::TitleLines, &TPrintSettings::SetTitleLines);
}

// Creates all the owned objects up front, so the getters and setters need no null test. The
// initialisers follow the order of the members in the class, which is the order in which they run
// whatever is written here.
TPrintSettings::TPrintSettings(TProStringGrid* AGrid)
    : grid_(AGrid),
      titleLines_(std::make_unique<TStringList>()),
      font_(std::make_unique<TFont>()),
      fixedFont_(std::make_unique<TFont>()),
      headerFont_(std::make_unique<TFont>()),
      footerFont_(std::make_unique<TFont>()) {}

// Defined here because the header only forward-declares TFont and TStringList, and unique_ptr
// needs the complete types to delete them. Defaulting it in the header would break files that
// include the header alone.
TPrintSettings::~TPrintSettings() = default;

// Takes any TStrings, though the getter returns the TStringList held here. Only the contents are
// taken over; the caller keeps ownership of Value. The font setters below work the same way.
void TPrintSettings::SetTitleLines(TStrings* Value) { titleLines_->Assign(Value); }
void TPrintSettings::SetFont(TFont* Value) { font_->Assign(Value); }
void TPrintSettings::SetFixedFont(TFont* Value) { fixedFont_->Assign(Value); }
void TPrintSettings::SetHeaderFont(TFont* Value) { headerFont_->Assign(Value); }
void TPrintSettings::SetFooterFont(TFont* Value) { footerFont_->Assign(Value); }

void TPrintSettings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TPrintSettings*>(Source);
  // A null Source raises as well, because its cast also gives null. The check comes before the
  // first copy, so a refused source changes nothing. The lines below rely on this call not
  // returning, since they read through source.
  if (source == nullptr) RaiseInvalidCast();
  // The plain values are written straight to the fields. The grid pointer is left out on purpose
  // of the copy: the target stays tied to the grid it was built with.
  FooterSize_ = source->FooterSize_;
  HeaderSize_ = source->HeaderSize_;
  LeftSize_ = source->LeftSize_;
  RightSize_ = source->RightSize_;
  ColumnSpacing_ = source->ColumnSpacing_;
  RowSpacing_ = source->RowSpacing_;
  TitleSpacing_ = source->TitleSpacing_;
  PageNumberOffset_ = source->PageNumberOffset_;
  MaxPagesOffset_ = source->MaxPagesOffset_;
  FixedWidth_ = source->FixedWidth_;
  FixedHeight_ = source->FixedHeight_;
  Time_ = source->Time_;
  Date_ = source->Date_;
  PageNr_ = source->PageNr_;
  Title_ = source->Title_;
  DateFormat_ = source->DateFormat_;
  TitleText_ = source->TitleText_;
  PagePrefix_ = source->PagePrefix_;
  PageSuffix_ = source->PageSuffix_;
  JobName_ = source->JobName_;
  PageNumSep_ = source->PageNumSep_;
  Borders_ = source->Borders_;
  BorderStyle_ = source->BorderStyle_;
  Centered_ = source->Centered_;
  UseDisplayFont_ = source->UseDisplayFont_;
  RepeatFixedRows_ = source->RepeatFixedRows_;
  RepeatFixedCols_ = source->RepeatFixedCols_;
  UseFixedHeight_ = source->UseFixedHeight_;
  UseFixedWidth_ = source->UseFixedWidth_;
  NoAutoSize_ = source->NoAutoSize_;
  NoAutoSizeRow_ = source->NoAutoSizeRow_;
  PrintGraphics_ = source->PrintGraphics_;
  UseDefaultOrientation_ = source->UseDefaultOrientation_;
  Orientation_ = source->Orientation_;
  FitToPage_ = source->FitToPage_;
  // The owned objects go through their setters so that each side keeps its own. After the copy, a
  // change to the source's font does not reach this one. They come last, so an exception raised in
  // one of them leaves the plain values already copied.
  SetTitleLines(source->TitleLines());
  SetFont(source->Font());
  SetFixedFont(source->FixedFont());
  SetHeaderFont(source->HeaderFont());
  SetFooterFont(source->FooterFont());
}
