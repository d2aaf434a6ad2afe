// TrpReportTemplateRTTI: moves the whole state of a report (as its template writes it) between a
// report and a stream, reaching the template through the report class's scripting description, so
// that any producer whose description publishes a "Template" takes part.  A producer without one
// is left alone and the stream untouched.  The template's broadcast events stay off meanwhile, so
// designers and other listeners never see the transfer.
#pragma once

class TComponent;
class TStream;
class TrpTemplate;

class TrpReportTemplateRTTI {
 public:
  TrpReportTemplateRTTI() = delete;

  static void SaveTemplate(TComponent* Producer, TStream* Stream);
  static void LoadTemplate(TComponent* Producer, TStream* Stream);

 private:
  // The producer's "Template" object read through its description; nil without either.
  static TrpTemplate* TemplateOf(TComponent* Producer);
};
