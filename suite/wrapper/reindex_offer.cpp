// The offer to reindex a record file refused with 10010, whose index lost its key headers, or whose
// save-mode journal cannot be undone.
#include "suite/wrapper/reindex_offer.h"

#include <optional>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/reindex/records_beyond_end.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/runtime/user_interface.h"
#include "suite/texts/money_text.h"
#include "suite/texts/number_text.h"

namespace {

std::string Count(Integer n) { return FormatWholeAmount(0, static_cast<double>(n)); }

// The data file cut short: what it holds, and what lies beyond its end as far as is known.
std::string ShortFileCause(const std::string& name, const RecordsBeyondEnd& m) {
  std::string text = std::string("แฟ้มข้อมูล "_cp874) + name +
                     std::string(".DAT สั้นกว่าที่ส่วนหัวของแฟ้มระบุ (แฟ้มอาจถูกตัดขาด เช่น คัดลอกมาไม่ครบหรือดิสก์เต็ม):"
                                 " แฟ้มมีข้อมูลครบ "_cp874) +
                     Count(m.held) + std::string(" รายการ"_cp874);
  if (m.Lost() > 0)
    text += std::string(" และมีข้อมูลอีก "_cp874) + Count(m.Lost()) +
            std::string(" รายการอยู่เลยท้ายแฟ้มไปแล้ว ซึ่งการสร้างดัชนีใหม่นำกลับมาไม่ได้"_cp874);
  const Integer unknown = m.CountedBeyond() - m.WrittenBeyond();
  if (unknown > 0 && !m.indexRead)
    text += std::string(" ส่วนหัวของแฟ้มนับไว้อีก "_cp874) + Count(unknown) +
            std::string(" รายการเลยท้ายแฟ้ม แต่ดัชนีอ่านไม่ได้ จึงบอกไม่ได้ว่าเป็นข้อมูลจริงกี่รายการ"_cp874);
  else if (unknown > 0)
    text += std::string(" ส่วนหัวของแฟ้มนับไว้อีก "_cp874) + Count(unknown) +
            std::string(" รายการเลยท้ายแฟ้ม ซึ่งไม่มีดัชนีใดอ้างถึง (จำนวนในส่วนหัวอาจเสียหาย)"_cp874);
  if (m.Lost() > 0 || (unknown > 0 && !m.indexRead))
    text += std::string(" ถ้ามีข้อมูลสำรอง (backup) ของแฟ้มนี้ ควรตอบ No แล้วนำแฟ้มจากข้อมูลสำรองมาใช้แทน"_cp874);
  return text;
}

std::string QuestionCause(const std::string& name, const ReindexRefusal& refusal) {
  switch (refusal.cause) {
    case ReindexCause::DataFileShort:
      if (const std::optional<RecordsBeyondEnd> beyond = IsamRecordsBeyondEnd(name)) return ShortFileCause(name, *beyond);
      break;
    case ReindexCause::IndexLost:
      return std::string("ดัชนีของแฟ้มข้อมูล "_cp874) + name + std::string(" หายไปหรือเสียหาย"_cp874);
    case ReindexCause::JournalLost:
      return std::string("แฟ้มข้อมูล "_cp874) + name + std::string(" มีการแก้ไขที่ค้างอยู่ซึ่งย้อนกลับไม่ได้"_cp874);
    case ReindexCause::ChangeCutShort:
      break;
  }
  return std::string("แฟ้มข้อมูล "_cp874) + name + std::string(" ไม่ได้ถูกปิดอย่างถูกต้อง เพราะโปรแกรมหยุดทำงานกลางคัน"_cp874);
}

std::string Question(const std::string& name, ReindexRefusal refusal) {
  return IntToText(refusal.code) + ": " + IsamErrorText(refusal.code) + "\n" + QuestionCause(name, refusal) +
         std::string(". ต้องการสร้างดัชนีของแฟ้มใหม่ (reindex) เดี๋ยวนี้"_cp874);
}

// The "not restored" lines a box shows at most, so that it fits the screen (the rest are counted).
constexpr size_t kShownLines = 10;


// What lists the records a reindex left unlisted, as the box after it says (the file stays refused).
std::string UnlistedMend(const IsamReindexReport& report) {
  if (report.mend == IsamReindexMend::ProgramsReindex)
    return std::string("โปรแกรมนี้อ่านรหัสของข้อมูลในแฟ้มนี้ไม่ได้ ต้องสร้างดัชนีใหม่ด้วยโปรแกรมที่บันทึกข้อมูลลงในแฟ้มนี้"
                       " ซึ่งอ่านรหัสของทุกรายการจากข้อมูลได้"_cp874);
  return std::string("เมื่อเปิดโปรแกรมครั้งต่อไป ให้ตอบ Yes เพื่อสร้างดัชนีใหม่อีกครั้ง"_cp874);
}

// What a short data file's mend could not bring back, and what to do: records known written that
// lie beyond its end, records its header counts there that no index could judge.
std::string NotWhole(const IsamReindexReport& report) {
  std::string text = std::string(" แต่นำข้อมูลกลับมาได้ไม่ครบ:"_cp874);
  if (report.lost > 0)
    text += std::string(" ข้อมูลอีก "_cp874) + Count(report.lost) + std::string(" รายการที่อยู่เลยท้ายแฟ้มสูญหายไป"_cp874);
  if (report.Unjudged() > 0)
    text += std::string(" ส่วนหัวของแฟ้มนับข้อมูลไว้อีก "_cp874) + Count(report.Unjudged()) +
            std::string(" รายการเลยท้ายแฟ้ม ซึ่งบอกไม่ได้ว่าเป็นข้อมูลจริงกี่รายการ เพราะดัชนีเดิมอ่านไม่ได้"_cp874);
  return text + std::string(" ถ้ามีข้อมูลสำรอง (backup) ของแฟ้มนี้ ควรนำแฟ้มจากข้อมูลสำรองมาใช้แทน"_cp874);
}

// The box after the reindex: how many records every key of the file now lists, what the reindex
// could not restore (the first lines), and, where records are left unlisted, that the file stays
// refused and what lists them.  A mend that may have left records behind is not called finished.
std::string Done(const std::string& name, const IsamReindexReport& report) {
  std::string text = std::string("สร้างดัชนีของแฟ้มข้อมูล "_cp874) + name;
  if (report.unlisted == 0) {
    // A mend that may have left records behind is "done", not "done in full".
    text += (report.SomethingNotRestored() ? std::string(" ใหม่แล้ว"_cp874) : std::string(" ใหม่เรียบร้อยแล้ว"_cp874)) +
            std::string(": ขณะนี้ดัชนีทุกตัวของแฟ้มอ้างถึงข้อมูลครบ "_cp874) + Count(report.RecordsListed()) +
            std::string(" รายการ"_cp874);
  } else {
    text += std::string(" ใหม่แล้ว: ดัชนีทุกตัวอ้างถึงข้อมูล "_cp874) + Count(report.RecordsListed()) +
            std::string(" รายการ แต่อีก "_cp874) + Count(report.unlisted) +
            std::string(" รายการยังไม่มีดัชนีใดอ้างถึง (ยังอยู่ในแฟ้มข้อมูล) แฟ้มจึงยังเปิดไม่ได้: "_cp874) +
            UnlistedMend(report);
  }
  if (report.SomethingNotRestored()) text += NotWhole(report);
  if (report.copiesFinished) text += "\nnote: the copies a reindex cut short had written were put in place first";
  if (!report.journal.empty()) text += "\nnote: " + report.journal;
  for (size_t i = 0; i < report.notRestored.size() && i < kShownLines; ++i)
    text += "\nnot restored: " + report.notRestored[i];
  if (report.notRestored.size() > kShownLines)
    text += "\n" + std::string("และอีก "_cp874) + Count(static_cast<Integer>(report.notRestored.size() - kShownLines)) +
            std::string(" บรรทัด"_cp874);
  return text;
}

}  // namespace

IsamKeyDeriver BuilderKeys(KeyBuilder builder, Word keyCount) {
  if (builder == nullptr) return {};
  return [builder, keyCount](const Byte* record) {
    std::vector<std::string> texts;
    for (Word k = 1; k <= keyCount; ++k) texts.push_back(builder(record, static_cast<SmallInt>(k)).substr(0, kMaxKeyTextLength));
    return std::optional<std::vector<std::string>>(std::move(texts));
  };
}

ReindexOutcome OfferReindex(const std::string& name, ReindexRefusal refusal, Word keyCount, const KeyTableEntry* keys,
                            KeyBuilder builder) {
  if (!AskYesNoDefaultYes(Question(name, refusal))) return ReindexOutcome::Declined;
  IsamReindexReport report;
  const std::vector<KeyTableEntry> table(keys, keys + keyCount);
  if (!IsamReindexFile(name, BuilderKeys(builder, keyCount), table, report)) return ReindexOutcome::Failed;
  if (report.SomethingNotRestored()) ShowMessageKind(MessageKindWarning, Done(name, report));
  else ShowInformation(Done(name, report));
  return ReindexOutcome::Reindexed;
}

std::string KeyTableText(Word keyCount, const KeyTableEntry* keys) {
  std::string text;
  for (Word k = 0; k < keyCount; ++k)
    text += " " + IntToText(keys[k].KeyLength) + ":" + IntToText(keys[k].AllowDups != 0 ? 1 : 0);
  return text;
}

std::string ReindexCommandText(const std::string& name, bool fromRecords, const std::string& keyTable) {
  const std::string yes = fromRecords ? std::string("แก้ไขได้โดยตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"
                                                    " (โปรแกรมจะสร้างดัชนีใหม่จากข้อมูลของทุกรายการ)"_cp874)
                                      : std::string("แก้ไขได้โดยตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"_cp874);
  return yes + std::string(" หรือด้วยคำสั่ง isam reindex "_cp874) + name + keyTable +
         std::string(" ในโฟลเดอร์ของบริษัท"_cp874);
}

std::string CannotReindexText(const std::string& name) {
  return std::string("ไม่สามารถสร้างดัชนีของแฟ้มข้อมูล "_cp874) + name + std::string(" ใหม่ได้."_cp874);
}
