object ImportEmployees: TrpTextPipeline
  FileName = 'data/import-employees.csv'
  UserName = 'ImportEmployees'
  object ImportEmployeesCode: TrpField
    FieldName = 'Code'
    FieldLength = 10
    DisplayWidth = 10
  end
  object ImportEmployeesName: TrpField
    FieldName = 'Name'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn3: TrpField
    FieldName = 'Column3'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn4: TrpField
    FieldName = 'Column4'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn5: TrpField
    FieldName = 'Column5'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesEnglishName: TrpField
    FieldName = 'EnglishName'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn7: TrpField
    FieldName = 'Column7'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesDepartment: TrpField
    FieldName = 'Department'
    FieldLength = 10
    DisplayWidth = 10
  end
  object ImportEmployeesPosition: TrpField
    FieldName = 'Position'
    FieldLength = 30
    DisplayWidth = 30
  end
  object ImportEmployeesColumn10: TrpField
    FieldName = 'Column10'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn11: TrpField
    FieldName = 'Column11'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn12: TrpField
    FieldName = 'Column12'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn13: TrpField
    FieldName = 'Column13'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn14: TrpField
    FieldName = 'Column14'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn15: TrpField
    FieldName = 'Column15'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn16: TrpField
    FieldName = 'Column16'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn17: TrpField
    FieldName = 'Column17'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn18: TrpField
    FieldName = 'Column18'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn19: TrpField
    FieldName = 'Column19'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn20: TrpField
    FieldName = 'Column20'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn21: TrpField
    FieldName = 'Column21'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn22: TrpField
    FieldName = 'Column22'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn23: TrpField
    FieldName = 'Column23'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesColumn24: TrpField
    FieldName = 'Column24'
    FieldLength = 40
    DisplayWidth = 40
  end
  object ImportEmployeesSalary: TrpField
    FieldName = 'Salary'
    DataType = dtDouble
    FieldLength = 12
    DisplayWidth = 12
  end
  object ImportEmployeesColumn26: TrpField
    FieldName = 'Column26'
    DataType = dtDouble
    FieldLength = 12
    DisplayWidth = 12
  end
end
