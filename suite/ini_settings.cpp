/*
 * Turns lines of a settings file into the fields of IniSettings and the flag SaveModeSetting.
 * ReadIniLine normalises one line, finds its key in kIniKeys and lets ReadIniValue convert the
 * value as the key's kind demands. Settings pile up from line to line, so ResetIniSettings has to
 * run first when a file is to be read afresh.
 */
#include "suite/ini_settings.h"

#include <algorithm>
#include <variant>

#include "platform/core/int_text.h"
#include "suite/settings_line.h"
#include "suite/text_routines.h"

bool SaveModeSetting = false;
TIniSettings IniSettings;

namespace {

enum class IniKind : Byte {
  Int,           // decimal integer
  ByteInt,       // decimal integer kept in one byte
  SetWhen,       // becomes `mark` when the value equals `match`, else keeps its value
  TrueFlag,      // true when "TRUE"
  TrueOrOne,     // true when "TRUE" or "1"
  FalseOrZero,   // true when "FALSE" or "0"
  Text,
  Branch,        // 0..9; -1 gives 0 and the no-fill flag; other numbers give 0
};

struct IniKey {
  std::string_view name;
  IniKind kind;
  // Must hold the pointer type that the kind reads in ReadIniValue, such as Byte* for ByteInt;
  // std::get throws on a mismatch.
  std::variant<Integer*, Byte*, bool*, std::string*> target;
  std::string_view match = {};
  Integer mark = 0;
};

// The table stores addresses of fields reached through this reference. They stay good after a
// reset, which assigns to the same object.
TIniSettings& S = IniSettings;

const IniKey kIniKeys[] = {
    {"WSNUMBER", IniKind::Int, &S.WsNumber},
    {"SAVEMODE", IniKind::TrueOrOne, &SaveModeSetting},
    {"VIEWREPTBUFSIZE", IniKind::ByteInt, &S.ViewReptBufSize},
    {"PRINTWAREHOUSE", IniKind::Int, &S.PrintWarehouse},
    {"DECOFAMOUNT_IC", IniKind::Int, &S.DecOfAmountIc},
    {"TAXREPORT2TYPE", IniKind::Int, &S.TaxReport2Type},
    {"CITIBANK_USETRANSREFNO", IniKind::Int, &S.CitibankUseTransRefNo},
    {"SOCIALMAXAGES", IniKind::Int, &S.SocialMaxAges},
    {"BTINITISAM_FREE", IniKind::Int, &S.BtInitIsamFree},
    {"CHECKSTOCKTYPE", IniKind::SetWhen, &S.CheckStockType, "2", 2},
    {"VATSORTTYPE", IniKind::SetWhen, &S.VatSortType, "2", 2},
    {"BEGINBALANCETYPE", IniKind::SetWhen, &S.BeginBalanceType, "2", 2},
    {"INVCALCVATTYPE", IniKind::SetWhen, &S.InvCalcVatType, "2", 2},
    {"INVOICEOLDFORM", IniKind::SetWhen, &S.InvoiceOldForm, "TRUE", 2},
    {"HISTREPTINCLUDEVAT", IniKind::SetWhen, &S.HistReptIncludeVat, "TRUE", 2},
    {"AUDITTRAILOFF", IniKind::SetWhen, &S.AuditTrailOff, "TRUE", 2},
    {"ALLOWEDITUNITLEVEL1", IniKind::SetWhen, &S.AllowEditUnitLevel1, "TRUE", 2},
    {"DESCOFINVOICESHOWZERO", IniKind::SetWhen, &S.DescOfInvoiceShowZero, "TRUE", 2},
    {"TAX1USENEXTMONTH", IniKind::SetWhen, &S.Tax1UseNextMonth, "TRUE", 2},
    {"KTB_USENEWFORMAT", IniKind::SetWhen, &S.KtbUseNewFormat, "TRUE", 2},
    {"USEOLDBACKUPNAME", IniKind::SetWhen, &S.UseOldBackupName, "TRUE", 2},
    {"TRANSFILLVATOLDTYPE", IniKind::SetWhen, &S.TransFillVatOldType, "TRUE", 2},
    {"PR_CUSTOMOVERTIME", IniKind::SetWhen, &S.PrCustomOvertime, "TRUE", 2},
    {"USEVENDORITEM", IniKind::SetWhen, &S.UseVendorItem, "FALSE", 2},
    {"QTYOFINVOICESHOWCOMMA", IniKind::SetWhen, &S.QtyOfInvoiceShowComma, "FALSE", 2},
    {"PRINTTOSCREEN", IniKind::SetWhen, &S.PrintToScreen, "TRUE", 1},
    {"DEFEATLOCALCACHE", IniKind::SetWhen, &S.DefeatLocalCache, "TRUE", 1},
    {"PROVIDEUSEDEPT_TFB", IniKind::SetWhen, &S.ProvideUseDeptTfb, "TRUE", 1},
    {"ALLOWENDWITHSPACE", IniKind::SetWhen, &S.AllowEndWithSpace, "TRUE", 1},
    {"PO_USECOMPONENT", IniKind::TrueFlag, &S.PoUseComponent},
    {"VIEWREPTTHAIBLANK", IniKind::FalseOrZero, &S.ViewReptThaiBlank},
    {"BALANCESHEET_NAME", IniKind::Text, &S.BalanceSheetName},
    {"BRANCHFILLZERO", IniKind::Branch, &S.BranchFillZero},
    {"BRANCHNOFILLZERO", IniKind::Branch, &S.BranchFillZero},
};

// A number that can't be parsed leaves its setting as it was. The three bool kinds instead write
// on every call, so an unknown word gives false.
void ReadIniValue(const IniKey& key, std::string_view value) {
  Integer number = 0;
  switch (key.kind) {
    case IniKind::Int:
      if (TryStrToInt(value, number)) *std::get<Integer*>(key.target) = number;
      break;
    case IniKind::ByteInt:
      // Keeps the low eight bits: 300 is stored as 44.
      if (TryStrToInt(value, number)) *std::get<Byte*>(key.target) = static_cast<Byte>(number);
      break;
    case IniKind::SetWhen:
      // A different value changes nothing, so a later "FALSE" line does not take back the mark
      // that a "TRUE" line set.
      if (value == key.match) *std::get<Integer*>(key.target) = key.mark;
      break;
    case IniKind::TrueFlag: *std::get<bool*>(key.target) = value == "TRUE"; break;
    case IniKind::TrueOrOne: *std::get<bool*>(key.target) = value == "TRUE" || value == "1"; break;
    case IniKind::FalseOrZero: *std::get<bool*>(key.target) = value == "FALSE" || value == "0"; break;
    case IniKind::Text: *std::get<std::string*>(key.target) = value; break;
    case IniKind::Branch:
      if (TryStrToInt(value, number)) {
        // "-1" sets the flag and stores 0, "7" stores 7 and "12" stores 0. A later number does not
        // clear the flag; a reset replaces the whole object.
        if (number == -1) S.BranchNoFill = true;
        *std::get<Integer*>(key.target) = number >= 0 && number <= 9 ? number : 0;
      }
      break;
  }
}

}  // namespace

void ResetIniSettings() {
  SaveModeSetting = false;
  IniSettings = TIniSettings();
}

// Blank lines, lines starting with ';' and unknown keys are ignored. The first key that matches
// ends the search.
void ReadIniLine(std::string_view line) {
  std::string text(line);
  // Spaces go from the value as well as from around the key, and the upper-casing below covers
  // both. A text value "Balance Sheet" is thus kept as "BALANCESHEET", and "true" meets the
  // comparison with "TRUE".
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  text = UpCaseAscii(text);
  if (text.empty() || text.front() == ';') return;
  for (const IniKey& key : kIniKeys) {
    if (const auto value = SettingLineValue(text, key.name)) {
      ReadIniValue(key, *value);
      return;
    }
  }
}
