/*
 * Answers each generation step of the engine with the TrpCustomBand step of the band it was given.
 * SetBand must come first, since band_ is null until then.
 */
#include "report/core/bands/rp_band_engine.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpBandEngine)

void TrpBandEngine::ApplyPrintPosition() { band_->TrpCustomBand::ApplyPrintPosition(); }
// The qualified call skips virtual dispatch: a detail band hands its steps to the engine, so a
// virtual call would come straight back here.
void TrpBandEngine::AfterLoop() { band_->TrpCustomBand::FinishGenerate(); }
void TrpBandEngine::EndCycle() { band_->TrpCustomBand::EndGenerationPass(); }
void TrpBandEngine::AfterGenerate() { band_->TrpCustomBand::AfterObjectsGenerated(); }
void TrpBandEngine::BeforeLoop() { band_->TrpCustomBand::CheckPrintConditions(); }
void TrpBandEngine::BeforeGenerate() { band_->TrpCustomBand::BeforeObjectsGenerated(); }
void TrpBandEngine::BeforePrint() { band_->TrpCustomBand::StartGenerationPass(); }
void TrpBandEngine::ComputeSpace() { band_->TrpCustomBand::CalcPrintPosition(); }
void TrpBandEngine::BeforeDraw(TrpPage* Page) { band_->TrpCustomBand::BeforePrintObjects(Page); }
void TrpBandEngine::Advance() { band_->TrpCustomBand::UpdateEnginePosition(); }
