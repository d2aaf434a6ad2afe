// TNavigation; see navigation.h.
#include "grid/string_grid/settings/navigation.h"

#include "platform/classes/type_info/publisher.h"

// Registers the grid's keyboard and clipboard settings by name and copies them from one object to
// another. The getters, setters and fields come from the stored-property declarations in the
// header, so this code holds only the name table and Assign. A new setting needs three matching
// entries: its declaration, its line in this table and its line in Assign. No setter here notifies
// anyone; a changed value takes effect when other code next reads it.
PR_PUBLISH(TNavigation) {
  p.Property("AdvanceAuto", &TNavigation::AdvanceAuto, &TNavigation::SetAdvanceAuto).Default(false);
  // Enter and Tab have separate direction settings, AdvanceDirection and TabAdvanceDirection. They
  // share one enumeration and both start at adLeftRight, but changing one leaves the other as it
  // is.
  p.Property("AdvanceDirection", &TNavigation::AdvanceDirection, &TNavigation::SetAdvanceDirection)
      .Default(adLeftRight);
  p.Property("AdvanceInsert", &TNavigation::AdvanceInsert, &TNavigation::SetAdvanceInsert).Default(false);
  p.Property("AdvanceOnEnter", &TNavigation::AdvanceOnEnter, &TNavigation::SetAdvanceOnEnter).Default(false);
  p.Property("AllowClipboardAlways", &TNavigation::AllowClipboardAlways, &TNavigation::SetAllowClipboardAlways)
      .Default(false);
  // Six switches in this table default to true: the two clipboard grow settings, AllowCtrlEnter,
  // CopyHTMLTagsToClipboard, EditSelectAll and SkipFixedCells. The other switches default to
  // false. These values repeat the starting values in navigation.h and must change together with
  // them.
  p.Property("AllowClipboardColGrow", &TNavigation::AllowClipboardColGrow, &TNavigation::SetAllowClipboardColGrow)
      .Default(true);
  p.Property("AllowClipboardRowGrow", &TNavigation::AllowClipboardRowGrow, &TNavigation::SetAllowClipboardRowGrow)
      .Default(true);
  p.Property("AllowClipboardShortCuts", &TNavigation::AllowClipboardShortCuts, &TNavigation::SetAllowClipboardShortCuts)
      .Default(false);
  p.Property("AllowCtrlEnter", &TNavigation::AllowCtrlEnter, &TNavigation::SetAllowCtrlEnter).Default(true);
  p.Property("AllowDeleteRow", &TNavigation::AllowDeleteRow, &TNavigation::SetAllowDeleteRow).Default(false);
  p.Property("AllowFmtClipboard", &TNavigation::AllowFmtClipboard, &TNavigation::SetAllowFmtClipboard).Default(false);
  p.Property("AllowInsertRow", &TNavigation::AllowInsertRow, &TNavigation::SetAllowInsertRow).Default(false);
  p.Property("AllowRTFClipboard", &TNavigation::AllowRTFClipboard, &TNavigation::SetAllowRTFClipboard).Default(false);
  p.Property("AllowSmartClipboard", &TNavigation::AllowSmartClipboard, &TNavigation::SetAllowSmartClipboard)
      .Default(false);
  p.Property("AlwaysEdit", &TNavigation::AlwaysEdit, &TNavigation::SetAlwaysEdit).Default(false);
  p.Property("AppendOnArrowDown", &TNavigation::AppendOnArrowDown, &TNavigation::SetAppendOnArrowDown).Default(false);
  p.Property("AutoComboDropSize", &TNavigation::AutoComboDropSize, &TNavigation::SetAutoComboDropSize).Default(false);
  p.Property("AutoGotoIncremental", &TNavigation::AutoGotoIncremental, &TNavigation::SetAutoGotoIncremental)
      .Default(false);
  p.Property("AutoGotoWhenSorted", &TNavigation::AutoGotoWhenSorted, &TNavigation::SetAutoGotoWhenSorted)
      .Default(false);
  p.Property("CopyHTMLTagsToClipboard", &TNavigation::CopyHTMLTagsToClipboard, &TNavigation::SetCopyHTMLTagsToClipboard)
      .Default(true);
  p.Property("CursorWalkEditor", &TNavigation::CursorWalkEditor, &TNavigation::SetCursorWalkEditor).Default(false);
  p.Property("EditSelectAll", &TNavigation::EditSelectAll, &TNavigation::SetEditSelectAll).Default(true);
  // For the enumerated settings the default is the first name of the enumeration, here
  // heFirstLastColumn. The header gives the field the same start.
  p.Property("HomeEndKey", &TNavigation::HomeEndKey, &TNavigation::SetHomeEndKey).Default(heFirstLastColumn);
  p.Property("ImproveMaskSel", &TNavigation::ImproveMaskSel, &TNavigation::SetImproveMaskSel).Default(false);
  p.Property("InsertPosition", &TNavigation::InsertPosition, &TNavigation::SetInsertPosition).Default(pInsertBefore);
  p.Property("KeepHorizScroll", &TNavigation::KeepHorizScroll, &TNavigation::SetKeepHorizScroll).Default(false);
  p.Property("LineFeedOnEnter", &TNavigation::LineFeedOnEnter, &TNavigation::SetLineFeedOnEnter).Default(false);
  p.Property("MoveRowOnSort", &TNavigation::MoveRowOnSort, &TNavigation::SetMoveRowOnSort).Default(false);
  p.Property("SkipFixedCells", &TNavigation::SkipFixedCells, &TNavigation::SetSkipFixedCells).Default(true);
  p.Property("TabAdvanceDirection", &TNavigation::TabAdvanceDirection, &TNavigation::SetTabAdvanceDirection)
      .Default(adLeftRight);
  p.Property("TabToNextAtEnd", &TNavigation::TabToNextAtEnd, &TNavigation::SetTabToNextAtEnd).Default(false);
}

// Copies field by field, in the header's order rather than the table's alphabetical one, which
// makes it easiest to check against the declarations. A setting left out here would keep the
// target's old value without any error.
void TNavigation::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TNavigation*>(Source);
  // A null Source also ends here, since the cast of null is null. The test stands before the first
  // copy, so a rejected source leaves every setting unchanged.
  if (source == nullptr) return;
  AllowInsertRow_ = source->AllowInsertRow_;
  AllowDeleteRow_ = source->AllowDeleteRow_;
  AlwaysEdit_ = source->AlwaysEdit_;
  AdvanceOnEnter_ = source->AdvanceOnEnter_;
  AdvanceInsert_ = source->AdvanceInsert_;
  AutoGotoWhenSorted_ = source->AutoGotoWhenSorted_;
  AutoGotoIncremental_ = source->AutoGotoIncremental_;
  AutoComboDropSize_ = source->AutoComboDropSize_;
  AllowClipboardShortCuts_ = source->AllowClipboardShortCuts_;
  AllowSmartClipboard_ = source->AllowSmartClipboard_;
  AllowRTFClipboard_ = source->AllowRTFClipboard_;
  AllowFmtClipboard_ = source->AllowFmtClipboard_;
  AllowClipboardAlways_ = source->AllowClipboardAlways_;
  AdvanceAuto_ = source->AdvanceAuto_;
  AppendOnArrowDown_ = source->AppendOnArrowDown_;
  CursorWalkEditor_ = source->CursorWalkEditor_;
  MoveRowOnSort_ = source->MoveRowOnSort_;
  ImproveMaskSel_ = source->ImproveMaskSel_;
  KeepHorizScroll_ = source->KeepHorizScroll_;
  LineFeedOnEnter_ = source->LineFeedOnEnter_;
  TabToNextAtEnd_ = source->TabToNextAtEnd_;
  AllowCtrlEnter_ = source->AllowCtrlEnter_;
  AllowClipboardRowGrow_ = source->AllowClipboardRowGrow_;
  AllowClipboardColGrow_ = source->AllowClipboardColGrow_;
  EditSelectAll_ = source->EditSelectAll_;
  CopyHTMLTagsToClipboard_ = source->CopyHTMLTagsToClipboard_;
  SkipFixedCells_ = source->SkipFixedCells_;
  // LeftRightAdvance changes this same field for a while. Copying from an object during such a
  // scope picks up the temporary adLeftRight, and a value copied into the guarded object is
  // overwritten when the scope ends and puts back the saved direction.
  AdvanceDirection_ = source->AdvanceDirection_;
  TabAdvanceDirection_ = source->TabAdvanceDirection_;
  InsertPosition_ = source->InsertPosition_;
  HomeEndKey_ = source->HomeEndKey_;
}
