/*
 * Supplies the class definitions of the four output devices.
 */
#include "report/core/seams/rp_output_devices.h"

PR_IMPLEMENT_CLASS(TrpPrinterDevice)
PR_IMPLEMENT_CLASS(TrpFileDevice)
PR_IMPLEMENT_CLASS(TrpTextFileDevice)
PR_IMPLEMENT_CLASS(TrpArchiveDevice)
