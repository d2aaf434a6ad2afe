/*
 * Supplies the default tax record and brings the stored one into line, by adding it, rewriting it
 * or upgrading it once. Both paths look up code "01" first and judge each file call by the shared
 * DataFileCallOK, which has to be tested before the next call. The payroll settings are noted and
 * written last, once the tax file has taken the change.
 */
#include "app/settings/tax_record.h"

#include <cstring>

#include "app/records/payroll_record_files.h"
#include "app/settings/payroll_settings.h"
#include "app/record_layouts/record_fields.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/extended80/extended80.h"
#include "suite/wrapper/data_file.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

namespace {

constexpr Integer kTaxCodeWidth = 2;        // as written; a stored code may run up to the name
constexpr Integer kTaxNameOffset = 15;
constexpr Integer kTaxNameWidth = 22;
constexpr Integer kBracketBase = 168;
constexpr Integer kBracketStride = 30;
constexpr Integer kRateOffset = 10;
constexpr Integer kEmployerTaxLimit = 688;
constexpr char kDefaultTaxCode[] = "01";

struct FloatValue {
  Integer offset;
  const char* decimal;
};

constexpr FloatValue kFloats[] = {
    {58, "40"},     {68, "60000"},  {78, "30000"},   {88, "17000"},   {98, "15000"},  {108, "100000"},
    {118, "10000"}, {128, "100000"}, {138, "10"},    {148, "30000"},  {158, "10"},    {618, "30000"},
    {638, "150000"}, {648, "490000"}, {658, "15"},  {668, "500000"}, {678, "15"},    {kEmployerTaxLimit, "15000"},
};

struct Bracket {
  // Decimal text avoids a first rounding to double, which cannot hold 999999999.99 exactly.
  const char* limit;
  const char* rate;
};

constexpr Bracket kBrackets[] = {{"150000", "0"},   {"300000", "5"},   {"500000", "10"},  {"750000", "15"},
                                 {"1000000", "20"}, {"2000000", "25"}, {"4000000", "30"}, {"999999999.99", "35"}};

}  // namespace

TaxTableRecord DefaultTaxRecord() {
  TaxTableRecord r{};
  SetFieldText(r.data(), kTaxCodeOffset, kTaxCodeWidth, kDefaultTaxCode);
  SetFieldText(r.data(), kTaxNameOffset, kTaxNameWidth, "ภาษีเงินได้บุคคลธรรมดา"_cp874);
  SetFieldInt16(r.data(), 56, 3);
  for (const FloatValue& v : kFloats) SetFieldDecimal(r.data(), v.offset, v.decimal);
  // The count must match kBrackets. For i = 2, `at` is 168 + 60 = 228, so the limit 500000 goes to
  // 228 and the rate 10 to 238.
  for (Integer i = 0; i < 8; ++i) {
    const Integer at = kBracketBase + kBracketStride * i;
    SetFieldDecimal(r.data(), at, kBrackets[i].limit);
    SetFieldDecimal(r.data(), at + kRateOffset, kBrackets[i].rate);
  }
  // With the mark set, UpgradeTaxRecord leaves a default record alone.
  r[kTaxUpgradeMark] = 1;
  return r;
}

void EnsureTaxRecord(bool overwrite) {
  const TaxTableRecord record = DefaultTaxRecord();
  Integer ref = 0;
  FindDataKey(TaxFile, 1, ref, kDefaultTaxCode);
  if (DataFileCallOK) {
    if (!overwrite) return;
    PutDataRecord(TaxFile, ref, record.data());
  } else if (IsamErrorCode == isam_error::KeyNotFound) {
    AddDataRecord(TaxFile, BuildTaxKey, 1, ref, record.data());
  } else {
    return;   // the search itself failed: nothing is known about the record
  }
  // Covers both the rewrite and the add above.
  if (!DataFileCallOK) return;
  NoteTaxRecordWritten();
  WritePayrollSettings();
}

void UpgradeTaxRecord() {
  TaxTableRecord record{};
  Integer ref = 0;
  FindDataKey(TaxFile, 1, ref, kDefaultTaxCode);
  if (!DataFileCallOK) return;
  GetDataRecord(TaxFile, ref, record.data());
  if (!DataFileCallOK || record[kTaxUpgradeMark] != 0) return;
  // The mark is set even when the limit needs no filling, so a limit that is later set to 0 is not
  // filled again.
  record[kTaxUpgradeMark] = 1;
  if (FieldFloatIsZero(record.data(), kEmployerTaxLimit)) SetFieldDecimal(record.data(), kEmployerTaxLimit, "15000");
  PutDataRecord(TaxFile, ref, record.data());
  // After a failed write the stored mark has not been noted as done, and the settings stay as they
  // were.
  if (!DataFileCallOK) return;
  NoteTaxRecordUpgraded();
  WritePayrollSettings();
}
