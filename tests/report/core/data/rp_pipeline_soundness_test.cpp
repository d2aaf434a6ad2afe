// The soundness check of the master and detail links fires on links broken on purpose (compiled
// where asserts are): a master checks its details as one leaves it, a pipeline its chain of
// masters as its master changes.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <iterator>
#include <vector>

#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_text_pipeline.h"
#include "tests/report/core/data/pipeline_fixture.h"

// The test-only door into a pipeline's links.
struct TrpDataPipelineTestDoor {
  static std::vector<TrpDataPipeline*>& Details(TrpDataPipeline* Pipeline) { return Pipeline->detailPipelines_; }
  static void SetMaster(TrpDataPipeline* Pipeline, TrpDataPipeline* Master) { Pipeline->master_ = Master; }
};

namespace {

class PipelineSoundnessDeathTest : public pipelinetest::PipelineTest {
 protected:
  // A master with two details, their details gathered as a traversal starts.
  PipelineSoundnessDeathTest() {
    for (TrpTextPipeline*& pipeline : pipelines_) pipeline = NewPipeline("1\r\n", {5});
    first_->SetMasterDataPipeline(master_);
    second_->SetMasterDataPipeline(master_);
    master_->InitTraversal({std::begin(pipelines_), std::end(pipelines_)});
  }
  std::vector<TrpDataPipeline*>& Details() { return TrpDataPipelineTestDoor::Details(master_); }

  TrpTextPipeline* pipelines_[4] = {};
  TrpTextPipeline*& master_ = pipelines_[0];
  TrpTextPipeline*& first_ = pipelines_[1];
  TrpTextPipeline*& second_ = pipelines_[2];
  TrpTextPipeline*& loose_ = pipelines_[3];
};

TEST_F(PipelineSoundnessDeathTest, BrokenLinksFireTheCheck) {
  ASSERT_EQ(Details().size(), 2u);
  EXPECT_DEATH(
      {
        Details().push_back(loose_);
        first_->SetMasterDataPipeline(nullptr);
      },
      "detail->master_ == this");
  EXPECT_DEATH(
      {
        Details().push_back(second_);
        first_->SetMasterDataPipeline(nullptr);
      },
      "HoldsEachOnce\\(detailPipelines_\\)");
  EXPECT_DEATH(
      {
        TrpDataPipelineTestDoor::SetMaster(master_, first_);   // master -> first -> master
        loose_->SetMasterDataPipeline(master_);
      },
      "std::find\\(chain.begin\\(\\), chain.end\\(\\), p\\) == chain.end\\(\\)");
}

}  // namespace

#endif
