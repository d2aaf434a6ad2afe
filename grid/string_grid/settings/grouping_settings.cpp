// TGrouping; see grouping_settings.h.
#include "grid/string_grid/settings/grouping_settings.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the fifteen settings for group header and summary rows and copies ten of them from
// another object. The setters and Assign only store values and no event is fired, so whoever
// changes a setting must also see to any repaint.
PR_PUBLISH(TGrouping) {
  // clNone is a marker for no colour and not a colour to paint with, so code that reads the
  // colours defaulting to it has to test for it first.
  p.Property("HeaderColor", &TGrouping::HeaderColor, &TGrouping::SetHeaderColor).Type(ColorTypeInfo()).Default(clNone);
  p.Property("HeaderColorTo", &TGrouping::HeaderColorTo, &TGrouping::SetHeaderColorTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("HeaderLineColor", &TGrouping::HeaderLineColor, &TGrouping::SetHeaderLineColor)
      .Type(ColorTypeInfo())
      .Default(clBlue);
  // The default of 2 repeats the initial value in the class, as the other defaults in this list
  // do; change both together.
  p.Property("HeaderLineWidth", &TGrouping::HeaderLineWidth, &TGrouping::SetHeaderLineWidth).Default(2);
  p.Property("HeaderTextColor", &TGrouping::HeaderTextColor, &TGrouping::SetHeaderTextColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("HeaderUnderline", &TGrouping::HeaderUnderline, &TGrouping::SetHeaderUnderline).Default(false);
  p.Property("MergeHeader", &TGrouping::MergeHeader, &TGrouping::SetMergeHeader).Default(false);
  p.Property("MergeSummary", &TGrouping::MergeSummary, &TGrouping::SetMergeSummary).Default(false);
  p.Property("Summary", &TGrouping::Summary, &TGrouping::SetSummary).Default(false);
  p.Property("SummaryColor", &TGrouping::SummaryColor, &TGrouping::SetSummaryColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("SummaryColorTo", &TGrouping::SummaryColorTo, &TGrouping::SetSummaryColorTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("SummaryLine", &TGrouping::SummaryLine, &TGrouping::SetSummaryLine).Default(false);
  p.Property("SummaryLineColor", &TGrouping::SummaryLineColor, &TGrouping::SetSummaryLineColor)
      .Type(ColorTypeInfo())
      .Default(clBlue);
  p.Property("SummaryLineWidth", &TGrouping::SummaryLineWidth, &TGrouping::SetSummaryLineWidth).Default(2);
  p.Property("SummaryTextColor", &TGrouping::SummaryTextColor, &TGrouping::SetSummaryTextColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
}

void TGrouping::Assign(TPersistent* Source) {
  // A null Source or an object of another class gives null, and the grouping then stays as it was.
  auto* source = dynamic_cast<TGrouping*>(Source);
  if (source == nullptr) return;
  // The line colours, the line widths and Summary are not part of the copy. For example, a target
  // with SummaryLineWidth 3 that takes SummaryLine true from a source with width 2 turns its line
  // on and keeps the width of 3.
  HeaderColor_ = source->HeaderColor_;
  HeaderColorTo_ = source->HeaderColorTo_;
  HeaderTextColor_ = source->HeaderTextColor_;
  HeaderUnderline_ = source->HeaderUnderline_;
  MergeHeader_ = source->MergeHeader_;
  MergeSummary_ = source->MergeSummary_;
  SummaryColor_ = source->SummaryColor_;
  SummaryColorTo_ = source->SummaryColorTo_;
  SummaryTextColor_ = source->SummaryTextColor_;
  SummaryLine_ = source->SummaryLine_;
}
