/*
 * Loads the settings record into the global PayrollSettings and saves it by merging. The Note and
 * Stamp functions change the global and also leave a note in `run`; a write replays those notes on
 * a freshly read copy of the file, and that copy then becomes the global. A field altered in
 * PayrollSettings alone is therefore lost at the next write when the file holds a record.
 * ReadPayrollSettings has to come first, since it clears the notes and sets the period start that
 * later writes compare with.
 */
#include "app/settings/payroll_settings.h"

#include <algorithm>
#include <vector>

#include "app/record_layouts/record_fields.h"
#include "app/records/typed_records.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/strings/cp874.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/save_failure.h"
#include "suite/texts/buddhist_date.h"
#include "suite/wrapper/fatal_error.h"

PayrollSettingsRecord PayrollSettings{};

namespace {

namespace f = payroll_settings;

// The drive letter of the default ledger folder.  Stored paths name drives; the drive map
// (platform/os/paths/drive_map.h) says where drive C lies on this machine.
constexpr char kDefaultLedgerFolder[] = "C:\\QZACC32\\DATAFILE";
constexpr Integer kDateWidth = 8;

struct ByteValue {
  Integer offset;
  Byte value;
};

// Bytes of a new record besides the texts and floats.
constexpr ByteValue kNewBytes[] = {{294, 1}, {295, 1}, {368, 1}, {537, 2}, {538, 2}, {539, 2}, {748, 1},
                                   {759, 1}, {762, 1}, {763, 1}, {764, 1}, {767, 1}, {768, 1}, {789, 1},
                                   {811, 1}, {f::TaxCeilingMark, 1}};
// Start-up fixes: each byte that is 0 gets the value, in this order.
constexpr ByteValue kZeroFixes[] = {{535, 1}, {536, 2}, {537, 2}, {538, 2}, {539, 2}, {540, 1}, {661, 1},
                                    {727, 1}, {728, 2}, {758, 2}, {747, 1}, {748, 1}, {749, 1}, {759, 1}};
constexpr Integer kAlwaysZero[] = {810, 729};
constexpr Integer kOptionBytes[] = {762, 763, 764, 767, 768};   // set together when 762 is 0
constexpr Integer kBranchSource = 730;                          // a text of 16
constexpr Integer kBranchSourceWidth = 16;
constexpr Integer kBranchCode = 806;                            // a text of 2
constexpr Integer kBranchCodeWidth = 2;

constexpr double kTaxAllowanceValue = 1650.0;
constexpr double kTaxCeilingValue = 190000.0;

// This run's changes to the record, beyond the start-up fixes that every run makes.
struct RunChanges {
  bool taxRecordWritten = false;
  bool taxRecordUpgraded = false;
  std::string closeDate;   // empty until the tool closes
};
// Kept apart from the record because a write starts from the stored bytes, which may not have
// these changes yet.
RunChanges run;

// The values passed here are whole numbers, which a double holds exactly, so the step through
// double costs no precision.
void SetFloat(PayrollSettingsRecord& r, Integer offset, double value) {
  SetFieldFloat(r.data(), offset, DoubleToExtended80(value));
}

std::string PeriodOf(const PayrollSettingsRecord& r) { return GetFieldText(r.data(), f::PeriodStart, kDateWidth); }

// The start-up fixes; true when they demand that the record be written at once.
bool ApplyStartupFixes(PayrollSettingsRecord& r) {
  // A stored 0 counts as not set and cannot survive in these bytes: byte 537 goes from 0 to 2, but
  // a 5 there stays 5.
  for (const ByteValue& fix : kZeroFixes)
    if (r[fix.offset] == 0) r[fix.offset] = fix.value;
  // A code already present is kept. Otherwise it takes the first two characters of the source
  // text, or the single one when the source has no more.
  if (GetFieldText(r.data(), kBranchCode, kBranchCodeWidth).empty()) {
    const std::string source = GetFieldText(r.data(), kBranchSource, kBranchSourceWidth);
    if (!source.empty()) SetFieldText(r.data(), kBranchCode, kBranchCodeWidth, source.substr(0, 2));
  }
  for (Integer offset : kAlwaysZero) r[offset] = 0;
  // Only the option bytes and the ceiling mark below ask for a write. The fixes above stay in
  // memory until some write happens, which makes them again on the stored record.
  bool write = false;
  if (r[kOptionBytes[0]] == 0) {
    for (Integer offset : kOptionBytes) r[offset] = 1;
    write = true;
  }
  if (r[f::TaxCeilingMark] != 1) {
    SetFloat(r, f::TaxCeiling, kTaxCeilingValue);
    write = true;
  }
  return write;
}

void ApplyTaxRecordValues(PayrollSettingsRecord& r) {
  SetFloat(r, f::TaxAllowance, kTaxAllowanceValue);
  SetFloat(r, f::TaxCeiling, kTaxCeilingValue);
}

// Unlike ApplyTaxRecordValues, this keeps a ceiling that is not 0 and leaves the allowance alone.
void ApplyTaxUpgrade(PayrollSettingsRecord& r) {
  if (FieldFloatIsZero(r.data(), f::TaxCeiling)) SetFloat(r, f::TaxCeiling, kTaxCeilingValue);
}

// The result of the start-up fixes is not needed here, because the caller compares the finished
// bytes with the file. If both tax flags are set, the upgrade finds the ceiling already at 190000
// and changes nothing.
void ApplyRunChanges(PayrollSettingsRecord& r) {
  ApplyStartupFixes(r);
  if (run.taxRecordWritten) ApplyTaxRecordValues(r);
  if (run.taxRecordUpgraded) ApplyTaxUpgrade(r);
  if (!run.closeDate.empty()) SetFieldText(r.data(), f::LastUseDate, kDateWidth, run.closeDate);
}

// The stored record, when the file holds one.
struct StoredSettings {
  Integer result = 0;
  TypedRecords file;
  // A file may read without error and still hold no whole record, an empty one for instance.
  // Record() copies every byte into an array of fixed size, so call it only when this is true.
  bool HasRecord() const { return result == 0 && file.bytes.size() == kPayrollSettingsSize; }
  PayrollSettingsRecord Record() const {
    PayrollSettingsRecord r;
    std::copy(file.bytes.begin(), file.bytes.end(), r.begin());
    return r;
  }
};

StoredSettings ReadStored() {
  StoredSettings stored;
  stored.result = ReadTypedRecords(kPayrollSettingsFileName, kPayrollSettingsSize, 1, stored.file);
  return stored;
}

bool ReportUnreadable(Integer result) {
  FileFatalErrorText(result, CannotOpenFileText(kPayrollSettingsFileName));
  return false;
}

// The dates are compared as text: "01/01/67" in the file against "01/01/68" in memory is a change.
// On true the caller must give up its write.
bool PeriodChanged(const StoredSettings& stored) {
  if (!stored.HasRecord() || PeriodOf(stored.Record()) == PeriodOf(PayrollSettings)) return false;
  FatalStop(std::string(
      "เนื่องจากวันที่เริ่มต้นงวดมีการเปลี่ยนแปลง (เช่น มีการปิดบัญชีสิ้นปี) ดังนั้น "
      "ท่านจะต้องออกจากการทำงานแล้วเรียกเข้าโปรแกรมใหม่"_cp874));
  return true;
}

}  // namespace

PayrollSettingsRecord NewPayrollSettings() {
  PayrollSettingsRecord r{};
  for (const ByteValue& b : kNewBytes) r[b.offset] = b.value;
  // Characters 6 and 7 of "dd/mm/yy" are the year, so on "15/03/67" the period starts at
  // "01/01/67".
  SetFieldText(r.data(), f::PeriodStart, kDateWidth, "01/01/" + BuddhistToday().substr(6, 2));
  SetFloat(r, 297, 8.0);
  SetFloat(r, 307, 30.0);
  SetFieldText(r.data(), f::LedgerFolder, f::LedgerFolderWidth, kDefaultLedgerFolder);
  SetFloat(r, f::TaxAllowance, kTaxAllowanceValue);
  SetFloat(r, f::TaxCeiling, kTaxCeilingValue);
  return r;
}

bool ReadPayrollSettings() {
  // Notes left from an earlier read must not be replayed into the record read now.
  run = {};
  // The defaults go in first, so that a new, empty or cut file still leaves a complete record in
  // memory.
  PayrollSettings = NewPayrollSettings();
  const StoredSettings stored = ReadStored();
  if (stored.result == kFileNotFoundResult) {
    // Only an empty file is made here. A new record already has byte 762 and the ceiling mark at
    // 1, so the fixes ask for no write and the record reaches the file with a later one.
    if (const Integer created = RewriteTypedRecords(kPayrollSettingsFileName, kPayrollSettingsSize, {}); created != 0) {
      FileFatalErrorText(created, CannotCreateFileText(kPayrollSettingsFileName));
      return false;
    }
  } else if (stored.result != 0) {
    return ReportUnreadable(stored.result);
  } else {
    if (stored.file.strayBytes != 0)
      ReportCutTypedFile(kPayrollSettingsFileName, kPayrollSettingsSize, stored.file,
                         std::string("ค่าตั้งต้นของแฟ้มใหม่"_cp874));
    if (stored.HasRecord()) PayrollSettings = stored.Record();
  }
  return !ApplyStartupFixes(PayrollSettings) || WritePayrollSettings();
}

bool CheckPeriodStart() {
  const StoredSettings stored = ReadStored();
  return !PeriodChanged(stored);
}

bool WritePayrollSettings() {
  const StoredSettings stored = ReadStored();
  // A missing file is no error here: the record in memory is written as a new one.
  if (stored.result != 0 && stored.result != kFileNotFoundResult) return ReportUnreadable(stored.result);
  // This comes before the test for stray bytes, so a cut file that still has its whole record is
  // checked too.
  if (PeriodChanged(stored)) return false;
  if (stored.result == 0 && stored.file.strayBytes != 0) return true;   // reported at start; left as it is
  PayrollSettingsRecord target = stored.HasRecord() ? stored.Record() : PayrollSettings;
  ApplyRunChanges(target);
  const std::vector<Byte> bytes(target.begin(), target.end());
  // Comparing first spares the file a rewrite when the replayed changes are already in it.
  if (stored.result != 0 || !HoldsExactly(stored.file, kPayrollSettingsSize, bytes)) {
    if (const Integer written = RewriteTypedRecords(kPayrollSettingsFileName, kPayrollSettingsSize, bytes);
        written != 0) {
      FileFatalErrorText(written, SaveFailedFileText(kPayrollSettingsFileName, written));
      return false;
    }
  }
  // From here on memory also has what other stations stored. After a failed write it keeps its
  // former contents.
  PayrollSettings = target;
  return true;
}

void NoteTaxRecordWritten() {
  run.taxRecordWritten = true;
  ApplyTaxRecordValues(PayrollSettings);
}

void NoteTaxRecordUpgraded() {
  run.taxRecordUpgraded = true;
  ApplyTaxUpgrade(PayrollSettings);
}

void StampCloseDate() {
  // The date is taken once and replayed from the note, so memory and file agree even if midnight
  // passes before the write.
  run.closeDate = BuddhistToday();
  SetFieldText(PayrollSettings.data(), f::LastUseDate, kDateWidth, run.closeDate);
}

std::string LedgerFolder() {
  return GetFieldText(PayrollSettings.data(), f::LedgerFolder, f::LedgerFolderWidth);
}
