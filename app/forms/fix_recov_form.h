// TForm_FixRecov: the question whether the saved copies left by an interrupted mend replace the
// current record files (fix_recov_form.form): the explanation, the copies' names (Label_FName), the
// sizes of the copies (Label_Sav) and of the current files (Label_Dat), Yes (the default, focused)
// and No.  The explanation follows the advice: the designed text (the larger file is probably the
// real one) where the sizes decide, another where they are equal, and one that advises Yes for a
// reindex's copies (sound and newer than the files in place, whatever their sizes).
#pragma once

#include <string>

#include "platform/ui/scripts/scripted_box.h"
#include "suite/runtime/user_interface.h"

class TLabel;
class TPanel;
class TkxButton;

class TForm_FixRecov : public TScriptedBox {
  PR_CLASS(TForm_FixRecov, TScriptedBox)

 public:
  using TScriptedBox::TScriptedBox;

  // The modal question with the copies' names, their sizes and the current files' as texts, and the
  // explanation of `Advice`: true for Yes.
  static bool Execute(const std::string& CopyName, const std::string& CopySize, const std::string& CurrentSize,
                      RestoreAdvice Advice);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label_FName = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label_Sav = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label_Dat = nullptr;
  TLabel* Label3 = nullptr;
  TPanel* Panel1 = nullptr;
  TkxButton* kxButton1 = nullptr;
  TkxButton* kxButton2 = nullptr;

  void FormShow(TObject* Sender);

  // The file name and the two sizes, one a line.
  std::string BoxText() const override;
};
