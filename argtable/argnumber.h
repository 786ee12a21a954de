#pragma once
// Strict conversion of an option value to a number: the whole text must be
// the number, in plain decimal notation, and it must fit its type.
//
//   integer  [+-]digits, within the range of int
//   double   [+-](digits[.digits] | .digits)[(e|E)[+-]digits], finite;
//            a value too large for a double, or a non-zero value that
//            would come out as zero, is refused
//
// Refused, among others: "", " 1", "1x", "1.0" (as integer), "0x10", "inf",
// "nan", "1e999", "1e-999". On refusal the target is left unchanged.

// True when text is an integer as above; its value goes to *value.
bool argToInt(const char* text, int* value);

// True when text is a decimal number as above; its value goes to *value.
bool argToDouble(const char* text, double* value);
