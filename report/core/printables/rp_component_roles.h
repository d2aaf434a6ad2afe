// The roles report components play for the bands, groups and reports that hold them.  The
// components themselves (texts, variables, memos, regions) live in the components library, above the
// report core, and take these roles on; the core asks a component for a role (dynamic_cast) and
// never names its class.  The `Supports` helper of platform/classes/components/interface.h does the asking.
#pragma once

#include <string>

#include "report/core/types/rp_types.h"

class TComponent;
class TStrings;
class TrpComponent;

// A text component: takes part in text export in its band's save list, in SaveOrder.
class IrpTextComponent {
 public:
  virtual bool Save() const = 0;
  // The stored order: while a stream is read the value is only kept.
  virtual Integer SaveOrder() const = 0;
  // Moves the text within its band's save list (index clamped to the list; nothing without Save).
  virtual void SetSaveOrderPosition(Integer Index) = 0;
  // The text starts or stops serving a group as its break component.
  virtual void AddGroup(TComponent* Group) = 0;
  virtual void RemoveGroup(TComponent* Group) = 0;

 protected:
  ~IrpTextComponent() = default;
};

// A variable: calculated in its band's variables list, in CalcOrder.
class IrpVariableComponent {
 public:
  virtual Integer CalcOrder() const = 0;
  // Moves the variable within its band's variables list (index clamped).
  virtual void SetCalcOrderPosition(Integer Index) = 0;

 protected:
  ~IrpVariableComponent() = default;
};

// A memo: its tab stop positions, decimal texts.
class IrpMemoComponent {
 public:
  virtual TStrings* TabStopPositions() = 0;

 protected:
  ~IrpMemoComponent() = default;
};

// A region: a component that holds components of its band (their z-order, and its own bounds
// before its last resize, against which they re-apply their anchors).
class IrpRegionComponent {
 public:
  virtual void AddObject(TrpComponent* Component) = 0;
  virtual void RemoveObject(TrpComponent* Component) = 0;
  virtual void BringObjectToFront(TrpComponent* Component) = 0;
  virtual void SendObjectToBack(TrpComponent* Component) = 0;
  virtual Integer IndexOfObject(TrpComponent* Component) const = 0;
  // The region's bounds before its last resize, thousandths of a millimetre.
  virtual TrpBounds GetPrevBounds() const = 0;

 protected:
  ~IrpRegionComponent() = default;
};

// A sub-report: a component that owns a child report printed inside its band.
class IrpSubReportComponent {
 public:
  // The child report (a TrpCustomReport), nil when none.
  virtual TComponent* ChildReport() const = 0;
  virtual std::string SubReportCaption() const = 0;
  // The child report prints with its parent report's printer setup.
  virtual bool ParentPrinterSetup() const = 0;
  virtual void SetParentPrinterSetup(bool Value) = 0;
  // Lets go of the old child report and takes this one (nil: none); the child report's parent
  // write calls it.
  virtual void SetReport(TComponent* ChildReport) = 0;
  // Every drill-down instance prints expanded.
  virtual void SetExpandAll(bool Value) = 0;
  // The child report prints as a section of its own pages (its band gives it the rest of the page).
  virtual bool PrintsAsSection() const = 0;
  // The instances completed in the current pass: the sub-report's part of a report key.
  virtual Integer Count() const = 0;

 protected:
  ~IrpSubReportComponent() = default;
};

// An object a report owns besides its bands and groups (an extra object) that belongs in the
// stream of a main report only while the report is designed: its class answers True.
class IrpDesignTimeExtraObject {
 public:
  virtual bool StreamedOnlyAtDesignTime() const = 0;

 protected:
  ~IrpDesignTimeExtraObject() = default;
};
