#include "tools/rtm/rtm_data_module.h"

#include <cstdio>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/paths/command_line_path.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/templates/rp_template.h"

void RtmLoadNamed(TrpTemplate& Template, const std::string& FileName) {
  Template.SetFileName(FileName);
  Template.OnReadWarning = [FileName](TObject*, const std::string& Message) {
    std::fprintf(stderr, "%s\n", CommandLineMessage(FileName + ": " + Message).c_str());
  };
  // The program path: rtm names it as the user gave it when it writes the message.
  try {
    Template.LoadFromFile();
  } catch (Exception& e) {
    if (e.Message().find(FileName) == std::string::npos) e.SetMessage(FileName + ": " + e.Message());
    throw;
  }
}

void RtmReadDataModule(TComponent* Root, const std::string& FileName) {
  TrpTemplate data(nullptr);
  data.SetRoot(Root);
  data.SetShowBusyCursor(false);
  RtmLoadNamed(data, FileName);
  // A line of UTF-8 data whose characters code page 874 lacks is told as a template's value is.
  for (Integer i = 0; i < Root->ComponentCount(); ++i)
    if (auto* pipeline = dynamic_cast<TrpTextPipeline*>(Root->Components(i)))
      pipeline->OnReadWarning = [](TObject*, const std::string& Message) {
        std::fprintf(stderr, "%s\n", CommandLineMessage(Message).c_str());
      };
}
