#include "report/core/utilities/rp_file_utils.h"

#include "platform/os/system/environment.h"
#include "platform/os/files/temp_file.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"

// The program is the one module there is: its embedded resources are the module list.
HBITMAP LoadModuleBitmap(std::string_view Name) { return LoadBitmapA(HInstance, std::string(Name).c_str()); }

std::string GetTempFolder() { return GetTempPath(); }

std::string GetSystemFolder() { return GetSystemDirectory(); }

std::string GetTempFileName(std::string_view Folder, std::string_view Prefix) {
  std::string name;
  return ::GetTempFileName(Folder, Prefix, 0, name) == 0 ? std::string() : name;
}
