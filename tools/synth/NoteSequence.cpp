/*
 * Reads a line of notes token by token and appends its events to a track. track.lengthBeats is the
 * running cursor: a note starts there, and notes, rests and ties move it on, so lines can be
 * appended one after another and bar lines are checked across them. The first bad token ends the
 * call with a message, and the events before it stay in the track.
 */
#include "tools/synth/NoteSequence.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/synth/Pitch.h"

namespace synth {

namespace {

// Lengths such as 1/3 are not exact in binary, so sums of them are compared with this tolerance.
constexpr double kBeatEpsilon = 1e-6;

std::string FormatBeats(double beats) {
    std::ostringstream out;
    out << beats;
    return out.str();
}

}  // namespace

bool NoteSequence::ParseBeats(const std::string& text, double& beats) {
    const std::size_t slash = text.find('/');
    char* end = nullptr;
    if (slash == std::string::npos) {
        beats = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size() && std::isfinite(beats) && beats > 0.0;
    }
    const std::string top = text.substr(0, slash);
    const std::string bottom = text.substr(slash + 1);
    const double a = std::strtod(top.c_str(), &end);
    if (top.empty() || end != top.c_str() + top.size()) {
        return false;
    }
    const double b = std::strtod(bottom.c_str(), &end);
    // Written as !(b > 0.0) so that NaN, which strtod accepts, is refused along with 0 and
    // negatives.
    if (bottom.empty() || end != bottom.c_str() + bottom.size() || !(b > 0.0)) {
        return false;
    }
    beats = a / b;
    // Catches what the two parts let through, such as 1/inf, which gives 0.
    return std::isfinite(beats) && beats > 0.0;
}

std::string NoteSequence::Append(std::string_view text, int beatsPerBar, Track& track) {
    std::istringstream tokens{std::string(text)};
    std::string token;
    // A tie may only lengthen a note that ends where the tie begins.
    bool lastIsNote = !track.events.empty() && std::fabs(track.events.back().beat + track.events.back().beats -
                                                         track.lengthBeats) < kBeatEpsilon;
    while (tokens >> token) {
        if (token == "|") {
            // With 4 beats to the bar, 8 beats give 2.0 and pass, while 6 give 1.5 and are
            // refused.
            const double bars = track.lengthBeats / beatsPerBar;
            if (std::fabs(bars - std::round(bars)) > kBeatEpsilon) {
                return "bar line after " + FormatBeats(track.lengthBeats) + " beats, not on a bar of " +
                       std::to_string(beatsPerBar) + " beats";
            }
            continue;
        }
        std::string body = token;
        double velocity = 1.0;
        if (const std::size_t atSign = body.find('@'); atSign != std::string::npos) {
            const std::string v = body.substr(atSign + 1);
            char* end = nullptr;
            velocity = std::strtod(v.c_str(), &end);
            if (v.empty() || end != v.c_str() + v.size() || !(velocity > 0.0 && velocity <= 1.0)) {
                return "'" + token + "': velocity must be a number in (0, 1]";
            }
            body.resize(atSign);
        }
        double beats = track.step;
        if (const std::size_t colon = body.find(':'); colon != std::string::npos) {
            if (!ParseBeats(body.substr(colon + 1), beats)) {
                return "'" + token + "': length must be a positive number of beats (2, 0.5, 1/3)";
            }
            body.resize(colon);
        }
        if (body.empty()) {
            return "'" + token + "': a length or velocity needs a note, 'x', '-' or '_' before it";
        }
        if (body == "-") {
            // A rest adds time but no event, and a tie can't follow it.
            track.lengthBeats += beats;
            lastIsNote = false;
            continue;
        }
        if (body == "_") {
            if (!lastIsNote) {
                return "'" + token + "': a tie needs a note right before it";
            }
            // Event and cursor grow together, so the note still ends at the cursor and a further
            // tie is allowed, on the next line too.
            track.events.back().beats += beats;
            track.lengthBeats += beats;
            continue;
        }
        NoteEvent event;
        event.beat = track.lengthBeats;
        event.beats = beats;
        event.velocity = velocity;
        if (body != "x") {
            std::istringstream parts(body);
            std::string name;
            while (std::getline(parts, name, '+')) {
                const auto note = Pitch::ParseNoteName(name);
                if (!note) {
                    return "'" + token + "': '" + name +
                           "' is not a note (C4, F#3, Bb5), a hit 'x', a rest '-' or a tie '_'";
                }
                event.notes.push_back(*note);
            }
            // getline gives no empty piece after a final '+', so C4+ must be caught here; in
            // C4++E4 the empty name has already failed above.
            if (event.notes.empty() || body.back() == '+') {
                return "'" + token + "': empty note in a chord";
            }
        }
        track.events.push_back(event);
        track.lengthBeats += beats;
        lastIsNote = true;
    }
    return "";
}

}  // namespace synth
