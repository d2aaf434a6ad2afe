/*
 * Supplies the class information that the TrpRasterDevice header declares.
 */
#include "report/output/draw_commands/rp_raster_device.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpRasterDevice)
