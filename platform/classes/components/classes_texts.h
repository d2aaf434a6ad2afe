// The user-visible texts of the component model, byte for byte as the class library words them.
// Texts with %s / %d are Format patterns.
#pragma once

namespace classes_text {


// Holds the message texts as shared constants, grouped by the area that raises them. A text with
// placeholders is a contract with the code that formats it: the number, order and kind of the
// arguments must match, so changing a placeholder means changing its callers too. Texts without
// placeholders can be raised as they stand.
inline constexpr const char* kAssignError = "Cannot assign a %s to a %s";
inline constexpr const char* kDuplicateName = "A component named %s already exists";
// SetName passes the refused name: for 2nd the message reads '2nd' is not a valid component name.
inline constexpr const char* kInvalidName = "'%s' is not a valid component name";
// Takes the component's name, or its class name when it has none; see TComponent::DefersFree.
inline constexpr const char* kFreedInHandler =
    "%s cannot be freed while a handler of a component it owns runs: free it after the handler returns";
inline constexpr const char* kClassNotFound = "Class %s not found";
inline constexpr const char* kDuplicateClass = "A class named %s already exists";
inline constexpr const char* kCannotCreate = "Cannot create an instance of %s";
inline constexpr const char* kInvalidTypecast = "Invalid class typecast";

// Takes the refused index itself, so asking for component -1 ends in (-1).
inline constexpr const char* kListIndexError = "List index out of bounds (%d)";
inline constexpr const char* kListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* kListCountError = "List count out of bounds (%d)";
// The $0 is literal text in front of the hexadecimal digits: 16 is shown as $010.
inline constexpr const char* kDuplicateItem = "List does not allow duplicates ($0%x)";
inline constexpr const char* kDuplicateString = "String list does not allow duplicates";
inline constexpr const char* kSortedListError = "Operation not allowed on sorted list";

inline constexpr const char* kReadError = "Stream read error";
inline constexpr const char* kWriteError = "Stream write error";
inline constexpr const char* kMemoryStreamError = "Out of memory while expanding memory stream";
// The first text goes inside the quotes, the second after the full stop; swapping the arguments
// would still format without complaint.
inline constexpr const char* kFCreateError = "Cannot create file \"%s\". %s";
inline constexpr const char* kFOpenError = "Cannot open file \"%s\". %s";
inline constexpr const char* kResNotFound = "Resource %s not found";
inline constexpr const char* kCantWriteResourceStream = "Can't write to a read-only resource stream";

inline constexpr const char* kInvalidImage = "Invalid stream format";
// The bounds on nesting that keep hostile streams from exhausting the stack (object_text.h, reader.h).
inline constexpr const char* kObjectNestedTooDeep = "%s: a %s nested deeper than %d objects";
// Takes the limit as a number, whereas the object text above takes two texts before its number.
inline constexpr const char* kValueNestedTooDeep = "Values nested deeper than %d levels";
inline constexpr const char* kUnknownProperty = "Property %s does not exist";
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
inline constexpr const char* kInvalidPropertyPath = "Invalid property path";
inline constexpr const char* kInvalidPropertyType = "Invalid property type: %s";
inline constexpr const char* kInvalidPropertyElement = "Invalid property element: %s";
inline constexpr const char* kReadOnlyProperty = "Property is read-only";
// The first three texts are joined with nothing between them, so any separator has to come in the
// arguments. The warning below has its own dot.
inline constexpr const char* kPropertyException = "Error reading %s%s%s: %s";
inline constexpr const char* kPropertyWarning = "Reading %s.%s: %s";
inline constexpr const char* kOutsideCodePage = "characters outside code page 874 became '?'";
inline constexpr const char* kAncestorNotFound = "Ancestor for '%s' not found";
inline constexpr const char* kInvalidBinary = "Invalid binary value";

inline constexpr const char* kParseError = "%s on line %d";
inline constexpr const char* kTextAfterObject = "Text after the object's last end";
inline constexpr const char* kIdentifierExpected = "Identifier expected";
inline constexpr const char* kStringExpected = "String expected";
inline constexpr const char* kNumberExpected = "Number expected";
// Puts its argument in quotes, while the symbol text below shows it bare; an argument that brings
// its own quotes would show them twice here.
inline constexpr const char* kCharExpected = "'%s' expected";
inline constexpr const char* kSymbolExpected = "%s expected";
inline constexpr const char* kInvalidString = "Invalid string constant";
inline constexpr const char* kInvalidProperty = "Invalid property";
inline constexpr const char* kLineTooLong = "Line too long";

inline constexpr const char* kIniFileWriteError = "Unable to write to %s";
inline constexpr const char* kThreadCreateError = "Thread creation error: %s";

}  // namespace classes_text
