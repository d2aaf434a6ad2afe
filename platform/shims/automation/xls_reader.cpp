#include "platform/shims/automation/xls_reader.h"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/strings/cp874.h"
#include "platform/core/strings/format.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/system/shared_library.h"
#include "platform/shims/automation/spreadsheet_dates.h"

namespace {

// The library's calls, from the library opened the first time a binary workbook is read rather
// than by the dynamic loader at every start of every program built on these libraries.
// PR_FREEXL_SONAME ("libfreexl.so.1") comes from the build, which found the library it compiled
// against.  Opened in this process before the child is started, so the child only calls.
struct TFreeXlCalls {
  decltype(&::freexl_open) Open;
  decltype(&::freexl_close) Close;
  decltype(&::freexl_get_info) GetInfo;
  decltype(&::freexl_select_active_worksheet) SelectActiveWorksheet;
  decltype(&::freexl_worksheet_dimensions) WorksheetDimensions;
  decltype(&::freexl_get_cell_value) GetCellValue;
};

struct TLoadedFreeXl {
  TSharedLibrary library{PR_FREEXL_SONAME, "the binary workbook library"};
  TFreeXlCalls calls{};

  TLoadedFreeXl() {
    library.Bind("freexl_open", calls.Open);
    library.Bind("freexl_close", calls.Close);
    library.Bind("freexl_get_info", calls.GetInfo);
    library.Bind("freexl_select_active_worksheet", calls.SelectActiveWorksheet);
    library.Bind("freexl_worksheet_dimensions", calls.WorksheetDimensions);
    library.Bind("freexl_get_cell_value", calls.GetCellValue);
  }
};

// Loads the library on the first call (any thread); raises EWorkbookFileError saying why when it
// cannot be loaded or lacks a call, on this and every later call.
const TFreeXlCalls& FreeXl() {
  static const TLoadedFreeXl loaded;
  if (!loaded.library.Error().empty()) throw EWorkbookFileError(loaded.library.Error());
  return loaded.calls;
}

// The library reads the whole file while it opens it, and some damaged files make it read past
// its own buffers (a text record's length taken as the size of a buffer on its stack).  Nothing
// the call passes can prevent that, so the library runs in a child process that hands the cells
// back through a pipe as records: a crash, a hang or a runaway in the library ends the child and
// becomes an error of the file here, never of this process.
//
// A record is one kind byte, then for a cell its row (uint32) and column (uint16), then:
//   'N' a double                          a number
//   'T' / 'D' a length (uint32), UTF-8    a text / a date text as the library gives it
// 'E' a length and a message ends a file the library refused; 'Z' ends a sheet read whole.
// Host byte order: both ends are the same program.

// A child still busy after these limits is taken for one looping on a damaged file.
constexpr unsigned kChildCpuSeconds = 10;     // the library's processor time on one file
constexpr int kChildSilenceMs = 20 * 1000;    // the longest wait for the child's next bytes

// The library's handle, closed on every way out (also after a failed open, as the library asks).
class TFreeXlHandle {
 public:
  explicit TFreeXlHandle(const TFreeXlCalls& xl) : xl_(xl) {}
  TFreeXlHandle(const TFreeXlHandle&) = delete;
  TFreeXlHandle& operator=(const TFreeXlHandle&) = delete;
  ~TFreeXlHandle() { xl_.Close(handle_); }
  const void** Out() { return &handle_; }
  const void* Get() const { return handle_; }

 private:
  const TFreeXlCalls& xl_;
  const void* handle_ = nullptr;
};

std::string ErrorText(int error) {
  switch (error) {
    case FREEXL_FILE_NOT_FOUND: return "the file cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY: return "there is not enough memory";
    case FREEXL_INVALID_CFBF_HEADER: case FREEXL_CFBF_INVALID_SIGNATURE: return "it is not a workbook file";
    case FREEXL_UNSUPPORTED_CHARSET: case FREEXL_INVALID_CHARACTER: return "its texts cannot be decoded";
    default: return Format("the file is damaged (error %d)", {error});
  }
}

void Check(int error) {
  if (error != FREEXL_OK) throw EWorkbookFileError(ErrorText(error));
}

// ---- the child: the library's cells onto the pipe ----

class TRecordWriter {
 public:
  explicit TRecordWriter(int fd) : fd_(fd) {}
  ~TRecordWriter() { Flush(); }
  TRecordWriter(const TRecordWriter&) = delete;
  TRecordWriter& operator=(const TRecordWriter&) = delete;

  template <typename T>
  void Put(const T& value) { Bytes(&value, sizeof value); }
  void Text(const char* text) {
    const auto length = static_cast<std::uint32_t>(std::strlen(text));
    Put(length);
    Bytes(text, length);
  }
  void Flush() {
    for (std::size_t done = 0; done < buffer_.size();) {
      const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(2);  // the reading end went away: nobody wants the rest
      done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
  }

 private:
  void Bytes(const void* data, std::size_t size) {
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= 64 * 1024) Flush();
  }
  int fd_;
  std::string buffer_;
};

void WriteCell(TRecordWriter& out, std::uint32_t row, std::uint16_t column, const FreeXL_CellValue& value) {
  char kind = 0;
  switch (value.type) {
    case FREEXL_CELL_INT: case FREEXL_CELL_DOUBLE: kind = 'N'; break;
    case FREEXL_CELL_TEXT: case FREEXL_CELL_SST_TEXT: kind = 'T'; break;
    case FREEXL_CELL_DATE: case FREEXL_CELL_DATETIME: case FREEXL_CELL_TIME: kind = 'D'; break;
    default: return;  // FREEXL_CELL_NULL
  }
  out.Put(kind);
  out.Put(row);
  out.Put(column);
  if (kind != 'N') return out.Text(value.value.text_value);
  out.Put(value.type == FREEXL_CELL_INT ? double(value.value.int_value) : value.value.double_value);
}

void WriteFirstSheet(const TFreeXlCalls& xl, const std::string& nativePath, TRecordWriter& out) {
  TFreeXlHandle handle(xl);
  Check(xl.Open(nativePath.c_str(), handle.Out()));
  unsigned int info = 0;
  Check(xl.GetInfo(handle.Get(), FREEXL_BIFF_PASSWORD, &info));
  if (info == FREEXL_BIFF_OBFUSCATED) throw EWorkbookFileError("the workbook is protected by a password");
  Check(xl.GetInfo(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &info));
  if (info == 0) return;
  Check(xl.SelectActiveWorksheet(handle.Get(), 0));
  unsigned int rows = 0;
  unsigned short columns = 0;
  Check(xl.WorksheetDimensions(handle.Get(), &rows, &columns));
  for (unsigned int row = 0; row < rows; ++row)
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value;
      Check(xl.GetCellValue(handle.Get(), row, column, &value));
      WriteCell(out, row + 1, static_cast<std::uint16_t>(column + 1u), value);
    }
}

[[noreturn]] void RunChild(const TFreeXlCalls& xl, const std::string& nativePath, int fd) {
  // The library's own complaints (and a sanitizer's about it) are not this program's output.
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, STDERR_FILENO);
  const rlimit cpu{kChildCpuSeconds, kChildCpuSeconds};
  setrlimit(RLIMIT_CPU, &cpu);
  TRecordWriter out(fd);
  try {
    WriteFirstSheet(xl, nativePath, out);
    out.Put('Z');
  } catch (const Exception& e) {
    out.Put('E');
    out.Text(e.Message().c_str());
  } catch (...) {
    out.Put('E');
    out.Text("there is not enough memory");
  }
  out.Flush();
  _exit(0);
}

// ---- the parent: records into cells ----

class TRecordReader {
 public:
  explicit TRecordReader(int fd) : fd_(fd) {}

  template <typename T>
  T Get() {
    T value;
    Bytes(&value, sizeof value);
    return value;
  }
  std::string Text() {
    std::string text(Get<std::uint32_t>(), '\0');
    Bytes(text.data(), text.size());
    return text;
  }

 private:
  void Bytes(void* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      if (next_ == buffer_.size()) Fill();
      const std::size_t n = std::min(size - done, buffer_.size() - next_);
      std::memcpy(static_cast<char*>(data) + done, buffer_.data() + next_, n);
      next_ += n;
      done += n;
    }
  }
  void Fill() {
    pollfd ready{fd_, POLLIN, 0};
    int polled;
    do polled = poll(&ready, 1, kChildSilenceMs);
    while (polled < 0 && errno == EINTR);
    if (polled == 0) throw EWorkbookFileError("the file is damaged: reading it does not end");
    buffer_.resize(64 * 1024);
    ssize_t n;
    do n = read(fd_, buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0) throw EWorkbookFileError("the file is damaged: its reader stopped");
    buffer_.resize(static_cast<std::size_t>(n));
    next_ = 0;
  }
  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
};

void AddDate(TWorksheetCells& cells, std::uint32_t row, std::uint32_t column, const std::string& text) {
  TDateTime date;
  if (!ParseDateTimeText(text, date))
    throw EWorkbookFileError(Format("the date of cell %s cannot be read", {AbsoluteAddress({row, column, row, column})}));
  cells.AddDate(row, column, date);
}

TWorksheetCells ReadRecords(TRecordReader& in) {
  TWorksheetCells cells;
  for (;;) {
    const char kind = in.Get<char>();
    if (kind == 'Z') return cells;
    if (kind == 'E') throw EWorkbookFileError(in.Text());
    const auto row = in.Get<std::uint32_t>();
    const auto column = in.Get<std::uint16_t>();
    if (kind == 'N') cells.AddNumber(row, column, in.Get<double>());
    else if (kind == 'T') cells.AddText(row, column, Utf8ToCp874(in.Text()));
    else if (kind == 'D') AddDate(cells, row, column, in.Text());
    else throw EWorkbookFileError("the file is damaged: its reader stopped");
  }
}

// Ends the child however far it got and collects it.
void EndChild(pid_t child) {
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

TWorksheetCells ReadXlsFirstSheet(const std::string& nativePath) {
  const TFreeXlCalls& xl = FreeXl();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw EWorkbookFileError("there is not enough memory");
  const OwnedDescriptor reading(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    RunChild(xl, nativePath, ends[1]);
  }
  close(ends[1]);
  if (child < 0) throw EWorkbookFileError("there is not enough memory");
  TRecordReader in(reading.get());
  try {
    TWorksheetCells cells = ReadRecords(in);
    EndChild(child);
    return cells;
  } catch (...) {
    EndChild(child);
    throw;
  }
}
