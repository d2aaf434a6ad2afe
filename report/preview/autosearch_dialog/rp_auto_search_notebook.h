// TrpAutoSearchNotebook: lays the auto-search dialog out from its groups (one panel per criterion,
// the panel's class chosen by the criterion's operator) and checks every panel when OK is pressed.
// Fewer than two groups share one scroll box; more get a tab page each (captioned with the group's
// description, ordered by the groups' TabOrder, which then becomes each page's index), each page
// holding a scroll box.  Everything it makes is owned by the dialog; the notebook only knows the
// containers.  Freeing it clears every criterion's panel and panel parent and frees the containers.
//
// After OK's check each page's image index tells whether one of its panels failed (0, the error
// bullet) or all passed (-1), and the active page is the page of the last group, in group order,
// that holds a criterion.  The bullets' image list exists only while the report is designed (where
// tabs can also be moved with the page control's menu); at run time only the index is set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/components/object.h"

class TForm;
class TMenuItem;
class TPageControl;
class TTabSheet;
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
  explicit TrpAutoSearchNotebook(TForm* Dialog);   // out of line: the parts' owners need their classes
  ~TrpAutoSearchNotebook();
  TrpAutoSearchNotebook(const TrpAutoSearchNotebook&) = delete;
  TrpAutoSearchNotebook& operator=(const TrpAutoSearchNotebook&) = delete;

  // Makes the containers and panels, then measures them (RequiredWidth, RequiredHeight).
  void Build();
  // Checks every panel of every group, never stopping at the first error, so that each shows its
  // own; writes the panels' values into their criteria only when all passed.
  bool ValidateAll();
  // The first panel of the first group (null without groups), and focusing it.
  TrpAutoSearchPanel* FirstPanel() const;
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

  // The single scroll box (fewer than two groups) or the page control (more); the other is nil.
  TrpScrollBox* ScrollBox() const { return scrollBox_.get(); }
  TPageControl* PageControl() const { return pageControl_.get(); }
  // The group shown on Page (the group whose description is its caption).
  TrpAutoSearchGroup* GroupOfPage(const TTabSheet* Page) const;
  // The active page moves one place left or right; the groups' TabOrder follow the pages.
  void MoveTabLeft(TObject* Sender);
  void MoveTabRight(TObject* Sender);
  // The tab menu's items enabled where the active page can move.
  void TabMenuPopup(TObject* Sender);

 private:
  TrpScrollBox* NewScrollBox(TWinControl* Parent);
  void CreateLayout();
  void CreatePageControl();
  void CreateTabMenu();
  void CreateTabs();
  void CreateTab(TrpAutoSearchGroup* Group);
  // The first page captioned Description (ignoring case); nil when none.
  TTabSheet* FindPage(const std::string& Description) const;
  static TWinControl* ScrollBoxOf(const TTabSheet* Page);
  // The page's bullet and the active page after Panel was checked: Running is the group's result
  // before Panel, Valid Panel's own.
  void MarkPage(bool Running, bool Valid, TrpAutoSearchPanel* Panel);
  void MoveTab(Integer Step);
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
  std::unique_ptr<TPageControl, TObjectDeleter> pageControl_;
  TMenuItem* moveLeftItem_ = nullptr;
  TMenuItem* moveRightItem_ = nullptr;
  std::unique_ptr<TrpScrollBox, TObjectDeleter> scrollBox_;
};
