/*
 * Supplies the class definition behind the band engine base, whose members are inline.
 */
#include "report/core/seams/rp_band_engine.h"

PR_IMPLEMENT_CLASS(TrpBandEngine)
