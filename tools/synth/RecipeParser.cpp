/*
 * Turns recipe text into a filled-in Recipe or one error line. Text is read line by line: a header
 * opens a section, and the fields after it go into the layer, instrument or track that header
 * added. Small value readers turn words into numbers, notes and sweeps and throw on bad input; the
 * line loop adds the line and field, and the outermost call makes the message. Checks that need
 * the whole recipe, such as pattern against loop length, wait until the last line has been read.
 */
#include "tools/synth/RecipeParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "tools/synth/NoteSequence.h"
#include "tools/synth/Pitch.h"

namespace synth {

namespace {

// Applies to music with loop = no as well. 32 bars of 4 beats at tempo 128 last exactly 60 s and
// still pass, since only a longer loop is refused.
constexpr double kMaxLoopSeconds = 60.0;

// Thrown by the value readers; the line loop adds the line and the field.
struct ValueError {
    std::string message;
};

// Ends the parse. Its line is not always the one being read: the checks after the last line point
// back to a header or to a track's first notes line.
struct FieldError {
    int line;
    std::string field;
    std::string message;
};

// The same blanks the word split skips (a line of a vertical tab alone is empty, not a word-less field).
constexpr const char* kBlanks = " \t\r\v\f";

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Needed because substr throws std::out_of_range when its start is npos.
    if (first == std::string_view::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

// A '#' opens a comment at the start of a line or after a space; inside a word it is a sharp (C#4).
std::string StripComment(const std::string& line) {
    // Only a space or tab before the '#' counts, so one straight after '=' or another character
    // stays in the text.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Splits at blanks and makes "->" a word of its own even when written without spaces: "C4->C5 in
// 0.2" gives the five words that SweepOf expects.
std::vector<std::string> Words(const std::string& value) {
    std::string spaced;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.compare(i, 2, "->") == 0) {
            spaced += " -> ";
            // Steps over the '>' so it is not copied again. In "0->-12" the second '-' is left
            // alone and stays the sign of -12.
            ++i;
        } else {
            spaced += value[i];
        }
    }
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The whole word must be used up, so "12x" fails. The finite test refuses "inf", "nan" and values
// that overflow a double, such as 1e999.
double Number(const std::string& word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(v)) {
        throw ValueError{"'" + word + "' is not a number"};
    }
    return v;
}

// Both limits are allowed values. A NaN would pass both comparisons, which is why Number and
// Seconds refuse it beforehand. The word is passed along so the message quotes what was written,
// not the converted value.
double Ranged(double v, double lo, double hi, const std::string& word) {
    if (v < lo || v > hi) {
        throw ValueError{"'" + word + "' is outside " + Format(lo) + " .. " + Format(hi)};
    }
    return v;
}

double RangedNumber(const std::string& word, double lo, double hi) { return Ranged(Number(word), lo, hi, word); }

// Judges the value, not the spelling: "4.0" and "1e1" are whole numbers too. The range is tested
// on the double before the cast, because converting a value that does not fit an int is undefined.
int Integer(const std::string& word, int lo, int hi) {
    const double v = Number(word);
    if (v != std::floor(v)) {
        throw ValueError{"'" + word + "' is not a whole number"};
    }
    return static_cast<int>(Ranged(v, lo, hi, word));
}

// "0.2", "0.2s", "15ms".
double Seconds(const std::string& word, double max = 30.0) {
    // "ms" is tested before "s" because "15ms" ends in both; taking off only the "s" would leave
    // "15m", which is no number. A bare "ms" or "s" fails as well. The limits are in seconds after
    // scaling, so "15ms" is compared as 0.015.
    std::string number = word;
    double scale = 1.0;
    if (number.size() > 2 && number.ends_with("ms")) {
        number.resize(number.size() - 2);
        scale = 0.001;
    } else if (number.size() > 1 && number.ends_with("s")) {
        number.resize(number.size() - 1);
    }
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end) * scale;
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v)) {
        throw ValueError{"'" + word + "' is not a time (0.2, 0.2s, 15ms)"};
    }
    return Ranged(v, 0.0, max, word);
}

// Cutoffs pass through here as well as pitches, so both end up as note numbers. A plain number is
// a frequency: "440" becomes note 69, and "69" means 69 Hz, not note 69.
double PitchWord(const std::string& word) {
    const auto note = Pitch::Parse(word);
    if (!note) {
        throw ValueError{"'" + word + "' is not a note (C4, F#3, Bb5) or a frequency (440, 440hz)"};
    }
    return *note;
}

double Semitones(const std::string& word) { return RangedNumber(word, -48.0, 48.0); }

// The unit reader converts each end, so one function serves semitones and pitches. "A4 -> A5 in
// 0.2" with PitchWord gives {69, 81, 0.2}. A single value sets both ends and a time of 0, for
// which Sweep::At returns that value at any moment.
template <typename Unit>
Sweep SweepOf(const std::vector<std::string>& w, Unit unit) {
    if (w.size() == 1) {
        const double v = unit(w[0]);
        return {v, v, 0.0};
    }
    if (w.size() == 5 && w[1] == "->" && w[3] == "in") {
        return {unit(w[0]), unit(w[2]), Seconds(w[4])};
    }
    throw ValueError{"expected 'VALUE' or 'FROM -> TO in SECONDS'"};
}

// Hands back its own argument so a caller can check the count and index the words in one
// expression. The form is the text shown to the recipe's writer when the count is wrong.
const std::vector<std::string>& Expect(const std::vector<std::string>& w, std::size_t least, std::size_t most,
                                       const char* form) {
    if (w.size() < least || w.size() > most) {
        throw ValueError{std::string("expected '") + form + "'"};
    }
    return w;
}

bool YesNo(const std::string& word) {
    if (word == "yes") return true;
    if (word == "no") return false;
    throw ValueError{"'" + word + "' is neither yes nor no"};
}

Waveform WaveOf(const std::string& word) {
    if (word == "sine") return Waveform::Sine;
    if (word == "square") return Waveform::Square;
    if (word == "saw") return Waveform::Saw;
    if (word == "triangle") return Waveform::Triangle;
    if (word == "noise") return Waveform::Noise;
    throw ValueError{"'" + word + "' is not a wave (sine, square, saw, triangle, noise)"};
}

BiquadFilter::Mode FilterOf(const std::string& word) {
    if (word == "lowpass") return BiquadFilter::Mode::Lowpass;
    if (word == "highpass") return BiquadFilter::Mode::Highpass;
    if (word == "bandpass") return BiquadFilter::Mode::Bandpass;
    throw ValueError{"'" + word + "' is not a filter (lowpass, highpass, bandpass)"};
}

// Fields every layer and instrument understand; false when `key` is none of them.
bool VoiceField(const std::string& key, const std::string& value, bool music, Voice& v) {
    // The value is never empty here, because Run refuses empty ones, so there is at least one
    // word. The music flag matters only to echo.
    const std::vector<std::string> w = Words(value);
    // The count is checked when this is called, not up front, so fields of several words can share
    // the chain and use w directly.
    const auto one = [&w]() { return Expect(w, 1, 1, "VALUE")[0]; };
    if (key == "wave")
        v.wave = WaveOf(one());
    else if (key == "duty")
        v.duty = RangedNumber(one(), 0.05, 0.95);
    else if (key == "attack")
        v.adsr.attack = Seconds(one(), 10.0);
    else if (key == "decay")
        v.adsr.decay = Seconds(one(), 10.0);
    else if (key == "sustain")
        v.adsr.sustain = RangedNumber(one(), 0.0, 1.0);
    else if (key == "release")
        v.adsr.release = Seconds(one(), 10.0);
    else if (key == "curve")
        v.adsr.curve = RangedNumber(one(), 0.2, 8.0);
    else if (key == "gain")
        v.gain = RangedNumber(one(), 0.0, 4.0);
    else if (key == "pan")
        v.pan = RangedNumber(one(), -1.0, 1.0);
    else if (key == "bend")
        v.bend = SweepOf(w, Semitones);
    else if (key == "lowpass")
        v.lowpass = SweepOf(w, PitchWord);
    else if (key == "highpass")
        v.highpass = SweepOf(w, PitchWord);
    else if (key == "q")
        v.q = RangedNumber(one(), 0.3, 20.0);
    else if (key == "filter") {
        // SweepOf would refuse the missing cutoff too, but its message would not mention the
        // filter type.
        if (w.size() < 2) {
            throw ValueError{"expected 'lowpass|highpass|bandpass CUTOFF [-> CUTOFF in SECONDS]'"};
        }
        v.resonant = FilterOf(w[0]);
        // The words after the type form an ordinary sweep: "lowpass 800 -> 200 in 0.5" passes on
        // five words.
        v.resonantCutoff = SweepOf(std::vector<std::string>(w.begin() + 1, w.end()), PitchWord);
    } else if (key == "vibrato") {
        Expect(w, 2, 3, "RATE DEPTH [DELAY]");
        v.vibrato = {RangedNumber(w[0], 0.0, 30.0), RangedNumber(w[1], 0.0, 12.0), w.size() == 3 ? Seconds(w[2]) : 0.0};
    } else if (key == "echo") {
        Expect(w, 2, 3, "DELAY GAIN [TAPS]");
        Echo& e = v.echo;
        // Beats are accepted only for instruments, since a sound has no tempo and its renderer
        // takes the delay as seconds. In a layer "0.5b" therefore reaches Seconds and is refused.
        e.inBeats = music && w[0].size() > 1 && w[0].ends_with("b");
        if (e.inBeats) {
            if (!NoteSequence::ParseBeats(w[0].substr(0, w[0].size() - 1), e.delay)) {
                throw ValueError{"'" + w[0] + "' is not a delay in beats (0.75b, 3/4b)"};
            }
            e.delay = Ranged(e.delay, 0.01, 16.0, w[0]);
        } else {
            e.delay = Seconds(w[0], 2.0);
        }
        // Matters for delays in seconds, where Seconds accepts 0. The shortest delay in beats,
        // 0.01 at tempo 300, is already 2 ms.
        if (e.delay < 0.001) {
            throw ValueError{"'" + w[0] + "': an echo needs a delay of at least 1ms"};
        }
        // The limit of 0.9 keeps log(gain) below zero; at a gain of 1 the division below would
        // have no finite result. A gain of 0.5 gives 4.32, rounded up to 5 repeats; 0.9 gives 29,
        // cut to 8.
        e.gain = RangedNumber(w[1], 0.0, 0.9);
        // By default the repeats go on until they are 26 dB down.
        e.taps = w.size() == 3  ? Integer(w[2], 1, 8)
                 : e.gain > 0.0 ? std::min(8, static_cast<int>(std::ceil(std::log(0.05) / std::log(e.gain))))
                                : 0;
    } else {
        // Not an error yet: the caller knows the section and words the message for it.
        return false;
    }
    return true;
}

// Holds the state of one parse and does not reset it, so each text needs a new Reader.
class Reader {
public:
    Recipe Run(std::string_view text);

private:
    enum class Section { None, Sound, Music, Layer, Instrument, Track };

    void Header(const std::string& inside);
    void Field(const std::string& key, const std::string& value);
    void Finish() const;
    // Const towards the recipe's other parts, yet it writes instrumentIndex into the track it is
    // given.
    void Validate(Track& track) const;

    Recipe recipe_;
    Section section_ = Section::None;
    int line_ = 0;
    // Line of the [sound] or [music] header, where errors about the recipe as a whole are
    // reported.
    int headerLine_ = 0;
    // Keys already set in the current section.
    std::set<std::string> seen_;
};

Recipe Reader::Run(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        // Counted before anything is skipped, so blank and comment lines keep the numbers in step
        // with an editor's.
        ++line_;
        if (line_ == 1 && raw.starts_with("\xEF\xBB\xBF")) {  // an editor's UTF-8 byte order mark
            raw.erase(0, 3);
        }
        // The comment goes first, so the blanks that stood before it are trimmed too. Trim also
        // drops the '\r' of Windows line endings.
        const std::string content = Trim(StripComment(raw));
        if (content.empty()) {
            continue;
        }
        if (content.front() == '[') {
            if (content.back() != ']') {
                throw FieldError{line_, content, "a section header ends with ']'"};
            }
            // There are at least two characters here, because a lone "[" has failed the test for
            // ']', so size() - 2 cannot wrap around. "[]" passes an empty string to Header, which
            // refuses it.
            Header(Trim(std::string_view(content).substr(1, content.size() - 2)));
            continue;
        }
        // Splits at the first '='; later ones stay in the value.
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            throw FieldError{line_, Words(content).front(), "expected 'field = value'"};
        }
        const std::string key = Trim(std::string_view(content).substr(0, equals));
        const std::string value = Trim(std::string_view(content).substr(equals + 1));
        if (key.empty() || value.empty()) {
            throw FieldError{line_, key, key.empty() ? "a field needs a name before '='" : "has no value"};
        }
        // Only notes may be repeated, so a long pattern can be spread over several lines.
        if (!seen_.insert(key).second && key != "notes") {
            throw FieldError{line_, key, "set twice in this section"};
        }
        try {
            Field(key, value);
        } catch (const ValueError& e) {
            throw FieldError{line_, key, e.message};
        }
    }
    // Comes before Validate so that missing bars are reported as such, not as a pattern longer
    // than a loop of 0 bars.
    Finish();
    for (Track& track : recipe_.tracks) {
        Validate(track);
    }
    return recipe_;
}

// A name is required for an instrument, optional for a track and ignored for a layer. Once the
// checks on the first header have passed, recipe_.kind is settled for the rest of the text.
void Reader::Header(const std::string& inside) {
    const std::vector<std::string> w = Words(inside);
    const std::string kind = w.empty() ? "" : w[0];
    const std::string name = w.size() > 1 ? w[1] : "";
    const std::string field = "[" + inside + "]";
    const bool isTop = kind == "sound" || kind == "music";
    if (w.size() > 2 || (isTop && w.size() > 1)) {
        throw FieldError{line_, field, "a section header is a kind and at most one name"};
    }
    if (section_ == Section::None && !isTop) {
        throw FieldError{line_, field, "a recipe starts with [sound] or [music]"};
    }
    if (section_ != Section::None && isTop) {
        throw FieldError{line_, field,
                         "a recipe has one [sound] or [music] header, on line " + std::to_string(headerLine_)};
    }
    // Lets the next layer, instrument or track set the same keys again.
    seen_.clear();
    if (kind == "sound" || kind == "music") {
        recipe_.kind = kind == "sound" ? Recipe::Kind::Sound : Recipe::Kind::Music;
        // Only a default, mono for a sound and stereo for music; a channels field comes later and
        // replaces it.
        recipe_.channels = kind == "sound" ? 1 : 2;
        section_ = kind == "sound" ? Section::Sound : Section::Music;
        headerLine_ = line_;
        recipe_.line = line_;
        return;
    }
    const bool music = recipe_.kind == Recipe::Kind::Music;
    if (kind == "layer" && !music) {
        recipe_.layers.push_back(Layer{});
        recipe_.layers.back().line = line_;
        // Set after the push, so Field can rely on back() having an element whenever this section
        // is open. Instruments and tracks follow the same order.
        section_ = Section::Layer;
    } else if (kind == "instrument" && music) {
        if (name.empty()) {
            throw FieldError{line_, field, "an instrument needs a name: [instrument NAME]"};
        }
        for (const Instrument& other : recipe_.instruments) {
            if (other.name == name) {
                throw FieldError{line_, field,
                                 "instrument '" + name + "' is already defined on line " + std::to_string(other.line)};
            }
        }
        recipe_.instruments.push_back(Instrument{});
        recipe_.instruments.back().name = name;
        recipe_.instruments.back().line = line_;
        section_ = Section::Instrument;
    } else if (kind == "track" && music) {
        recipe_.tracks.push_back(Track{});
        recipe_.tracks.back().name = name;
        recipe_.tracks.back().line = line_;
        section_ = Section::Track;
    } else if (kind == "layer" || kind == "instrument" || kind == "track") {
        throw FieldError{
            line_, field,
            music ? "a [music] recipe has [instrument] and [track] sections" : "a [sound] recipe has [layer] sections"};
    } else {
        throw FieldError{line_, field, "unknown section (sound, music, layer, instrument, track)"};
    }
}

// Fields act on the last element added. Its own keys are tried before the shared voice keys, and a
// key that belongs to the other kind of recipe counts as unknown.
void Reader::Field(const std::string& key, const std::string& value) {
    const std::vector<std::string> w = Words(value);
    const auto one = [&w]() { return Expect(w, 1, 1, "VALUE")[0]; };
    const bool music = recipe_.kind == Recipe::Kind::Music;
    switch (section_) {
        case Section::None:
            throw ValueError{"comes before the [sound] or [music] header"};
        case Section::Sound:
        case Section::Music:
            if (key == "peak")
                recipe_.peakDb = RangedNumber(one(), -24.0, -0.5);
            else if (key == "channels")
                recipe_.channels = Integer(one(), 1, 2);
            else if (key == "fade" && !music)
                recipe_.fade = Seconds(one(), 0.5);
            else if (key == "length" && !music)
                recipe_.minLength = Seconds(one());
            else if (key == "tempo" && music)
                recipe_.tempo = RangedNumber(one(), 30.0, 300.0);
            else if (key == "beats" && music)
                recipe_.beatsPerBar = Integer(one(), 1, 16);
            else if (key == "bars" && music)
                recipe_.bars = Integer(one(), 1, 64);
            else if (key == "loop" && music)
                recipe_.loop = YesNo(one());
            else
                throw ValueError{music ? "unknown field for [music] (peak, channels, tempo, beats, bars, loop)"
                                       : "unknown field for [sound] (peak, channels, fade, length)"};
            return;
        case Section::Layer: {
            Layer& layer = recipe_.layers.back();
            if (key == "pitch")
                layer.pitch = SweepOf(w, PitchWord);
            else if (key == "at")
                layer.at = Seconds(one());
            else if (key == "hold")
                layer.hold = Seconds(one(), 20.0);
            else if (!VoiceField(key, value, false, layer.voice))
                throw ValueError{"unknown field for [layer]"};
            return;
        }
        case Section::Instrument: {
            Instrument& instrument = recipe_.instruments.back();
            if (key == "pitch")
                instrument.pitch = PitchWord(one());
            else if (key == "gate")
                instrument.gate = RangedNumber(one(), 0.05, 1.0);
            else if (!VoiceField(key, value, true, instrument.voice))
                throw ValueError{"unknown field for [instrument]"};
            return;
        }
        case Section::Track: {
            Track& track = recipe_.tracks.back();
            if (key == "instrument")
                track.instrument = one();
            else if (key == "gain")
                track.gain = RangedNumber(one(), 0.0, 4.0);
            else if (key == "pan")
                track.pan = RangedNumber(one(), -1.0, 1.0);
            else if (key == "step") {
                // Length is tested along with events, so a pattern that takes up time without any
                // events also blocks a late step.
                if (!track.events.empty() || track.lengthBeats > 0.0) {
                    throw ValueError{"step must come before the track's notes"};
                }
                double step = 0.0;
                if (!NoteSequence::ParseBeats(one(), step)) {
                    throw ValueError{"'" + one() + "' is not a length in beats (1, 0.5, 1/3)"};
                }
                track.step = Ranged(step, 1.0 / 64.0, 16.0, one());
            } else if (key == "notes") {
                // Keeps the first notes line, for errors about the pattern as a whole. A bad word
                // in a later notes line is still reported on its own line, through Run.
                if (track.notesLine == 0) {
                    track.notesLine = line_;
                }
                // The beats per bar are final by now: they can be set only under [music], and that
                // section cannot be reopened once a track has begun. An empty result means
                // success.
                const std::string problem = NoteSequence::Append(value, recipe_.beatsPerBar, track);
                if (!problem.empty()) {
                    throw ValueError{problem};
                }
            } else
                throw ValueError{"unknown field for [track] (instrument, gain, pan, step, notes)"};
            return;
        }
    }
}

void Reader::Finish() const {
    if (section_ == Section::None) {
        throw FieldError{line_ > 0 ? 1 : 0, "[sound]", "a recipe starts with [sound] or [music]"};
    }
    if (recipe_.kind == Recipe::Kind::Sound && recipe_.layers.empty()) {
        throw FieldError{headerLine_, "[sound]", "a sound needs at least one [layer]"};
    }
    if (recipe_.kind == Recipe::Kind::Music) {
        // 0 can only mean that bars was never set, since the field accepts 1 to 64.
        if (recipe_.bars == 0) {
            throw FieldError{headerLine_, "bars", "a [music] loop needs its number of bars"};
        }
        if (recipe_.tracks.empty()) {
            throw FieldError{headerLine_, "[music]", "a music loop needs at least one [track]"};
        }
        // 16 bars of 4 beats at tempo 120 make 64 beats of half a second, 32 s.
        const double seconds = recipe_.bars * recipe_.beatsPerBar * 60.0 / recipe_.tempo;
        if (seconds > kMaxLoopSeconds) {
            throw FieldError{headerLine_, "bars",
                             "the loop lasts " + Format(seconds) + " s, more than " + Format(kMaxLoopSeconds) + " s"};
        }
    }
}

void Reader::Validate(Track& track) const {
    // Looked up only now, so a track may stand before the instrument it names. Header keeps the
    // names unique and non-empty, so at most one matches and an empty name matches none.
    for (std::size_t i = 0; i < recipe_.instruments.size(); ++i) {
        if (recipe_.instruments[i].name == track.instrument) {
            track.instrumentIndex = static_cast<int>(i);
        }
    }
    if (track.instrument.empty()) {
        throw FieldError{track.line, "instrument", "a track needs an instrument"};
    }
    if (track.instrumentIndex < 0) {
        throw FieldError{track.line, "instrument", "no [instrument " + track.instrument + "] in this recipe"};
    }
    if (track.notesLine == 0 || track.lengthBeats <= 0.0) {
        throw FieldError{track.notesLine > 0 ? track.notesLine : track.line, "notes", "a track needs notes"};
    }
    // Lengths such as 1/3 beat do not add up exactly in binary, hence the rounding and the small
    // tolerance. With 4 beats to the bar, 6 beats are 1.5 bars and are refused. Requiring at least
    // one bar also keeps the remainder below from dividing by zero.
    const double bars = track.lengthBeats / recipe_.beatsPerBar;
    const double whole = std::round(bars);
    if (std::fabs(bars - whole) > 1e-6 || whole < 1.0) {
        throw FieldError{track.notesLine, "notes",
                         "the pattern lasts " + Format(track.lengthBeats) + " beats, not a whole number of bars of " +
                             std::to_string(recipe_.beatsPerBar)};
    }
    // Checked before the division below: a pattern far longer than the loop does not fit an int.
    if (whole > static_cast<double>(recipe_.bars)) {
        throw FieldError{track.notesLine, "notes",
                         "a pattern of " + Format(whole) + " bars is longer than the loop of " +
                             std::to_string(recipe_.bars) + " bars"};
    }
    // RenderMusic plays the pattern a whole number of times, so it must divide the loop: for 8
    // bars, patterns of 1, 2, 4 or 8 bars pass and 3 does not.
    if (recipe_.bars % static_cast<int>(whole) != 0) {
        throw FieldError{track.notesLine, "notes",
                         "a pattern of " + Format(whole) + " bars does not repeat evenly into " +
                             std::to_string(recipe_.bars) + " bars"};
    }
}

}  // namespace

// The source only labels the message, as in "beep.txt:3: field 'gain': '9' is outside 0 .. 4".
// Recipe and error exclude each other: on success the error is empty, on failure the recipe is.
// Exceptions other than FieldError, such as running out of memory, pass through to the caller.
RecipeParser::Result RecipeParser::Parse(std::string_view text, const std::string& source) {
    try {
        return {Reader().Run(text), ""};
    } catch (const FieldError& e) {
        return {std::nullopt, source + ":" + std::to_string(e.line) + ": field '" + e.field + "': " + e.message};
    }
}

}  // namespace synth
