#!/usr/bin/env bash
# Thai payslips printed by two rtm builds, RTM_A and RTM_B (say main's and a branch's), each a whole
# process, the two alternating round by round: PAYSLIPS payslips (a detail band each: the name, ID,
# account, pay date, five captions and their amounts right-aligned and word-wrapped, the net in
# words in a stretching memo and a note with a phone number, a date and baht amounts in an
# auto-sized word-wrapped text; Tahoma 11, code page 874; a page footer) printed to PDF, to the report-text file, and dumped with rtm pages.  Prints
# each run's processor time (user + system, from /usr/bin/time) and peak resident memory, and per
# build and work the median, the least, and the ratio B / A of the medians.
#
# Usage: bench/report/payslips_before_after.sh RTM_A RTM_B [PAYSLIPS [ROUNDS [WORK]]]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: payslips_before_after.sh RTM_A RTM_B [PAYSLIPS [ROUNDS [WORK]]]" >&2
  exit 2
fi
rtm_a=$(realpath "$1") rtm_b=$(realpath "$2")
payslips=${3:-2000} rounds=${4:-3} work=${5:-/tmp/payslips}
source "$(dirname "$(realpath "$0")")/rtm_rounds.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work"

# amount(x): x with two decimals and a comma between groups of three digits ("15,037.00").
awk -v n="$payslips" 'function amount(x,   s, head) {
    s = sprintf("%.2f", x); head = substr(s, 1, length(s) - 3);
    while (length(head) > 3 && head ~ /[0-9][0-9][0-9][0-9]/) head = substr(head, 1, length(head) - 3) "," substr(head, length(head) - 2);
    return head substr(s, length(s) - 2);
  }
  BEGIN {
  split("สมชาย สมหญิง ประเสริฐ วิไลวรรณ ธนพล", first, " "); split("ใจดี ศรีสุข วงศ์ไทย แก้วมณี", last, " ");
  for (i = 0; i < n; ++i) {
    pay = 15000 + (i * 37) % 45000; ot = (i * 113) % 5000; tax = pay * 0.05; fund = 750;
    printf "\"%s %s\",\"1-%04d-%05d-%02d-%d\",\"%03d-%d-%05d-%d\",\"%d/%d/2567\",", first[i % 5 + 1], last[i % 4 + 1],
      i % 10000, (i * 7) % 100000, i % 100, i % 10, i % 1000, i % 10, (i * 3) % 100000, i % 10, i % 28 + 1, i % 12 + 1;
    printf "\"%s\",\"%s\",\"-%s\",\"-%s\",\"%s\",", amount(pay), amount(ot), amount(tax), amount(fund),
      amount(pay + ot - tax - fund);
    printf "\"หนึ่งหมื่นห้าพันสามร้อยสิบสองบาทห้าสิบสตางค์\",";
    printf "\"หมายเหตุ: ค่าล่วงเวลา฿%s รวมเบี้ยขยัน ติดต่อฝ่ายบุคคลโทร.081-234-%04d ภายใน31/12/2567 ", amount(ot), i % 10000;
    printf "หากมีข้อสงสัยเกี่ยวกับยอดหักภาษี ณ ที่จ่าย(%s)บาท\"\r\n", amount(tax);
  } }' | iconv -f utf-8 -t cp874 > payslips.csv

fields="Name:60 Id:20 Account:20 Paid:12 Salary:16 Overtime:16 Tax:16 Fund:16 Net:16 Words:120 Note:400"
{
  printf "object Data: TrpTextPipeline\r\n  FileName = '%s'\r\n  UserName = 'Data'\r\n" "$work/payslips.csv"
  number=0
  for field in $fields; do
    number=$((number + 1))
    printf "  object DataField%d: TrpField\r\n    FieldName = '%s'\r\n    FieldLength = %s\r\n    DisplayWidth = %s\r\n  end\r\n" \
      "$number" "${field%%:*}" "${field##*:}" "${field##*:}"
  done
  printf "end\r\n"
} > payslips.dfm

# text NAME FIELD LEFT TOP WIDTH [SETTINGS...]: a data text of the detail band (mm).
text() {
  local name=$1 field=$2 left=$3 top=$4 width=$5
  shift 5
  printf "    object %s: TrpDBText\n      DataField = '%s'\n      DataPipelineName = 'Data'\n      AutoSize = False\n" \
    "$name" "$field"
  for setting in "$@"; do printf "      %s\n" "$setting"; done
  printf "      Font.Name = 'Tahoma'\n      Font.Size = 11\n      mmLeft = %d\n      mmTop = %d\n      mmWidth = %d\n" \
    $((left * 1000)) $((top * 1000)) $((width * 1000))
  printf "      mmHeight = 5000\n    end\n"
}
{
  printf "object Report1: TrpReport\n  Version = '10.09'\n  AutoStop = False\n  DataPipelineName = 'Data'\n"
  printf "  PrinterSetup.PaperName = 'A4'\n  PrinterSetup.mmPaperHeight = 297000\n  PrinterSetup.mmPaperWidth = 210000\n"
  printf "  object Detail1: TrpDetailBand\n    PrintHeight = phDynamic\n    mmHeight = 40000\n"
  text Name Name 5 1 70
  text Id Id 80 1 45
  text Account Account 130 1 40
  text Paid Paid 175 1 22
  column=0
  for caption in เงินเดือน ค่าล่วงเวลา ภาษีหัก\ ณ\ ที่จ่าย ประกันสังคม รับสุทธิ; do
    printf "    object Caption%d: TrpLabel\n      Caption = '%s'\n      Alignment = taRightJustify\n" "$column" "$caption"
    printf "      Font.Name = 'Tahoma'\n      Font.Size = 11\n      mmLeft = %d\n      mmTop = 8000\n" $((5000 + column * 38000))
    printf "      mmWidth = 36000\n      mmHeight = 5000\n    end\n"
    column=$((column + 1))
  done
  for column in Salary:0 Overtime:1 Tax:2 Fund:3 Net:4; do
    text "${column%%:*}" "${column%%:*}" $((5 + ${column##*:} * 38)) 14 36 "Alignment = taRightJustify" "WordWrap = True"
  done
  printf "    object Words: TrpDBMemo\n      DataField = 'Words'\n      DataPipelineName = 'Data'\n      Stretch = True\n"
  printf "      Font.Name = 'Tahoma'\n      Font.Size = 11\n      mmLeft = 5000\n      mmTop = 21000\n      mmWidth = 90000\n"
  printf "      mmHeight = 6000\n    end\n"
  text Note Note 100 21 95 "AutoSize = True" "WordWrap = True"
  printf "  end\n  object Footer1: TrpFooterBand\n    mmHeight = 10000\n"
  printf "    object Foot1: TrpLabel\n      Caption = 'ท้ายกระดาษ 99/99'\n      Font.Name = 'Tahoma'\n      Font.Size = 11\n"
  printf "      mmLeft = 10000\n      mmTop = 1000\n      mmWidth = 40000\n      mmHeight = 5000\n    end\n  end\nend\n"
} | iconv -f utf-8 -t cp874 > payslips.rtm
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $payslips payslips"

works() {   # SIDE RTM
  run "$1" "$2" pdf print payslips.rtm --data payslips.dfm --device PDF --out "payslips-$1.pdf"
  run "$1" "$2" report-text print payslips.rtm --data payslips.dfm --device ReportTextFile --out "payslips-$1.txt"
  run "$1" "$2" pages pages payslips.rtm --data payslips.dfm
}
alternate "$rounds" "$rtm_a" "$rtm_b"

least() {   # SIDE WORK
  awk -v s="$1" -v w="$2" '$1 == s && $2 == w { print $3 }' times.txt | sort -n | head -1
}
echo "medians and least (processor s)"
for what in pdf report-text pages; do
  a=$(median A "$what") b=$(median B "$what")
  printf '%-12s A %5.2f s [%5.2f]  B %5.2f s [%5.2f]  B / A %5.2f\n' "$what" "$a" "$(least A "$what")" "$b" \
    "$(least B "$what")" "$(echo "$b / $a" | bc -l)"
done
echo "pages: A $(grep -c '^page ' <("$rtm_a" pages payslips.rtm --data payslips.dfm)), B $(grep -c '^page ' <("$rtm_b" pages payslips.rtm --data payslips.dfm))"
