// The design environment's side of report objects: a designer and the form designer it holds.
//
// This system contains no report designer; report objects keep a reference to one (nil at run
// time) and call it through these two abstract classes, so that a design environment, or a test,
// can stand behind them.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/components/component.h"

struct TMethodEntry;

class TrpFormDesigner {
 public:
  virtual ~TrpFormDesigner() = default;
  // Creates a component of ComponentClass in the designed form, which gives it its owner; -1 for
  // a position or size leaves it to the designer.
  virtual TComponent* CreateComponent(TClass ComponentClass, TComponent* Parent, Integer Left, Integer Top,
                                      Integer Width, Integer Height) = 0;
  // The designed form changed.
  virtual void Modified() = 0;
  // The components of the designed form of ComponentClass (or a descendant) it offers by name.
  virtual std::vector<TComponent*> ComponentsOfClass(TClass /*ComponentClass*/) { return {}; }
  // The designed form's handler named MethodName for an event of Component read from a template;
  // nil when the form has none.
  virtual const TMethodEntry* ResolveMethod(TComponent* /*Component*/, const std::string& /*MethodName*/) {
    return nullptr;
  }
};

class TrpDesigner {
 public:
  virtual ~TrpDesigner() = default;
  // The form designer this designer works in; nil when none.
  virtual TrpFormDesigner* FormDesigner() = 0;
};
