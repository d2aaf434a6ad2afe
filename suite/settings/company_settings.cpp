/*
 * Both saves go through RewriteCfgFile, which re-reads QZACC.CFG and hands its lines to a
 * callback, so only the four company keys are set here, with the values CfgSettings holds at that
 * moment.
 */
#include "suite/settings/company_settings.h"

#include "platform/core/numbers/int_text.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/configuration.h"

void SaveCompanySettings() {
  RewriteCfgFile([](std::vector<std::string>& lines) {
    const TCfgSettings& s = CfgSettings;
    SetCfgLine(lines, "OPENCOMPANY_DIR", s.OpenCompanyDir);
    SetCfgLine(lines, "OPENCOMPANY_COMPANY", s.OpenCompanyCompany);
    SetCfgLine(lines, "OPENCOMPANY_SELECT", s.OpenCompanySelect ? "1" : "0");
    SetCfgLine(lines, "OPENCOMPANY_COLPOSITION", IntToStr(s.OpenCompanyColPosition));
  });
}

void ClearCompanyAutoSelect() {
  CfgSettings.OpenCompanySelect = false;
  SaveCompanySettings();
}
