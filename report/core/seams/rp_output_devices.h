// The devices the producer makes for a run, with what it sets on them: the printer device
// ("Printer"), the file devices (their file name), the text file device ("TextFile": its file
// type and the handler each saved text goes through) and the archive device ("ArchiveFile").  The
// output library's device units complete them (drawing, writing the files) and register them.
//
// The printer device's printer belongs to the output library; the producer reaches it through the
// device's virtual operations, which answer "no printer" here.
#pragma once

#include <string>

#include "platform/classes/event.h"
#include "report/core/seams/rp_device.h"
#include "report/core/types/rp_types.h"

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
};

class TrpFileDevice : public TrpDevice {
  PR_CLASS(TrpFileDevice, TrpDevice)

 public:
  using TrpDevice::TrpDevice;
  const std::string& FileName() const { return fileName_; }
  // Ignored while a job runs.
  virtual void SetFileName(const std::string& Value) {
    if (!JobRunning()) fileName_ = Value;
  }

 private:
  std::string fileName_;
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
