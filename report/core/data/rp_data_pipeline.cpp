#include "report/core/data/rp_data_pipeline.h"

#include "platform/classes/publisher.h"

PR_IMPLEMENT_CLASS(TrpDataPipeline)

TrpDataPipeline::TrpDataPipeline(TComponent* AOwner) : TrpRelative(AOwner) { EventMask().set(37); }

void TrpDataPipeline::Open() {
  BeforeOpen(this);
  SetActive(true);
  AfterOpen(this);
}
