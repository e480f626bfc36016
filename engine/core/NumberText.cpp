#include "engine/core/NumberText.h"

#include <sstream>

namespace engine {

namespace {

std::string Text(double value, int digits) {
    std::ostringstream out;
    out.precision(digits);
    out << value;
    return out.str();
}

}  // namespace

std::string NumberText(double value) { return Text(value, 15); }

std::string NumberText(float value) { return Text(value, 7); }

}  // namespace engine
