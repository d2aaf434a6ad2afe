// The offer to reindex a record file refused with 10010.
#include "suite/wrapper/reindex_offer.h"

#include <vector>

#include "platform/core/strings/cp874.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/runtime/user_interface.h"
#include "suite/texts/number_text.h"

namespace {

std::string Question(const std::string& name) {
  return IntToText(isam_error::RebuildNeeded) + ": " + IsamErrorText(isam_error::RebuildNeeded) + "\n" +
         std::string("แฟ้มข้อมูล "_cp874) + name +
         std::string(" ไม่ได้ถูกปิดอย่างถูกต้อง เพราะโปรแกรมหยุดทำงานกลางคัน. ต้องการสร้างดัชนีของแฟ้มใหม่ (reindex) เดี๋ยวนี้"_cp874);
}

std::string Done(const std::string& name, const IsamReindexReport& report) {
  std::string text = std::string("สร้างดัชนีของแฟ้มข้อมูล "_cp874) + name + std::string(" ใหม่เรียบร้อยแล้ว"_cp874);
  if (!report.journal.empty()) text += "\nnote: " + report.journal;
  for (const std::string& line : report.notRestored) text += "\nnot restored: " + line;
  return text;
}

// The keys of a record as the caller's builder gives them (each cut to 100 characters, as an add
// inserts them).
IsamKeyDeriver BuilderKeys(KeyBuilder builder, Word keyCount) {
  if (builder == nullptr) return {};
  return [builder, keyCount](const Byte* record) {
    std::vector<std::string> texts;
    for (Word k = 1; k <= keyCount; ++k) texts.push_back(builder(record, static_cast<SmallInt>(k)).substr(0, kMaxKeyTextLength));
    return std::optional<std::vector<std::string>>(std::move(texts));
  };
}

}  // namespace

ReindexOutcome OfferReindex(const std::string& name, Word keyCount, const KeyTableEntry* keys, KeyBuilder builder) {
  if (!AskYesNoDefaultYes(Question(name))) return ReindexOutcome::Declined;
  IsamReindexReport report;
  const std::vector<KeyTableEntry> table(keys, keys + keyCount);
  if (!IsamReindexFile(name, BuilderKeys(builder, keyCount), table, report)) return ReindexOutcome::Failed;
  ShowInformation(Done(name, report));
  return ReindexOutcome::Reindexed;
}

std::string ReindexCommandText(const std::string& name) {
  return std::string("แก้ไขได้ด้วยคำสั่ง isam reindex "_cp874) + name + std::string(" ในโฟลเดอร์ของบริษัท"_cp874);
}

std::string CannotReindexText(const std::string& name) {
  return std::string("ไม่สามารถสร้างดัชนีของแฟ้มข้อมูล "_cp874) + name + std::string(" ใหม่ได้."_cp874);
}
