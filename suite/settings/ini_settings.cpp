/*
 * Turns lines of QZACC.INI into IniSettings and SaveModeSetting by way of one table of keys.
 * ReadIniLine normalises a line, finds the table row whose key it sets and passes the value to
 * ReadIniValue, which converts it by the row's kind and writes through the row's pointer. Lines
 * are handled one by one with no memory of earlier ones, so a repeated key acts again on what the
 * first left behind. ResetIniSettings puts the defaults back.
 */
#include "suite/settings/ini_settings.h"

#include <algorithm>
#include <variant>

#include "platform/core/numbers/int_text.h"
#include "suite/settings/settings_line.h"
#include "suite/texts/text_routines.h"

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
  // The pointer type has to suit `kind`: ReadIniValue picks the alternative by kind, and std::get
  // throws std::bad_variant_access when they differ.
  std::variant<Integer*, Byte*, bool*, std::string*> target;
  std::string_view match = {};
  Integer mark = 0;
};

TIniSettings& Ini = IniSettings;

// Values to match are written in upper case without spaces, because lines reach the table in that
// form. The two branch keys share one target, so the later line in the file decides the number.
const IniKey kIniKeys[] = {
    {"WSNUMBER", IniKind::Int, &Ini.WsNumber},
    {"SAVEMODE", IniKind::TrueOrOne, &SaveModeSetting},
    {"VIEWREPTBUFSIZE", IniKind::ByteInt, &Ini.ViewReptBufSize},
    {"PRINTWAREHOUSE", IniKind::Int, &Ini.PrintWarehouse},
    {"DECOFAMOUNT_IC", IniKind::Int, &Ini.DecOfAmountIc},
    {"TAXREPORT2TYPE", IniKind::Int, &Ini.TaxReport2Type},
    {"CITIBANK_USETRANSREFNO", IniKind::Int, &Ini.CitibankUseTransRefNo},
    {"SOCIALMAXAGES", IniKind::Int, &Ini.SocialMaxAges},
    {"BTINITISAM_FREE", IniKind::Int, &Ini.BtInitIsamFree},
    {"CHECKSTOCKTYPE", IniKind::SetWhen, &Ini.CheckStockType, "2", 2},
    {"VATSORTTYPE", IniKind::SetWhen, &Ini.VatSortType, "2", 2},
    {"BEGINBALANCETYPE", IniKind::SetWhen, &Ini.BeginBalanceType, "2", 2},
    {"INVCALCVATTYPE", IniKind::SetWhen, &Ini.InvCalcVatType, "2", 2},
    {"INVOICEOLDFORM", IniKind::SetWhen, &Ini.InvoiceOldForm, "TRUE", 2},
    {"HISTREPTINCLUDEVAT", IniKind::SetWhen, &Ini.HistReptIncludeVat, "TRUE", 2},
    {"AUDITTRAILOFF", IniKind::SetWhen, &Ini.AuditTrailOff, "TRUE", 2},
    {"ALLOWEDITUNITLEVEL1", IniKind::SetWhen, &Ini.AllowEditUnitLevel1, "TRUE", 2},
    {"DESCOFINVOICESHOWZERO", IniKind::SetWhen, &Ini.DescOfInvoiceShowZero, "TRUE", 2},
    {"TAX1USENEXTMONTH", IniKind::SetWhen, &Ini.Tax1UseNextMonth, "TRUE", 2},
    {"KTB_USENEWFORMAT", IniKind::SetWhen, &Ini.KtbUseNewFormat, "TRUE", 2},
    {"USEOLDBACKUPNAME", IniKind::SetWhen, &Ini.UseOldBackupName, "TRUE", 2},
    {"TRANSFILLVATOLDTYPE", IniKind::SetWhen, &Ini.TransFillVatOldType, "TRUE", 2},
    {"PR_CUSTOMOVERTIME", IniKind::SetWhen, &Ini.PrCustomOvertime, "TRUE", 2},
    {"USEVENDORITEM", IniKind::SetWhen, &Ini.UseVendorItem, "FALSE", 2},
    {"QTYOFINVOICESHOWCOMMA", IniKind::SetWhen, &Ini.QtyOfInvoiceShowComma, "FALSE", 2},
    {"PRINTTOSCREEN", IniKind::SetWhen, &Ini.PrintToScreen, "TRUE", 1},
    {"DEFEATLOCALCACHE", IniKind::SetWhen, &Ini.DefeatLocalCache, "TRUE", 1},
    {"PROVIDEUSEDEPT_TFB", IniKind::SetWhen, &Ini.ProvideUseDeptTfb, "TRUE", 1},
    {"ALLOWENDWITHSPACE", IniKind::SetWhen, &Ini.AllowEndWithSpace, "TRUE", 1},
    {"PO_USECOMPONENT", IniKind::TrueFlag, &Ini.PoUseComponent},
    {"VIEWREPTTHAIBLANK", IniKind::FalseOrZero, &Ini.ViewReptThaiBlank},
    {"BALANCESHEET_NAME", IniKind::Text, &Ini.BalanceSheetName},
    {"BRANCHFILLZERO", IniKind::Branch, &Ini.BranchFillZero},
    {"BRANCHNOFILLZERO", IniKind::Branch, &Ini.BranchFillZero},
};

void ReadIniValue(const IniKey& key, std::string_view value) {
  Integer number = 0;
  switch (key.kind) {
    case IniKind::Int:
      if (TryStrToInt(value, number)) *std::get<Integer*>(key.target) = number;
      break;
    case IniKind::ByteInt:
      // The cast keeps the low eight bits, so 300 is stored as 44.
      if (TryStrToInt(value, number)) *std::get<Byte*>(key.target) = static_cast<Byte>(number);
      break;
    case IniKind::SetWhen:
      // A value that does not match changes nothing: "TRUE" followed by a later "FALSE" for the
      // same key leaves the mark in place.
      if (value == key.match) *std::get<Integer*>(key.target) = key.mark;
      break;
    // Unlike SetWhen, the three flag kinds assign on every line, so any other text turns the
    // setting to false.
    case IniKind::TrueFlag: *std::get<bool*>(key.target) = value == "TRUE"; break;
    case IniKind::TrueOrOne: *std::get<bool*>(key.target) = value == "TRUE" || value == "1"; break;
    case IniKind::FalseOrZero: *std::get<bool*>(key.target) = value == "FALSE" || value == "0"; break;
    case IniKind::Text: *std::get<std::string*>(key.target) = value; break;
    case IniKind::Branch:
      if (TryStrToInt(value, number)) {
        // For -1 the flag is set and the number below becomes 0; a later 3 stores 3 but does not
        // clear the flag.
        if (number == -1) Ini.BranchNoFill = true;
        *std::get<Integer*>(key.target) = number >= 0 && number <= 9 ? number : 0;
      }
      break;
  }
}

}  // namespace

void ResetIniSettings() {
  SaveModeSetting = false;
  // Assigns into the existing object, so the table's pointers to its fields stay valid.
  IniSettings = TIniSettings();
}

void ReadIniLine(std::string_view line) {
  std::string text(line);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  text = UpCaseAscii(text);
  if (text.empty() || text.front() == ';') return;
  for (const IniKey& key : kIniKeys) {
    // A key with nothing after "=" yields no value, so such a line runs through the table without
    // effect.
    if (const auto value = SettingLineValue(text, key.name)) {
      ReadIniValue(key, *value);
      return;
    }
  }
}
