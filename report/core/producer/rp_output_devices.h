// The devices the producer makes for a run, with what it sets on them: the printer device
// ("Printer"), the file devices (their file name), the text file device ("TextFile": its file
// type and the handler each saved text goes through) and the archive device ("ArchiveFile").  The
// output library's device units complete them (drawing, writing the files) and register them.
//
// The printer device's printer belongs to the output library; the producer reaches it through the
// device's virtual operations, which answer "no printer" here.
//
// A file device writes its file whole or not at all: the job writes a temporary file beside
// FileName, which takes FileName's place only when the job ends (platform/os/files/output_file.h:
// a character device or a FIFO is written directly, a symbolic link leads to the file it names).
// A write the file does not take whole (a full disk, a file size limit, a failing device) raises
// EWriteError "Unable to write FILE: CAUSE" and abandons the job, and so does tearing the device
// down while its job runs: the job is cancelled and its temporary file removed, an older FileName
// left as it was.  Only EndJob finishes a file; nothing is written while a device is freed.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/os/files/output_file.h"
#include "report/core/pages/rp_device.h"
#include "report/core/types/rp_types.h"

class TCanvas;
class TrpDrawCommand;
class TrpPage;
class TrpPrinterSetup;

class TrpPrinterDevice : public TrpDevice {
  PR_CLASS(TrpPrinterDevice, TrpDevice)

 public:
  using TrpDevice::TrpDevice;
  static std::string DeviceTypeName() { return "Printer"; }
  std::string DeviceName() const override { return DeviceTypeName(); }

  // The device's printer (a TrpPrinter); nil here.
  virtual TObject* Printer() const { return nullptr; }
  // The printer takes Setup.
  virtual void ApplyPrinterSetup(TrpPrinterSetup* /*Setup*/) {}
  // The setup the printer actually has (after its dialog), into Setup; false without a printer.
  virtual bool GetPrinterSetup(TrpPrinterSetup* /*Setup*/) const { return false; }
  // Whether the printer has a device context and is no "Screen" pseudo printer.
  virtual bool CanPrint() const { return false; }
  // For draw commands that draw themselves on the printer: the command's DrawRect in printer
  // pixels, its border around Rect, and the canvas to draw on (nil outside a job).  Nothing here.
  virtual void CalcDrawRect(TrpDrawCommand* /*DrawCommand*/) {}
  virtual void DrawBorder(TrpDrawCommand* /*DrawCommand*/, const TRect& /*Rect*/) {}
  virtual TCanvas* Canvas() const { return nullptr; }
};

// A device that writes bytes to an output stream instead of drawing.  The stream is set from
// outside (SetOutputStream, not owned) or made by CreateStream when a job starts, and is closed
// when the job ends or is cancelled.
class TrpStreamDevice : public TrpDevice {
  PR_CLASS(TrpStreamDevice, TrpDevice)

 public:
  using TrpDevice::TrpDevice;
  ~TrpStreamDevice() override;

  void StartJob() override;
  void EndJob() override;
  void CancelJob() override;
  // Closes the current stream first (not owned: the device only stops writing to it).
  virtual void SetOutputStream(TStream* Stream);
  // Nothing for Count 0 or without a stream; a short write raises EWriteError naming OutputName
  // and the cause (WriteWhole).
  virtual void WriteBuffer(const void* Buffer, Integer Count);
  TStream* OutputStream() const { return outputStream_; }
  // What the device writes to, as its write errors name it: "the output stream" here.
  virtual std::string OutputName() const { return "the output stream"; }
  // CloseStream once, also when it is called again from inside CloseStream.
  void CloseOutput();

 protected:
  // The stream a job writes to when none was set; none here.
  virtual TStream* CreateStream() { return nullptr; }
  virtual void CloseStream() {}

 private:
  TStream* outputStream_ = nullptr;
  bool closing_ = false;
};

// A stream device writing the file FileName anew at every job, through a temporary file that
// replaces FileName at the job's end.
class TrpFileDevice : public TrpStreamDevice {
  PR_CLASS(TrpFileDevice, TrpStreamDevice)

 public:
  using TrpStreamDevice::TrpStreamDevice;
  ~TrpFileDevice() override;

  const std::string& FileName() const { return fileName_; }
  // Ignored while a job runs.
  virtual void SetFileName(const std::string& Value) {
    if (!JobRunning()) fileName_ = Value;
  }
  void StartJob() override;
  // A write that fails abandons the job (AbandonJob) before its EWriteError goes on.
  void WriteBuffer(const void* Buffer, Integer Count) override;
  void Write(const void* Buffer, Integer Count) { WriteBuffer(Buffer, Count); }
  // FileName, or the base's name for a stream set from outside.
  std::string OutputName() const override;
  // The cancel dialog's progress text for Page (nil: before the first page).
  virtual void UpdateStatus(TrpPage* Page);
  // The open and save dialogs' texts; empty here.
  virtual std::string DefaultExt() const { return {}; }
  virtual std::string FileFilter() const { return {}; }
  virtual std::string Description(Integer /*LanguageIndex*/) const { return {}; }

 protected:
  // Creates the job's file, the temporary beside FileName (EPrintError "Unable to open file:
  // <name>. CAUSE" when it cannot be: a folder, a read-only file system, a missing folder).
  virtual TStream* CreateFileStream();
  TStream* CreateStream() override { return CreateFileStream(); }
  // Whether the job writes to the file this device created (not to a stream set from outside).
  bool WritesOwnFile() const { return fileStream_ != nullptr && fileStream_.get() == OutputStream(); }
  // Closes the file this device created; at the end of a job (not a cancelled one) it takes
  // FileName's place.  A close or a rename that fails drops it and raises EWriteError "Unable to
  // write FileName: CAUSE"; a cancelled job's file is dropped.
  void CloseStream() override;
  // Ends a running job that cannot be finished (a failed write, the device freed): CancelJob, and
  // the file this device created for it removed.  Nothing when no job runs.
  void AbandonJob();
  // Drops the unfinished file of the job: its temporary goes, FileName stays as it was.  (A device
  // or a FIFO written directly keeps what it received.)
  void RemoveFile();

 private:
  std::string fileName_;
  std::unique_ptr<TOutputFile> output_;
  std::unique_ptr<TStream> fileStream_;
};

// Sender, the text component the value comes from, the value (which the handler may change).
using TrpSaveTextHandler = Event<void(TObject* Sender, TObject* Component, std::string& Text)>;

class TrpTextFileDevice : public TrpFileDevice {
  PR_CLASS(TrpTextFileDevice, TrpFileDevice)

 public:
  using TrpFileDevice::TrpFileDevice;
  static std::string DeviceTypeName() { return "TextFile"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  TrpFileType FileType() const { return fileType_; }
  // Ignored while a job runs.
  void SetFileType(TrpFileType Value) {
    if (!JobRunning()) fileType_ = Value;
  }
  TrpSaveTextHandler SaveTextHandler;

 private:
  TrpFileType fileType_ = ftComma;
};

class TrpArchiveDevice : public TrpFileDevice {
  PR_CLASS(TrpArchiveDevice, TrpFileDevice)

 public:
  using TrpFileDevice::TrpFileDevice;
  static std::string DeviceTypeName() { return "ArchiveFile"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
};

// Writes Count bytes of Buffer to Stream.  When the stream takes fewer, EWriteError "Unable to write
// Name: CAUSE", the cause being the system's reason for the failing write ("No space left on
// device", "File too large") or, from a stream that gives none, how many of the bytes it took.
void WriteWhole(TStream* Stream, const void* Buffer, Integer Count, const std::string& Name);
// Reads Count bytes of Stream into Buffer; when it gives fewer, EReadError "Unable to read Name:
// CAUSE", the cause as WriteWhole's ("it gave N of M bytes" from a stream that gives no reason).
void ReadWhole(TStream* Stream, void* Buffer, Integer Count, const std::string& Name);
