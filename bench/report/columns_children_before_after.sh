#!/usr/bin/env bash
# Two rtm builds, RTM_A and RTM_B (say main's and a branch's), on the same work, each a whole
# process, the two alternating round by round: a list of RECORDS employees in three columns filled
# top to bottom, in departments of 500 (a group with a footer total), each employee with a child
# report listing its 0 to 3 bonus rows (a detail pipeline linked by the employee's code) and their
# count and sum; column footers total the salaries, page footers the salaries and the bonus rows
# printed on the page, the summary every bonus row.  Printed to PDF and dumped with rtm pages.
# Prints each run's processor time (user + system, from /usr/bin/time) and peak resident memory,
# then per build and work the median time.
#
# Usage: bench/report/columns_children_before_after.sh RTM_A RTM_B [RECORDS [ROUNDS [WORK]]]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: columns_children_before_after.sh RTM_A RTM_B [RECORDS [ROUNDS [WORK]]]" >&2
  exit 2
fi
rtm_a=$(realpath "$1") rtm_b=$(realpath "$2")
records=${3:-100000} rounds=${4:-3} work=${5:-/tmp/columns-children}
source "$(dirname "$(realpath "$0")")/rtm_rounds.sh"

rm -rf "$work" && mkdir -p "$work"
cd "$work"
awk -v n="$records" 'BEGIN { for (i = 0; i < n; ++i) printf "E%06d,D%04d,%d.50\r\n", i, int(i / 500), 9000 + i % 5000 }' \
  > emps.csv
awk -v n="$records" 'BEGIN { for (i = 0; i < n; ++i) for (b = 1; b <= i % 4; ++b)
  printf "E%06d,B%d,%d.25\r\n", i, b, 100 * b + i % 97 }' > bonus.csv

field() {   # NAME FIELD TYPE
  printf '  object %s: TrpField\n    FieldName = '"'"'%s'"'"'\n    DataType = %s\n    FieldLength = 12\n    DisplayWidth = 12\n  end\n' "$@"
}
{
  printf "object Emps: TrpTextPipeline\n  FileName = 'emps.csv'\n  UserName = 'Emps'\n"
  field EmpsCode Code dtString; field EmpsDep Dep dtString; field EmpsSalary Salary dtDouble
  echo end
} > emps.dfm
{
  printf "object Bonus: TrpTextPipeline\n  FileName = 'bonus.csv'\n  UserName = 'Bonus'\n"
  printf "  MasterDataPipelineName = 'Emps'\n  SkipWhenNoRecords = False\n"
  field BonusEmp Emp dtString; field BonusLabel Label dtString; field BonusAmount Amount dtDouble
  printf "  object BonusLink: TrpMasterFieldLink\n    MasterFieldName = 'Code'\n    DetailFieldName = 'Emp'\n  end\nend\n"
} > bonus.dfm

text() {   # CLASS NAME PIPELINE FIELD FORMAT LEFT WIDTH [EXTRA LINE]
  printf '    object %s: %s\n      DataPipelineName = '"'"'%s'"'"'\n      DataField = '"'"'%s'"'"'\n' "$2" "$1" "$3" "$4"
  printf '      DisplayFormat = '"'"'%s'"'"'\n      mmLeft = %d\n      mmTop = 0\n      mmWidth = %d\n      mmHeight = 4000\n' \
    "$5" "$6" "$7"
  if [[ -n ${8:-} ]]; then printf '      %s\n' "$8"; fi
  printf '    end\n'
}
{
  cat <<'EOF'
object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Emps'
  PrinterSetup.PaperName = 'A4'
  Columns = 3
  Units = utMMThousandths
  ColumnWidth = 65000
  object Detail1: TrpDetailBand
    mmHeight = 5000
    PrintHeight = phDynamic
EOF
  text TrpDBText Code Emps Code '' 0 15000
  text TrpDBText Salary Emps Salary '#,0.00' 15500 20000
  cat <<'EOF'
    object SubReport1: TrpSubReport
      ParentWidth = False
      mmLeft = 36000
      mmTop = 0
      mmWidth = 28000
      mmHeight = 5000
      object ChildReport1: TrpChildReport
        AutoStop = False
        DataPipelineName = 'Bonus'
        object ChildDetail1: TrpDetailBand
          mmHeight = 4500
EOF
  text TrpDBText Label Bonus Label '' 0 10000 | sed 's/^/      /'
  text TrpDBText Amount Bonus Amount '#,0.00' 10500 17000 | sed 's/^/      /'
  echo '        end'
  echo '        object ChildSummary1: TrpSummaryBand'
  echo '          mmHeight = 4500'
  text TrpDBCalc ChildCount Bonus Amount 'N 0' 0 10000 'DBCalcType = dcCount' | sed 's/^/      /'
  text TrpDBCalc ChildSum Bonus Amount 'S #,0.00' 10500 17000 | sed 's/^/      /'
  printf '        end\n      end\n    end\n  end\n'
  printf '  object ColumnFooter1: TrpColumnFooterBand\n    mmHeight = 5000\n'
  text TrpDBCalc ColumnSalary Emps Salary 'C #,0.00' 15500 40000
  printf '  end\n  object Footer1: TrpFooterBand\n    mmHeight = 5000\n'
  text TrpDBCalc PageSalary Emps Salary 'P #,0.00' 0 60000
  text TrpDBCalc PageBonus Bonus Amount 'PB #,0.00' 80000 60000
  printf '  end\n  object Summary1: TrpSummaryBand\n    mmHeight = 5000\n'
  text TrpDBCalc AllBonus Bonus Amount 'GB #,0.00' 0 60000
  printf '  end\n  object Group1: TrpGroup\n    BreakName = '"'"'Dep'"'"'\n    DataPipelineName = '"'"'Emps'"'"'\n'
  printf '    object GroupHeader1: TrpGroupHeaderBand\n      mmHeight = 5000\n'
  text TrpDBText Dep Emps Dep '' 0 30000 | sed 's/^/  /'
  printf '    end\n    object GroupFooter1: TrpGroupFooterBand\n      mmHeight = 5000\n'
  text TrpDBCalc DepSalary Emps Salary 'G #,0.00' 15500 40000 'ResetGroup = Group1' | sed 's/^/  /'
  printf '    end\n  end\nend\n'
} > columns.rtm
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $records records, $(wc -l < bonus.csv) bonus rows"

works() {   # SIDE RTM
  run "$1" "$2" pdf print columns.rtm --data emps.dfm --data bonus.dfm --device PDF --out "columns-$1.pdf"
  run "$1" "$2" pages pages columns.rtm --data emps.dfm --data bonus.dfm
}
alternate "$rounds" "$rtm_a" "$rtm_b"

echo "medians (processor s)"
for what in pdf pages; do
  for side in A B; do
    printf '%s %-6s %7.2f s\n' "$side" "$what" "$(median "$side" "$what")"
  done
done
