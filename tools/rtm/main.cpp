// rtm convert IN OUT [--text|--binary] [--offset N] [--data PIPELINE]... loads the report template
// IN into a new report and saves it to OUT, in the form asked (default: the form found).  The
// pipelines of --data (as for pages) are read first; pipeline names that none of them answers are
// written back as they were read.
// rtm info IN [--offset N] prints "form=binary" or "form=text", " offset=" and the offset found,
// then one line per band in report order: "band CLASS GROUP OBJECTS" (GROUP the index of the
// band's group, -1 for a band of no group).
// rtm pages IN [--data PIPELINE]... [--pages LIST] [--again LIST] generates the report of the
// template IN without any dialog and writes the page dump (rp_page_dump.h) of every page it outputs
// to standard output.  Each PIPELINE, a component stream (either form) of one data pipeline with
// its fields, is read into the root first, as a template is (rtm_data_module.h), so that the
// report's pipeline references resolve.
// LIST is a page list ("1,3,5-7"); without --pages every page is output; a list that names no
// page from 1 on is refused before anything is generated, and one holding anything but page
// numbers, commas, dashes and blanks is wrong usage, as is an N that is not digits alone (--copies,
// --offset).  --again asks for the
// pages of its list once more afterwards, as a preview paging back does, and dumps them after a
// line "again".  The outline's tree, one line per entry, follows the outline command of the first
// page whose outline is complete, or else of the last page output, and of a later page only when
// its complete tree differs from the one written.  A report
// that makes no page writes nothing and says why on standard error (exit status 0: the listing
// is complete).  Texts are written in UTF-8 where the locale says UTF-8 and
// in code page 874 otherwise, on a terminal or in a pipe alike; --encoding cp874 (or utf-8), given
// to any command, fixes it whatever the locale (platform/os/locale/output_encoding.h).  Dates and
// numbers are read and written by the platform's th-TH settings; --locale en-US, given to any
// command, selects the neutral ones (platform/os/locale/locale.h).
// rtm print IN [--data PIPELINE]... [--device NAME] --out FILE [--pages LIST] [--copies N] [--collate]
// [--duplex] [--dialog] [--file-type TYPE] generates the report as rtm pages does and prints it through the
// report (its DeviceType NAME, default "Printer") to the device class registered under NAME,
// without any dialog.  A file device writes FILE (the archive device as the report's
// ArchiveFileName, any other as its TextFileName).  The printer device prints on a fake 600-dpi
// printer (RtmPrinter) and FILE receives the job's PDF, one page a printed side.  --copies,
// --collate and --duplex set the report's printer setup (Copies, Collation, a vertical Duplex);
// --file-type its TextFileType (ftComma, ftTab, ftFixedLength or ftCustom), which templates do not
// store.  Every device sees the same pages: the fake printer is installed for print whatever NAME is.
// Without --out the printer device prints for real: the job goes through the system's print spooler
// (CUPS) to the queue --printer QUEUE names (default: the spooler's default destination); a queue
// the spooler does not list is refused, one that does not accept jobs refuses the job (exit status
// 1, the spooler's message), and a stopped queue, which takes the job and holds it, is named on
// standard error with its state and the job's number (exit status 0: the job waits in the queue).
// The paper the template asks for ("A4", "Letter", ...) is matched against the queue's papers by
// name or size.
// --dialog shows the print dialog first (on the display, or played headless from PR_UI_SCRIPT as
// platform-ui-scripts.md describes): the pages, copies and printer it is left with are printed, and
// Cancel prints nothing (exit status 0).  It offers FILE by its name; a file named there instead
// is written in its place, whole or not at all as FILE is.  A template with auto-search criteria (TrpAutoSearchField
// objects in the report, naming their pipeline by TableName) prints only the records they accept
// (rtm_search_filter.h); --dialog shows the auto-search dialog before the print dialog, and its
// Cancel prints nothing either.
// --background queues the print with the background print manager instead: a copy of the report
// (a new instance of its owner's class, TRtmOwner, given the report's template) prints on a worker
// thread while the interface loop runs until the queue is empty; a failed job's text goes to
// standard error (exit status 1).  Without it print and email print in the foreground, whatever
// the template's BackgroundPrintSettings say.
// rtm email IN [--data PIPELINE]... [--to ADDR]... [--cc ADDR]... [--bcc ADDR]... [--subject TEXT]
// [--body TEXT] [--format NAME] [--file NAME] [--template-recipients] generates the report as rtm
// pages does, prints it to a file of the format NAME (default the template's
// EmailSettings.ReportFormat, "PDF") and e-mails it without any dialog through this machine's mail
// transport (PR_MAIL_TRANSPORT), logged in with the template's EmailSettings.UserName and Password
// when it holds them.  The attachment is made in a new folder of the send's own under the
// temporary folder, shown by the last part of --file NAME, else of the template's
// EmailSettings.FileName or else its document name: never where a name points, so that no file the
// send did not make is written or deleted.  The addresses given are the message's alone:
// the template's are added only with --template-recipients, and each left out is named on standard
// error; without any address given the template's recipients are mailed only with
// --template-recipients, else the run is refused (exit status 2, nothing made or sent) naming them;
// every recipient is named on standard error ("rtm: sending to To ADDR") before the send.  The subject
// and body given replace the template's own; where neither gives one, the subject is the report's
// title (its PDF settings' Title, else its document name, else the template's file name) and the
// body the line "The report TITLE is attached."  Nothing starts a program (a template's OpenPDFFile
// is for the preview's prints).  Texts are UTF-8; the body's line breaks start new lines.  Exit
// status 0 when the transport took the message, else its error text on standard error and 1; a
// report that made no page sends nothing and fails saying so.
// rtm preview IN [--data PIPELINE]... generates the report as rtm pages does and shows it in the report
// library's preview form (on the display, or played headless from PR_UI_SCRIPT, whose transcript
// then notes each new page, zoom, outline and text search state: rtm_preview.h); a template with
// auto-search criteria shows the auto-search dialog first.  Exit status 0 once the form is closed.
// With --theme NAME the form's bars are drawn in that registered theme for this run only: the
// theme the user chose and saved stays as it is; an unknown name is refused with the registered
// names.
// rtm classes prints the reference of the classes a template may name (rtm_classes.h).
// Before pages and print generate anything, the template's references are checked (a data field or
// break field its pipeline lacks, a pipeline name nothing resolves, a bar code value its symbology
// refuses): each goes to standard error as "IN: Component.Property = 'value': reason", and the
// command ends with exit status 1 without output, unless --lenient lets the run go on (such a
// reference prints blank).  Values refused while printing (a data-aware bar code's) are reported
// the same way after the run, and without --lenient fail it.  Names (IN, OUT, PIPELINE, FILE and
// email's --file) are the bytes given, in every locale, and become program paths once, here
// (platform/os/paths/command_line_path.h); messages on standard error name them as given, the rest
// in the locale's character set.  print writes FILE and convert OUT by the output rules
// (platform/os/files/output_file.h): whole or not at all, a link's file, a FIFO or a device written
// into (a FIFO opened, and its reader waited for, before anything is generated), never a file of
// another spelling; a FILE that cannot be written, or that is one of the run's inputs (the
// template, a --data stream, a file a text pipeline reads), is refused before anything is
// generated, its errors name FILE, not the temporary file it is written as; a write FILE does not
// take (a full disk, a file size limit: SIGXFSZ is ignored) fails with the cause, and a report that
// made no page (data without a record, NoDataBehaviors ndBlankPage) fails saying so
// (rtm_run_outcome.h); all with exit status 1 and no FILE written.
// A pages or print run that takes longer than a few seconds says on standard error how far it is,
// when standard error is a terminal or --progress asks for it (a pipe or a file otherwise gets no
// such line), and Ctrl+C stops it without output: exit status 130 (rtm_progress.h).
// A report-text file (--device ReportTextFile) names on standard error each text that no row of its
// box could hold (rp_report_text_file_device.h), printed in the foreground, with --dialog, in the
// background or from an archive alike.
// IN may be an archive file (extension .raf) instead of a template: rtm pages dumps its stored pages
// and rtm print prints them to the device NAME as above (not in the background), so that an
// archived report prints again on any device; it takes no --data.
// N is the template's Offset before loading and again before saving (default 0).  No dialog but
// --dialog's shows:
// a reader error ends the load.  Errors: the message on standard error, exit status 1; a template's
// errors start with its file name.  rtm --help prints the usage on standard output (exit status
// 0); wrong usage (an unknown option or command, a missing value, options the command does not
// take) prints the reason and the usage on standard error, exit status 2.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/scripts/scripted_run.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/code_point_name.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/files/output_file.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/os/paths/path.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/shims/printing/print_context.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/shims/printing/print_spooler_cups.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_loop.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/graphics/rp_graphics_rtti.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/components/region/rp_region_rtti.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/pages/rp_device.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/delivery/background/rp_background_print_manager.h"
#include "report/delivery/email/rp_email.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "report/delivery/email/rp_smtp_custom.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/printer/rp_printer_device_unit.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/preview/autosearch_dialog/rp_auto_search_dialog.h"
#include "report/preview/dialogs/rp_print_dialog_units.h"
#include "report/preview/window/rp_print_preview.h"
#include "report/preview/text_search/rp_text_search_preview_unit.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "report/output/draw_commands/rp_pages_units.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/file_devices/rp_report_text_file_device.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tools/rtm/rtm_archive.h"
#include "tools/rtm/rtm_classes.h"
#include "tools/rtm/rtm_data_module.h"
#include "tools/rtm/rtm_no_boxes.h"
#include "tools/rtm/rtm_preview.h"
#include "tools/rtm/rtm_progress.h"
#include "tools/rtm/rtm_run_outcome.h"
#include "tools/rtm/rtm_search_filter.h"
#include "tools/rtm/rtm_units.h"
#include "toolbar/themes/rp_tbt_units.h"

// Writes the page dump of every page it outputs to standard output, and the outline's tree once:
// after the first page whose outline is complete, and again only after a page whose complete tree
// differs; at the job's end after the last page output when its tree was not written.  A page's
// tree holds an entry for every page before it: written with every page, a listing of N pages
// would cost N² lines.
class TRtmDumpDevice : public TrpDevice {
  PR_CLASS(TRtmDumpDevice, TrpDevice)

 public:
  explicit TRtmDumpDevice(TComponent* AOwner) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
    WriteOutputText(PageDumpText(Page, false));
    ++pagesWritten_;
    const auto* outline = dynamic_cast<const TrpOutlineDrawCommand*>(Page->GetOutlineDrawCommand());
    if (outline == nullptr) return;
    lastTree_ = outline->OutlineEntries();
    if (outline->Completed()) WriteTree();
  }
  void EndJob() override {
    if (JobRunning() && !JobCancelled()) WriteTree();
    TrpDevice::EndJob();
  }
  Integer PagesWritten() const { return pagesWritten_; }

 private:
  void WriteTree() {
    if (lastTree_ == nullptr || lastTree_ == writtenTree_) return;
    WriteOutputText(OutlineDumpText(*lastTree_));
    writtenTree_ = lastTree_;
  }

  TrpOutlineEntryPtr lastTree_;      // the tree of the last page output
  TrpOutlineEntryPtr writtenTree_;   // the tree written last
  Integer pagesWritten_ = 0;
};

PR_IMPLEMENT_CLASS(TRtmDumpDevice)

namespace {

constexpr char kUsage[] =
    "usage: rtm convert IN OUT [--text|--binary] [--offset N] [--data PIPELINE]...\n"
    "       rtm info IN [--offset N]\n"
    "       rtm classes\n"
    "       rtm pages IN [--data PIPELINE]... [--pages LIST] [--again LIST] [--lenient] [--progress] [--offset N]\n"
    "       rtm print IN [--data PIPELINE]... [--device NAME] (--out FILE | --printer QUEUE | --dialog) [--pages LIST] [--copies N]\n"
    "                [--collate] [--duplex] [--file-type ftComma|ftTab|ftFixedLength|ftCustom] [--background] [--lenient]\n"
    "                [--progress] [--offset N]\n"
    "       rtm preview IN [--data PIPELINE]... [--theme NAME] [--lenient] [--offset N]\n"
    "       rtm email IN [--data PIPELINE]... [--to ADDR]... [--cc ADDR]... [--bcc ADDR]... [--subject TEXT]\n"
    "                [--body TEXT] [--format NAME] [--file NAME] [--template-recipients] [--offset N]\n"
    "                (the template's own To, Cc and Bcc are mailed only with --template-recipients)\n"
    "       rtm pages ARCHIVE.raf [--pages LIST] [--again LIST] [--progress]\n"
    "       rtm print ARCHIVE.raf [--device NAME] --out FILE [--pages LIST] [--copies N] [--collate] [--duplex]\n"
    "                [--file-type ftComma|ftTab|ftFixedLength|ftCustom] [--progress]\n"
    "       every command: [--encoding utf-8|cp874] (standard output's text; default: the locale's)\n"
    "                      [--locale th-TH|en-US] (dates and numbers; default th-TH, en-US the neutral settings)";

// The printer print jobs go to: 600 dpi, A4 and letter, unprintable margins of a sixth of an inch
// (423 hundredths of a millimetre) all round.
TPrintDestination RtmPrinter() {
  TPrintDestination printer;
  printer.Name = "rtm printer";
  printer.Media = {{"iso_a4", 21000, 29700}, {"na_letter", 21590, 27940}};
  printer.Sources = {"auto"};
  printer.MaxCopies = 99;
  printer.Margins = {423, 423, 423, 423};
  return printer;
}

struct TRtmOptions {
  std::string command;
  // The files as the user named them (for messages), and as the program opens them
  // (command_line_path.h).
  std::vector<std::string> files;
  std::vector<std::string> paths;
  std::optional<TrpFormatType> format;
  Integer offset = 0;
  // Program paths.
  std::vector<std::string> pipelines;
  std::optional<std::string> pages;
  std::optional<std::string> again;
  std::string device = TrpPrinterDevice::DeviceTypeName();
  std::optional<std::string> out;
  // --out as a program path.
  std::string outPath;
  std::optional<std::string> printer;
  // preview: the theme of this run's bars (none: the user's saved theme).
  std::optional<std::string> theme;
  Integer copies = 1;
  bool collate = false;
  bool duplex = false;
  bool background = false;
  bool dialog = false;
  bool lenient = false;
  // pages and print: progress lines on standard error even when it is no terminal.
  bool progress = false;
  TrpFileType fileType = ftComma;
  bool printOptions = false;
  // email: the texts as given (UTF-8).
  std::vector<std::string> to, cc, bcc;
  std::optional<std::string> subject, body, reportFormat, file;
  // email: the template's recipients are added to those the command line names.
  bool templateRecipients = false;
  bool emailOptions = false;
  // Every command: the regional settings dates and numbers are read and written by (default th-TH).
  std::string locale{kDefaultLocaleName};
};

constexpr int kRtmUsageStatus = 2;

// Wrong usage: the message and the usage on standard error, exit status kRtmUsageStatus.
class ERtmUsage : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] void RtmUsageError(const std::string& Message) { throw ERtmUsage(Message + "\n" + kUsage); }

// The program path the devices write Output by.
std::string RtmWrittenPath(const TOutputFile& Output) { return ProgramPathOfNative(Output.Temporary()); }

// A message (code page 874, files named by their program paths) on standard error as the user reads
// it: names as given, the rest in the locale's character set (command_line_path.h).
void RtmError(const std::string& Message) { std::fprintf(stderr, "%s\n", CommandLineMessage(Message).c_str()); }

// Each of Unplaced ("page N: TEXT", UnplacedTexts of rp_report_text_file_device.h) on standard error
// after Target, the report-text file that lacks it, however the file was printed.
void RtmNameUnplacedTexts(const std::string& Target, const std::vector<std::string>& Unplaced) {
  for (const std::string& text : Unplaced) RtmError(Target + ": " + text + " (no row of its box holds it)");
}

std::string RtmValue(int argc, char** argv, int& i) {
  if (i + 1 >= argc) RtmUsageError(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

// The whole number Option's value Text is, in digits alone: a typo ("2x", "x") is wrong usage,
// never read as the number it starts with or as 0.
Integer RtmWholeNumber(const std::string& Option, const std::string& Text) {
  Integer value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Text.empty() || !std::isdigit(static_cast<unsigned char>(Text[0])) || error != std::errc{} ||
      end != Text.data() + Text.size())
    RtmUsageError(Option + " needs a whole number: '" + Text + "' is none");
  return value;
}

// A page list that names no page from 1 on ("0", "") would print nothing, or a PDF without a page,
// as if all went well: it is refused before anything is generated.  A list of other characters than
// page numbers, commas, dashes and blanks ("1x") is wrong usage: the report's own list reading
// ends a number at a letter, and "1x" printed page 1.
void RtmRefuseListWithoutPages(const std::string& Option, const std::string& List) {
  const auto other = std::find_if_not(List.begin(), List.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '-' || c == ' ' || c == '\t';
  });
  if (other != List.end()) {
    // A character beyond ASCII is named by its code point, the list not echoed: both were shown as
    // code page 874 bytes ("--pages ๑" said "'เน‘' holds 'เ'", its first byte).
    std::size_t at = static_cast<std::size_t>(other - List.begin());
    const unsigned char first = static_cast<unsigned char>(*other);
    const char32_t u = first < 0x80 ? first : cp874_detail::DecodeUtf8(List, at);
    RtmUsageError(Option + (first < 0x80 ? " '" + List + "' holds '" + std::string(1, *other) + "'"
                                         : " holds the character " + CodePointName(u)) +
                  ": a page list is page numbers and ranges separated by commas (\"1,3,5-7\")");
  }
  TStringList pages;
  ParsePageList(List, &pages, true);
  for (Integer i = 0; i < pages.Count(); ++i)
    if (StrToInt(pages.Strings(i)) >= 1) return;
  throw Exception(Option + " '" + List + "' names no page: pages are numbered from 1");
}

TRtmOptions RtmParse(int argc, char** argv) {
  TRtmOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--text") {
      options.format = ftASCII;
    } else if (arg == "--binary") {
      options.format = ftBinary;
    } else if (arg == "--offset") {
      options.offset = RtmWholeNumber("--offset", RtmValue(argc, argv, i));
    } else if (arg == "--data") {
      options.pipelines.push_back(CommandLinePath(RtmValue(argc, argv, i)));
    } else if (arg == "--pages") {
      options.pages = RtmValue(argc, argv, i);
    } else if (arg == "--again") {
      options.again = RtmValue(argc, argv, i);
    } else if (arg == "--device") {
      options.device = RtmValue(argc, argv, i);
      options.printOptions = true;
    } else if (arg == "--printer") {
      options.printer = RtmValue(argc, argv, i);
      options.printOptions = true;
    } else if (arg == "--out") {
      options.out = RtmValue(argc, argv, i);
      options.outPath = CommandLinePath(*options.out);
      options.printOptions = true;
    } else if (arg == "--copies") {
      options.copies = RtmWholeNumber("--copies", RtmValue(argc, argv, i));
      if (options.copies < 1) RtmUsageError("--copies needs a number from 1");
      options.printOptions = true;
    } else if (arg == "--file-type") {
      const std::string name = RtmValue(argc, argv, i);
      const Integer value = GetEnumValue(TypeInfo<TrpFileType>(), name);
      if (value < 0) RtmUsageError("unknown file type " + name);
      options.fileType = static_cast<TrpFileType>(value);
      options.printOptions = true;
    } else if (arg == "--collate") {
      options.collate = options.printOptions = true;
    } else if (arg == "--duplex") {
      options.duplex = options.printOptions = true;
    } else if (arg == "--theme") {
      options.theme = RtmValue(argc, argv, i);
    } else if (arg == "--lenient") {
      options.lenient = true;
    } else if (arg == "--progress") {
      options.progress = true;
    } else if (arg == "--dialog") {
      options.dialog = options.printOptions = true;
    } else if (arg == "--background") {
      options.background = options.printOptions = true;
    } else if (arg == "--to" || arg == "--cc" || arg == "--bcc") {
      (arg == "--to" ? options.to : arg == "--cc" ? options.cc : options.bcc).push_back(RtmValue(argc, argv, i));
      options.emailOptions = true;
    } else if (arg == "--template-recipients") {
      options.templateRecipients = options.emailOptions = true;
    } else if (arg == "--subject" || arg == "--body" || arg == "--format" || arg == "--file") {
      (arg == "--subject"  ? options.subject
       : arg == "--body"   ? options.body
       : arg == "--format" ? options.reportFormat
                           : options.file) = RtmValue(argc, argv, i);
      options.emailOptions = true;
    } else if (arg == "--locale") {
      options.locale = RtmValue(argc, argv, i);
      if (options.locale != "th-TH" && options.locale != "en-US")
        RtmUsageError("unknown locale " + options.locale + ": th-TH or en-US");
    } else if (arg.starts_with("--")) {
      RtmUsageError("unknown option " + std::string(arg));
    } else if (options.command.empty()) {
      options.command = arg;
    } else {
      options.files.emplace_back(arg);
      options.paths.push_back(CommandLinePath(options.files.back()));
    }
  }
  const bool generates = options.command == "pages" || options.command == "print" || options.command == "email" ||
                         options.command == "preview";
  const std::size_t files = options.command == "convert"                 ? 2
                            : options.command == "info" || generates ? 1
                                                                     : 0;
  if (files == 0 && options.command != "classes")
    RtmUsageError("a command is needed: convert, info, classes, pages, print, preview or email");
  if (options.files.size() != files) RtmUsageError("wrong number of files");
  if (options.lenient && options.command != "pages" && options.command != "print" && options.command != "preview")
    RtmUsageError(options.command + " takes no --lenient");
  if (options.progress && options.command != "pages" && options.command != "print")
    RtmUsageError(options.command + " takes no --progress");
  if (options.command != "convert" && options.format) RtmUsageError(options.command + " takes no form");
  if (!generates && options.pages) RtmUsageError(options.command + " takes no pages");
  if (!generates && options.command != "convert" && !options.pipelines.empty())
    RtmUsageError(options.command + " takes no data");
  if (options.command != "pages" && options.again) RtmUsageError(options.command + " takes no --again");
  if (options.command != "print" && options.printOptions) RtmUsageError(options.command + " takes no print options");
  if (options.command != "preview" && options.theme) RtmUsageError(options.command + " takes no --theme");
  const bool printerDevice = SameText(options.device, TrpPrinterDevice::DeviceTypeName());
  if (options.command == "print" && !options.out && !printerDevice) RtmUsageError("print needs --out FILE");
  // Where the print goes is the command's to say (or the print dialog's person): a print that
  // named neither went to the spooler's default destination, and without one waited for ever on a
  // box no one saw.
  if (options.command == "print" && !options.out && !options.printer && !options.dialog)
    RtmUsageError("print needs --out FILE or --printer QUEUE (or --dialog, whose person chooses)");
  if (options.printer && options.out) RtmUsageError("--printer prints on a queue: no --out FILE");
  if (options.dialog && options.background) RtmUsageError("--dialog prints in the foreground only");
  if (options.dialog && options.pages) RtmUsageError("--dialog takes its pages from the dialog: no --pages");
  if (options.printer && !printerDevice) RtmUsageError("--printer needs --device Printer");
  if (options.command != "email" && options.emailOptions) RtmUsageError(options.command + " takes no e-mail options");
  if (options.command == "email" && options.pages) RtmUsageError("email takes no --pages");
  if (options.command == "preview" && options.pages) RtmUsageError("preview takes no --pages");
  if (options.pages) RtmRefuseListWithoutPages("--pages", *options.pages);
  if (options.again) RtmRefuseListWithoutPages("--again", *options.again);
  return options;
}

Integer RtmGroupIndex(const TrpCustomReport& Report, const TrpBand* Band) {
  for (Integer i = 0; i < Report.GroupCount(); ++i)
    if (Report.Groups(i)->HeaderBand() == Band || Report.Groups(i)->FooterBand() == Band) return i;
  return -1;
}

// The owner of the report: the pipelines of --data and the report "Report" over them.  Background
// printing makes a new instance of it for the copy it prints.
class TRtmOwner : public TComponent {
  PR_CLASS(TRtmOwner, TComponent)

 public:
  static inline std::vector<std::string> PipelineFiles;
  // Templates do not store it: the copy takes it here.
  static inline TrpFileType FileType = ftComma;
  // Whether a PDF printed opens in the desktop's viewer when the template asks (OpenPDFFile): not
  // for `rtm print`, which starts no program (a mail's attachment is never opened: the e-mail's
  // send sees to that).  Only the loaded copy is changed, so `convert` writes the template's own
  // setting back.
  static inline bool OpensFiles = true;

  explicit TRtmOwner(TComponent* AOwner) : TComponent(AOwner) {
    for (const std::string& pipeline : PipelineFiles) RtmReadDataModule(this, pipeline);
    auto* report = new TrpReport(this);
    report->SetName("Report");
    report->SetTextFileType(FileType);
    // A template brings the report's events with it: the watch is bound again after every load.
    report->Template()->OnLoadDone = [report](TObject*) {
      TRtmRunOutcome::Watch(report);
      if (!OpensFiles) report->PDFSettings()->SetOpenPDFFile(false);
    };
    // Once the criteria's values are known (entered in the auto-search dialog or as the template
    // stores them) they narrow the pipelines; the background copy's owner does the same.
    report->OnGetAutoSearchValues = [this](TObject*) { NarrowToCriteria(); };
  }
  TrpReport* Report() const { return static_cast<TrpReport*>(FindComponent("Report")); }
  // Points the pipelines the report's criteria narrow at their filtered copies.
  void NarrowToCriteria() { searchFilter_.Apply(this, Report()); }
  const TRtmSearchFilter& SearchFilter() const { return searchFilter_; }

 private:
  TRtmSearchFilter searchFilter_;
};

PR_IMPLEMENT_CLASS(TRtmOwner)

// The end of a run that reported references nothing answers: the reports carry their places.
PR_DECLARE_EXCEPTION(ERtmProblems, Exception);
// A print that made no page: the message says what was not made and why.
PR_DECLARE_EXCEPTION(ERtmNoPage, Exception);

// Problems on standard error, each after the template's name; a run fails on any unless lenient.
void RtmRefuseProblems(const TrpReferenceProblems& Problems, const TRtmOptions& Options) {
  for (const TrpReferenceProblem& problem : Problems)
    RtmError(Options.paths[0] + ": " + ReferenceProblemText(problem));
  if (!Problems.empty() && !Options.lenient)
    throw ERtmProblems(Options.paths[0] + ": " + IntToStr(static_cast<Integer>(Problems.size())) +
                    " reference(s) nothing answers; --lenient prints them blank");
}

// What the template refers to that nothing answers, before anything is generated.
void RtmRefuseTemplateProblems(TrpReport* Report, const TRtmOptions& Options) {
  TrpReferenceProblems problems;
  Report->CheckReferences(problems);
  RtmRefuseProblems(problems, Options);
}

// Values the run refused while printing.
void RtmRefuseRunProblems(TrpReport* Report, const TRtmOptions& Options) {
  const TrpReferenceProblems problems = Report->RunProblems();
  Report->RunProblems().clear();
  RtmRefuseProblems(problems, Options);
}

void RtmSetPageList(TrpPageRequest& Request, const std::string& List) {
  Request.SetPageSetting(psPageList);
  ParsePageList(List, Request.PageList(), true);
}

// A page list naming a page past the report's last is refused, after the run, as a list that
// cannot be read is refused before it: nothing would say why no page came out.
// Count: the report's pages, once its last page has been made (none: the run stopped before it,
// having made every page asked for).
void RtmRefusePagesPastTheEnd(std::optional<Integer> Count, const TRtmOptions& Options) {
  if (!Options.pages || !Count) return;
  TStringList pages;
  ParsePageList(*Options.pages, &pages, true);
  const Integer count = *Count;
  for (Integer i = 0; i < pages.Count(); ++i)
    if (StrToInt(pages.Strings(i)) > count)
      throw Exception("The page list " + *Options.pages + " asks for page " + pages.Strings(i) +
                      ", past the end: the report has " + IntToStr(count) + (count == 1 ? " page" : " pages"));
}

std::optional<Integer> RtmPageCount(const TrpPublisher* Publisher) {
  if (Publisher == nullptr || !Publisher->LastPageSeen()) return std::nullopt;
  return Publisher->AbsolutePageCount();
}

// Asks Device's publisher for its pages.  An archive's publisher may run out of pages before the
// one the request waits for (a damaged file, or one without a last page): the jobs end then too.
void RtmRequestPages(TrpDevice& Device) {
  Device.RequestPages();
  if (Device.JobRunning() && Device.Publisher() != nullptr) Device.Publisher()->EndJobs();
}

// Whether the run's progress goes to standard error: on a terminal, where a person watches a long
// run, or when --progress asks.  A pipe or a file gets no such line, so that what it receives does
// not depend on how fast the machine is.
bool RtmWritesProgress(const TRtmOptions& Options) { return Options.progress || isatty(STDERR_FILENO) == 1; }

// Producer: the report's (nil for an archive), cancelled by Ctrl+C (rtm_progress.h).  Answers the
// number of pages listed (those of --again aside).
Integer RtmPages(TrpPublisher* Publisher, TrpProducer* Producer, const TRtmOptions& Options) {
  TRtmProgress progress(Publisher, Producer, RtmWritesProgress(Options));
  TRtmDumpDevice device(nullptr);
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  if (Options.pages) RtmSetPageList(request, *Options.pages);
  device.SetPageRequest(&request);
  device.SetPublisher(Publisher);
  RtmRequestPages(device);
  const Integer listed = device.PagesWritten();
  RtmRefusePagesPastTheEnd(RtmPageCount(Publisher), Options);
  if (Options.again) {
    std::fputs("again\n", stdout);
    TrpPageRequest again;
    RtmSetPageList(again, *Options.again);
    device.SetPageRequest(&again);
    RtmRequestPages(device);
  }
  device.SetPublisher(nullptr);
  progress.Finished();
  return listed;
}

// The class registered under Name when the report can print to it: a file device or the printer.
TClass RtmPrintingDeviceClass(const std::string& Name) {
  const TClass deviceClass = GetDeviceClassByName(Name);
  if (deviceClass == nullptr) {
    std::vector<TrpDeviceClassEntry> entries;
    GetDeviceClasses(entries);
    std::string names;
    for (const TrpDeviceClassEntry& entry : entries) names += (names.empty() ? "" : ", ") + entry.DeviceName;
    throw Exception("No device is named " + Name + " (devices: " + names + ")");
  }
  if (!deviceClass->InheritsFrom(TrpFileDevice::StaticClass()) &&
      !deviceClass->InheritsFrom(TrpPrinterDevice::StaticClass()))
    throw Exception("The device " + Name + " neither prints nor writes a file");
  return deviceClass;
}

// Printing a template without a version first waits on a message no one can answer here.
void RtmRefuseOldTemplate(TrpReport* Report, const TRtmOptions& Options) {
  if (Report->ConvertedFromPre40())
    throw Exception(Options.paths[0] + " is a template older than 4.0: rtm convert brings it up to date first");
}

// Queues the print and takes the interface thread's messages (the worker's calls and its end) until
// the queue is empty.
void RtmPrintInBackground(TrpReport* Report, const std::string& FileName, TrpPageRequest* Request) {
  TrpBackgroundPrintManager* manager = BackgroundPrintManager();
  std::string failure;
  bool empty = false;
  manager->OnRequestFailed = [&failure](TObject*, Exception* E) { failure = E->Message(); };
  manager->OnRequestHeld = [](TObject*, const std::string& Note) { RtmError("rtm: " + Note); };
  manager->OnQueueEmpty = [&empty](TObject*) { empty = true; };
  Report->BackgroundPrintSettings()->SetEnabled(true);
  Report->BackgroundPrintSettings()->SetActive(true);
  Report->InternalPrintInBackground(Request, Report->DeviceType(), FileName, FileName);
  if (manager->RequestCount() == 0) throw Exception("The background print job could not be queued");
  while (!empty) {
    Application->ProcessMessages();
    if (!empty) WaitMessage();
  }
  manager->OnRequestFailed = nullptr;
  manager->OnRequestHeld = nullptr;
  manager->OnQueueEmpty = nullptr;
  if (!failure.empty()) throw Exception(failure);
}

// FileName (native) receives the PDF of the fake printer's newest job, which the print must have
// added; EWriteError "Unable to write FILE: CAUSE" when it does not take it whole.
void RtmWritePrinterJob(const std::string& FileName, TFakePrintSpooler& Spooler, std::size_t JobsBefore) {
  const std::vector<TPrintJob> jobs = Spooler.Jobs();
  if (jobs.size() == JobsBefore) throw Exception("The printer received no job");
  const std::string& document = jobs.back().Document;
  errno = 0;
  std::FILE* file = std::fopen(FileName.c_str(), "wb");
  const bool whole = file != nullptr && std::fwrite(document.data(), 1, document.size(), file) == document.size();
  const int cause = errno;
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!whole || !closed)
    throw EWriteError("Unable to write " + ProgramPathOfNative(FileName) + ": " + ErrnoText(cause != 0 ? cause : errno));
}

// The queue a print without --out goes to: --printer's ("Default": the spooler's default
// destination), else, with --dialog, the default destination the print dialog offers first;
// Exception when the print server cannot be reached (naming it and why) or lists no such queue.
std::string RtmQueue(const TRtmOptions& Options) {
  const std::string name = Options.printer.value_or("Default");
  if (const std::string why = GetPrintSpooler()->UnreachableNote(); !why.empty())
    throw Exception("The printer " + name + " cannot be reached: " + why);
  if (!SameText(name, "Default") && GetGlobalPrinterList()->PrinterNames()->IndexOf(name) < 0)
    throw Exception("No printer queue " + name);
  return name;
}

// The report's data as the user named it: "Employees: data/employees.csv"; "" for data that is no
// text file.
std::string RtmDataName(const TrpReport* Report) {
  const auto* pipeline = dynamic_cast<const TrpTextPipeline*>(Report->DataPipeline());
  const auto* owner = dynamic_cast<const TRtmOwner*>(Report->Owner());
  if (pipeline == nullptr || owner == nullptr) return std::string();
  return pipeline->Name() + ": " + owner->SearchFilter().OwnFileName(pipeline);
}

// The files the command line names for reading: the template or archive IN, then each --data.
std::vector<std::string> RtmNamedInputs(const TRtmOptions& Options) {
  std::vector<std::string> inputs{Options.paths[0]};
  inputs.insert(inputs.end(), Options.pipelines.begin(), Options.pipelines.end());
  return inputs;
}

// The files a run reads, which no output of it may write over: the template or archive, the
// pipelines' streams (--data) and the files the report's text pipelines read (their own, not a
// filtered copy).  Report: nil for an archive.
std::vector<std::string> RtmInputs(const TrpReport* Report, const TRtmOptions& Options) {
  std::vector<std::string> inputs = RtmNamedInputs(Options);
  const auto* owner = Report != nullptr ? dynamic_cast<const TRtmOwner*>(Report->Owner()) : nullptr;
  for (Integer i = 0; owner != nullptr && i < owner->ComponentCount(); ++i)
    if (const auto* pipeline = dynamic_cast<const TrpTextPipeline*>(owner->Components(i)))
      inputs.push_back(owner->SearchFilter().OwnFileName(pipeline));
  return inputs;
}

// Whether Report's search criteria narrowed its data to no record.
bool RtmCriteriaAcceptedNone(const TrpReport* Report) {
  const auto* pipeline = dynamic_cast<const TrpTextPipeline*>(Report->DataPipeline());
  const auto* owner = dynamic_cast<const TRtmOwner*>(Report->Owner());
  return pipeline != nullptr && owner != nullptr && owner->SearchFilter().AcceptedNone(pipeline);
}

// Why Report's cancelled run made nothing, NotMade saying what; "" when no run was cancelled.
std::string RtmCancelledRunMessage(TrpReport* Report, const std::string& NotMade) {
  return TRtmRunOutcome::NoPageMessage(NotMade, RtmDataName(Report), RtmCriteriaAcceptedNone(Report),
                                       Report->Publisher()->AbsolutePageCount());
}

// A cancelled run wrote nothing, whether it made no page or was cancelled after some (the publisher
// counts those it received): said, and the command fails, instead of ending as if FILE (or the
// printer's job) had been made.
void RtmRefuseNoPage(TrpReport* Report, const TRtmOptions& Options, const std::string& Target) {
  const std::string notMade = Options.out ? Target + " was not written" : std::string("nothing was printed");
  const std::string message = RtmCancelledRunMessage(Report, notMade);
  if (!message.empty()) throw ERtmNoPage(Options.paths[0] + ": " + message);
}

// A listing of pages that holds none is the answer, not a failure; standard error says why.  (A run
// that ends with no page stops before its last page is seen, so the count is the publisher's; a
// one-pass report asked for its first pages lists them before its page count is known.)
void RtmNoteNoPage(TrpReport* Report, const TRtmOptions& Options, Integer Listed) {
  if (Listed > 0 || Report->Publisher()->AbsolutePageCount() != 0) return;
  const std::string message =
      TRtmRunOutcome::WhyNoPage("none is listed", RtmDataName(Report), RtmCriteriaAcceptedNone(Report));
  RtmError(Options.paths[0] + ": " + message);
}

// Output made for the program path Path, which messages show for the temporary file it is written
// as too.  Refused (EOutputError naming Path and the cause) before anything is written: a folder, a
// path through a file, a folder that cannot be written, one of Inputs (output_file.h).
void RtmMakeOutput(std::optional<TOutputFile>& Output, const std::string& Path, std::span<const std::string> Inputs) {
  RefuseOutputOverInputs(Path, Path, Inputs);
  Output.emplace(Path, Path);
  ShowPathAs(RtmWrittenPath(*Output), Path);
}

// Output: where --out FILE is written (whole or not at all), Target the name shown for it, both
// changed when the print dialog chooses another file.
void RtmPrintTo(TrpReport* Report, const TRtmOptions& Options, TFakePrintSpooler* Spooler,
                std::optional<TOutputFile>& output, std::string& Target) {
  const TClass deviceClass = RtmPrintingDeviceClass(Options.device);
  RtmRefuseOldTemplate(Report, Options);
  TRtmProgress progress(Report->Publisher(), Report, RtmWritesProgress(Options));
  const std::string file = output ? RtmWrittenPath(*output) : std::string();
  // The print dialog shows the name the user gave; the file it chooses is written whole or not at
  // all as FILE is.
  const std::string shownFile = Options.dialog && Options.out ? Options.outPath : file;
  Report->SetShowPrintDialog(Options.dialog);
  // The print dialog offers the file device asked for, ticked, so that its OK writes FILE.
  const bool fileDevice = deviceClass->InheritsFrom(TrpFileDevice::StaticClass());
  Report->SetAllowPrintToFile(fileDevice);
  Report->SetAllowPrintToArchive(fileDevice);
  // The template's auto-search criteria narrow the records printed (the owner's filter): with
  // --dialog to the values entered in the auto-search dialog, else to the values the template stores.
  Report->SetShowAutoSearchDialog(Options.dialog);
  // A scripted run fails in a modal loop its script has no step for: no cancel dialog.
  Report->SetShowCancelDialog(false);
  Report->SetDeviceType(Options.device);
  Report->SetArchiveFileName(shownFile);
  Report->SetTextFileName(shownFile);
  Report->SetTextFileType(Options.fileType);
  TrpPrinterSetup* setup = Report->PrinterSetup();
  if (!Options.out) setup->SetPrinterName(RtmQueue(Options));
  setup->SetCopies(Options.copies);
  setup->SetCollation(Options.collate);
  if (Options.duplex) setup->SetDuplex(dpVertical);
  // Without a print dialog the run's device asks for every page unless told otherwise here (the
  // background copy's devices take the request the job carries).
  TrpPageRequest request;
  if (Options.pages) RtmSetPageList(request, *Options.pages);
  const std::size_t jobsBefore = Spooler != nullptr ? Spooler->Jobs().size() : 0;
  std::optional<Integer> pageCount;
  if (Options.background) {
    RtmPrintInBackground(Report, file, Options.pages ? &request : nullptr);
  } else if (Options.dialog) {
    bool cancelled = false;
    Report->OnPrintDialogClose = [Report, &Options, &cancelled, &output, &Target, fileDevice](TObject*) {
      TrpCustomPrintDialog* dialog = Report->PrintDialog();
      cancelled = dialog->ModalResult() != mrOk;
      if (cancelled || !output) return;
      // Printing on the printer instead of to FILE: FILE is not written, nor emptied.
      if (!(dialog->PrintToFile || dialog->PrintToArchive)) {
        if (fileDevice) output.reset();
        return;
      }
      std::string& chosen = dialog->PrintToArchive ? dialog->ArchiveFileName : dialog->TextFileName;
      Target = chosen;
      RtmMakeOutput(output, chosen, RtmInputs(Report, Options));
      chosen = RtmWrittenPath(*output);
    };
    Report->OnAutoSearchDialogClose = [Report, &cancelled](TObject*) {
      cancelled = Report->AutoSearchDialog()->ModalResult() != mrOk;
    };
    Report->Print();
    Report->OnPrintDialogClose = nullptr;
    Report->OnAutoSearchDialogClose = nullptr;
    // Cancel prints nothing: no job to look for, and FILE stays as it was.
    if (cancelled) return;
  } else {
    Report->BeforePrint = [Report, &request](TObject*) {
      TrpDevice* runDevice = Report->FileDevice();
      if (runDevice == nullptr) runDevice = Report->PrinterDevice();
      if (runDevice != nullptr) runDevice->SetPageRequest(&request);
    };
    // The run's pages are cleared once it ends: their count is taken as it ends.
    Report->AfterPrint = [Report, &pageCount](TObject*) { pageCount = RtmPageCount(Report->Publisher()); };
    Report->Print();
    Report->BeforePrint = nullptr;
    Report->AfterPrint = nullptr;
  }
  // The report's run, or the background copy's, kept them (rtm_run_outcome.h).
  RtmNameUnplacedTexts(Target, TRtmRunOutcome::TakeUnplacedTexts());
  progress.ThrowIfInterrupted();
  RtmRefuseNoPage(Report, Options, Target);
  if (Spooler != nullptr && deviceClass->InheritsFrom(TrpPrinterDevice::StaticClass()))
    RtmWritePrinterJob(output->Temporary(), *Spooler, jobsBefore);
  // A stopped queue takes the job and holds it: the print is done, but nothing comes out yet (in
  // the background the manager tells it).
  if (Spooler == nullptr && deviceClass->InheritsFrom(TrpPrinterDevice::StaticClass()) && !Options.background)
    if (const std::string held = LastPrintHeldJobNote(); !held.empty()) RtmError("rtm: " + held);
  RtmRefuseRunProblems(Report, Options);
  RtmRefusePagesPastTheEnd(pageCount, Options);
  progress.Finished();
  if (output) output->Commit();
}

void RtmPrint(TrpReport* Report, const TRtmOptions& Options, TFakePrintSpooler* Spooler) {
  std::optional<TOutputFile> output;
  std::string target = Options.outPath;
  if (Options.out) RtmMakeOutput(output, Options.outPath, RtmInputs(Report, Options));
  RtmPrintTo(Report, Options, Spooler, output, target);
}

// The device of the class registered under Options.device, set up as a report would set it up for
// a print with these options (the file, the text file's type; the printer's copies, collation
// and duplex) and asking for the pages of --pages.
std::unique_ptr<TrpDevice, TObjectDeleter> RtmMakeArchiveDevice(const TRtmOptions& Options, const std::string& FileName) {
  const TClass deviceClass = RtmPrintingDeviceClass(Options.device);
  std::unique_ptr<TrpDevice, TObjectDeleter> device(CreateInstance<TrpDevice>(deviceClass, nullptr));
  if (auto* fileDevice = dynamic_cast<TrpFileDevice*>(device.get())) fileDevice->SetFileName(FileName);
  if (auto* textDevice = dynamic_cast<TrpTextFileDevice*>(device.get())) textDevice->SetFileType(Options.fileType);
  if (auto* printerDevice = dynamic_cast<TrpPrinterDevice*>(device.get())) {
    TrpPrinterSetup setup(nullptr);
    setup.SetCopies(Options.copies);
    setup.SetCollation(Options.collate);
    if (Options.duplex) setup.SetDuplex(dpVertical);
    printerDevice->ApplyPrinterSetup(&setup);
  }
  TrpPageRequest request;
  if (Options.pages) RtmSetPageList(request, *Options.pages);
  device->SetPageRequest(&request);
  return device;
}

// Prints the pages of an archive into Output: the report is not needed again.
void RtmPrintArchiveTo(TRtmArchiveSource& Source, const TRtmOptions& Options, TFakePrintSpooler& Spooler,
                       TOutputFile& Output) {
  const std::unique_ptr<TrpDevice, TObjectDeleter> device = RtmMakeArchiveDevice(Options, RtmWrittenPath(Output));
  const std::size_t jobsBefore = Spooler.Jobs().size();
  TRtmProgress progress(Source.Publisher(), nullptr, RtmWritesProgress(Options));
  device->SetPublisher(Source.Publisher());
  RtmRequestPages(*device);
  device->SetPublisher(nullptr);
  if (const auto* text = dynamic_cast<const TrpReportTextFileDevice*>(device.get()))
    RtmNameUnplacedTexts(Options.outPath, text->UnplacedTexts());
  RtmRefusePagesPastTheEnd(RtmPageCount(Source.Publisher()), Options);
  progress.Finished();
  if (dynamic_cast<TrpPrinterDevice*>(device.get()) != nullptr) RtmWritePrinterJob(Output.Temporary(), Spooler, jobsBefore);
  Output.Commit();
}

void RtmPrintArchive(TRtmArchiveSource& Source, const TRtmOptions& Options, TFakePrintSpooler* Spooler) {
  if (Options.background) RtmUsageError("an archive prints in the foreground only");
  if (Spooler == nullptr) RtmUsageError("an archive prints to --out FILE only");
  std::optional<TOutputFile> output;
  RtmMakeOutput(output, Options.outPath, RtmInputs(nullptr, Options));
  RtmPrintArchiveTo(Source, Options, *Spooler, *output);
}

// An archive (.raf) dumped or printed as the report it keeps.
void RtmRunArchive(const TRtmOptions& Options, TFakePrintSpooler* Spooler) {
  if (Options.command != "pages" && Options.command != "print")
    RtmUsageError("an archive can only be dumped (pages) or printed (print)");
  if (!Options.pipelines.empty()) RtmUsageError("an archive takes no --data");
  TRtmArchiveSource source(Options.paths[0]);
  if (Options.command == "pages") RtmPages(source.Publisher(), nullptr, Options);
  else RtmPrintArchive(source, Options, Spooler);
}

// Lines of UTF-8 Text in the report's code page.
void RtmAddLines(TStrings* Lines, const std::vector<std::string>& Texts) {
  for (const std::string& text : Texts) Lines->Add(Utf8ToCp874(text));
}

// `text` as one line of a message: each run of line breaks and other control characters one blank,
// no blanks around it ("" for a text of blanks alone).
std::string RtmMessageLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20) line.push_back(c);
    else if (line.empty() || line.back() != ' ') line.push_back(' ');
  }
  return Trim(line);
}

// The report's title, for a message that has no subject or body of its own, on one line: its PDF
// settings' Title, else its document name, else the template's file name without folder and
// extension.  A title of blanks alone is none (the message went out with a blank subject).
std::string RtmReportTitle(TrpReport* Report, const TRtmOptions& Options) {
  for (const std::string& named : {Report->PDFSettings()->Title(), Report->PrinterSetup()->DocumentName()})
    if (std::string title = RtmMessageLine(named); !title.empty()) return title;
  return RtmMessageLine(ChangeFileExt(ExtractFileName(CommandLinePath(Options.paths[0])), ""));
}

void RtmEmail(TrpReport* Report, const TRtmOptions& Options) {
  RtmRefuseOldTemplate(Report, Options);
  TrpEmailSettings* settings = Report->EmailSettings();
  const std::pair<const char*, TStrings*> lists[] = {
      {"To", settings->Recipients()}, {"Cc", settings->CarbonCopy()}, {"Bcc", settings->BlindCarbonCopy()}};
  // Recipients named on the command line are the message's alone: a template's own (a blind copy
  // above all) are left out, and named, unless --template-recipients adds them.  Without an
  // address given they are mailed only when --template-recipients asks: a run that would send to
  // them unasked is refused before anything is made or sent, naming them.
  const bool named = !Options.to.empty() || !Options.cc.empty() || !Options.bcc.empty();
  if (!named && !Options.templateRecipients) {
    std::string theirs;
    for (const auto& [field, list] : lists)
      for (Integer i = 0; i < list->Count(); ++i)
        theirs += (theirs.empty() ? "" : ", ") + std::string(field) + " " + list->Strings(i);
    if (!theirs.empty())
      RtmUsageError("rtm: no address given; the template names " + theirs +
                    ": give --to ADDR, or --template-recipients to send to the template's recipients");
  }
  if (named && !Options.templateRecipients) {
    for (const auto& [field, list] : lists) {
      for (Integer i = 0; i < list->Count(); ++i)
        RtmError("rtm: not sending to the template's " + std::string(field) + " " + list->Strings(i) +
                 " (--template-recipients adds the template's recipients)");
      list->Clear();
    }
  }
  RtmAddLines(settings->Recipients(), Options.to);
  RtmAddLines(settings->CarbonCopy(), Options.cc);
  RtmAddLines(settings->BlindCarbonCopy(), Options.bcc);
  if (settings->Recipients()->Count() == 0) throw Exception("The template names no recipient: give --to ADDR");
  // Every recipient is named before anything is sent.
  for (const auto& [field, list] : lists)
    for (Integer i = 0; i < list->Count(); ++i)
      RtmError("rtm: sending to " + std::string(field) + " " + list->Strings(i));
  // What the options leave out, the template's e-mail settings give (its login above all).
  if (Options.subject) settings->SetSubject(Utf8ToCp874(*Options.subject));
  if (Options.body) settings->Body()->SetText(Utf8ToCp874(*Options.body));
  // A message with neither is named by the report's title, not sent blank.
  const std::string title = RtmReportTitle(Report, Options);
  if (Trim(settings->Subject()).empty()) settings->SetSubject(title);
  if (Trim(settings->Body()->Text()).empty()) settings->Body()->SetText("The report " + title + " is attached.");
  if (Options.reportFormat) settings->SetReportFormat(*Options.reportFormat);
  if (Options.file) settings->SetFileName(CommandLinePath(*Options.file));
  settings->SetShowEmailDialog(false);
  settings->SetShowCancelDialog(false);
  settings->SetPreviewInEmailClient(false);
  TrpEmail email;
  if (email.Mailer() == nullptr) throw Exception("No e-mail sender is registered");
  std::string failure;
  email.Mailer()->OnError = [&failure](TObject*, const std::string& Text) { failure = Text; };
  email.AddReport(Report);
  if (email.Send()) return;
  // A report that made no page has nothing to attach: that, not the sender's "Attachment Not Found".
  const std::string noPage = RtmCancelledRunMessage(Report, "no message was sent");
  if (!noPage.empty()) throw ERtmNoPage(Options.paths[0] + ": " + noPage);
  throw Exception(failure.empty() ? "The message was not sent" : failure);
}

// Where each text pipeline of Owner stands, for an error of the run: " (Data: people.csv, record 3)".
std::string RtmRecordsRead(const TRtmOwner* Owner) {
  std::string places;
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    const auto* pipeline = dynamic_cast<const TrpTextPipeline*>(Owner->Components(i));
    if (pipeline == nullptr || !pipeline->Active()) continue;
    places += (places.empty() ? " (" : "; ") + pipeline->Name() + ": " +
              Owner->SearchFilter().OwnFileName(pipeline) +
              ", record " + IntToStr(pipeline->Reader().LineNumber());
  }
  return places.empty() ? places : places + ")";
}

// Report and the child report of each of its sub-reports, at every depth.
std::vector<const TrpCustomReport*> RtmReportTree(TrpReport* Report) {
  std::vector<const TrpCustomReport*> reports{Report};
  std::vector<TrpComponent*> subReports;
  Report->GetAllSubReports(subReports);
  for (TrpComponent* subReport : subReports) {
    const TComponent* child = dynamic_cast<IrpSubReportComponent&>(*subReport).ChildReport();
    reports.push_back(dynamic_cast<const TrpCustomReport*>(child));
  }
  return reports;
}

// A master pipeline whose details all have SkipWhenNoRecords on leaves out its records without
// details: said on standard error, with how many, for each such master of the run.
void RtmTellSkippedRecords(const TRtmOwner* Owner, const TRtmOptions& Options) {
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    const auto* master = dynamic_cast<const TrpDataPipeline*>(Owner->Components(i));
    if (master == nullptr || master->SkippedRecordCount() == 0) continue;
    std::string details;
    for (const TrpDataPipeline* detail : master->DetailPipelines())
      details += (details.empty() ? "" : " or ") + detail->Name();
    const Integer count = master->SkippedRecordCount();
    RtmError(Options.paths[0] + ": left out " + IntToStr(count) + (count == 1 ? " record" : " records") + " of " +
             master->Name() + " without records in " + details + " (SkipWhenNoRecords = True; write "
             "SkipWhenNoRecords = False in " + details + " to print them)");
  }
}

// A child report in a box that cannot grow (a static band) prints what its box holds, as such a band
// is designed to: said on standard error for every child whose records did not all fit, with what
// prints them all.
void RtmTellCutChildren(TrpReport* Report, const TRtmOptions& Options) {
  std::vector<TrpComponent*> subReports;
  Report->GetAllSubReports(subReports);
  for (TrpComponent* component : subReports) {
    const auto* sub = dynamic_cast<const TrpSubReport*>(component);
    if (sub == nullptr || !sub->CutShort()) continue;
    const std::string band = sub->Band() != nullptr ? sub->Band()->Name() : sub->Name() + "'s band";
    RtmError(Options.paths[0] + ": the child report " + sub->GetReport()->Name() +
             " printed only what its box holds in " + band + " and left out the rest (write PrintHeight = phDynamic in " +
             band + " to print it whole)");
  }
}

// The order a group's records need: the fields of the groups around it over the same data first,
// so that sorting by them keeps those groups whole ("Region, then Code").  A group on a
// component's text names no field to sort by.
std::string RtmGroupSortOrder(const TrpCustomReport* Report, Integer GroupIndex) {
  const TrpDataPipeline* data = Report->Groups(GroupIndex)->DataPipeline();
  std::string order;
  for (Integer i = 0; i <= GroupIndex; ++i) {
    const TrpGroup* group = Report->Groups(i);
    if (group->BreakType() == btDataField && group->DataPipeline() == data)
      order += (order.empty() ? "" : ", then ") + group->BreakName();
  }
  return order;
}

// A group over a text pipeline whose values came out of order printed a value's group again:
// said on standard error, once for each such group of the report and its child reports, naming the
// field and the data.
void RtmTellUnsortedGroups(const TRtmOwner* Owner, const TRtmOptions& Options) {
  for (const TrpCustomReport* report : RtmReportTree(Owner->Report()))
    for (Integer i = 0; i < report->GroupCount(); ++i) {
      const TrpGroup* group = report->Groups(i);
      const auto* data = dynamic_cast<const TrpTextPipeline*>(group->DataPipeline());
      if (!group->OutOfOrder() || data == nullptr) continue;
      RtmError(Options.paths[0] + ": the data of " + data->Name() + " (" + Owner->SearchFilter().OwnFileName(data) +
               ") is not in the order of " + group->BreakName() + ", which " + group->Name() +
               " breaks on: the value '" + group->OutOfOrderValue() +
               "' comes back after another, so its group prints again (a group breaks at every change of its "
               "value, and a text pipeline does not sort: sort the file by " +
               RtmGroupSortOrder(report, i) + ")");
    }
}

// What a run left out of its pages that the template asked for, or printed other than it meant,
// said on standard error.
void RtmTellLeftOut(const TRtmOwner* Owner, const TRtmOptions& Options) {
  for (const std::string& unshown : TRtmRunOutcome::TakeUnshownTexts()) RtmError(Options.paths[0] + ": " + unshown);
  RtmTellSkippedRecords(Owner, Options);
  RtmTellCutChildren(Owner->Report(), Options);
  RtmTellUnsortedGroups(Owner, Options);
}

// A report that names a pipeline but stops by itself (AutoStop, True unless the template says
// otherwise) prints its first record only: said on standard error for the main report and for every
// child report of the template (by name) that runs its pipeline itself, the run goes on.
void RtmWarnAutoStop(TrpReport* Report, const TRtmOptions& Options) {
  for (const TrpCustomReport* report : RtmReportTree(Report)) {
    // A child report over a pipeline its master steps prints the master's record, whatever AutoStop.
    if (!report->AutoStop() || report->DataPipeline() == nullptr || EnclosingReportSteps(report, report->DataPipeline()))
      continue;
    const std::string which = report == Report ? "the report" : "the child report " + report->Name();
    RtmError(Options.paths[0] + ": " + which +
             " names a data pipeline but leaves AutoStop at True, so it prints its first record only; "
             "write AutoStop = False to print every record");
  }
}

// The template IN loaded into the report; its errors name the file, and so do the warnings of
// values it could not keep, on standard error (the load goes on).
void RtmLoadTemplate(TrpReportTemplate* Template, const TRtmOptions& Options) {
  Template->SetOffset(Options.offset);
  RtmLoadNamed(*Template, Options.paths[0]);
}

// Tells on standard error, once each, every file a run reads (a template, a data file, a picture)
// outside the folders of the template and data modules the command line names: a template from
// someone else may name any file the user can read ("../priv/secret.csv", an absolute name, a
// link out of the folder), and its report would carry it into an output or a message.  Folders
// and files are compared as the file system resolves them (links followed).
class TRtmReadsOutside {
 public:
  explicit TRtmReadsOutside(const TRtmOptions& Options) {
    for (const std::string& path : RtmNamedInputs(Options))
      folders_.push_back(Resolved(ExtractFileDir(ResolvePath(path))));
    previous_ = SetInputFileHook([this](const std::string& FileName, std::string_view Kind) { Note(FileName, Kind); });
  }
  ~TRtmReadsOutside() { SetInputFileHook(std::move(previous_)); }
  TRtmReadsOutside(const TRtmReadsOutside&) = delete;
  TRtmReadsOutside& operator=(const TRtmReadsOutside&) = delete;

 private:
  // The absolute path with every link followed; the absolute path alone when it does not resolve.
  static std::string Resolved(const std::string& Native) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(Native.empty() ? "." : Native, failed);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return (failed ? absolute : resolved).lexically_normal().string();
  }
  void Note(const std::string& FileName, std::string_view Kind) {
    if (TRtmSearchFilter::IsCopy(FileName)) return;   // the run's own filtered copy of a data file
    const std::string file = Resolved(ResolvePath(FileName));
    for (const std::string& folder : folders_)
      if (file.starts_with(folder.ends_with('/') ? folder : folder + "/")) return;
    std::lock_guard lock(lock_);
    if (!said_.insert(file).second) return;
    RtmError("rtm: reads the " + std::string(Kind) + " file " + FileName +
             ", outside the folders of the template and data modules given");
  }

  std::vector<std::string> folders_;
  TrpInputFileHook previous_;
  std::mutex lock_;
  std::set<std::string> said_;
};

// A folder named where a file is read (the template, --data) is refused by what it is, not by the
// "Access is denied" of opening it.
void RtmRefuseFolders(const TRtmOptions& Options) {
  for (const std::string& path : RtmNamedInputs(Options))
    if (DirectoryExists(path)) throw Exception("Unable to read " + path + ": it is a folder");
}

// Spooler: the fake printer whose jobs become --out files; nullptr when jobs go to a real queue.
// Run: the interface's run, for the commands that show one.
void RtmRun(const TRtmOptions& Options, TFakePrintSpooler* Spooler, TScriptedRun* Run) {
  if (Options.command == "classes") {
    std::fputs(ReportClassReference().c_str(), stdout);
    return;
  }
  if (Options.theme) RtmCheckTheme(*Options.theme);
  RtmRefuseFolders(Options);
  if (IsArchiveFileName(Options.paths[0])) return RtmRunArchive(Options, Spooler);
  const TRtmReadsOutside readsOutside(Options);
  TRtmOwner::PipelineFiles = Options.pipelines;
  TRtmOwner::FileType = Options.fileType;
  TRtmOwner::OpensFiles = Options.command != "print";
  std::unique_ptr<TRtmOwner, TObjectDeleter> owner(CreateInstance<TRtmOwner>(TRtmOwner::StaticClass(), nullptr));
  TrpReport* report = owner->Report();
  TrpReportTemplate* reportTemplate = report->Template();
  RtmLoadTemplate(reportTemplate, Options);
  if (Options.command != "convert" && Options.command != "info") RtmWarnAutoStop(report, Options);
  // A template may ask for printing in the background; print and email wait for their output, so
  // they print in the foreground unless --background says otherwise.
  if ((Options.command == "print" || Options.command == "email") && !Options.background)
    report->BackgroundPrintSettings()->SetActive(false);
  if (Options.command == "pages" || Options.command == "print" || Options.command == "preview") {
    RtmRefuseTemplateProblems(report, Options);
    try {
      if (Options.command == "pages") {
        // The pages generated are those the template's auto-search criteria narrow to.
        owner->NarrowToCriteria();
        RtmNoteNoPage(report, Options, RtmPages(report->Publisher(), report, Options));
        RtmRefuseRunProblems(report, Options);
        RtmTellLeftOut(owner.get(), Options);
      } else if (Options.command == "preview") {
        RtmPreview(report, *Run, Options.theme.value_or(""));
      } else {
        RtmPrint(report, Options, Spooler);
        RtmTellLeftOut(owner.get(), Options);
      }
    } catch (const ERtmProblems&) {
      throw;
    } catch (const ERtmNoPage&) {
      throw;
    } catch (const EWriteError&) {
      throw;   // the output's failure, named with its cause: nothing of the template's
    } catch (const EOutputError&) {
      throw;   // an output refused before anything was written, the same
    } catch (Exception& e) {
      const bool named = e.Message().starts_with(Options.paths[0] + ": ");
      e.SetMessage((named ? "" : Options.paths[0] + ": ") + e.Message() + RtmRecordsRead(owner.get()));
      throw;
    }
    return;
  }
  if (Options.command == "email") {
    RtmEmail(report, Options);
    return;
  }
  if (Options.command == "info") {
    std::printf("form=%s offset=%d\n", reportTemplate->Format() == ftASCII ? "text" : "binary",
                reportTemplate->Offset());
    for (Integer i = 0; i < report->BandCount(); ++i) {
      const TrpBand* band = report->Bands(i);
      std::printf("band %s %d %d\n", band->ClassName().c_str(), RtmGroupIndex(*report, band), band->ObjectCount());
    }
    return;
  }
  if (Options.format) reportTemplate->SetFormat(*Options.format);
  reportTemplate->SetOffset(Options.offset);
  RefuseOutputOverInputs(Options.paths[1], Options.paths[1], RtmInputs(report, Options));
  reportTemplate->SetFileName(Options.paths[1]);
  reportTemplate->SaveToFile();
}

// The display the print dialog shows on (2 and the reason when none can be used) and the script
// player; a value: rtm ends with it at once.
std::optional<Integer> RtmStartDisplay(TScriptedRun& Run) {
  try {
    Application->Initialize();
  } catch (const Exception& e) {
    RtmError("rtm: " + e.Message());
    return 2;
  }
  return Run.Start();
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) fails the write that passes it (EFBIG, reported with the file's
  // name) instead of ending rtm with its unfinished temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = 0;
  TFakePrintSpooler spooler;
  spooler.AddDestination(RtmPrinter());
  spooler.SetDefaultDestinationName(RtmPrinter().Name);
  TCupsPrintSpooler cups;
  std::optional<TRtmOptions> options;
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  if (const std::string refused = TakeEncodingOption(argc, argv); !refused.empty()) {
    std::fprintf(stderr, "%s\n%s\n", refused.c_str(), kUsage);
    return kRtmUsageStatus;
  }
  try {
    options = RtmParse(argc, argv);
  } catch (const ERtmUsage& e) {
    RtmError(e.Message());
    return kRtmUsageStatus;
  } catch (const Exception& e) {
    RtmError(e.Message());
    return 1;
  }
  // The print dialog runs on the display, or headless from PR_UI_SCRIPT; the other commands show
  // nothing.  The run reads the environment before the display is chosen.
  std::optional<TScriptedRun> scripted;
  const bool previewing = options->command == "preview";
  if (options->dialog || previewing) scripted.emplace("rtm");
  // Only print and the preview's Print see a printer: the other commands lay pages out as without
  // one.
  const bool printing = options->command == "print" || previewing;
  // A print without --out (the printer device) goes to a real queue, as the preview's does.
  const bool toQueue = printing && !options->out;
  TPrintSpooler* previousSpooler = printing ? SetPrintSpooler(toQueue ? static_cast<TPrintSpooler*>(&cups) : &spooler) : nullptr;
  InitializeRtmUnits(printing);
  SetLocale(options->locale);
  if (printing) InitializeUnits({rpPrnDlgUnit, rpAutoSearchDialogUnit});
  // The preview's E-mail button shows the e-mail dialog before mailing to a template's recipients.
  if (previewing) InitializeUnits({rpPrintPreviewUnit, rpTBTThemesUnit, rpTextSearchPreviewUnit, rpEmailDialogUnit});
  const std::optional<Integer> refused = scripted ? RtmStartDisplay(*scripted) : std::nullopt;
  if (refused) {
    status = *refused;
  } else {
    // A run that shows nothing closes every box the libraries open, and fails naming it.
    std::optional<TRtmNoBoxes> noBoxes;
    if (!scripted) noBoxes.emplace();
    try {
      RtmRun(*options, toQueue ? nullptr : &spooler, scripted ? &*scripted : nullptr);
    } catch (const ERtmInterrupted& e) {
      RtmError(e.Message());
      status = kRtmInterruptedStatus;
    } catch (const ERtmUsage& e) {
      RtmError(e.Message());
      status = kRtmUsageStatus;
    } catch (const Exception& e) {
      RtmError(e.Message());
      status = 1;
    }
    if (noBoxes && noBoxes->Closed()) status = 1;
  }
  // The script's end is written while the application still stands.
  if (scripted && !refused) status = scripted->Finish(status);
  FinalizeUnits();
  if (printing) SetPrintSpooler(previousSpooler);
  return status;
}
