/*
 * Turns lines of the settings file into fields and back by way of one table, which ties each key
 * to a value form and to the address of its field. Reading looks up the line's key and converts
 * the value by its form; storing walks the same table in order and puts the written keys' lines
 * into the caller's list. ResetCfgSettings belongs before the first line is read, since a key that
 * is absent or holds an unreadable number leaves its field alone. Nothing here opens a file:
 * callers bring the lines and keep them.
 */
#include "suite/settings/cfg_settings.h"

#include <variant>

#include "suite/settings/color_scheme.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "suite/settings/settings_line.h"

// The key table holds addresses of these fields, so a reset assigns to this object in place.
TCfgSettings CfgSettings;

namespace {

enum class CfgKind : Byte {
  Int,           // decimal integer
  ByteInt,       // decimal integer kept in one byte
  TrueFlag,      // true when exactly "TRUE"; written TRUE/FALSE
  OneFlag,       // true when exactly "1"; written 1/0
  NotFalseFlag,  // false only when exactly "FALSE"; written TRUE/FALSE
  FalseFlag,     // true when exactly "FALSE"
  Text,
  Network,       // text cut to 2 characters
  FreeHeap,      // digit 1..6 selecting a heap reserve
  MainColor,     // 1..5; anything else reads as 2
};

using Target = std::variant<Integer*, Byte*, bool*, std::string*>;

// The pointer type in target must fit the kind, or std::get throws: Integer for Int and MainColor,
// Byte for ByteInt and FreeHeap, bool for the four flag kinds, std::string for Text and Network.
struct CfgKey {
  std::string_view name;
  CfgKind kind;
  Target target;
  // May be true only for kinds ValueText can write back: it has no branch for Byte targets, and a
  // FalseFlag would come out inverted, as true is written "TRUE" but read from "FALSE".
  bool written;
};

TCfgSettings& Cfg = CfgSettings;
// The custom colours lie outside CfgSettings, in the last colour set, so resetting the settings
// object alone does not touch them.
TColorSet& Custom = ColorSets[kColorSetCount - 1];

// The keys this program writes come first, in the order the writer appends missing ones.
const CfgKey kCfgKeys[] = {
    {"LOOKANDFEEL", CfgKind::Int, &Cfg.LookAndFeel, true},
    {"LOOKANDFEEL_MENU", CfgKind::Int, &Cfg.LookAndFeelMenu, true},
    {"COMPANYBARWIDTH", CfgKind::Int, &Cfg.CompanyBarWidth, true},
    {"PASSSETTING", CfgKind::Int, &Cfg.PassSetting, true},
    {"PREVIEWSETTING", CfgKind::Int, &Cfg.PreviewSetting, true},
    {"DEFAULT_PRINTERNAME", CfgKind::Text, &Cfg.DefaultPrinterName, true},
    {"REPORTDISPLAYZERO", CfgKind::TrueFlag, &Cfg.ReportDisplayZero, true},
    {"SHOWPRINTDIALOG", CfgKind::TrueFlag, &Cfg.ShowPrintDialog, true},
    {"ASKFORENTERDATE", CfgKind::OneFlag, &Cfg.AskForEnterDate, true},
    {"ASKFORENTERDATE_PR", CfgKind::OneFlag, &Cfg.AskForEnterDatePr, true},
    {"SHOWTIPONSTART", CfgKind::OneFlag, &Cfg.ShowTipOnStart, true},
    {"SHOWTIPONSTART_PR", CfgKind::OneFlag, &Cfg.ShowTipOnStartPr, true},
    {"SHOWSOFTWARETYPE", CfgKind::OneFlag, &Cfg.ShowSoftwareType, true},
    {"GL_USESMARTMOVE", CfgKind::TrueFlag, &Cfg.GlUseSmartMove, true},
    {"AR_USEPAIDOLDSTYLE", CfgKind::TrueFlag, &Cfg.ArUsePaidOldStyle, true},
    {"AP_USEPAIDOLDSTYLE", CfgKind::TrueFlag, &Cfg.ApUsePaidOldStyle, true},
    {"IC_PRINTTRANSFER", CfgKind::TrueFlag, &Cfg.IcPrintTransfer, true},
    {"AR_AUTORUNINVOICE", CfgKind::TrueFlag, &Cfg.ArAutoRunInvoice, true},
    {"BACKGROUND_TYPE_GL", CfgKind::Int, &Cfg.BackgroundType, true},
    {"BACKGROUND_COLOR0_GL", CfgKind::Int, &Cfg.BackgroundColor0, true},
    {"BACKGROUND_PICTURE_GL", CfgKind::Text, &Cfg.BackgroundPicture, true},
    {"BACKGROUND_TRANSPARENT_GL", CfgKind::Int, &Cfg.BackgroundTransparent, true},
    {"BACKGROUND_POSITION_GL", CfgKind::Int, &Cfg.BackgroundPosition, true},
    {"BACKGROUND_SHOWCOMPANY_GL", CfgKind::OneFlag, &Cfg.BackgroundShowCompany, true},
    {"BACKGROUND_SHOWTRANSPARENT_GL", CfgKind::OneFlag, &Cfg.BackgroundShowTransparent, true},
    {"BACKGROUND_POSITION_FITWIDTH_GL", CfgKind::OneFlag, &Cfg.BackgroundPositionFitWidth, true},
    {"USER_COLOR_TYPE", CfgKind::Int, &Cfg.UserColorType, true},
    {"CUSTOM_PANEL_COLOR", CfgKind::Int, &Custom.Panel, true},
    {"CUSTOM_PANEL_COLORTO", CfgKind::Int, &Custom.PanelTo, true},
    {"CUSTOM_GRID_COLOR", CfgKind::Int, &Custom.Grid, true},
    {"CUSTOM_REPTMENU_COLOR", CfgKind::Int, &Custom.ReportMenu, true},
    {"CUSTOM_REPTMENU_COLORTO", CfgKind::Int, &Custom.ReportMenuTo, true},
    {"CUSTOM_BACKGROUND_COLOR", CfgKind::Int, &Custom.Background, true},
    {"DEFAULT_MAIN_COLOR", CfgKind::MainColor, &Cfg.DefaultMainColor, true},
    {"APS_DRIVE_LIST", CfgKind::Text, &Cfg.ApsDriveList, true},
    {"PREXPORT32_DIR", CfgKind::Text, &Cfg.PrExport32Dir, true},
    {"AP_PRINTPAYMENTAFTERSAVE", CfgKind::NotFalseFlag, &Cfg.ApPrintPaymentAfterSave, true},
    {"AR_PRINTRECEIPTAFTERSAVE", CfgKind::NotFalseFlag, &Cfg.ArPrintReceiptAfterSave, true},
    // Read only: their lines stay as the other programs wrote them.
    {"NETWORK", CfgKind::Network, &Cfg.Network, false},
    {"FREEHEAP", CfgKind::FreeHeap, &Cfg.FreeHeapDigit, false},
    {"OPENCOMPANY_DIR", CfgKind::Text, &Cfg.OpenCompanyDir, false},
    {"OPENCOMPANY_COMPANY", CfgKind::Text, &Cfg.OpenCompanyCompany, false},
    {"OPENCOMPANY_DIR_PR", CfgKind::Text, &Cfg.OpenCompanyDirPr, false},
    {"OPENCOMPANY_COMPANY_PR", CfgKind::Text, &Cfg.OpenCompanyCompanyPr, false},
    {"OPENCOMPANY_SELECT", CfgKind::OneFlag, &Cfg.OpenCompanySelect, false},
    {"OPENCOMPANY_SELECT_PR", CfgKind::OneFlag, &Cfg.OpenCompanySelectPr, false},
    {"OPENCOMPANY_COLPOSITION", CfgKind::Int, &Cfg.OpenCompanyColPosition, false},
    {"QZBACKUP_DIR", CfgKind::Text, &Cfg.QzBackupDir, false},
    {"PRIMPORT_DIR", CfgKind::Text, &Cfg.PrImportDir, false},
    {"MAINMENU_TYPE", CfgKind::ByteInt, &Cfg.MainMenuType, false},
    {"USEESCFORMENU", CfgKind::FalseFlag, &Cfg.UseEscForMenu, false},
};

void ReadCfgValue(const CfgKey& key, std::string_view value) {
  Integer number = 0;
  switch (key.kind) {
    case CfgKind::Int:
      // Text that is no integer leaves the field at its former value, which after a reset is the
      // default.
      if (TryStrToInt(value, number)) *std::get<Integer*>(key.target) = number;
      break;
    case CfgKind::ByteInt:
      // The cast keeps the low eight bits, so 260 is stored as 4.
      if (TryStrToInt(value, number)) *std::get<Byte*>(key.target) = static_cast<Byte>(number);
      break;
    // A flag is assigned whatever the value says: for this kind "true" and "1" both turn it off,
    // whereas NotFalseFlag below takes them as on.
    case CfgKind::TrueFlag: *std::get<bool*>(key.target) = value == "TRUE"; break;
    case CfgKind::OneFlag: *std::get<bool*>(key.target) = value == "1"; break;
    case CfgKind::NotFalseFlag: *std::get<bool*>(key.target) = value != "FALSE"; break;
    case CfgKind::FalseFlag: *std::get<bool*>(key.target) = value == "FALSE"; break;
    case CfgKind::Text: *std::get<std::string*>(key.target) = value; break;
    case CfgKind::Network: *std::get<std::string*>(key.target) = value.substr(0, 2); break;
    case CfgKind::FreeHeap:
      // Exactly one digit is accepted; "7" or "03" leaves both the digit and the heap reserve as
      // they were.
      if (value.size() == 1 && value[0] >= '1' && value[0] <= '6') {
        Byte& digit = *std::get<Byte*>(key.target);
        digit = static_cast<Byte>(value[0] - '0');
        // Digit 3 gives 20000 + 30000 = 50000. The reserve is derived here, together with the
        // digit, so that the two agree.
        Cfg.HeapReserve = 20000 + 10000 * digit;
      }
      break;
    // Unlike the plain integers, a bad value here replaces the former one: "6" and "blue" both
    // store 2.
    case CfgKind::MainColor:
      *std::get<Integer*>(key.target) = TryStrToInt(value, number) && number >= 1 && number <= 5 ? number : 2;
      break;
  }
}

// Written keys hold integers, flags and texts; a flag is written the way it is read.
std::string ValueText(const CfgKey& key) {
  // The pointer type, not the kind, picks the form for texts and numbers, so a MainColor is
  // written as a plain integer. What is left must be a flag, as std::get throws for a Byte target.
  if (const auto* text = std::get_if<std::string*>(&key.target)) return **text;
  if (const auto* number = std::get_if<Integer*>(&key.target)) return IntToStr(**number);
  const bool flag = *std::get<bool*>(key.target);
  if (key.kind == CfgKind::OneFlag) return flag ? "1" : "0";
  return flag ? "TRUE" : "FALSE";
}

}  // namespace

void ResetCfgSettings(const std::string& programFolder) {
  CfgSettings = TCfgSettings();
  // Must follow the assignment above, which empties the path.
  CfgSettings.BackgroundPicture = programFolder + "/Wallpaper/Wallpaper_001.jpg";
  Custom = TColorSet();
}

void ReadCfgLine(std::string_view line) {
  // The empty test guards front(). Only a semicolon in the very first column makes a comment.
  if (line.empty() || line.front() == ';') return;
  for (const CfgKey& key : kCfgKeys) {
    // The test asks whether a value was found, not whether it has content, so an empty value that
    // is found is still handed on. The first matching key ends the search, and a line matching
    // none is dropped without notice.
    if (const auto value = SettingLineValue(line, key.name)) {
      ReadCfgValue(key, *value);
      return;
    }
  }
}

void SetCfgLine(std::vector<std::string>& lines, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  for (std::string& existing : lines) {
    // The first "=" ends the key, so a value may itself contain "=". Without the npos test, substr
    // would take the whole line and a bare "NETWORK" would match the key NETWORK.
    const size_t equals = existing.find('=');
    if (equals != std::string::npos && SameText(std::string_view(existing).substr(0, equals), key)) {
      // The whole line is replaced, name included: "LookAndFeel=3" comes back as "LOOKANDFEEL="
      // with the new value, in the spelling that the case-sensitive reading finds.
      existing = std::move(line);
      return;
    }
  }
  lines.push_back(std::move(line));
}

void StoreCfgSettings(std::vector<std::string>& lines) {
  // Storing again with unchanged settings alters nothing, since each key then finds the line it
  // wrote before.
  for (const CfgKey& key : kCfgKeys)
    if (key.written) SetCfgLine(lines, key.name, ValueText(key));
}
