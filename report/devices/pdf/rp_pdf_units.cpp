/*
 * Hands out a view of one static table, so the span stays valid after the call returns; the order
 * of the table's elements is the order in which the units start.
 */
#include "report/devices/pdf/rp_pdf_units.h"

#include "report/devices/pdf/rp_pdf_device.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_generic.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_image.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_line.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_shape.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_text.h"

std::span<const Unit> ReportPDFUnits() {
  static const Unit kUnits[] = {rpPDFRendererLineUnit, rpPDFRendererShapeUnit, rpPDFRendererImageUnit,
                                rpPDFRendererTextUnit, rpPDFRendererGenericUnit, rpPDFDeviceUnit};
  return kUnits;
}
