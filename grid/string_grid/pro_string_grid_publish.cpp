// The published table of TProStringGrid: its properties with the values a new grid has, its
// settings objects and its 119 events.  The counts replace the class library's entries in place, so
// each count still streams before its fixed count.
#include "grid/foundation/markup/picture_container.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/background.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/bands.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/drag_scroll_options.h"
#include "grid/string_grid/settings/grid_progress_appearance.h"
#include "grid/string_grid/settings/grouping_settings.h"
#include "grid/string_grid/settings/html_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/print_settings.h"
#include "grid/string_grid/settings/show_modified.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/graphics/font.h"

// Builds the table that form loading and saving use to reach a TProStringGrid by property name. An
// entry pairs a name with member addresses, so the code here describes the class and touches no
// grid instance. Value properties give a getter and a setter, while events give a single member.
// Default records the value of a new grid so that saving can leave out a property still holding
// it; it assigns nothing, which means the grid's own initial values have to agree with the numbers
// here. Entries load in table order, so the counts come first and the settings that depend on the
// grid's size follow.
PR_PUBLISH(TProStringGrid) {
  // ---- Counts and default sizes ----
  p.Property("ColCount", &TCustomGrid::ColCount, &TProStringGrid::SetColCount).Default(5);
  // In a class library grid the fixed count has to stay below the total. Take a saved grid with 8
  // columns, 6 of them fixed: read in this order, ColCount raises the total from 5 to 8 and then 6
  // fits. Read the other way round, 6 would meet a grid that still has its initial 5 columns.
  p.Property("FixedCols", &TProStringGrid::FixedCols, &TProStringGrid::SetFixedCols).Default(1);
  // The value is read through the base grid's getter but written through TProStringGrid's setter,
  // so loading a form or editing the property runs this class's own handling of a row count
  // change. Naming the TCustomGrid setter here would bypass it. ColCount and DefaultRowHeight are
  // split in the same way.
  p.Property("RowCount", &TCustomGrid::RowCount, &TProStringGrid::SetRowCount).Default(10);
  // With the defaults, 10 rows of which 1 is fixed, a new grid starts with 9 rows that scroll. The
  // entry has to stay after RowCount for the same reason as the column pair.
  p.Property("FixedRows", &TProStringGrid::FixedRows, &TProStringGrid::SetFixedRows).Default(1);
  // This entry precedes FixedRowHeight further down, which has the same default of 21. When a form
  // stores both, the general height is applied first and the fixed row's own height afterwards, so
  // the specific value is the one applied last.
  p.Property("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TProStringGrid::SetDefaultRowHeight).Default(21);
  // ---- Properties ----
  p.Property("ActiveCellColor", &TProStringGrid::ActiveCellColor, &TProStringGrid::SetActiveCellColor)
      .Type(ColorTypeInfo())
      .Default(0x808080);
  // Colour entries name their type explicitly, so the publisher handles them as colours and does
  // not have to go by the accessor's type alone. The default clNone is the library's marker for no
  // colour: a new grid has 0x808080 as its first active cell colour and no second one.
  p.Property("ActiveCellColorTo", &TProStringGrid::ActiveCellColorTo, &TProStringGrid::SetActiveCellColorTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  // A font is an object, not a simple value that can be compared with a constant, so the entry
  // carries no Default. FixedFont below follows the same rule.
  p.Property("ActiveCellFont", &TProStringGrid::ActiveCellFont, &TProStringGrid::SetActiveCellFont);
  p.Property("ActiveCellShow", &TProStringGrid::ActiveCellShow, &TProStringGrid::SetActiveCellShow).Default(false);
  p.Property("AnchorHint", &TProStringGrid::AnchorHint, &TProStringGrid::SetAnchorHint).Default(false);
  p.Property("AutoNumAlign", &TProStringGrid::AutoNumAlign, &TProStringGrid::SetAutoNumAlign).Default(false);
  p.Property("AutoSize", &TProStringGrid::AutoSize, &TProStringGrid::SetAutoSize).Default(false);
  p.Property("AutoThemeAdapt", &TProStringGrid::AutoThemeAdapt, &TProStringGrid::SetAutoThemeAdapt).Default(false);
  // The settings objects from here on are published without a Default. Their initial state belongs
  // to the settings class itself, and a change to it is made there, not in this table.
  p.Property("BackGround", &TProStringGrid::BackGround, &TProStringGrid::SetBackGround);
  p.Property("Balloon", &TProStringGrid::Balloon, &TProStringGrid::SetBalloon);
  p.Property("Bands", &TProStringGrid::Bands, &TProStringGrid::SetBands);
  p.Property("CellNode", &TProStringGrid::CellNode, &TProStringGrid::SetCellNode);
  p.Property("CellChecker", &TProStringGrid::CellChecker, &TProStringGrid::SetCellChecker);
  // The header texts come after ColCount, so a saved list arrives when the grid already has its
  // final number of columns. For a form with 8 columns, the eighth text finds its column in place
  // instead of meeting a grid of 5. RowHeaders has the same relation to RowCount.
  p.Property("ColumnHeaders", &TProStringGrid::ColumnHeaders, &TProStringGrid::SetColumnHeaders);
  p.Property("ColumnSize", &TProStringGrid::ColumnSize, &TProStringGrid::SetColumnSize);
  p.Property("ControlLook", &TProStringGrid::ControlLook, &TProStringGrid::SetControlLook);
  // Defaults of enumerated properties are written as enumerators, not as numbers, so they stay
  // right if the enumeration is reordered. The value still has to match what the grid sets for
  // itself on creation.
  p.Property("DefaultEditor", &TProStringGrid::DefaultEditor, &TProStringGrid::SetDefaultEditor).Default(edNormal);
  p.Property("DragDropSettings", &TProStringGrid::DragDropSettings, &TProStringGrid::SetDragDropSettings);
  p.Property("DragScrollOptions", &TProStringGrid::DragScrollOptions, &TProStringGrid::SetDragScrollOptions);
  p.Property("EditWithTags", &TProStringGrid::EditWithTags, &TProStringGrid::SetEditWithTags).Default(false);
  p.Property("EnableBlink", &TProStringGrid::EnableBlink, &TProStringGrid::SetEnableBlink).Default(false);
  // A default of true reverses what ends up in a saved form: a grid with EnableHTML on stores
  // nothing for it, and only one with it off stores the value. Changing this to false without
  // changing the grid's initial value would make a saved false disappear, and the form would load
  // with true again.
  p.Property("EnableHTML", &TProStringGrid::EnableHTML, &TProStringGrid::SetEnableHTML).Default(true);
  p.Property("EnableWheel", &TProStringGrid::EnableWheel, &TProStringGrid::SetEnableWheel).Default(true);
  p.Property("EnhRowColMove", &TProStringGrid::EnhRowColMove, &TProStringGrid::SetEnhRowColMove).Default(true);
  p.Property("EnhTextSize", &TProStringGrid::EnhTextSize, &TProStringGrid::SetEnhTextSize).Default(false);
  p.Property("ExcelStyleDecimalSeparator", &TProStringGrid::ExcelStyleDecimalSeparator,
             &TProStringGrid::SetExcelStyleDecimalSeparator)
      .Default(false);
  p.Property("FixedAsButtons", &TProStringGrid::FixedAsButtons, &TProStringGrid::SetFixedAsButtons).Default(false);
  p.Property("FixedColAlways", &TProStringGrid::FixedColAlways, &TProStringGrid::SetFixedColAlways).Default(false);
  // The 64 applies to the fixed column only and is separate from the row heights of 21. If this
  // number is changed, the width a new grid starts with has to change too, or a form that relied
  // on the omitted value would load with a different width.
  p.Property("FixedColWidth", &TProStringGrid::FixedColWidth, &TProStringGrid::SetFixedColWidth).Default(64);
  p.Property("FixedFont", &TProStringGrid::FixedFont, &TProStringGrid::SetFixedFont);
  // A new grid has no fixed footers and, by the next entry, no fixed columns on the right.
  // Together with FixedCols and FixedRows at 1, only the left column and the top row start out
  // fixed.
  p.Property("FixedFooters", &TProStringGrid::FixedFooters, &TProStringGrid::SetFixedFooters).Default(0);
  p.Property("FixedRightCols", &TProStringGrid::FixedRightCols, &TProStringGrid::SetFixedRightCols).Default(0);
  p.Property("FixedRowAlways", &TProStringGrid::FixedRowAlways, &TProStringGrid::SetFixedRowAlways).Default(false);
  p.Property("FixedRowHeight", &TProStringGrid::FixedRowHeight, &TProStringGrid::SetFixedRowHeight).Default(21);
  p.Property("Flat", &TProStringGrid::Flat, &TProStringGrid::SetFlat).Default(false);
  // No Default is recorded for this format, so the table does not tell what a new grid uses; that
  // value has to be looked up in the grid class.
  p.Property("FloatFormat", &TProStringGrid::FloatFormat, &TProStringGrid::SetFloatFormat);
  p.Property("Filter", &TProStringGrid::Filter, &TProStringGrid::SetFilter);
  // FilterActive follows Filter, so a form that stores both delivers the filter's contents before
  // the flag that goes with them. Keep the two in this order when moving entries.
  p.Property("FilterActive", &TProStringGrid::FilterActive, &TProStringGrid::SetFilterActive).Default(false);
  p.Property("FloatingFooter", &TProStringGrid::FloatingFooter, &TProStringGrid::SetFloatingFooter);
  p.Property("SearchFooter", &TProStringGrid::SearchFooter, &TProStringGrid::SetSearchFooter);
  p.Property("GridImages", &TProStringGrid::GridImages, &TProStringGrid::SetGridImages);
  p.Property("Grouping", &TProStringGrid::Grouping, &TProStringGrid::SetGrouping);
  p.Property("HTMLHint", &TProStringGrid::HTMLHint, &TProStringGrid::SetHTMLHint).Default(false);
  p.Property("HTMLSettings", &TProStringGrid::HTMLSettings, &TProStringGrid::SetHTMLSettings);
  p.Property("HideFocusRect", &TProStringGrid::HideFocusRect, &TProStringGrid::SetHideFocusRect).Default(false);
  // The default is a system colour constant, not a fixed RGB value. Saving compares the constant
  // itself, so a grid left at clInfoBk stays tied to the user's tooltip background, while one
  // given the same shade as a plain number counts as changed.
  p.Property("HintColor", &TProStringGrid::HintColor, &TProStringGrid::SetHintColor)
      .Type(ColorTypeInfo())
      .Default(clInfoBk);
  p.Property("HintShowCells", &TProStringGrid::HintShowCells, &TProStringGrid::SetHintShowCells).Default(false);
  p.Property("HintShowLargeText", &TProStringGrid::HintShowLargeText, &TProStringGrid::SetHintShowLargeText)
      .Default(false);
  p.Property("HintShowSizing", &TProStringGrid::HintShowSizing, &TProStringGrid::SetHintShowSizing).Default(false);
  p.Property("Hovering", &TProStringGrid::Hovering, &TProStringGrid::SetHovering).Default(false);
  p.Property("IntegralHeight", &TProStringGrid::IntegralHeight, &TProStringGrid::SetIntegralHeight).Default(false);
  p.Property("IntelliPan", &TProStringGrid::IntelliPan, &TProStringGrid::SetIntelliPan).Default(ipVertical);
  p.Property("IntelliZoom", &TProStringGrid::IntelliZoom, &TProStringGrid::SetIntelliZoom).Default(true);
  p.Property("Look", &TProStringGrid::Look, &TProStringGrid::SetLook).Default(glXP);
  p.Property("Lookup", &TProStringGrid::Lookup, &TProStringGrid::SetLookup).Default(false);
  p.Property("LookupCaseSensitive", &TProStringGrid::LookupCaseSensitive, &TProStringGrid::SetLookupCaseSensitive)
      .Default(false);
  p.Property("LookupHistory", &TProStringGrid::LookupHistory, &TProStringGrid::SetLookupHistory).Default(false);
  p.Property("LookupItems", &TProStringGrid::LookupItems, &TProStringGrid::SetLookupItems);
  p.Property("MaxEditLength", &TProStringGrid::MaxEditLength, &TProStringGrid::SetMaxEditLength).Default(0);
  p.Property("MouseActions", &TProStringGrid::MouseActions, &TProStringGrid::SetMouseActions);
  // The published name is the key under which forms store the value, so the spelling belongs to
  // the saved format. Renaming this entry, or others with unusual spelling such as ScrollSynch,
  // would leave existing forms with a property the loader cannot find.
  p.Property("Multilinecells", &TProStringGrid::Multilinecells, &TProStringGrid::SetMultilinecells).Default(false);
  p.Property("Navigation", &TProStringGrid::Navigation, &TProStringGrid::SetNavigation);
  p.Property("OemConvert", &TProStringGrid::OemConvert, &TProStringGrid::SetOemConvert).Default(false);
  p.Property("OfficeHint", &TProStringGrid::OfficeHint, &TProStringGrid::SetOfficeHint);
  p.Property("PictureContainer", &TProStringGrid::PictureContainer, &TProStringGrid::SetPictureContainer);
  p.Property("PrintSettings", &TProStringGrid::PrintSettings, &TProStringGrid::SetPrintSettings);
  p.Property("ProgressAppearance", &TProStringGrid::ProgressAppearance, &TProStringGrid::SetProgressAppearance);
  p.Property("RowHeaders", &TProStringGrid::RowHeaders, &TProStringGrid::SetRowHeaders);
  p.Property("RowIndicator", &TProStringGrid::RowIndicator, &TProStringGrid::SetRowIndicator);
  p.Property("ScrollBarAlways", &TProStringGrid::ScrollBarAlways, &TProStringGrid::SetScrollBarAlways).Default(saNone);
  p.Property("ScrollColor", &TProStringGrid::ScrollColor, &TProStringGrid::SetScrollColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("ScrollHints", &TProStringGrid::ScrollHints, &TProStringGrid::SetScrollHints).Default(shNone);
  p.Property("ScrollProportional", &TProStringGrid::ScrollProportional, &TProStringGrid::SetScrollProportional)
      .Default(false);
  p.Property("ScrollSynch", &TProStringGrid::ScrollSynch, &TProStringGrid::SetScrollSynch).Default(false);
  p.Property("ScrollType", &TProStringGrid::ScrollType, &TProStringGrid::SetScrollType).Default(ssNormal);
  p.Property("ScrollWidth", &TProStringGrid::ScrollWidth, &TProStringGrid::SetScrollWidth).Default(17);
  // Colour numbers hold blue in the high byte and red in the low one. 0xEACAB6 is therefore blue
  // 234, green 202 and red 182, a light blue; read as red-green-blue it would come out as a light
  // orange.
  p.Property("SelectionColor", &TProStringGrid::SelectionColor, &TProStringGrid::SetSelectionColor)
      .Type(ColorTypeInfo())
      .Default(0xEACAB6);
  p.Property("SelectionColorTo", &TProStringGrid::SelectionColorTo, &TProStringGrid::SetSelectionColorTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("SelectionRTFKeep", &TProStringGrid::SelectionRTFKeep, &TProStringGrid::SetSelectionRTFKeep)
      .Default(false);
  p.Property("SelectionRectangle", &TProStringGrid::SelectionRectangle, &TProStringGrid::SetSelectionRectangle)
      .Default(false);
  p.Property("SelectionResizer", &TProStringGrid::SelectionResizer, &TProStringGrid::SetSelectionResizer)
      .Default(false);
  p.Property("SelectionTextColor", &TProStringGrid::SelectionTextColor, &TProStringGrid::SetSelectionTextColor)
      .Type(ColorTypeInfo())
      .Default(clBlack);
  p.Property("ShowModified", &TProStringGrid::ShowModified, &TProStringGrid::SetShowModified);
  p.Property("ShowSelection", &TProStringGrid::ShowSelection, &TProStringGrid::SetShowSelection).Default(true);
  p.Property("SizeWhileTyping", &TProStringGrid::SizeWhileTyping, &TProStringGrid::SetSizeWhileTyping);
  p.Property("SizeWithForm", &TProStringGrid::SizeWithForm, &TProStringGrid::SetSizeWithForm).Default(false);
  p.Property("SortSettings", &TProStringGrid::SortSettings, &TProStringGrid::SetSortSettings);
  // By the same byte order 0xFF0000 is pure blue, not red.
  p.Property("URLColor", &TProStringGrid::URLColor, &TProStringGrid::SetURLColor)
      .Type(ColorTypeInfo())
      .Default(0xFF0000);
  p.Property("URLEdit", &TProStringGrid::URLEdit, &TProStringGrid::SetURLEdit).Default(false);
  p.Property("URLFull", &TProStringGrid::URLFull, &TProStringGrid::SetURLFull).Default(false);
  p.Property("URLShow", &TProStringGrid::URLShow, &TProStringGrid::SetURLShow).Default(false);
  p.Property("VAlignment", &TProStringGrid::VAlignment, &TProStringGrid::SetVAlignment).Default(vtaTop);
  // Published with a getter and a setter like the other properties, but without a Default, so no
  // value is recorded here as the one of a new grid.
  p.Property("Version", &TProStringGrid::Version, &TProStringGrid::SetVersion);
  p.Property("WordWrap", &TProStringGrid::WordWrap, &TProStringGrid::SetWordWrap).Default(true);
  // ---- Events ----
  p.Property("OnAnchorClick", &TProStringGrid::OnAnchorClick);
  // Event entries take one member and no Default. The name and the member must agree: many events
  // could share a handler type, so a mismatched pair may still compile and would then attach a
  // form's saved handler to the wrong event.
  p.Property("OnAnchorEnter", &TProStringGrid::OnAnchorEnter);
  p.Property("OnAnchorExit", &TProStringGrid::OnAnchorExit);
  p.Property("OnAnchorHint", &TProStringGrid::OnAnchorHint);
  p.Property("OnAutoAddRow", &TProStringGrid::OnAutoAddRow);
  p.Property("OnAutoAdvance", &TProStringGrid::OnAutoAdvance);
  p.Property("OnAutoDeleteRow", &TProStringGrid::OnAutoDeleteRow);
  p.Property("OnAutoInsertCol", &TProStringGrid::OnAutoInsertCol);
  p.Property("OnAutoInsertRow", &TProStringGrid::OnAutoInsertRow);
  p.Property("OnBeforeContractNode", &TProStringGrid::OnBeforeContractNode);
  p.Property("OnBeforeExpandNode", &TProStringGrid::OnBeforeExpandNode);
  p.Property("OnButtonClick", &TProStringGrid::OnButtonClick);
  p.Property("OnCanAddRow", &TProStringGrid::OnCanAddRow);
  p.Property("OnCanClickCell", &TProStringGrid::OnCanClickCell);
  p.Property("OnCanDeleteRow", &TProStringGrid::OnCanDeleteRow);
  p.Property("OnCanEditCell", &TProStringGrid::OnCanEditCell);
  p.Property("OnCanInsertRow", &TProStringGrid::OnCanInsertRow);
  p.Property("OnCanSort", &TProStringGrid::OnCanSort);
  p.Property("OnCellBalloon", &TProStringGrid::OnCellBalloon);
  p.Property("OnCellChanging", &TProStringGrid::OnCellChanging);
  p.Property("OnCellValidate", &TProStringGrid::OnCellValidate);
  p.Property("OnCellValidateWide", &TProStringGrid::OnCellValidateWide);
  // Events are sorted by character code, in which capitals come before small letters. That is why
  // OnCellsChanged follows OnCellValidateWide, and why OnGetEditWideText stands ahead of
  // OnGetEditorProp.
  p.Property("OnCellsChanged", &TProStringGrid::OnCellsChanged);
  p.Property("OnCheckBoxClick", &TProStringGrid::OnCheckBoxClick);
  p.Property("OnCheckBoxMouseUp", &TProStringGrid::OnCheckBoxMouseUp);
  p.Property("OnClickCell", &TProStringGrid::OnClickCell);
  p.Property("OnClickSort", &TProStringGrid::OnClickSort);
  p.Property("OnClipboardBeforePasteCell", &TProStringGrid::OnClipboardBeforePasteCell);
  p.Property("OnClipboardBeforePasteWideCell", &TProStringGrid::OnClipboardBeforePasteWideCell);
  p.Property("OnClipboardCopy", &TProStringGrid::OnClipboardCopy);
  p.Property("OnClipboardCut", &TProStringGrid::OnClipboardCut);
  p.Property("OnClipboardPaste", &TProStringGrid::OnClipboardPaste);
  p.Property("OnColChanging", &TProStringGrid::OnColChanging);
  p.Property("OnColumnMove", &TProStringGrid::OnColumnMove);
  p.Property("OnColumnSize", &TProStringGrid::OnColumnSize);
  p.Property("OnComboChange", &TProStringGrid::OnComboChange);
  p.Property("OnComboCloseUp", &TProStringGrid::OnComboCloseUp);
  p.Property("OnComboObjectChange", &TProStringGrid::OnComboObjectChange);
  p.Property("OnContractNode", &TProStringGrid::OnContractNode);
  p.Property("OnControlClick", &TProStringGrid::OnControlClick);
  p.Property("OnControlComboList", &TProStringGrid::OnControlComboList);
  p.Property("OnControlEditDone", &TProStringGrid::OnControlEditDone);
  p.Property("OnCustomCellDraw", &TProStringGrid::OnCustomCellDraw);
  p.Property("OnCustomCellSize", &TProStringGrid::OnCustomCellSize);
  p.Property("OnCustomCompare", &TProStringGrid::OnCustomCompare);
  p.Property("OnDatePickerCloseUp", &TProStringGrid::OnDatePickerCloseUp);
  p.Property("OnDateSpinClick", &TProStringGrid::OnDateSpinClick);
  p.Property("OnDateTimeChange", &TProStringGrid::OnDateTimeChange);
  p.Property("OnDblClickCell", &TProStringGrid::OnDblClickCell);
  p.Property("OnDragScroll", &TProStringGrid::OnDragScroll);
  p.Property("OnEditCellDone", &TProStringGrid::OnEditCellDone);
  p.Property("OnEditChange", &TProStringGrid::OnEditChange);
  p.Property("OnEditingDone", &TProStringGrid::OnEditingDone);
  p.Property("OnEllipsClick", &TProStringGrid::OnEllipsClick);
  p.Property("OnEndColumnSize", &TProStringGrid::OnEndColumnSize);
  p.Property("OnEndRowSize", &TProStringGrid::OnEndRowSize);
  p.Property("OnExpandNode", &TProStringGrid::OnExpandNode);
  p.Property("OnFileProgress", &TProStringGrid::OnFileProgress);
  p.Property("OnFilterProgress", &TProStringGrid::OnFilterProgress);
  p.Property("OnFitToPage", &TProStringGrid::OnFitToPage);
  p.Property("OnFloatSpinClick", &TProStringGrid::OnFloatSpinClick);
  p.Property("OnFooterPaint", &TProStringGrid::OnFooterPaint);
  p.Property("OnGetAlignment", &TProStringGrid::OnGetAlignment);
  p.Property("OnGetCellBorder", &TProStringGrid::OnGetCellBorder);
  p.Property("OnGetCellBorderProp", &TProStringGrid::OnGetCellBorderProp);
  p.Property("OnGetCellColor", &TProStringGrid::OnGetCellColor);
  p.Property("OnGetCellPrintBorder", &TProStringGrid::OnGetCellPrintBorder);
  p.Property("OnGetCellPrintColor", &TProStringGrid::OnGetCellPrintColor);
  p.Property("OnGetCheckFalse", &TProStringGrid::OnGetCheckFalse);
  p.Property("OnGetCheckTrue", &TProStringGrid::OnGetCheckTrue);
  p.Property("OnGetEditWideText", &TProStringGrid::OnGetEditWideText);
  p.Property("OnGetEditorProp", &TProStringGrid::OnGetEditorProp);
  p.Property("OnGetEditorType", &TProStringGrid::OnGetEditorType);
  p.Property("OnGetFloatFormat", &TProStringGrid::OnGetFloatFormat);
  p.Property("OnGetFormat", &TProStringGrid::OnGetFormat);
  p.Property("OnGetWordWrap", &TProStringGrid::OnGetWordWrap);
  p.Property("OnGridHint", &TProStringGrid::OnGridHint);
  p.Property("OnHasComboBox", &TProStringGrid::OnHasComboBox);
  p.Property("OnIsFixedCell", &TProStringGrid::OnIsFixedCell);
  p.Property("OnIsPasswordCell", &TProStringGrid::OnIsPasswordCell);
  p.Property("OnLoadCell", &TProStringGrid::OnLoadCell);
  p.Property("OnOfficeHint", &TProStringGrid::OnOfficeHint);
  p.Property("OnOleDrag", &TProStringGrid::OnOleDrag);
  p.Property("OnOleDragOver", &TProStringGrid::OnOleDragOver);
  p.Property("OnOleDragStart", &TProStringGrid::OnOleDragStart);
  p.Property("OnOleDragStop", &TProStringGrid::OnOleDragStop);
  p.Property("OnOleDrop", &TProStringGrid::OnOleDrop);
  p.Property("OnOleDropCol", &TProStringGrid::OnOleDropCol);
  p.Property("OnOleDropFile", &TProStringGrid::OnOleDropFile);
  // The names starting with OnOleDrop differ only in their endings, so check both the string and
  // the member when editing one of them.
  p.Property("OnOleDropped", &TProStringGrid::OnOleDropped);
  p.Property("OnPrintCancel", &TProStringGrid::OnPrintCancel);
  p.Property("OnPrintNewPage", &TProStringGrid::OnPrintNewPage);
  p.Property("OnPrintPage", &TProStringGrid::OnPrintPage);
  p.Property("OnPrintPageDone", &TProStringGrid::OnPrintPageDone);
  p.Property("OnPrintSetColumnWidth", &TProStringGrid::OnPrintSetColumnWidth);
  p.Property("OnPrintSetRowHeight", &TProStringGrid::OnPrintSetRowHeight);
  p.Property("OnPrintStart", &TProStringGrid::OnPrintStart);
  p.Property("OnRadioClick", &TProStringGrid::OnRadioClick);
  p.Property("OnRadioMouseUp", &TProStringGrid::OnRadioMouseUp);
  p.Property("OnRawCompare", &TProStringGrid::OnRawCompare);
  // The only event entry that names a TControl member: the grid publishes the inherited event and
  // does not add one of its own.
  p.Property("OnResize", &TControl::OnResize);
  p.Property("OnRichEditSelectionChange", &TProStringGrid::OnRichEditSelectionChange);
  p.Property("OnRightClickCell", &TProStringGrid::OnRightClickCell);
  p.Property("OnRowChanging", &TProStringGrid::OnRowChanging);
  p.Property("OnRowDisjunctSelect", &TProStringGrid::OnRowDisjunctSelect);
  p.Property("OnRowDisjunctSelected", &TProStringGrid::OnRowDisjunctSelected);
  p.Property("OnRowMove", &TProStringGrid::OnRowMove);
  p.Property("OnRowSize", &TProStringGrid::OnRowSize);
  p.Property("OnRowUpdate", &TProStringGrid::OnRowUpdate);
  p.Property("OnSaveCell", &TProStringGrid::OnSaveCell);
  p.Property("OnScrollHint", &TProStringGrid::OnScrollHint);
  p.Property("OnSearchEditChange", &TProStringGrid::OnSearchEditChange);
  p.Property("OnSelectionChanged", &TProStringGrid::OnSelectionChanged);
  p.Property("OnSelectionResize", &TProStringGrid::OnSelectionResize);
  p.Property("OnSelectionResized", &TProStringGrid::OnSelectionResized);
  // Its counterpart OnGetEditWideText stands much further up because of the sorting, so a change
  // to one of the pair is easily missed in the other.
  p.Property("OnSetEditWideText", &TProStringGrid::OnSetEditWideText);
  p.Property("OnSpinClick", &TProStringGrid::OnSpinClick);
  p.Property("OnTimeSpinClick", &TProStringGrid::OnTimeSpinClick);
  p.Property("OnUpdateColumnSize", &TProStringGrid::OnUpdateColumnSize);
}
