# Sourced by the scripts that time the columns-and-children report: make_columns_children RECORDS
# [ORDER [KEYS]] writes, in the current folder, RECORDS employees (emps.csv, in departments of 500) and
# their 0 to 3 bonus rows each (bonus.csv: 100,000 employees give 150,000 rows), the data modules
# emps.dfm and bonus.dfm (the bonus rows a detail pipeline linked by the employee's code) and
# columns.rtm: the employees in three columns filled top to bottom, departments as groups with a
# footer total, a child report per employee listing its bonus rows with their count and sum, column
# and page footer totals over the salaries and the page's bonus rows, the summary's sum of every
# bonus row.  ORDER "shuffled" writes the bonus rows in no order of their employees (one fixed
# random order); "ordered" (the default) in the employees' order.  KEYS "number" writes the codes as
# plain numbers (E000042 as 42) and declares the employees' Code an integer, the bonus rows' key
# staying a text: the link compares numbers; "text" (the default) keeps both texts.
# The function's body stays unindented: its here-documents are the template's text.

make_columns_children() {
local records=$1 order=${2:-ordered} keys=${3:-text}
local code=E%06d code_type=dtString
if [[ $keys == number ]]; then code=%d code_type=dtInteger; fi
awk -v n="$records" -v c="$code" 'BEGIN { for (i = 0; i < n; ++i) printf c ",D%04d,%d.50\r\n", i, int(i / 500), 9000 + i % 5000 }' \
  > emps.csv
awk -v n="$records" -v c="$code" 'BEGIN { for (i = 0; i < n; ++i) for (b = 1; b <= i % 4; ++b)
  printf c ",B%d,%d.25\r\n", i, b, 100 * b + i % 97 }' > bonus.csv
if [[ $order == shuffled ]]; then
  awk 'BEGIN { srand(20261217) } { printf "%.9f\t%s\n", rand(), $0 }' bonus.csv | sort -k1,1 | cut -f2- > bonus-shuffled.csv
  mv bonus-shuffled.csv bonus.csv
fi

field() {   # NAME FIELD TYPE
  printf '  object %s: TrpField\n    FieldName = '"'"'%s'"'"'\n    DataType = %s\n    FieldLength = 12\n    DisplayWidth = 12\n  end\n' "$@"
}
{
  printf "object Emps: TrpTextPipeline\n  FileName = 'emps.csv'\n  UserName = 'Emps'\n"
  field EmpsCode Code "$code_type"; field EmpsDep Dep dtString; field EmpsSalary Salary dtDouble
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
}
