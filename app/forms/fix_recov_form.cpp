/*
 * Shows a modal question about saved copies and returns the user's answer as a bool. Execute
 * creates the form, fills its labels with the caller's texts, and only then shows it, so the texts
 * are in place before FormShow moves the focus to kxButton1. The labels are the only store for
 * these texts: BoxText reads its lines back from them. The form is destroyed when Execute returns.
 */
#include "app/forms/fix_recov_form.h"

#include <memory>

#include "controls/foundation/controls/kx_button.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"

// The form image, embedded by the build from fix_recov_form.form.
#include "TFORM_FIXRECOV.res.inc"

// Each published name ties a component or handler of the form image to a member. Execute uses the
// labels without a null check, so a name here has to match the image.
PR_PUBLISH(TForm_FixRecov) {
  p.Field("Label1", &TForm_FixRecov::Label1);
  p.Field("Label2", &TForm_FixRecov::Label2);
  p.Field("Label_FName", &TForm_FixRecov::Label_FName);
  p.Field("Label4", &TForm_FixRecov::Label4);
  p.Field("Label_Sav", &TForm_FixRecov::Label_Sav);
  p.Field("Label5", &TForm_FixRecov::Label5);
  p.Field("Label_Dat", &TForm_FixRecov::Label_Dat);
  p.Field("Label3", &TForm_FixRecov::Label3);
  p.Field("Panel1", &TForm_FixRecov::Panel1);
  p.Field("kxButton1", &TForm_FixRecov::kxButton1);
  p.Field("kxButton2", &TForm_FixRecov::kxButton2);
  p.Method("FormShow", &TForm_FixRecov::FormShow);
}

namespace {

// The explanation where the sizes cannot tell which file is the real one.
constexpr std::string_view kEqualSizes =
    "เนื่องจาก โปรแกรมได้ตรวจพบแฟ้ม .SAV หรือ .IX~ ซึ่งเป็นแฟ้มชั่วคราวที่ถูกสร้างขึ้นขณะทำการ \"แก้ไขแฟ้มข้อมูลที่เสียหาย\" "
    "ซึ่งจะถูกลบเมื่อการทำงานเสร็จสมบูรณ์ แต่หากการทำงานยังไม่สมบูรณ์ เช่น ผู้ใช้ยกเลิกเอง, ไฟดับ หรือปิดเครื่องกลางคัน "
    "แฟ้มดังกล่าวจะยังคงอยู่ แฟ้มทั้งสองมีขนาดเท่ากัน ขนาดของแฟ้มจึงบอกไม่ได้ว่าแฟ้มใดเป็นแฟ้มข้อมูลจริงของท่าน "
    "ตอบ Yes เพื่อใช้แฟ้มชั่วคราวแทนแฟ้มข้อมูลเดิม หรือตอบ No เพื่อปิดโปรแกรมโดยไม่เปลี่ยนแฟ้มใด "
    "(ควรมีการสำรองข้อมูลก่อนทำขั้นตอนนี้)"_cp874;
// The explanation for a reindex's copies: Yes.
constexpr std::string_view kReindexCopies =
    "เนื่องจาก โปรแกรมได้ตรวจพบแฟ้ม .SAV หรือ .IX~ ซึ่งการสร้างดัชนีใหม่ (reindex) สร้างขึ้นไว้ครบแล้ว "
    "แต่ยังไม่ได้นำมาใช้แทนแฟ้มข้อมูลเดิม เพราะการทำงานถูกขัดจังหวะ เช่น ไฟดับ หรือปิดเครื่องกลางคัน "
    "แฟ้มดังกล่าวเป็นแฟ้มที่ถูกต้องและใหม่กว่าแฟ้มข้อมูลเดิม แม้จะมีขนาดเล็กกว่าก็ตาม "
    "แฟ้มข้อมูลเดิมจะเปิดไม่ได้จนกว่าจะนำแฟ้มนี้มาใช้ จึงแนะนำให้ตอบ Yes "
    "(ควรมีการสำรองข้อมูลก่อนทำขั้นตอนนี้)"_cp874;

}  // namespace

bool TForm_FixRecov::Execute(const std::string& CopyName, const std::string& CopySize, const std::string& CurrentSize,
                             RestoreAdvice Advice) {
  std::unique_ptr<TForm_FixRecov, TObjectDeleter> form(NewObject<TForm_FixRecov>(nullptr));
  // Any advice other than these two leaves Label1 with its designed text.
  if (Advice == RestoreAdvice::EqualSizes) form->Label1->SetCaption(std::string(kEqualSizes));
  if (Advice == RestoreAdvice::ReindexCopies) form->Label1->SetCaption(std::string(kReindexCopies));
  form->Label_FName->SetCaption(CopyName);
  form->Label_Sav->SetCaption(CopySize);
  form->Label_Dat->SetCaption(CurrentSize);
  // Only mrOk counts as Yes; closing the box in any other way gives false, the same as No.
  return form->ShowModal() == mrOk;
}

void TForm_FixRecov::FormShow(TObject*) { SetActiveControl(kxButton1); }

// Copies named "A.SAV" with sizes "100" and "200" give "A.SAV", "100" and "200" on three lines;
// the explanation in Label1 is left out.
std::string TForm_FixRecov::BoxText() const {
  return Label_FName->Caption() + "\n" + Label_Sav->Caption() + "\n" + Label_Dat->Caption();
}
