// The report library's shared types: the enumerations its objects publish, stream and register by
// name, and the few conversions between them.
//
// Every enumeration here is of the class library's kind (a byte, values from 0 without gaps, with
// type information), so that properties of these types stream by identifier and the enumeration
// registry (rp_enum_types.h) can hand their type information to a scripting layer.  The values and
// their order are the ones the stored report templates rely on; do not reorder them.
//
// Lengths are 32-bit integers in thousandths of a millimetre everywhere in the library; `Units`
// properties (TrpUnitType) only say in which unit a length is shown and typed in (rp_units.h).
#pragma once

#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/type_info.h"

// Units of the published lengths.
PR_ENUM(TrpUnitType, utScreenPixels, utInches, utMillimeters, utPrinterPixels, utMMThousandths)

// The ten band kinds, numbered as components stream them ("BandType").
PR_ENUM(TrpBandType, btHeader, btTitle, btColumnHeader, btGroupHeader, btDetail, btGroupFooter, btColumnFooter,
        btSummary, btFooter, btPageStyle)

// Edges of its parent that a component keeps its distance to; the set's bits are 1, 2, 4 and 8.
PR_ENUM(TrpAnchorType, atLeft, atTop, atRight, atBottom)
using TrpAnchors = TSet<TrpAnchorType>;

// Sides of a printable's border; bits 1, 2, 4 and 8.
PR_ENUM(TrpBorderPositionType, bpLeft, bpTop, bpRight, bpBottom)
using TrpBorderPositions = TSet<TrpBorderPositionType>;

PR_ENUM(TrpPrintHeightType, phStatic, phDynamic)
PR_ENUM(TrpTextAlignment, taLeftJustified, taRightJustified, taCentered, taFullJustified)

// How a report designer edits an object's default property; objects set 1 (plain), 2 (data-aware)
// and 3 (sub-reports).  The names are this library's own: only the numbers are stored.
PR_ENUM(TrpPropEditType, peNone, pePlainObject, peDataAwareObject, peSubReport)

PR_ENUM(TrpDataType, dtBoolean, dtDate, dtTime, dtDateTime, dtInteger, dtSingle, dtDouble, dtExtended, dtCurrency,
        dtChar, dtString, dtVariant, dtLongint, dtBLOB, dtMemo, dtGraphic, dtNotKnown, dtLargeInt, dtGUID)
// Whether DataType holds numbers: integers of any width, floats of any width, currency.
bool IsNumberDataType(TrpDataType DataType);

PR_ENUM(TrpPageSettingType, psAll, psPageList, psSinglePage, psFirstPage, psLastPage, psPageRange)
// Odd or even absolute page numbers only, on top of a page request's setting.
PR_ENUM(TrpPageRangeType, prAll, prOddPages, prEvenPages)
PR_ENUM(TrpPassSettingType, psOnePass, psTwoPass)
// What a report does when it has no records.
PR_ENUM(TrpNoDataBehavior, ndMessageDialog, ndMessageOnPage, ndBlankPage, ndBlankReport)
using TrpNoDataBehaviors = TSet<TrpNoDataBehavior>;

PR_ENUM(TrpBarCodeType, bcUPC_A, bcUPC_E, bcEAN_13, bcEAN_8, bcInt2of5, bcCode128, bcCode39, bcPostnet, bcFIM,
        bcCodabar, bcMSI)
PR_ENUM(TrpBarCodeOrientation, orLeftToRight, orRightToLeft, orTopToBottom, orBottomToTop)
PR_ENUM(Trp2DBarCodeType, bcPDF417, bcMaxicode)
PR_ENUM(TrpBreakType, btDataField, btCustomField)
PR_ENUM(TrpCalcType, ctDate, ctDateTime, ctPrintDateTime, ctPageCount, ctPageSet, ctPageSetDesc, ctPageNo, ctPageNoDesc,
        ctTime, ctCustom)
// No description lists the database kinds a template's database settings may name; the one value
// keeps the type registrable by name until one does.
PR_ENUM(TrpDatabaseType, dbGeneric)
PR_ENUM(TrpDBCalcType, dcCount, dcSum, dcMinimum, dcMaximum, dcAverage)
PR_ENUM(TrpDuplexType, dpNone, dpVertical, dpHorizontal)
PR_ENUM(TrpFileType, ftComma, ftTab, ftFixedLength, ftCustom)
PR_ENUM(TrpFormatType, ftBinary, ftASCII)
PR_ENUM(TrpLanguageType, lgDefault, lgDanish, lgDutch, lgEnglish, lgFrench, lgGerman, lgItalian, lgPortugueseBrazil,
        lgPortuguese, lgSpanish, lgSpanishMexico, lgSwedish, lgNorwegian, lgCustom)
PR_ENUM(TrpLinePositionType, lpTop, lpBottom, lpLeft, lpRight)
PR_ENUM(TrpLineStyleType, lsSingle, lsDouble)
PR_ENUM(TrpOutlineNodeType, ntRoot, ntReport, ntSubReport, ntGroup, ntPage, ntNoOutline, ntOther)
PR_ENUM(TrpPrintBehaviorType, pbChild, pbSection, pbFixed)
PR_ENUM(TrpRangeBeginType, rbFirstRecord, rbLastRecord, rbCurrentRecord)
PR_ENUM(TrpRangeEndType, reFirstRecord, reLastRecord, reCurrentRecord, reCount)
PR_ENUM(TrpSaveToType, stDatabase, stFile)
PR_ENUM(TrpSearchOperatorType, soEqual, soNotEqual, soLessThan, soLessThanOrEqualTo, soGreaterThan,
        soGreaterThanOrEqualTo, soLike, soNotLike, soBetween, soNotBetween, soInList, soNotInList, soBlank, soNotBlank)
PR_ENUM(TrpSortOrderType, soAscending, soDescending)
PR_ENUM(TrpVarEventType, veTraversal, veDataPipelineTraversal, vePageStart, vePageEnd, veColumnStart, veColumnEnd,
        veReportStart, veReportEnd, veGroupStart, veGroupEnd, veGroupBeforeHeader, veGroupBeforeFooter)
PR_ENUM(TrpVarType, vtDate, vtDateTime, vtDocumentName, vtPrintDateTime, vtPageCount, vtPageSet, vtPageSetDesc,
        vtPageNo, vtPageNoDesc, vtTime)
PR_ENUM(TrpZoomSettingType, zsWholePage, zsPageWidth, zs100Percent, zsPercentage)
PR_ENUM(TrpColumnTraversalType, ctTopToBottom, ctLeftToRight)

// The platform's colour constants are named clNone and clDefault too, so the compression levels are
// a scoped enumeration; they stream by the same identifiers.
enum class TrpCompressionLevel : Byte { clNone, clFastest, clDefault, clMax };
PR_ENUM_TYPEINFO(TrpCompressionLevel, clNone, clFastest, clDefault, clMax)

// A rectangle as left, top, width and height (a parent's bounds before its last resize).
struct TrpBounds {
  Integer Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TrpBounds&, const TrpBounds&) = default;
};

// The variable type of the same name as a calculation type (ctDate -> vtDate ... ctTime -> vtTime);
// ctCustom, which has no such variable type, gives vtDate.
TrpVarType CalcTypeToVarType(TrpCalcType CalcType);
