// TGridProgressAppearance; see grid_progress_appearance.h.
#include "grid/string_grid/settings/grid_progress_appearance.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the twenty-one progress-bar settings and copies them as a set. A single property is
// changed through the setter generated in the class, which compares, stores and fires OnChange.
// Assign goes round those setters: it writes the fields directly and fires the event itself at the
// end, so a handler sees one change and a complete set of values.
PR_PUBLISH(TGridProgressAppearance) {
  p.Property("BorderColor", &TGridProgressAppearance::BorderColor, &TGridProgressAppearance::SetBorderColor)
      .Type(ColorTypeInfo())
      .Default(clBlack);
  p.Property("CompleteColor", &TGridProgressAppearance::CompleteColor, &TGridProgressAppearance::SetCompleteColor)
      .Type(ColorTypeInfo())
      .Default(clRed);
  p.Property("CompleteFontColor", &TGridProgressAppearance::CompleteFontColor,
             &TGridProgressAppearance::SetCompleteFontColor)
      .Type(ColorTypeInfo())
      .Default(clBlue);
  p.Property("CompletionSmooth", &TGridProgressAppearance::CompletionSmooth,
             &TGridProgressAppearance::SetCompletionSmooth)
      .Default(true);
  p.Property("Level0Color", &TGridProgressAppearance::Level0Color, &TGridProgressAppearance::SetLevel0Color)
      .Type(ColorTypeInfo())
      .Default(clLime);
  // A colour given as a number appears twice, here and as the initial value in the class, and the
  // two must stay equal. The same holds for the other numeric level colours below.
  p.Property("Level0ColorTo", &TGridProgressAppearance::Level0ColorTo, &TGridProgressAppearance::SetLevel0ColorTo)
      .Type(ColorTypeInfo())
      .Default(0xE1FFE1);
  p.Property("Level1Color", &TGridProgressAppearance::Level1Color, &TGridProgressAppearance::SetLevel1Color)
      .Type(ColorTypeInfo())
      .Default(clYellow);
  p.Property("Level1ColorTo", &TGridProgressAppearance::Level1ColorTo, &TGridProgressAppearance::SetLevel1ColorTo)
      .Type(ColorTypeInfo())
      .Default(0xCAFFFF);
  // The setters of Level1Perc and Level2Perc check neither range nor order. Keeping Level1Perc
  // below Level2Perc, as in the defaults 70 and 90, is up to whoever sets them.
  p.Property("Level1Perc", &TGridProgressAppearance::Level1Perc, &TGridProgressAppearance::SetLevel1Perc).Default(70);
  p.Property("Level2Color", &TGridProgressAppearance::Level2Color, &TGridProgressAppearance::SetLevel2Color)
      .Type(ColorTypeInfo())
      .Default(0x53A9FF);
  p.Property("Level2ColorTo", &TGridProgressAppearance::Level2ColorTo, &TGridProgressAppearance::SetLevel2ColorTo)
      .Type(ColorTypeInfo())
      .Default(0xA8D3FF);
  p.Property("Level2Perc", &TGridProgressAppearance::Level2Perc, &TGridProgressAppearance::SetLevel2Perc).Default(90);
  p.Property("Level3Color", &TGridProgressAppearance::Level3Color, &TGridProgressAppearance::SetLevel3Color)
      .Type(ColorTypeInfo())
      .Default(clRed);
  p.Property("Level3ColorTo", &TGridProgressAppearance::Level3ColorTo, &TGridProgressAppearance::SetLevel3ColorTo)
      .Type(ColorTypeInfo())
      .Default(0xCACAFF);
  p.Property("ShowBorder", &TGridProgressAppearance::ShowBorder, &TGridProgressAppearance::SetShowBorder)
      .Default(false);
  p.Property("ShowGradient", &TGridProgressAppearance::ShowGradient, &TGridProgressAppearance::SetShowGradient)
      .Default(true);
  p.Property("ShowPercentage", &TGridProgressAppearance::ShowPercentage, &TGridProgressAppearance::SetShowPercentage)
      .Default(true);
  p.Property("Stacked", &TGridProgressAppearance::Stacked, &TGridProgressAppearance::SetStacked).Default(false);
  // Steps is stored as given, like the percentages; its setter only tests whether the value
  // differs from the present one.
  p.Property("Steps", &TGridProgressAppearance::Steps, &TGridProgressAppearance::SetSteps).Default(11);
  p.Property("UnCompleteColor", &TGridProgressAppearance::UnCompleteColor, &TGridProgressAppearance::SetUnCompleteColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  // The default is clWindowText, a system colour, so the text outside the completed part follows
  // the user's desktop colours, unlike the fixed clBlue of CompleteFontColor.
  p.Property("UnCompleteFontColor", &TGridProgressAppearance::UnCompleteFontColor,
             &TGridProgressAppearance::SetUnCompleteFontColor)
      .Type(ColorTypeInfo())
      .Default(clWindowText);
}

void TGridProgressAppearance::Assign(TPersistent* Source) {
  // A null Source and an object of another class both give null here, so the method leaves before
  // any field is written and before the event.
  auto* source = dynamic_cast<TGridProgressAppearance*>(Source);
  if (source == nullptr) return;
  // Writing the fields directly avoids an event for each value that differs. It also hides
  // half-copied states: with 70 and 90 here and 95 and 98 in the source, a setter for Level1Perc
  // would fire while the pair stood at 95 and 90.
  CompleteColor_ = source->CompleteColor_;
  CompleteFontColor_ = source->CompleteFontColor_;
  UnCompleteColor_ = source->UnCompleteColor_;
  UnCompleteFontColor_ = source->UnCompleteFontColor_;
  Level0Color_ = source->Level0Color_;
  Level0ColorTo_ = source->Level0ColorTo_;
  Level1Color_ = source->Level1Color_;
  Level1ColorTo_ = source->Level1ColorTo_;
  Level2Color_ = source->Level2Color_;
  Level2ColorTo_ = source->Level2ColorTo_;
  Level3Color_ = source->Level3Color_;
  Level3ColorTo_ = source->Level3ColorTo_;
  Level1Perc_ = source->Level1Perc_;
  Level2Perc_ = source->Level2Perc_;
  BorderColor_ = source->BorderColor_;
  ShowBorder_ = source->ShowBorder_;
  Stacked_ = source->Stacked_;
  ShowPercentage_ = source->ShowPercentage_;
  CompletionSmooth_ = source->CompletionSmooth_;
  ShowGradient_ = source->ShowGradient_;
  // A property added to the class needs a line in this list as well, since the copy is made field
  // by field and nothing else carries the value over.
  Steps_ = source->Steps_;
  // Comes last so that the handler reads the finished set. It fires even if no value differed,
  // unlike the setters. OnChange itself is not copied, so it is this object's own handler that
  // runs, with this object as the sender.
  OnChange(this);
}
