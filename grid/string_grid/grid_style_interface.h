// TGridStyleInterface: what a program that colours many controls alike asks of a string grid: take
// the colour preset of a number (TProStringGrid::ApplyColorPreset, 0..9).  Found on a component
// with Supports<TGridStyleInterface>; the component's owner keeps it alive (no reference counting).
#pragma once

#include "platform/core/runtime/types.h"

class TGridStyleInterface {
 public:
  virtual void ApplyStylePreset(Byte Preset) = 0;

 protected:
  ~TGridStyleInterface() = default;
};
