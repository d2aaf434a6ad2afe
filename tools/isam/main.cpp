// isam: a command-line tool over the record-file engine, for tests and people.  Its whole usage is
// kUsage below, which --help prints (exit 0) and wrong usage prints to the standard error (exit 2).
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/record_layouts/record_file_keys.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/sys_error_text.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/os/paths/path.h"
#include "platform/os/system/random.h"
#include "platform/os/system/signal_end.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/check/isam_dump.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/wrapper/lock_retry.h"
#include "suite/wrapper/reindex_offer.h"
#include "tools/isam/employee_fields.h"
#include "tools/isam/key_texts.h"
#include "tools/isam/mend_texts.h"
#include "tools/isam/record_texts.h"
#include "tools/isam/special_files.h"

namespace {
struct Options {
  bool net = false;
  bool save = false;
};

constexpr const char* kUsage =
    "usage: isam [--net] [--save] create FILE RECLEN LEN:DUP...\n"
    "       isam [--net] [--save] add FILE KEY1 [KEY2 ...]      one text per key; prints the new record number\n"
    "       isam [--net] [--save] find FILE KEYNO TEXT          prints the record number\n"
    "       isam [--net] [--save] list FILE KEYNO               prints \"text<TAB>ref\" in key order\n"
    "       isam [--net] [--save] delete FILE REF               frees a record and every key entry naming it\n"
    "       isam [--net] [--save] show FILE REF                 prints an employee record's fields by name\n"
    "       isam [--net] repair FILE                            undoes an unfinished save-mode change\n"
    "       isam reindex FILE [LEN:DUP...]                      rebuilds the index of a file refused with 10010\n"
    "       isam dump FILE | isam check FILE | isam --help\n"
    "       every command: [--encoding utf-8|cp874]\n"
    "\n"
    "FILE is taken as the bytes given (the name ls shows); key texts are UTF-8 and become code page\n"
    "874 texts (a character the code page lacks is wrong usage).  Key texts are written in the locale's\n"
    "character set (UTF-8 where LC_ALL, else LC_CTYPE, else LANG says so, else code page 874), or in\n"
    "the one --encoding names.  --net starts the engine in network mode 2\n"
    "and retries lock conflicts (error class 2) as the suite's wrapper does: silently for a bounded\n"
    "time, pausing between attempts, then giving up; --save opens in save mode.  add refuses a file\n"
    "with the record length and key table of a payroll file (PRFILE01, PRFILE02, PRFILE03), whose\n"
    "records are the payroll programs' (an employee is added by the payroll tool's import).  A\n"
    "refused command changes no file.  show prints the fields of record REF (the number find prints)\n"
    "of an employee file (PRFILE01's record length and keys), one \"name: value\" line each, named as\n"
    "the payroll files' docs name them; it refuses any other file.\n"
    "find, list, show, dump and check only read: every file is left as it\n"
    "was, so they work on a copy that may not be written\n"
    "and on a company that other stations hold open (find and list read a network station's dialog\n"
    "file in network mode, and refuse a file that cannot be read without writing).  repair opens the\n"
    "file for a change in save mode, which undoes a change that a station ended by a crash left in\n"
    "its dialog file, and with --net rebuilds a station area cut short (whoever else has the file\n"
    "open, as the stations do); a file refused with error 10010 (\"File defect, that can be corrected by\n"
    "reindexing\": a program ended in the middle of a change outside save mode) it reindexes.\n"
    "reindex rebuilds every key from the records (their keys as add writes them, or as the payroll\n"
    "tool builds them in its files PRFILE01 and PRFILE03, each record judged on its own), or else\n"
    "from the entries the index still holds, and the free chain from the records; each record in use\n"
    "ends under every key or under none, and what could not be restored is printed.  A file that\n"
    "opens lists every record in use under every key: where records are left unlisted the file stays\n"
    "refused (error 10010) and reindex names what lists them.  It works through the copies FILE.SAV and\n"
    "FILE.IX~ (see the docs), and first puts in place copies that a reindex cut short left and\n"
    "marked; LEN:DUP... is the key table (LEN 1..100, DUP 0 or 1), needed only when the index\n"
    "file's key headers are lost, and when given takes the place of the stored one (a table that\n"
    "lists no record is refused).  reindex keeps every whole record the data file holds, past its\n"
    "header's count or in a file cut short, and names those it cannot restore; it exits 1 when a\n"
    "record in use is listed by no key, a record was lost, records counted beyond a short file's\n"
    "end could not be judged (its index missing), or a save-mode journal could not be\n"
    "undone (it is kept as FILE.JNL).  It first undoes an unfinished save-mode change, before it\n"
    "judges anything else of the file, as repair does.  Exit 0 on\n"
    "success; otherwise the engine's error number and text (and the cause, where the engine knows it)\n"
    "go to the standard error and the exit code is 1 (2 for wrong usage).  SIGTERM, SIGINT and SIGHUP\n"
    "let the command finish its step and close the files before isam ends by the signal.\n"
    "\n"
    "repair succeeds only over a whole file: after its open and lock it runs check, reindexes what\n"
    "check still finds (an empty page, a free chain that loops or breaks, a wrong count), and fails\n"
    "naming isam reindex when a problem is left or the reindex needs the key table.  check compares\n"
    "every entry with its record where the records are in add's layout or the payroll tool's (a\n"
    "record out of it is a problem): another file's index, an older copy, or an entry left beside a\n"
    "record's own, is a problem there.  A record in use that no key lists, or that a key names\n"
    "twice or not at all (with the key's count of entries), is a problem in every file, and list\n"
    "refuses an entry out of key order (a page linked twice) with error 10010.  check reads the\n"
    "files as one state under their opening lock, beside stations that have them open; where they\n"
    "keep changing the files through its wait (about 3 seconds) it says so and gives no verdict and\n"
    "no mend (exit 3), and so does repair.  dump prints what it can read and exits 1 naming what\n"
    "keeps it from showing the file whole (a file that is no record file among them).  Every non-zero\n"
    "status comes with a line on the standard error; output that cannot all be written (a full disk)\n"
    "is one, status 1 where the command had succeeded.  Every refusal of a\n"
    "damaged file (errors 10010, 10120, 10170, 10180) and every problem of check names what mends\n"
    "it.  A command that meets a running reindex is told so (error 10355, \"a reindex holds the\n"
    "file\"); with --net it waits for the reindex's end, as for another station's lock.\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// The status of command `cmd` (`status` as it ended) once its standard output is written out: where
// any of it could not be written (a full disk, a closed output) that is said on the standard error
// and a status 0 becomes 1.  (A dump redirected to a full disk ended cut short with status 0.)
int StatusAfterOutput(const std::string& cmd, int status) {
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int cause = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return status;
  std::cerr << "isam: " << cmd << ": its output could not all be written to the standard output"
            << (cause != 0 ? " (" + SysErrorMessage(WinErrorFromErrno(cause)) + ")" : std::string())
            << "; the command itself was carried out as far as it says\n";
  return status == 0 ? 1 : status;
}

int Failed(const std::string& what) {
  std::cerr << "isam: " << what << ": error " << IsamErrorCode << ": " << IsamErrorText(IsamErrorCode) << "\n";
  if (!IsamErrorDetail.empty()) std::cerr << "isam: " << NativeSpellingOf(IsamErrorDetail) << "\n";
  return 1;
}

// After a failure: the line naming the command that mends the damage it reports, if any.
void NameTheMend(const std::string& cmd, const std::string& name, bool opening) {
  if (const std::string mend = RefusalMend(name, IsamErrorCode, opening); !mend.empty())
    std::cerr << "isam: " << cmd << ": " << mend << "\n";
}

// After a failure that met a file another program holds without sharing it: without --net, the
// line that says how to share it as the stations do (the payroll tool and the stations open their
// files for sharing, in network mode); with --net, who keeps it from being shared.
void SayHowToShare(bool net, const std::string& cmd) {
  if (IsamSystemError != ERROR_SHARING_VIOLATION) return;
  if (!net)
    std::cerr << "isam: " << cmd << ": if the payroll tool or another station has the company open, add --net to "
              << cmd << " as the stations do\n";
  else
    std::cerr << "isam: " << cmd << ": a program has the file open without sharing it (in single-station mode, as isam "
              << "without --net opens it); it must end first\n";
}

// The termination signal that came while a command ran (0: none): the command finishes its step,
// closes its files and then ends isam as the signal ends a program; a second signal ends it at once.
std::atomic<int> endSignal{0};

// Repeats `op` while it meets another station's lock, for as long as the wrapper retries silently
// (network mode only) and no signal asks isam to end.
void WithRetry(const Options& o, const std::function<void()>& op) {
  do op();
  while (o.net && endSignal == 0 && LockRetryQuestion(false));
}

class Session {
 public:
  // A reading session opens the files read-only and never writes one: a copy nobody may write, or
  // a company another station may hold open, is left byte for byte as it was.  The engine opens
  // read-only only where the dialog file suits the engine's mode (a network station's area in
  // network mode, none or an empty one otherwise), so a reading session that meets the other kind
  // opens again in the other mode; where neither mode can read without writing (an unfinished
  // save-mode operation to undo) it gives up and says so.
  Session(const Options& o, const std::string& name, bool reading) : o_(o), name_(name) {
    Open(name, reading, o.net);
    if (fb_ == nullptr && reading && IsamErrorCode == isam_error::DialogUnusable) {
      IsamExit();
      Open(name, reading, !o.net);
    }
    // A network reader meets such an operation as 10430: one a station left when it died, which the
    // next writer undoes.
    needsWriting_ = fb_ == nullptr && reading &&
                    (IsamErrorCode == isam_error::DialogUnusable || IsamErrorCode == isam_error::RepairReadOnly);
  }
  ~Session() {
    if (fb_) IsamCloseFileBlock(fb_);
    IsamExit();
  }
  bool Ok() const { return fb_ != nullptr; }
  // True when a reading session failed because the files cannot be read without writing.
  bool NeedsWriting() const { return needsWriting_; }
  IsamFileBlock* fb() const { return fb_; }
  const Options& options() const { return o_; }
  const std::string& name() const { return name_; }

 private:
  // Opens in network mode or not; lock conflicts are retried in network mode.
  void Open(const std::string& name, bool reading, bool network) {
    o_.net = network;
    IsamInit(network ? 2 : 0, 500);
    if (!IsamLastOK) return;
    WithRetry(o_, [&] { IsamOpenFileBlock(fb_, name, reading, false, o_.save, network); });
  }

  Options o_;
  std::string name_;
  IsamFileBlock* fb_ = nullptr;
  bool needsWriting_ = false;
};

// A reading command meeting an unfinished save-mode change, which only a writer may undo.
int CannotReadWithoutWriting(const Options& o, const std::string& cmd, const std::string& name) {
  std::cerr << "isam: " << cmd << ": " << NativeSpellingOf(name)
            << " cannot be read without writing (its dialog file holds an unfinished save-mode operation, which"
               " the next open for a change in save mode undoes: the suite's programs, or isam "
            << (o.net ? "--net " : "") << "repair " << NativeSpellingOf(name) << "); nothing was changed\n";
  return 1;
}

// The decimal number that is the whole of `text`; false for anything else.
bool WholeNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// The key or record number `text` (`what`, as given) of command `cmd`; false, said on the standard error,
// for anything but a whole number: a typo is wrong usage, never read as the number it starts with
// ("3x" deleted record 3) or as 0.
bool NumberArgument(const std::string& cmd, const std::string& what, const std::string& text, int& value) {
  if (WholeNumber(text, value)) return true;
  std::cerr << "isam: " << cmd << ": the " << what << " \"" << text << "\" is not a whole number\n";
  return false;
}

// A key table of LEN:DUP arguments (as given) from a[first] on; false on a malformed one (said on the standard
// error after "isam: CMD: "): a key length outside 1..100 or a duplicates flag other than 0 or 1
// is wrong usage, not a byte taken modulo 256.
bool KeyTable(const std::string& cmd, const std::vector<std::string>& a, size_t first,
              std::vector<KeyTableEntry>& keys) {
  for (size_t i = first; i < a.size(); ++i) {
    const std::string_view arg = a[i];
    const auto colon = arg.find(':');
    int length = 0, dup = 0;
    std::string wrong;
    if (colon == std::string::npos || !WholeNumber(arg.substr(0, colon), length) ||
        !WholeNumber(arg.substr(colon + 1), dup))
      wrong = "is not LEN:DUP";
    else if (length < 1 || length > isam_format::MaxKeyLength)
      wrong = "has a key length outside 1..100";
    else if (dup != 0 && dup != 1)
      wrong = "has a duplicates flag other than 0 or 1";
    if (!wrong.empty()) {
      std::cerr << "isam: " << cmd << ": the key " << a[i] << " " << wrong << "\n";
      return false;
    }
    keys.push_back({static_cast<Byte>(length), static_cast<Byte>(dup)});
  }
  return true;
}

// The data or index file of the record file `name` that is there already ("" for none), a link to
// nothing included.
std::string ExistingFileOf(const std::string& name) {
  const IsamFileNames files = MakeIsamFileNames(name);
  for (const std::string& file : {files.data, files.index})
    if (EntryExists(file)) return file;
  return {};
}

// A new record file of the length and keys given.  It replaces nothing: the engine's create deletes
// the files of the name first, so "create PRFILE01 40 8:0" in a company's folder lost every
// employee with exit 0.  A file of no key is wrong usage: nothing could be added to it.
int Create(const std::string& name, const std::vector<std::string>& a) {
  std::vector<KeyTableEntry> keys;
  int length = 0;
  if (a.empty() || !NumberArgument("create", "record length", a[0], length) || !KeyTable("create", a, 1, keys))
    return Usage();
  if (keys.empty()) {
    std::cerr << "isam: create: no key given (one LEN:DUP a key)\n";
    return Usage();
  }
  if (const std::string there = ExistingFileOf(name); !there.empty()) {
    std::cerr << "isam: create: " << NativeSpellingOf(there) << " is there already: create makes a new record file"
              << " and replaces none (the records there would be lost); nothing was changed\n";
    return 1;
  }
  IsamInit(0, 8);
  IsamCreateFileBlock(name, length, static_cast<Word>(keys.size()), keys.data());
  const bool ok = IsamLastOK;
  // The engine's stop clears its status: the failure, with the system's cause of it (a full disk),
  // is told as the create left it.
  const Integer code = IsamErrorCode;
  const std::string detail = IsamErrorDetail;
  IsamExit();
  if (ok) return 0;
  IsamForceError(code);
  IsamErrorDetail = detail;
  return Failed("create");
}

// A failure of an operation on the session's file (`what`: "COMMAND[: step]"), with its mend.
int OperationFailed(const Session& s, const std::string& what) {
  const int rc = Failed(what);
  NameTheMend(what.substr(0, what.find(':')), s.name(), false);
  return rc;
}

// Removes keys 1..texts.size() of record `ref`; a key that is not there is skipped.
bool RemoveKeys(IsamFileBlock* fb, Integer ref, const std::vector<std::string>& texts) {
  for (size_t k = 0; k < texts.size(); ++k) {
    IsamRemoveKey(fb, static_cast<Integer>(k + 1), ref, texts[k]);
    if (!IsamLastOK && IsamErrorCode != 10220) return false;
  }
  IsamClearStatus();
  return true;
}

// What the records of a payroll file are, and what adds them in place of isam add.
struct PayrollRecordsText {
  const char* are;
  const char* addedBy;
};
PayrollRecordsText PayrollRecordsOf(const PayrollRecordFile& payroll) {
  const std::string_view name = payroll.name;
  if (name == kEmployeeFileLayout.name)
    return {"the payroll tool's employees",
            "an employee is added by the tool's import of a file that lists them (docs/payroll-tool.md)"};
  if (name == kTaxFileLayout.name)
    return {"the payroll tool's tax records", "the tool adds its tax record itself when it opens the company"};
  return {"the payroll program's", "the suite's payroll program writes them"};
}

// The payroll file whose records the file open as `s` holds, or nullptr: the one whose record
// length and key table it has, whatever its name, or the one whose name and record length it has
// (check and reindex read such a file's records as the payroll's, whatever its keys); `byLayout`
// tells which.
const PayrollRecordFile* PayrollFileOf(const Session& s, const std::vector<KeyTableEntry>& keys, bool& byLayout) {
  const PayrollRecordFile* payroll = PayrollFileOfLayout(IsamRecordLength(s.fb()), keys);
  byLayout = payroll != nullptr;
  return byLayout ? payroll : PayrollFileNamed(s.name(), IsamRecordLength(s.fb()));
}

// add's refusal of key `keyNo` with error `code` (exit status 1), said as the engine's insert says
// it: a text longer than the key, or one the key holds already where it allows no duplicates.  (The
// engine refused them after the record was written, which a refusal must not do.)
int KeyRefused(Integer keyNo, Integer code) {
  IsamForceError(code);
  return Failed("add: key " + std::to_string(keyNo));
}

// Whether key `keyNo` of the file open as `s` holds `text`, read as a station reads it (retried with
// --net); false where it cannot be looked up, which the add then meets.
bool KeyHolds(const Session& s, Integer keyNo, const std::string& text) {
  Integer ref = 0;
  WithRetry(s.options(), [&] { IsamFindKey(s.fb(), keyNo, ref, text); });
  const bool held = IsamLastOK;
  IsamClearStatus();
  return held;
}

// add's refusal of the texts for the file open as `s` (its exit status, said on the standard
// error), or 0 with the record to add.  A file of a payroll file holds the payroll's records,
// whatever its name: isam's layout there would be a record the payroll's programs cannot read,
// which check would then call damage.  A record carries every key of its file, so that a record
// one key lists and another does not is a change cut short (isam check).
int AddRefusal(const Session& s, const std::vector<std::string>& texts, std::string& record) {
  IsamFileBlock* fb = s.fb();
  const std::vector<KeyTableEntry> keys = IsamKeyTable(fb);
  bool byLayout = false;
  if (const PayrollRecordFile* payroll = PayrollFileOf(s, keys, byLayout)) {
    std::cerr << "isam: add: " << NativeSpellingOf(s.name())
              << (byLayout ? " has the record length and key table of the payroll's "
                           : " has the name and record length of the payroll's ")
              << payroll->name << " (records of " << payroll->recordLength << " bytes; keys"
              << KeyTableText(static_cast<Word>(keys.size()), keys.data())
              << (byLayout ? "" : ", read by check and reindex as that file's") << "): its records are "
              << PayrollRecordsOf(*payroll).are << ", in a layout isam does not write (a record isam added there"
              << " could not be read as one); " << PayrollRecordsOf(*payroll).addedBy << "; nothing was changed\n";
    return 1;
  }
  if (texts.size() != keys.size()) {
    std::cerr << "isam: add: " << texts.size() << " key texts for a file with " << keys.size() << " keys\n";
    return Usage();
  }
  for (size_t k = 0; k < texts.size(); ++k)
    if (texts[k].size() > keys[k].KeyLength) return KeyRefused(static_cast<Integer>(k + 1), isam_error::KeyTooLong);
  if (!BuildRecord(texts, IsamRecordLength(fb), record)) {
    std::cerr << "isam: add: the key texts do not fit in a record of " << IsamRecordLength(fb) << " bytes\n";
    return 1;
  }
  for (size_t k = 0; k < texts.size(); ++k)
    if (keys[k].AllowDups == 0 && KeyHolds(s, static_cast<Integer>(k + 1), texts[k]))
      return KeyRefused(static_cast<Integer>(k + 1), isam_error::KeyExists);
  return 0;
}

int Add(Session& s, const std::vector<std::string>& texts) {
  IsamFileBlock* fb = s.fb();
  std::string record;
  if (const int refused = AddRefusal(s, texts, record)) return refused;
  WithRetry(s.options(), [&] { IsamLockFileBlock(fb); });
  if (!IsamLastOK) return OperationFailed(s, "add: lock");
  Integer ref = 0;
  IsamAddRecord(fb, ref, record.data());
  if (!IsamLastOK) {
    const int rc = OperationFailed(s, "add");
    IsamUnlockFileBlock(fb);
    return rc;
  }
  for (size_t k = 0; k < texts.size(); ++k) {
    IsamInsertKey(fb, static_cast<Integer>(k + 1), ref, texts[k]);
    if (IsamLastOK) continue;
    const int rc = OperationFailed(s, "add: key " + std::to_string(k + 1));
    const Integer code = IsamErrorCode;
    // A save-mode failure rolled the whole change back, the record and the keys inserted so far.
    if (IsamErrorClass() != isam_class::SaveModeUndone) {
      RemoveKeys(fb, ref, std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(k)));
      IsamFreeRecord(fb, ref);
    }
    IsamUnlockFileBlock(fb);
    IsamForceError(code);
    return rc;
  }
  IsamUnlockFileBlock(fb);
  if (!IsamLastOK) return OperationFailed(s, "add: unlock");
  std::cout << ref << "\n";
  return 0;
}

// A reading command's failure; a station that died in the middle of a save-mode change is met as
// an open meets it.
int ReadFailed(const Session& s, const std::string& cmd) {
  if (IsamErrorCode == isam_error::RepairReadOnly) return CannotReadWithoutWriting(s.options(), cmd, s.name());
  return OperationFailed(s, cmd);
}

int Find(Session& s, Integer keyNo, const std::string& text) {
  Integer ref = 0;
  WithRetry(s.options(), [&] { IsamFindKey(s.fb(), keyNo, ref, text); });
  if (!IsamLastOK) return ReadFailed(s, "find");
  std::cout << ref << "\n";
  return 0;
}

int List(Session& s, Integer keyNo) {
  IsamClearKey(s.fb(), keyNo);
  if (!IsamLastOK) return OperationFailed(s, "list");
  Integer ref = 0;
  std::string text;
  for (;;) {
    WithRetry(s.options(), [&] { IsamNextKey(s.fb(), keyNo, ref, text); });
    if (!IsamLastOK) break;
    WriteOutputText(text + "\t" + std::to_string(ref) + "\n");
  }
  if (IsamErrorCode == isam_error::NoNextKey) return 0;
  return ReadFailed(s, "list");
}

// The texts under which key `keyNo` names record `ref`, found by the references its entries hold:
// whatever the record's layout (the payroll tool's records hold their keys in fields of their own),
// every entry naming the record is found, a stale one left by another program among them.
bool TextsNaming(IsamFileBlock* fb, Integer keyNo, Integer ref, std::vector<std::string>& texts) {
  IsamClearKey(fb, keyNo);
  Integer named = 0;
  std::string text;
  while (IsamLastOK) {
    IsamNextKey(fb, keyNo, named, text);
    if (IsamLastOK && named == ref) texts.push_back(text);
  }
  if (IsamErrorCode != isam_error::NoNextKey) return false;
  IsamClearStatus();
  return true;
}

// Removes every entry of every key that names record `ref`, then frees the record.
bool FreeWithEveryEntry(IsamFileBlock* fb, Integer ref) {
  for (Integer k = 1; k <= IsamKeyCount(fb); ++k) {
    std::vector<std::string> texts;
    if (!TextsNaming(fb, k, ref, texts)) return false;
    for (const std::string& text : texts) {
      IsamRemoveKey(fb, k, ref, text);
      if (!IsamLastOK) return false;
    }
  }
  IsamFreeRecord(fb, ref);
  return IsamLastOK;
}

// The refusal of command `cmd` of record `ref` of the file open as `s` (exit status 1, said on the
// standard error) where it names no record in use, or 0 with the record read into `record` (or
// where it could not be read: IsamLastOK false then).  `locked`: the Fileblock lock is held;
// otherwise the record is read as a station reads it, retried with --net.  A number past the file's
// records names none; a free record's status word is its chain link.
int NotInUseRefusal(const Session& s, const std::string& cmd, Integer ref, bool locked, std::string& record) {
  IsamFileBlock* fb = s.fb();
  const Integer records = IsamAllocatedRecords(fb);
  const bool held = ref >= 1 && ref <= records;
  if (held) {
    record.assign(static_cast<size_t>(IsamRecordLength(fb)), '\0');
    if (locked)
      IsamReadRecord(fb, ref, record.data(), true);
    else
      WithRetry(s.options(), [&] { IsamReadRecord(fb, ref, record.data(), false); });
    if (!IsamLastOK || record.compare(0, 4, std::string(4, '\0')) == 0) return 0;
  }
  std::cerr << "isam: " << cmd << ": record " << ref << " is not in use"
            << (held ? "" : records == 0 ? " (the file holds no record)"
                                         : " (the file holds records 1 to " + std::to_string(records) + ")")
            << "\n";
  return 1;
}

int DeleteRefusal(const Session& s, Integer ref, bool locked) {
  std::string record;
  return NotInUseRefusal(s, "delete", ref, locked, record);
}

int DeleteRecord(Session& s, Integer ref) {
  IsamFileBlock* fb = s.fb();
  WithRetry(s.options(), [&] { IsamLockFileBlock(fb); });
  if (!IsamLastOK) return OperationFailed(s, "delete: lock");
  if (const int refused = DeleteRefusal(s, ref, true)) {
    IsamUnlockFileBlock(fb);
    return refused;
  }
  if (!IsamLastOK || !FreeWithEveryEntry(fb, ref)) {
    const int rc = OperationFailed(s, "delete");
    IsamUnlockFileBlock(fb);
    return rc;
  }
  IsamUnlockFileBlock(fb);
  return IsamLastOK ? 0 : OperationFailed(s, "delete: unlock");
}

// Prints the fields of employee record `ref` by name.  Only the employee file's records have a
// layout isam knows field by field; every other file is refused, naming what shows its keys.
int Show(Session& s, Integer ref) {
  bool byLayout = false;
  const PayrollRecordFile* payroll = PayrollFileOf(s, IsamKeyTable(s.fb()), byLayout);
  if (payroll == nullptr || std::string_view(payroll->name) != kEmployeeFileLayout.name) {
    std::cerr << "isam: show: " << NativeSpellingOf(s.name()) << " is not an employee file (PRFILE01: records of "
              << kEmployeeFileLayout.recordLength << " bytes), whose fields isam shows by name; isam list FILE KEYNO"
              << " and isam dump FILE show any record file's keys\n";
    return 1;
  }
  std::string record;
  if (const int refused = NotInUseRefusal(s, "show", ref, false, record)) return refused;
  if (!IsamLastOK) return ReadFailed(s, "show");
  WriteOutputText(EmployeeFieldLines(reinterpret_cast<const Byte*>(record.data())));
  return 0;
}

// The keys of a record as add writes them (for a file of `keyCount` keys with records of `length`
// bytes).
IsamKeyDeriver ToolRecordKeys(Integer length, Integer keyCount) {
  return [length, keyCount](const Byte* record) {
    return RecordKeys(std::string(reinterpret_cast<const char*>(record), static_cast<size_t>(length)), keyCount);
  };
}

// The keys of the file's records: for the payroll tool's files as the tool's key builders give them
// (none for PRFILE02, whose records the tool never reads: a sparse record of another layout can read
// as add's, with wrong keys), for every other file as add writes them; empty where the data header
// cannot be read.  A record out of the tool's layout (a text longer than its field, as in a record
// of add's layout) gives none: check names it, and the reindex keeps the entries the old index
// holds for it, where the builders would have read keys no employee has.
IsamKeyDeriver ToolKeysOf(const std::string& name) {
  if (const PayrollRecordFile* tool = PayrollToolFile(name)) {
    const IsamKeyDeriver keys = BuilderKeys(tool->builder, static_cast<Word>(tool->keys.size()));
    if (!keys) return {};
    return [keys, inLayout = tool->inLayout](const Byte* record) {
      return inLayout(record) ? keys(record) : std::nullopt;
    };
  }
  DataHeader header;
  if (!ReadDataHeader(MakeIsamFileNames(name).data, header) || header.recordLength < isam_format::MinRecordLength)
    return {};
  return ToolRecordKeys(header.recordLength, header.keyCount);
}

int RunReindex(const std::string& name, const std::vector<KeyTableEntry>& keys) {
  const IsamKeyDeriver derive = ToolKeysOf(name);
  IsamReindexReport report;
  if (!IsamReindexFile(name, derive, keys, report)) return Failed("reindex " + NativeSpellingOf(name));
  if (report.copiesFinished)
    std::cout << "note: the copies " << NativeSpellingOf(name) << ".SAV and .IX~ that a reindex cut short had written were"
              << " put in place first\n";
  std::cout << "reindexed " << NativeSpellingOf(name) << ": " << report.recordsInUse << " records in use, "
            << report.freeRecords << " free; keys from "
            << (report.keysFromRecords ? "the records" : "the entries the index still held") << "\n";
  if (report.unreadRecord != 0)
    std::cout << "note: isam cannot read this file's records (record " << report.unreadRecord
              << " does not hold its keys as isam add writes them), so the keys came from the entries the old index"
                 " still held\n";
  if (!report.journal.empty()) std::cout << "note: " << CommandLineMessage(report.journal) << "\n";
  for (const std::string& line : report.outOfForm) std::cout << "note: " << CommandLineMessage(line) << "\n";
  for (const std::string& line : report.notRestored) std::cout << "not restored: " << CommandLineMessage(line) << "\n";
  // Success is reported only over a file that lists every record it holds.
  if (report.unlisted > 0)
    std::cerr << "isam: reindex: " << report.unlisted << " record(s) in use listed by no key (kept in the data"
              << " file); the file stays refused (error 10010) until a reindex lists them: "
              << UnlistedMend(name, report.mend) << "\n";
  if (report.lost > 0)
    std::cerr << "isam: reindex: " << report.lost << " record(s) known written (cut by the data file's end, or"
              << " up to the last one the old index lists beyond it) are not whole in the data file (cut off) and"
              << " could not be restored\n";
  if (report.Unjudged() > 0)
    std::cerr << "isam: reindex: records " << report.unjudgedFirst << ".." << report.unjudgedLast << " ("
              << report.Unjudged() << ") counted by the data file's header beyond its end could not be judged:"
              << " the old index cannot be read to tell which were written, so they may be lost; restore the"
              << " file from a backup where one holds them\n";
  if (!report.journalKept.empty())
    std::cerr << "isam: reindex: the save-mode journal that could not be undone is kept as "
              << NativeSpellingOf(report.journalKept) << "; the records may hold its change half done\n";
  return report.unlisted > 0 || report.SomethingNotRestored() || !report.journalKept.empty() ? 1 : 0;
}

// check's exit status when the file could not be judged: stations kept changing it (neither 0, the
// verdict "ok", nor 1, problems found).
constexpr int kNoVerdict = 3;

// A check that could not judge the file says why and gives no verdict and no mend; its status is
// told on the standard error as every non-zero status is.
int NoVerdict(const std::string& cmd, const IsamCheckReport& report) {
  std::cout << "no verdict: " << CommandLineMessage(report.unjudged) << std::endl;
  std::cerr << "isam: " << cmd << ": no verdict (exit " << kNoVerdict << "), for the reason on the standard output;"
            << " nothing was changed: run it again later\n";
  return kNoVerdict;
}

// An open that fails without --net where the stations share the company (the payroll tool holds its
// files open for sharing) says how to read it as they do; a damaged file, what mends it.
int OpenFailed(const Options& o, const std::string& cmd, const std::string& name) {
  const int rc = Failed("open " + NativeSpellingOf(name));
  SayHowToShare(o.net, cmd);
  NameTheMend(cmd, name, true);
  return rc;
}

// The refusals of an open that the reindex mends without a key table.
bool ReindexMends(Integer code) {
  return code == isam_error::RebuildNeeded || code == isam_error::FreeChainDamaged || code == isam_error::UndoFailed;
}

// Opens the file for a change in save mode, takes and releases the Fileblock lock, and closes it
// again: the open undoes the unfinished change that the dialog file holds, the lock (with --net)
// rebuilds a station area cut short.  Damage that these leave (check's problems: an empty page, a
// free chain that loops, a wrong count, ...) and a file the open refuses with damage the reindex
// mends are reindexed; repair succeeds only when check then finds no problem, and otherwise names
// what is left.  (It used to end after the lock and exit 0 over damage that every add then met.)
int Repair(const Options& o, const std::string& name) {
  Options save = o;
  save.save = true;
  const std::string what = "repair " + NativeSpellingOf(name);
  // A save-mode change cut short is undone before anything else of the file is judged; a journal
  // that cannot be undone goes to the reindex, which keeps it.  (An undo that cannot open the files,
  // a station holding them, leaves the journal to the open below, which says why.)
  IsamInit(0, 8);
  bool held = false;
  const bool undone = IsamUndoSaveJournal(name, held);
  const bool undoable = undone || IsamErrorCode != isam_error::UndoFailed;
  IsamExit();
  bool opened = false;
  if (undoable) {
    Session s(save, name, false);
    opened = s.Ok();
    if (opened) {
      IsamLockFileBlock(s.fb());
      if (IsamLastOK) IsamUnlockFileBlock(s.fb());
    }
    if (!IsamLastOK && (opened || !ReindexMends(IsamErrorCode))) {
      const int rc = Failed(what);
      SayHowToShare(o.net, "repair");
      NameTheMend("repair", name, !opened);
      return rc;
    }
  }
  const IsamKeyDeriver derive = ToolKeysOf(name);
  const IsamCheckMends mends = CheckMends(name);
  if (opened) {
    const IsamCheckReport found = IsamCheckFile(name, derive, mends);
    if (found.Ok()) return 0;
    if (!found.Judged()) return NoVerdict("repair", found);
    std::cout << "repair: " << CommandLineMessage(found.problems.front());
    if (found.problems.size() > 1) std::cout << ", and " << found.problems.size() - 1 << " more problem(s)";
    // Records of another program's layout: its own reindex reads their keys, where this one could
    // only keep the entries the index still holds.
    if (!found.recordsRead) {
      std::cout << "\n";
      std::cerr << "isam: repair: the records are not in add's layout: " << OtherLayoutMend(name) << "\n";
      return 1;
    }
    std::cout << "; reindexing\n";
  }
  if (const int rc = RunReindex(name, {}); rc != 0) return rc;
  const IsamCheckReport left = IsamCheckFile(name, derive, mends);
  if (left.Ok()) return 0;
  if (!left.Judged()) return NoVerdict("repair", left);
  for (const auto& p : left.problems) std::cout << "problem: " << CommandLineMessage(p) << "\n";
  // The reindex has run: naming it again sent people round in a circle over a record out of its
  // file's layout, which no reindex mends.
  std::cerr << "isam: repair: " << left.problems.size() << " problem(s) left after the reindex, each named"
            << " above with its mend where there is one\n";
  return 1;
}

int Dump(const std::string& name) {
  std::ostringstream dump;
  const std::string unshown = DumpRecordFile(name, dump);
  // Names as given, key texts in the locale's character set.
  std::cout << CommandLineMessage(dump.str());
  if (unshown.empty()) return 0;
  std::cerr << "isam: dump: " << CommandLineMessage(unshown) << "\n";
  return 1;
}

int Check(const std::string& name) {
  const IsamCheckReport report = IsamCheckFile(name, ToolKeysOf(name), CheckMends(name));
  if (!report.Judged()) return NoVerdict("check", report);
  // The library's texts name the files by their program paths: names as given, the rest (key texts)
  // in the locale's character set.
  for (const auto& n : report.notes) std::cout << "note: " << CommandLineMessage(n) << "\n";
  for (const auto& p : report.problems) std::cout << "problem: " << CommandLineMessage(p) << "\n";
  std::cout << (report.Ok() ? "ok" : std::to_string(report.problems.size()) + " problem(s)") << std::endl;
  if (report.Ok()) return 0;
  std::cerr << "isam: check: " << NativeSpellingOf(name) << " is not sound: " << report.problems.size()
            << " problem(s), each named on the standard output with its mend where there is one\n";
  return 1;
}

// The code page 874 texts of the key texts `given` of command `cmd`; false, said on the standard
// error, for one holding a character the code page lacks.
bool KeyTexts(const std::string& cmd, const std::vector<std::string>& given, std::vector<std::string>& texts) {
  for (const std::string& g : given) {
    std::string refusal;
    const std::optional<std::string> text = KeyTextOf(g, refusal);
    if (!text) {
      std::cerr << "isam: " << cmd << ": " << refusal << "\n";
      return false;
    }
    texts.push_back(*text);
  }
  return true;
}

// The refusal (its exit status) that `refusal` finds on the file `name` through a reading open,
// before the command opens it for a change: that open writes (it makes or cuts the dialog file,
// undoes a journal), and a refused command leaves every file as it found it.  0 where the file
// reads without a refusal, or cannot be read without writing: the command's own open judges it.
// A save-mode journal is not looked through: a reader waits about 3 seconds for a writer to undo
// it, and this command's own open is that writer.
int RefusalBeforeChange(const Options& o, const std::string& name, const std::function<int(const Session&)>& refusal) {
  if (IsamHoldsSaveJournal(name)) return 0;
  const Session look(o, name, true);
  return look.Ok() ? refusal(look) : 0;
}

// Runs command `cmd` on the file `name` (a program path) with the arguments after it, as given.
int Run(const Options& o, const std::string& cmd, const std::string& name, const std::vector<std::string>& a) {
  if (cmd == "create") return Create(name, a);
  if (cmd == "dump" || cmd == "check" || cmd == "repair") {
    if (!a.empty()) return Usage();
    return cmd == "dump" ? Dump(name) : cmd == "check" ? Check(name) : Repair(o, name);
  }
  if (cmd == "reindex") {
    std::vector<KeyTableEntry> keys;
    return KeyTable("reindex", a, 0, keys) ? RunReindex(name, keys) : Usage();
  }
  const bool byRecord = cmd == "delete" || cmd == "show";
  if ((cmd == "find" && a.size() != 2) || ((cmd == "list" || byRecord) && a.size() != 1) || (cmd == "add" && a.empty()))
    return Usage();
  if (cmd != "add" && cmd != "find" && cmd != "list" && !byRecord) return Usage();
  int number = 0;
  if (cmd != "add" && !NumberArgument(cmd, byRecord ? "record number" : "key number", a[0], number)) return Usage();
  std::vector<std::string> texts;
  if (!KeyTexts(cmd, cmd == "add" ? a : cmd == "find" ? std::vector{a[1]} : std::vector<std::string>{}, texts))
    return Usage();
  if (cmd == "add" || cmd == "delete") {
    const int refused = RefusalBeforeChange(o, name, [&](const Session& look) {
      std::string record;
      return cmd == "add" ? AddRefusal(look, texts, record) : DeleteRefusal(look, number, false);
    });
    if (refused != 0) return refused;
  }
  Session s(o, name, cmd == "find" || cmd == "list" || cmd == "show");
  if (s.NeedsWriting()) return CannotReadWithoutWriting(o, cmd, name);
  if (!s.Ok()) return OpenFailed(o, cmd, name);
  if (cmd == "add") return Add(s, texts);
  if (cmd == "delete") return DeleteRecord(s, number);
  if (cmd == "find") return Find(s, number, texts[0]);
  if (cmd == "show") return Show(s, number);
  return List(s, number);
}
}  // namespace

int main(int argc, char** argv) {
  if (const std::string refused = TakeEncodingOption(argc, argv); !refused.empty()) {
    std::cerr << "isam: " << refused << "\n";
    return Usage();
  }
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << kUsage;
    return StatusAfterOutput("--help", 0);
  }
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--net") o.net = true;
    else if (arg == "--save") o.save = true;
    else break;
  }
  if (argc - i < 2) return Usage();
  Randomize();
  const std::string cmd = argv[i];
  // FILE is the bytes given, as ls shows the name (each character code page 874 lacks kept as its
  // bytes, command_line_path.h); the other arguments are taken as given and judged by the command.
  std::string name;
  try {
    name = CommandLinePath(argv[i + 1]);
  } catch (const Exception& e) {
    std::cerr << "isam: " << NativeSpellingOf(e.Message()) << "\n";
    return 1;
  }
  // A name that ends at a separator, ".", or "..", names a folder: the engine would take "" for the
  // file's own name ("create DIR/ 40 8:0" made the hidden files DIR/.DAT and DIR/.IX).
  if (const std::string own = ExtractFileName(name); own.empty() || own == "." || own == "..") {
    std::cerr << "isam: FILE \"" << argv[i + 1] << "\" names a folder, not a record file: FILE is a record file's"
              << " name without its extension (e.g. " << argv[i + 1] << (own.empty() ? "" : "/") << "PRFILE01)\n";
    return Usage();
  }
  if (const std::string refused = SpecialFileRefusal(name); !refused.empty()) {
    std::cerr << "isam: " << cmd << ": " << refused << "\n";
    return 1;
  }
  const std::vector<std::string> args(argv + i + 2, argv + argc);
  const TSignalEndScope signalEnd([](int Signal) {
    if (endSignal.exchange(Signal) != 0) EndBySignal(Signal);
  });
  const int status = Run(o, cmd, name, args);
  if (const int signal = endSignal.load()) EndBySignal(signal);
  return StatusAfterOutput(cmd, status);
}
