/*
 * Supplies TrpRasterDevice's class registration through the PR_IMPLEMENT_CLASS macro and nothing
 * more.
 */
#include "report/output/pages/rp_raster_device.h"

#include "platform/classes/publisher.h"

PR_IMPLEMENT_CLASS(TrpRasterDevice)
