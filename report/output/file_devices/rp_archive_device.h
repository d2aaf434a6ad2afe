// The archive device ("ArchiveFile"): keeps a report as its finished pages behind an index, so that
// it can be previewed or printed later without the data (docs/format-report-archive.md).
//
// The index entries go to the output file as pages arrive, the pages' component streams to a
// temporary file; the end of the job appends the pages and writes where they start.  A failed write
// (to either file), a cancelled job and a device freed while its job runs leave neither file.
#pragma once

#include <memory>
#include <string>

#include "report/core/producer/rp_output_devices.h"

class TrpPage;

class TrpArchiveOutputDevice : public TrpArchiveDevice {
  PR_CLASS(TrpArchiveOutputDevice, TrpArchiveDevice)

 public:
  using TrpArchiveDevice::TrpArchiveDevice;
  ~TrpArchiveOutputDevice() override;

  std::string DefaultExt() const override { return "raf"; }
  std::string FileFilter() const override { return "Archive files|*.RAF|All files|*.*"; }
  std::string Description(Integer LanguageIndex) const override;
  void StartJob() override;
  void EndJob() override;
  void CancelJob() override;
  void ReceivePage(TrpPage* Page) override;
  // The temporary file of the running job; "" when none.
  const std::string& TempFileName() const { return tempFileName_; }

 private:
  void SavePage(TrpPage* Page);
  // The page file copied after the index, then PageDataStart written at the start.
  void AppendPages();
  void RemoveTempFile();
  // The page file as its write errors name it: the archive's name and the page file's.
  std::string TempOutputName() const;

  std::unique_ptr<TStream> tempStream_;
  std::string tempFileName_;
};
