// Destinations of the fake spooler for the printer tests: what the list reads, the rest default.
#pragma once

#include <string>
#include <vector>

#include "platform/shims/print_spooler.h"

inline TPrintDestination MakeDestination(const std::string& Name, bool IsLocal, std::vector<TPrintMedia> Media,
                                         std::vector<std::string> Sources, Integer MaxCopies) {
  TPrintDestination Destination;
  Destination.Name = Name;
  Destination.IsLocal = IsLocal;
  Destination.Media = std::move(Media);
  Destination.Sources = std::move(Sources);
  Destination.MaxCopies = MaxCopies;
  return Destination;
}
