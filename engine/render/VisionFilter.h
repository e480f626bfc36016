#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

struct SDL_Surface;

namespace engine {

// How a screen looks to a player without one of the three kinds of cone, so a cue carried by colour
// alone can be found by eye in a screenshot. The simulation is the dichromat's (severity 1) of
// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency" (IEEE TVCG 15(6), 2009): one 3x3 matrix per kind on linear RGB. Each matrix's rows sum
// to 1, so greys stay as they are.
enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };

class VisionFilter {
public:
    struct Rgb {
        std::uint8_t r, g, b;
        bool operator==(const Rgb&) const = default;
    };

    // "deuteranopia", "protanopia", "tritanopia" or "normal"; nothing for any other word.
    static std::optional<Vision> Parse(std::string_view name);

    // One colour as that vision sees it.
    static Rgb Simulate(Rgb colour, Vision vision);
    // Every pixel of the surface, in place; alpha is kept.
    static void Apply(SDL_Surface& surface, Vision vision);
};

}  // namespace engine
