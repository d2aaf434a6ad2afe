#include "tools/rtm/rtm_data_module.h"

#include <cstdio>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/paths/path.h"
#include "report/core/templates/rp_template.h"

void RtmReadDataModule(TComponent* Root, const std::string& FileName) {
  TrpTemplate data(nullptr);
  data.SetRoot(Root);
  data.SetShowBusyCursor(false);
  data.SetFileName(FileName);
  data.OnReadWarning = [&FileName](TObject*, const std::string& Message) {
    std::fprintf(stderr, "%s: %s\n", NativeSpellingOf(FileName).c_str(), Cp874ToUtf8(Message).c_str());
  };
  // The program path: rtm names it as the user gave it when it writes the message.
  try {
    data.LoadFromFile();
  } catch (Exception& e) {
    if (e.Message().find(FileName) == std::string::npos) e.SetMessage(FileName + ": " + e.Message());
    throw;
  }
}
