object Employees: TrpTextPipeline
  FileName = 'data/staff150-by-region.csv'
  UserName = 'Employees'
  object EmployeesName: TrpField
    FieldName = 'Name'
    FieldLength = 40
    DisplayWidth = 40
  end
  object EmployeesRegion: TrpField
    FieldName = 'Region'
    FieldLength = 10
    DisplayWidth = 10
  end
  object EmployeesSalary: TrpField
    FieldName = 'Salary'
    DataType = dtDouble
    FieldLength = 12
    DisplayWidth = 12
  end
  object EmployeesPhoto: TrpField
    FieldName = 'Photo'
    FieldLength = 40
    DisplayWidth = 40
  end
  object EmployeesCode: TrpField
    FieldName = 'Code'
    FieldLength = 10
    DisplayWidth = 10
  end
end
