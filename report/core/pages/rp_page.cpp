/*
 * Keeps a generated page's draw commands as children in the relative tree and, beside them, two
 * lists of pointers that own nothing: the clickable and the look-ahead commands. AddDrawCommand
 * and RemoveDrawCommand only ask the command to change its page; the lists are brought in step in
 * AddChild, InsertChild and RemoveChild. Assign rebuilds the page from fresh copies, and Loaded
 * makes the lists again after a stream read. The destructor frees the children itself, while the
 * lists that RemoveChild edits still exist.
 */
#include "report/core/pages/rp_page.h"

#include <algorithm>
#include <cassert>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_soundness.h"

// The Default values equal the members' initial values in the class, and the two should be changed
// together.
PR_PUBLISH(TrpPage) {
  p.Property("AbsolutePageNo", &TrpPage::AbsolutePageNo, &TrpPage::SetAbsolutePageNo).Default(0);
  p.Property("AbsolutePageCount", &TrpPage::AbsolutePageCount, &TrpPage::SetAbsolutePageCount).Default(0);
  p.Property("Calculation", &TrpPage::Calculation, &TrpPage::SetCalculation).Default(false);
  p.Property("Color", &TrpPage::Color, &TrpPage::SetColor).Type(ColorTypeInfo()).Default(0xFFFFFF);
  p.Property("ControlGroupBreakNo", &TrpPage::ControlGroupBreakNo, &TrpPage::SetControlGroupBreakNo).Default(0);
  p.Property("DocumentName", &TrpPage::DocumentName, &TrpPage::SetDocumentName);
  p.Property("FirstPage", &TrpPage::FirstPage, &TrpPage::SetFirstPage).Default(false);
  p.Property("Final", &TrpPage::Final, &TrpPage::SetFinal).Default(false);
  p.Property("LanguageIndex", &TrpPage::LanguageIndex, &TrpPage::SetLanguageIndex).Default(0);
  p.Property("LastPage", &TrpPage::LastPage, &TrpPage::SetLastPage).Default(false);
  // Has no setter and is not stored: the object belongs to the printer setup, which is published
  // below.
  p.Property("PageDef", &TrpPage::GetPageDef, nullptr).Stored(false);
  p.Property("PageNo", &TrpPage::PageNo, &TrpPage::SetPageNo).Default(0);
  p.Property("PageCount", &TrpPage::PageCount, &TrpPage::SetPageCount).Default(0);
  p.Property("PassSetting", &TrpPage::PassSetting, &TrpPage::SetPassSetting).Default(psOnePass);
  p.Property("PrintDateTime", &TrpPage::PrintDateTime, &TrpPage::SetPrintDateTime).Type(DateTimeTypeInfo());
  p.Property("PrinterSetup", &TrpPage::PrinterSetup, &TrpPage::SetPrinterSetup);
}

namespace {

// The entries are converted up to TrpRelative, since a dynamic_cast of Child down to
// TrpDrawCommand gives null once the command's own destructor has finished. A child that is in no
// list changes nothing.
void EraseCommand(std::vector<TrpDrawCommand*>& List, const TrpRelative* Child) {
  // By address: a command in the middle of its destruction no longer answers as one.
  List.erase(std::remove_if(List.begin(), List.end(),
                            [Child](TrpDrawCommand* c) { return static_cast<TrpRelative*>(c) == Child; }),
             List.end());
}

}  // namespace

TrpPage::TrpPage(TComponent* AOwner) : TrpRelative(AOwner), printerSetup_(std::make_unique<TrpPrinterSetup>(this)) {}

// The draw commands go before the printer setup they were laid out on.
TrpPage::~TrpPage() { FreeChildren(); }

void TrpPage::SetPrinterSetup(TrpPrinterSetup* Value) {
  if (Value != nullptr) printerSetup_->Assign(Value);
}

TrpPageDef* TrpPage::GetPageDef() const { return printerSetup_->PageDef(); }

// Command indexes are child indexes, and the unchecked cast relies on every child being a draw
// command.
TrpDrawCommand* TrpPage::GetDrawCommands(Integer Index) const { return static_cast<TrpDrawCommand*>(Children(Index)); }

// With three clickable commands, 0 to 2 answer a command, while -1 and 3 answer nil. The test for
// a negative index must come before the conversion to the unsigned size type.
TrpDrawCommand* TrpPage::GetClickableCommands(Integer Index) const {
  if (Index < 0 || Index >= GetClickableCommandCount()) return nullptr;
  return clickable_[static_cast<std::size_t>(Index)];
}

void TrpPage::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TrpPage*>(Source);
  if (other == nullptr) {
    TrpRelative::Assign(Source);   // EConvertError
    return;
  }
  // Without this test FreeChildren below would free the very commands that are to be copied.
  if (other == this) return;
  absolutePageNo_ = other->absolutePageNo_;
  absolutePageCount_ = other->absolutePageCount_;
  calculation_ = other->calculation_;
  color_ = other->color_;
  controlGroupBreakNo_ = other->controlGroupBreakNo_;
  documentName_ = other->documentName_;
  final_ = other->final_;
  firstPage_ = other->firstPage_;
  languageIndex_ = other->languageIndex_;
  lastPage_ = other->lastPage_;
  passSetting_ = other->passSetting_;
  pageCount_ = other->pageCount_;
  pageNo_ = other->pageNo_;
  printDateTime_ = other->printDateTime_;
  report_ = other->report_;
  printerSetup_->Assign(other->printerSetup_.get());
  // The old commands go first, because an outline command still on the page would make CheckCanAdd
  // refuse the copied one.
  FreeChildren();
  for (Integer i = 0; i < other->GetDrawCommandCount(); ++i) {
    TrpDrawCommand* command = other->GetDrawCommands(i);
    // Made from the source command's actual class, so each kind keeps its own type. The smart
    // pointer frees the copy if Assign raises.
    std::unique_ptr<TrpDrawCommand, TObjectDeleter> copy(CreateInstance<TrpDrawCommand>(command->ClassType(), nullptr));
    copy->Assign(command);
    // Joins the page only after Assign, because ListDrawCommand reads Clickable at that moment; a
    // command still holding the default false would be missing from the clickable list.
    copy.release()->SetPage(this);
  }
  AssertSound();
}

void TrpPage::Clear() {
  FreeChildren();
  absolutePageNo_ = 0;
  absolutePageCount_ = 0;
  controlGroupBreakNo_ = 0;
  pageNo_ = 0;
  pageCount_ = 0;
  calculation_ = false;
  final_ = false;
  lastPage_ = false;
  languageIndex_ = 0;
  documentName_.clear();
}

// Uses the absolute number: a page with pageNo_ 1 and absolutePageNo_ 3 shows 3.
std::string TrpPage::GetPageNoText() const { return LoadMessageText(18) + " " + IntToStr(absolutePageNo_); }

std::string TrpPage::GetPageOfPagesText() const {
  return GetPageNoText() + " " + LoadMessageText(16) + " " + IntToStr(absolutePageCount_);
}

// The outline class is looked up by its registered name; while it is not registered there is
// nothing to check. Finding Command itself on the page is no conflict.
void TrpPage::CheckCanAdd(const TrpDrawCommand* Command) const {
  const TClass outline = GetClass("TrpOutlineDrawCommand");
  if (outline == nullptr || !Command->InheritsFrom(outline)) return;
  const TrpDrawCommand* held = FindDrawCommand(outline);
  if (held != nullptr && held != Command)
    throw EOutlineError("TrpPage.AddDrawCommand: Cannot add more than one draw outline command per page.");
}

// Appends without looking for an earlier entry, so the caller must make sure Command is not listed
// yet. A former owner other than this page gives the command up, since otherwise both would free
// it.
void TrpPage::ListDrawCommand(TrpDrawCommand* Command) {
  if (Command->IsLookAhead()) lookAhead_.push_back(Command);
  if (Command->Clickable()) {
    clickable_.push_back(Command);
    Command->SetClickable(true);
  }
  // The page's child list owns the command from now on.
  if (Command->Owner() != nullptr && Command->Owner() != this) Command->Owner()->RemoveComponent(Command);
  AssertCommandListed(Command);
}

void TrpPage::AssertCommandListed([[maybe_unused]] const TrpDrawCommand* Command) const {
#ifndef NDEBUG
  assert(Command->Parent() == this);
  assert(std::count(clickable_.begin(), clickable_.end(), Command) <= 1);
  assert(std::count(lookAhead_.begin(), lookAhead_.end(), Command) <= 1);
#endif
}

void TrpPage::AssertCommandGone([[maybe_unused]] const TrpRelative* Command) const {
#ifndef NDEBUG
  // The cast is needed only because IndexOfChild takes a non-const pointer; the child is not
  // changed.
  assert(IndexOfChild(const_cast<TrpRelative*>(Command)) < 0);
  // Compares addresses as EraseCommand does, as the command may be partly destroyed here.
  const auto listed = [Command](const TrpDrawCommand* c) { return static_cast<const TrpRelative*>(c) == Command; };
  assert(std::none_of(clickable_.begin(), clickable_.end(), listed));
  assert(std::none_of(lookAhead_.begin(), lookAhead_.end(), listed));
#endif
}

void TrpPage::AssertSound() const {
#ifndef NDEBUG
  std::vector<TrpRelative*> children;
  for (Integer i = 0; i < ChildCount(); ++i) {
    children.push_back(Children(i));
    assert(children.back()->Parent() == this);
  }
  assert(HoldsEachOnce(children));
  for (const std::vector<TrpDrawCommand*>* list : {&clickable_, &lookAhead_}) {
    assert(HoldsEachOnce(*list));
    for (TrpDrawCommand* command : *list) assert(command->Parent() == this && IndexOfChild(command) >= 0);
  }
#endif
}

// A command already on this page is left alone, so it keeps its position and is not listed twice.
void TrpPage::AddDrawCommand(TrpDrawCommand* Command) {
  if (Command != nullptr && Command->Page() != this) Command->SetPage(this);
}

void TrpPage::RemoveDrawCommand(TrpDrawCommand* Command) {
  if (Command != nullptr && Command->Page() == this) Command->SetPage(nullptr);
}

// Every way a command joins or leaves the page (SetPage, a stream read, the relative tree) comes
// through these three.
void TrpPage::AddChild(TrpRelative* Child) {
  auto* command = dynamic_cast<TrpDrawCommand*>(Child);
  // Checked before the child list changes, so a refused outline command leaves the page as it was.
  if (command != nullptr) CheckCanAdd(command);
  TrpRelative::AddChild(Child);
  // Listed after the base has taken the child, because AssertCommandListed expects this page to be
  // its parent already.
  if (command != nullptr) ListDrawCommand(command);
}

// Index sets the place among the children only. A clickable command inserted at 0 is the first
// child but the last entry of the clickable list, until Loaded rebuilds the lists in child order.
void TrpPage::InsertChild(Integer Index, TrpRelative* Child) {
  auto* command = dynamic_cast<TrpDrawCommand*>(Child);
  if (command != nullptr) CheckCanAdd(command);
  TrpRelative::InsertChild(Index, Child);
  if (command != nullptr) ListDrawCommand(command);
}

// Child is still read after the base has removed it, so it must stay alive until this method ends.
void TrpPage::RemoveChild(TrpRelative* Child) {
  TrpRelative::RemoveChild(Child);
  EraseCommand(clickable_, Child);
  EraseCommand(lookAhead_, Child);
  // A command the page also owns as a component is given up here, or the page would still free it
  // after it had left. While the page itself is being destroyed its component list is left alone.
  if (Child->Owner() == this && !ComponentState().Contains(csDestroying)) RemoveComponent(Child);
  AssertCommandGone(Child);
}

void TrpPage::Loaded() {
  printerSetup_->Loaded();
  TrpRelative::Loaded();
  // Commands were already listed as they joined during the read; without clearing, ListDrawCommand
  // would enter them a second time.
  clickable_.clear();
  lookAhead_.clear();
  for (Integer i = 0; i < GetDrawCommandCount(); ++i) ListDrawCommand(GetDrawCommands(i));
  AssertSound();
}

void TrpPage::RedrawLookAheadCommands(TrpDevice* Device) {
  AssertSound();
  // A copy: redrawing may not change the list, but a device's handler could.
  const std::vector<TrpDrawCommand*> commands = lookAhead_;
  // The order of the two tests matters: IsLookAheadPending brings the command's value up to date,
  // so it must run even when Device is nil.
  for (TrpDrawCommand* command : commands)
    if (command->IsLookAheadPending() && Device != nullptr) DrawOnDevice(Device, command, true);
}

// Searches in child order. Accepting a nil Class lets GetOutlineDrawCommand pass on the result of
// GetClass unchecked when the outline class is not registered.
TrpDrawCommand* TrpPage::FindDrawCommand(TClass Class) const {
  if (Class == nullptr) return nullptr;
  for (Integer i = 0; i < GetDrawCommandCount(); ++i)
    if (GetDrawCommands(i)->InheritsFrom(Class)) return GetDrawCommands(i);
  return nullptr;
}

TrpDrawCommand* TrpPage::GetOutlineDrawCommand() const { return FindDrawCommand(GetClass("TrpOutlineDrawCommand")); }
