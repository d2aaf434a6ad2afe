// THTMLSettings; see html_settings.h.
#include "grid/string_grid/settings/html_settings.h"

#include "grid/string_grid/data/int_list.h"
#include "platform/classes/type_info/publisher.h"

// Publishes the fifteen HTML settings and copies those same fifteen from another object of the
// class. The list of column widths stands apart: it is created with the settings and owned by
// them, but it is neither published nor copied by Assign.
PR_PUBLISH(THTMLSettings) {
  p.Property("AutoPreview", &THTMLSettings::AutoPreview, &THTMLSettings::SetAutoPreview).Default(false);
  p.Property("BorderSize", &THTMLSettings::BorderSize, &THTMLSettings::SetBorderSize).Default(1);
  p.Property("CellPadding", &THTMLSettings::CellPadding, &THTMLSettings::SetCellPadding).Default(0);
  p.Property("CellSpacing", &THTMLSettings::CellSpacing, &THTMLSettings::SetCellSpacing).Default(0);
  p.Property("ConvertSpecialChars", &THTMLSettings::ConvertSpecialChars, &THTMLSettings::SetConvertSpecialChars)
      .Default(false);
  // FooterFile, HeaderFile, PrefixTag, SuffixTag and TableStyle are published without a default,
  // unlike the numbers and switches around them.
  p.Property("FooterFile", &THTMLSettings::FooterFile, &THTMLSettings::SetFooterFile);
  p.Property("HeaderFile", &THTMLSettings::HeaderFile, &THTMLSettings::SetHeaderFile);
  p.Property("NonBreakingText", &THTMLSettings::NonBreakingText, &THTMLSettings::SetNonBreakingText).Default(false);
  p.Property("PrefixTag", &THTMLSettings::PrefixTag, &THTMLSettings::SetPrefixTag);
  p.Property("SaveColor", &THTMLSettings::SaveColor, &THTMLSettings::SetSaveColor).Default(true);
  p.Property("SaveFonts", &THTMLSettings::SaveFonts, &THTMLSettings::SetSaveFonts).Default(true);
  p.Property("SuffixTag", &THTMLSettings::SuffixTag, &THTMLSettings::SetSuffixTag);
  p.Property("TableStyle", &THTMLSettings::TableStyle, &THTMLSettings::SetTableStyle);
  p.Property("Width", &THTMLSettings::Width, &THTMLSettings::SetWidth).Default(100);
  p.Property("XHTML", &THTMLSettings::XHTML, &THTMLSettings::SetXHTML).Default(false);
}

// The list is made at once, so colWidths_ holds an object from the start and is not created on
// first use.
THTMLSettings::THTMLSettings() : colWidths_(std::make_unique<TIntList>(0, 0)) {}

// Defined in this file, where int_list.h is included, so that TIntList is a complete type when
// unique_ptr deletes the list.
THTMLSettings::~THTMLSettings() = default;

void THTMLSettings::Assign(TPersistent* Source) {
  // The cast fails for a null Source and for another class alike; both return with no field
  // changed and without calling the base class's Assign.
  auto* source = dynamic_cast<THTMLSettings*>(Source);
  if (source == nullptr) return;
  // Fields are copied straight from field to field, so no setter runs during the copy. A new
  // published setting needs its own line here, or the target keeps its old value. The target also
  // keeps its own colWidths_, and the two objects never share a list.
  BorderSize_ = source->BorderSize_;
  CellSpacing_ = source->CellSpacing_;
  CellPadding_ = source->CellPadding_;
  SaveColor_ = source->SaveColor_;
  SaveFonts_ = source->SaveFonts_;
  FooterFile_ = source->FooterFile_;
  HeaderFile_ = source->HeaderFile_;
  TableStyle_ = source->TableStyle_;
  PrefixTag_ = source->PrefixTag_;
  SuffixTag_ = source->SuffixTag_;
  Width_ = source->Width_;
  XHTML_ = source->XHTML_;
  ConvertSpecialChars_ = source->ConvertSpecialChars_;
  AutoPreview_ = source->AutoPreview_;
  NonBreakingText_ = source->NonBreakingText_;
}
