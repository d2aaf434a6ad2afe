/*
 * Publishes the PDF export settings for streaming and copies them from one settings object to
 * another. Nothing is notified of a change, so a holder sees new values only when it next reads
 * them.
 */
#include "report/core/settings/rp_pdf_settings.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"

// Each Default matches the member's initial value in the class, such as true for ScaleImages.
// Change the two together, since a value left out of a stream keeps what construction gave it.
PR_PUBLISH(TrpPDFSettings) {
  p.Property("Author", &TrpPDFSettings::Author, &TrpPDFSettings::SetAuthor);
  p.Property("CompressionLevel", &TrpPDFSettings::CompressionLevel, &TrpPDFSettings::SetCompressionLevel)
      .Default(TrpCompressionLevel::clDefault);
  p.Property("Keywords", &TrpPDFSettings::Keywords, &TrpPDFSettings::SetKeywords);
  p.Property("OpenPDFFile", &TrpPDFSettings::OpenPDFFile, &TrpPDFSettings::SetOpenPDFFile).Default(false);
  p.Property("ScaleImages", &TrpPDFSettings::ScaleImages, &TrpPDFSettings::SetScaleImages).Default(true);
  p.Property("Subject", &TrpPDFSettings::Subject, &TrpPDFSettings::SetSubject);
  p.Property("Title", &TrpPDFSettings::Title, &TrpPDFSettings::SetTitle);
}

void TrpPDFSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpPDFSettings*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  author_ = other->author_;
  compressionLevel_ = other->compressionLevel_;
  keywords_ = other->keywords_;
  openPDFFile_ = other->openPDFFile_;
  // Copied here though it is not among the published properties: this list and the published one
  // are kept separately.
  cacheImages_ = other->cacheImages_;
  scaleImages_ = other->scaleImages_;
  subject_ = other->subject_;
  title_ = other->title_;
}

namespace {

void InitializePDFSettings() {
  RegisterClass(TrpPDFSettings::StaticClass());
}

void FinalizePDFSettings() {
  UnRegisterClass(TrpPDFSettings::StaticClass());
}

}  // namespace

const Unit rpPDFSettingsUnit = {"rpPDFSettings", InitializePDFSettings, FinalizePDFSettings};
