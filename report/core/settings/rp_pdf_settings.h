// TrpPDFSettings: the settings of PDF export: the document information, compression, whether the
// finished file is opened, whether pictures are scaled and whether a picture written once is
// referred to again.  Setters store only.
#pragma once

#include <string>

#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/units.h"
#include "report/core/types/rp_types.h"

class TrpPDFSettings : public TPersistent {
  PR_CLASS(TrpPDFSettings, TPersistent)

 public:
  TrpPDFSettings() = default;
  // From other PDF settings: all eight values.
  void Assign(TPersistent* Source) override;

  const std::string& Author() const { return author_; }
  void SetAuthor(const std::string& Value) { author_ = Value; }
  TrpCompressionLevel CompressionLevel() const { return compressionLevel_; }
  void SetCompressionLevel(TrpCompressionLevel Value) { compressionLevel_ = Value; }
  const std::string& Keywords() const { return keywords_; }
  void SetKeywords(const std::string& Value) { keywords_ = Value; }
  bool OpenPDFFile() const { return openPDFFile_; }
  void SetOpenPDFFile(bool Value) { openPDFFile_ = Value; }
  bool CacheImages() const { return cacheImages_; }
  void SetCacheImages(bool Value) { cacheImages_ = Value; }
  bool ScaleImages() const { return scaleImages_; }
  void SetScaleImages(bool Value) { scaleImages_ = Value; }
  const std::string& Subject() const { return subject_; }
  void SetSubject(const std::string& Value) { subject_ = Value; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }

 private:
  std::string author_;
  TrpCompressionLevel compressionLevel_ = TrpCompressionLevel::clDefault;
  std::string keywords_;
  bool openPDFFile_ = false;
  bool cacheImages_ = true;
  bool scaleImages_ = true;
  std::string subject_;
  std::string title_;
};

// Registers TrpPDFSettings for streaming at start-up, and undoes it at exit.
extern const Unit rpPDFSettingsUnit;
