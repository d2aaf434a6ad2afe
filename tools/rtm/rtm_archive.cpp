/*
 * Replays the stored pages of an archive through a publisher it owns: a request raised there lands
 * in PageRequest, which reads the pages in index order and hands each one back to the publisher.
 */
#include "tools/rtm/rtm_archive.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/pages/rp_page.h"

bool IsArchiveFileName(std::string_view FileName) {
  // The length test keeps the subtraction from wrapping on short names, and it also refuses a bare
  // ".raf", whose size is exactly 4.
  return FileName.size() > 4 && SameText(FileName.substr(FileName.size() - 4), ".raf");
}

TRtmArchiveSource::TRtmArchiveSource(const std::string& FileName)
    : fileName_(FileName), stream_(FileName, fmOpenRead | fmShareDenyWrite), reader_(&stream_, FileName),
      publisher_(new TrpPublisher(nullptr)) {
  // Every request reads the file again: nothing is kept between them.
  publisher_->SetCachePages(false);
  publisher_->OnPageRequest.Bind(this, &TRtmArchiveSource::PageRequest);
}

void TRtmArchiveSource::PageRequest(TObject*, TrpPageRequest*) {
  for (Integer i = 0; i < reader_.PageCount(); ++i) {
    std::unique_ptr<TrpPage, TObjectDeleter> page(new TrpPage(nullptr));
    try {
      reader_.ReadPage(i, page.get());
    } catch (const Exception& e) {
      throw EReadError(fileName_ + ": page " + std::to_string(i + 1) + " of the archive cannot be read: " +
                       e.Message());
    }
    publisher_->ReceivePage(page.get());
  }
}
