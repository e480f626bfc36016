#pragma once
#include <string>

namespace engine {

// A number as a person reads it in a line of the log: the shortest decimal text that gives it back
// to 15 digits ("10", "2.5", "1000000"), with an exponent only where it is huge or tiny ("1e+30").
// Casting to int first would print a number past the int range as INT_MIN.
std::string NumberText(double value);
// The same to a float's own 7 digits, so a float read from a file shows as written ("1e+30", not
// "1.00000001504747e+30").
std::string NumberText(float value);

}  // namespace engine
