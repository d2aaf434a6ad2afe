// The messages of the regular-expression engine (unit kxRegExpr), as resource strings read
// through LoadResStringOrReplacement when an error is recorded.  Numbers 64800 to 64829 belong to
// this unit (docs/controls-editors.md lists the ranges).
#pragma once

#include "platform/core/strings/res_string.h"

// Pairs each message of the engine with its resource number and its built-in English text. A text
// with %s needs the argument that goes with the error, such as the offending lexem; the others are
// complete as they stand. Being inline constexpr, the records can be included in several source
// files without clashing definitions. The numbers identify the resources, so a new message takes
// the next free one, 64822, and existing ones keep theirs.
inline constexpr TResStringRec sRegExprStreamNotAssigned = {64800, "The source stream is not assigned"};
inline constexpr TResStringRec sRegExprStreamEmpty = {64801, "The source stream is empty"};
inline constexpr TResStringRec sRegExprMissing = {64802, "Missing '%s'"};
inline constexpr TResStringRec sRegExprUnnecessary = {64803, "Unnecessary '%s'"};
// The doubled backslash is C++ escaping; the message shows a single one.
inline constexpr TResStringRec sRegExprSpaceAfterEscape = {64804, "The space character is not allowed after '\\'"};
inline constexpr TResStringRec sRegExprHexExpected = {64805, "Hexadecimal number expected"};
inline constexpr TResStringRec sRegExprHexExpectedFound = {64806, "Hexadecimal number expected but '%s' found"};
inline constexpr TResStringRec sRegExprIllegal = {64807, "Illegal '%s'"};
inline constexpr TResStringRec sRegExprIllegalQuantifier = {64808, "Illegal quantifier '%s'"};
// Also covers counts above MaxRepeatCount: "a{1001}" gets this message, "a{1000}" is within the
// bound.
inline constexpr TResStringRec sRegExprIncorrectParameter = {64809, "Incorrect parameter quantifier"};
inline constexpr TResStringRec sRegExprParameterNotApplicable = {64810, "The parameter quantifier cannot be applied here"};
inline constexpr TResStringRec sRegExprStarNotApplicable = {64811, "The '*' quantifier cannot be applied here"};
inline constexpr TResStringRec sRegExprPlusNotApplicable = {64812, "The '+' quantifier cannot be applied here"};
inline constexpr TResStringRec sRegExprEmptyAlternative = {64813, "The alternative should not be empty"};
inline constexpr TResStringRec sRegExprEmptyBlock = {64814, "The block should not be empty"};
inline constexpr TResStringRec sRegExprIllegalInteger = {64815, "Illegal integer value"};
inline constexpr TResStringRec sRegExprReferenceTooBig = {64816, "Too big reference number"};
inline constexpr TResStringRec sRegExprEmptyEnumeration = {64817, "Can't create empty enumeration"};
inline constexpr TResStringRec sRegExprSubrangeOrder = {64818, "The starting character of the subrange must be less than the finishing one"};
inline constexpr TResStringRec sRegExprNotCompiled = {64819, "Regular expression is not compiled"};
// Quantifiers and braces add blocks of their own, so fewer than 2000 written parentheses can reach
// this limit.
inline constexpr TResStringRec sRegExprNestedTooDeeply = {64820, "The expression is nested too deeply"};
// The start state counts too, which leaves 99999 of the 100000 states for the expression itself.
inline constexpr TResStringRec sRegExprTooLarge = {64821, "The expression is too large"};
