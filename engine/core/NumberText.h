#pragma once
#include <string>
#include <string_view>

namespace engine {

// A number as a person reads it in a line of the log: the shortest decimal text that gives it back
// to 15 digits ("10", "2.5", "1000000"), with an exponent only where it is huge or tiny ("1e+30").
// Casting to int first would print a number past the int range as INT_MIN.
std::string NumberText(double value);
// The same to a float's own 7 digits, so a float read from a file shows as written ("1e+30", not
// "1.00000001504747e+30").
std::string NumberText(float value);

// Reads the whole of text as a float the way std::from_chars does (no leading space or '+', no hex
// prefix; "inf" and "nan" are numbers too); false, with out unchanged, when any of it is not part of
// the number or the number is out of a float's range.
bool ParseFloat(std::string_view text, float& out);

// The same rule through strtof, for standard libraries without a floating-point from_chars (libc++
// before 17, which the browser build has). Built everywhere, so the tests hold it to from_chars.
bool ParseFloatWithStrtof(std::string_view text, float& out);
// The same two for a double, read as exactly as a float is.
bool ParseDouble(std::string_view text, double& out);
bool ParseDoubleWithStrtod(std::string_view text, double& out);

}  // namespace engine
