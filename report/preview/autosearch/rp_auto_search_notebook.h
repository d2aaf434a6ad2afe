// TrpAutoSearchNotebook: lays the auto-search dialog out from its groups (one panel per criterion,
// the panel's class chosen by the criterion's operator) and checks every panel when OK is pressed.
// Everything it makes is owned by the dialog; the notebook only knows the containers.  Freeing it
// clears every criterion's panel and panel parent and frees the containers.
#pragma once

#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/components/object.h"

class TForm;
class TWinControl;
class TrpAutoSearchField;
class TrpAutoSearchGroup;
class TrpAutoSearchGroups;
class TrpAutoSearchPanel;
struct TrpSearchPanelValues;
class TrpScrollBox;

using TrpGetPanelClassEvent = Event<void(TObject* Sender, TrpAutoSearchField* Field, TClass& PanelClass)>;
using TrpPanelCreatedEvent = Event<void(TObject* Sender, TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel)>;

class TrpAutoSearchNotebook {
 public:
  explicit TrpAutoSearchNotebook(TForm* Dialog) : dialog_(Dialog) {}
  ~TrpAutoSearchNotebook();
  TrpAutoSearchNotebook(const TrpAutoSearchNotebook&) = delete;
  TrpAutoSearchNotebook& operator=(const TrpAutoSearchNotebook&) = delete;

  // Makes the containers and panels, then measures them (RequiredWidth, RequiredHeight).
  void Build();
  // Checks every panel of every group, never stopping at the first error, so that each shows its
  // own; writes the panels' values into their criteria only when all passed.
  bool ValidateAll();
  // Focuses the first panel of the first group; nothing without groups.
  void FocusFirstPanel();

  TrpAutoSearchGroups* Groups = nullptr;
  // Tabs may be moved by the user (in the designer).
  bool AllowTabMoves = false;
  Integer RequiredHeight = 0;
  Integer RequiredWidth = 0;
  // A criterion on the dialog must be entered.
  bool HasMandatory = false;
  TrpPanelCreatedEvent OnPanelCreated;
  TrpGetPanelClassEvent OnGetPanelClass;

  TrpScrollBox* ScrollBox() const { return scrollBox_; }

 private:
  void CreateLayout();
  void CreatePanels(TrpAutoSearchGroup* Group);
  TrpAutoSearchPanel* CreatePanel(TrpAutoSearchField* Field);
  void PlacePanel(TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel);
  void CalcSize();
  // The widest panel of Container and the sum of its panels' heights.
  static void MeasureContainer(TWinControl* Container, Integer& Width, Integer& Height);
  // Checks the panels of Group, adding what each would write to Pending.
  bool ValidateGroup(TrpAutoSearchGroup* Group, std::vector<TrpAutoSearchPanel*>& Checked,
                     std::vector<TrpSearchPanelValues>& Pending);

  TForm* dialog_;
  TrpScrollBox* scrollBox_ = nullptr;
};
