/*
 * Turns a recorded run into text, one item a line, and reads such text back. Writing goes through
 * the parts in a fixed order, and the reader walks the same order as a chain of stages, so the two
 * must change together. They share the opening words, the table of input names and the escaping of
 * stored keys and values. Reading stops at the first line it refuses and then hands back only the
 * reason, not a half-filled replay. A file's kind and size are checked before its bytes are read.
 */
#include "app/replay/Replay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ExactNumber.h"

namespace {

// The trailing space belongs to it: the format number follows at once, both where it is written
// and where it is read.
constexpr std::string_view kMagic = "tidyrooms replay ";
// Bounds on what a recorded run can hold; past them the file is damaged, not a run.
constexpr long kMostFrames = 1'000'000'000;
// The limits from here down are inclusive: a value equal to its limit still reads.
constexpr float kFarthestPoint = 1e6f;
constexpr int kMostPointers = 65536;
constexpr int kWidestScreen = 16384;
constexpr float kLongestStep = 3600;
constexpr double kLongestIdle = 30 * 24 * 3600.0;  // a window left asleep for a month

struct EventName {
    ReplayEvent::Kind kind;
    std::string_view name;
};
// Used both ways, to write a kind's name and to find the kind from the name. A new kind needs a
// row here, and its own case in the reader's and the writer's switches if it carries values.
constexpr EventName kEventNames[] = {
    {ReplayEvent::Kind::Down, "down"},     {ReplayEvent::Kind::Move, "move"},   {ReplayEvent::Kind::Up, "up"},
    {ReplayEvent::Kind::Back, "back"},     {ReplayEvent::Kind::Pause, "pause"}, {ReplayEvent::Kind::Resume, "resume"},
    {ReplayEvent::Kind::Screen, "screen"}, {ReplayEvent::Kind::Step, "step"},   {ReplayEvent::Kind::Idle, "idle"},
};

std::string_view NameOf(ReplayEvent::Kind kind) {
    for (const EventName& e : kEventNames) {
        if (e.kind == kind) return e.name;
    }
    // Reached only by a kind without a row. Its line would hold an empty word for the name, which
    // the reader refuses.
    return "";
}

// Control bytes and the backslash as \xHH and \\ (and spaces too in a key), so a text stays a word
// or the rest of its line.
std::string Escape(std::string_view text, bool spaces) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more is negative: it would pass for a control
        // byte and index the digits below zero. Unsigned, such bytes are copied as they are, so
        // UTF-8 text stays readable.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f || (spaces && c == ' ')) {
            out += "\\x";
            // High half first, then low: a line feed, 0x0a, becomes \x0a.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        unsigned value = 0;
        // The length is tested first, so the byte after the backslash is looked at only when it
        // exists. For a text that is just \x0a, i + 3 is 3 and the size 4, which is enough.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        // The range is exactly two characters, and both must be used: \x4g stops after the 4 and
        // is refused.
        const auto [ptr, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16);
        if (ec != std::errc() || ptr != text.data() + i + 4) return std::nullopt;
        out += static_cast<char>(value);
        // Three here and one from the loop pass the four characters of the escape.
        i += 3;
    }
    return out;
}

// Splits at every single space and keeps empty words: two spaces in a row give an empty word
// between them. The exact word counts checked by the callers therefore refuse stray spaces. Even
// an empty line gives one (empty) word, so the first word can be read without a check. The words
// are views into the line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return words;
        start = space + 1;
    }
}

// The rest of the line after its first n words, or nothing when it has fewer.
std::optional<std::string_view> After(std::string_view line, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const size_t space = line.find(' ', at);
        if (space == std::string_view::npos) return std::nullopt;
        at = space + 1;
    }
    // When the nth space ends the line, this is the empty text at its end, not an error: that is
    // how an empty stored value reads.
    return line.substr(at);
}

// Reads the text line by line, each line's meaning depending on how far the file has come.
class Reader {
public:
    // Keeps a view, so the text must outlive the reader. Run moves the replay out at the end, so a
    // reader serves for one run.
    explicit Reader(std::string_view text) : text_(text) {}

    ReplayRead Run() {
        if (text_.empty()) return Refuse("an empty file, not a replay");
        // Also what the loop below rests on: with a line feed as the last byte, each search for a
        // line's end finds one.
        if (text_.back() != '\n') return Refuse("cut short: its last line is not whole");
        size_t at = 0;
        while (at < text_.size()) {
            const size_t end = text_.find('\n', at);
            std::string_view line = text_.substr(at, end - at);
            at = end + 1;
            ++line_;
            // Lines ended by a carriage return and a line feed are read too.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!Line(line)) return {std::nullopt, error_};
        }
        // A file cut exactly between two lines passes the check of its last byte; only the stage
        // reached shows that its end is lacking.
        if (stage_ != Stage::Ended) return Refuse("cut short: it does not end with its end line");
        return {std::move(replay_), ""};
    }

private:
    // Stages only move forward. The first three take one line each, Header and Events any number
    // or none, and Ending goes on until the end line.
    enum class Stage { Magic, Version, Run, Header, Events, Ending, Ended };

    // For faults of the whole text, which have no line to name; Fail is for one line.
    ReplayRead Refuse(const std::string& why) { return {std::nullopt, why}; }
    // Returns false so that a check can refuse its line and leave in one statement.
    bool Fail(const std::string& why) {
        error_ = "line " + std::to_string(line_) + ": " + why;
        return false;
    }

    // A line that does not belong to Header or Events moves the stage on and is read again there.
    // With no inputs recorded, "end 0" straight after the run line passes through Header and
    // Events to Ending in one call.
    bool Line(std::string_view line) {
        switch (stage_) {
            case Stage::Magic:
                return Magic(line);
            case Stage::Version:
                // rfind from position 0 tests only the line's beginning. A size of 8 is the prefix
                // alone, with no version after it.
                if (line.rfind("version ", 0) != 0 || line.size() == 8) return Fail("no version line");
                replay_.version = std::string(line.substr(8));
                stage_ = Stage::Run;
                return true;
            case Stage::Run:
                if (line != "run headless" && line != "run window")
                    return Fail("no run line (run headless, or run window)");
                replay_.headless = line == "run headless";
                stage_ = Stage::Header;
                return true;
            case Stage::Header:
                if (line.rfind("option ", 0) == 0) return Option(line);
                if (line.rfind("store ", 0) == 0) return Store(line);
                // Option and store lines may be mixed, so the options are complete only when the
                // first other line comes.
                if (!OptionsGoTogether()) return false;
                stage_ = Stage::Events;
                return Line(line);
            case Stage::Events:
                // Only input lines begin with a digit. Once another line has ended this stage, a
                // later input is refused by Ending.
                if (!line.empty() && line[0] >= '0' && line[0] <= '9') return Event(line);
                stage_ = Stage::Ending;
                return Line(line);
            case Stage::Ending:
                return Ending(line);
            case Stage::Ended:
                return Fail("something follows the end line");
        }
        return false;
    }

    // Tells a file that is no replay from a replay in another format, and sets the error itself
    // because a line number would add nothing.
    bool Magic(std::string_view line) {
        int format = 0;
        if (line.rfind(kMagic, 0) != 0 || !ReadNumber(line.substr(kMagic.size()), format)) {
            error_ = "not a replay of tidyrooms (it does not begin with \"tidyrooms replay " +
                     std::to_string(Replay::kFormat) + "\")";
            return false;
        }
        if (format != Replay::kFormat) {
            error_ = "a replay in format " + std::to_string(format) + ", which this build does not read (it reads " +
                     std::to_string(Replay::kFormat) + ")";
            return false;
        }
        stage_ = Stage::Version;
        return true;
    }

    // The name runs to the first space and the argument is all that follows, spaces included:
    // "option --seed 7" gives --seed and 7.
    bool Option(std::string_view line) {
        const std::string_view rest = line.substr(7);
        const size_t space = rest.find(' ');
        Options::Kept kept{std::string(rest.substr(0, space)),
                           space == std::string_view::npos ? "" : std::string(rest.substr(space + 1))};
        for (const Options::Kept& k : replay_.options) {
            if (k.name == kept.name) return Fail(kept.name + " is given twice");
        }
        // Tried alone first, so that a bad option is reported at its own line; whether it fits the
        // others waits for OptionsGoTogether.
        const Options alone = Options{}.Replaying({kept});
        if (!alone.error.empty()) return Fail(alone.error);
        replay_.options.push_back(std::move(kept));
        return true;
    }

    bool OptionsGoTogether() {
        const Options all = Options{}.Replaying(replay_.options);
        if (all.error.empty()) return true;
        return Fail("the options before this line do not go together: " + all.error);
    }

    // An int line has exactly four words. A text may hold spaces, so its line has four or more and
    // the value is the whole rest after the key.
    bool Store(std::string_view line) {
        const std::vector<std::string_view> words = Words(line);
        if (words.size() < 4 || (words[1] != "int" && words[1] != "text"))
            return Fail("a store line is: store int|text KEY VALUE");
        Replay::Stored stored;
        stored.isInt = words[1] == "int";
        const std::optional<std::string> key = Unescape(words[2]);
        if (!key || key->empty()) return Fail("the store's key cannot be read");
        stored.key = *key;
        if (stored.isInt) {
            long long value = 0;
            if (words.size() != 4 || !ReadNumber(words[3], value)) return Fail("the store's int cannot be read");
            stored.value = std::to_string(value);
        } else {
            // Four words mean at least three spaces, so After has a value here.
            const std::optional<std::string> value = Unescape(*After(line, 3));
            if (!value) return Fail("the store's text cannot be read");
            stored.value = *value;
        }
        // Compared after unescaping, so two spellings of one key count as the same.
        for (const Replay::Stored& s : replay_.store) {
            if (s.key == stored.key) return Fail("the store names " + Escape(stored.key, true) + " twice");
        }
        replay_.store.push_back(std::move(stored));
        return true;
    }

    bool Event(std::string_view line) {
        const std::vector<std::string_view> words = Words(line);
        ReplayEvent e;
        if (!ReadNumber(words[0], e.frame) || e.frame < 0 || e.frame >= kMostFrames)
            return Fail("the frame number cannot be read");
        // Equal frames are allowed: several inputs before one frame keep the order of their lines.
        // ReplayPlayer walks the list once and relies on this order.
        if (!replay_.events.empty() && e.frame < replay_.events.back().frame)
            return Fail("the frames go back (" + std::to_string(e.frame) + " after " +
                        std::to_string(replay_.events.back().frame) + ")");
        const std::string_view kind = words.size() > 1 ? words[1] : "";
        const EventName* name = nullptr;
        for (const EventName& n : kEventNames) {
            if (n.name == kind) name = &n;
        }
        if (!name) return Fail("no such input: '" + Escape(kind, true) + "'");
        e.kind = name->kind;
        using Kind = ReplayEvent::Kind;
        bool read = true;
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                // The word count comes first, so the indexes after it are valid. The comparisons
                // with the farthest point are false for a NaN, which is thus refused.
                read = words.size() == 5 && ReadNumber(words[2], e.x) && ReadNumber(words[3], e.y) &&
                       ReadNumber(words[4], e.pointer) && std::fabs(e.x) <= kFarthestPoint &&
                       std::fabs(e.y) <= kFarthestPoint && e.pointer >= 0 && e.pointer <= kMostPointers;
                break;
            case Kind::Back:
            case Kind::Pause:
            case Kind::Resume:
                read = words.size() == 2;
                break;
            case Kind::Screen:
                read = words.size() == 4 && ReadNumber(words[2], e.width) && ReadNumber(words[3], e.height) &&
                       e.width >= 1 && e.height >= 1 && e.width <= kWidestScreen && e.height <= kWidestScreen;
                break;
            case Kind::Step:
                read =
                    words.size() == 3 && ReadNumber(words[2], e.seconds) && e.seconds >= 0 && e.seconds <= kLongestStep;
                break;
            case Kind::Idle:
                // A sleep has to be longer than zero, while a step of zero seconds is accepted.
                read = words.size() == 3 && ReadNumber(words[2], e.idleSeconds) && e.idleSeconds > 0 &&
                       e.idleSeconds <= kLongestIdle;
                break;
        }
        if (!read) return Fail("the " + std::string(name->name) + " input cannot be read");
        replay_.events.push_back(e);
        return true;
    }

    // Results may repeat but not come after the state; stopped and state are optional, and stopped
    // goes before state. Only the end line is required.
    bool Ending(std::string_view line) {
        if (line.rfind("result ", 0) == 0) {
            if (!replay_.state.empty()) return Fail("a result line follows the state line");
            replay_.results.emplace_back(line.substr(7));
            return true;
        }
        if (line.rfind("stopped ", 0) == 0) {
            if (!replay_.stopped.empty() || !replay_.state.empty()) return Fail("a stopped line out of its place");
            replay_.stopped = std::string(line.substr(8));
            return true;
        }
        if (line.rfind("state ", 0) == 0) {
            if (!replay_.state.empty()) return Fail("a second state line");
            replay_.state = std::string(line.substr(6));
            return true;
        }
        if (line.rfind("end ", 0) == 0) {
            if (!ReadNumber(line.substr(4), replay_.frames) || replay_.frames < 0 || replay_.frames > kMostFrames)
                return Fail("the end line's frame count cannot be read");
            // Frames count from 0, so with "end 90" the last one that can have an input is 89.
            if (!replay_.events.empty() && replay_.events.back().frame >= replay_.frames)
                return Fail("an input comes at frame " + std::to_string(replay_.events.back().frame) +
                            ", after the end");
            stage_ = Stage::Ended;
            return true;
        }
        // Quotes at most 40 bytes, with control bytes escaped, to keep the message short and on
        // one line.
        return Fail("cannot be read here: '" + Escape(line.substr(0, 40), false) + "'");
    }

    std::string_view text_;
    int line_ = 0;
    Stage stage_ = Stage::Magic;
    Replay replay_;
    std::string error_;
};

}  // namespace

// Keeps the order the reader's stages expect. Only the store's keys and values are escaped; the
// version, options, results, stop reason and state go out as they are and must hold no line break.
std::string Replay::ToText() const {
    std::ostringstream out;
    out << kMagic << kFormat << "\nversion " << version << "\nrun " << (headless ? "headless" : "window") << "\n";
    for (const Options::Kept& k : options)
        out << "option " << k.name << (k.argument.empty() ? "" : " ") << k.argument << "\n";
    // Spaces stay as they are in a value, which is the rest of its line, but not in a key, which
    // must be one word.
    for (const Stored& s : store)
        out << "store " << (s.isInt ? "int " : "text ") << Escape(s.key, true) << " " << Escape(s.value, false) << "\n";
    for (const ReplayEvent& e : events) {
        out << e.frame << " " << NameOf(e.kind);
        switch (e.kind) {
            case ReplayEvent::Kind::Down:
            case ReplayEvent::Kind::Move:
            case ReplayEvent::Kind::Up:
                out << " " << FloatText(e.x) << " " << FloatText(e.y) << " " << e.pointer;
                break;
            case ReplayEvent::Kind::Screen:
                out << " " << e.width << " " << e.height;
                break;
            case ReplayEvent::Kind::Step:
                out << " " << FloatText(e.seconds);
                break;
            case ReplayEvent::Kind::Idle:
                out << " " << FloatText(e.idleSeconds);
                break;
            // Back, pause and resume carry nothing after their name.
            default:
                break;
        }
        out << "\n";
    }
    for (const std::string& r : results) out << "result " << r << "\n";
    if (!stopped.empty()) out << "stopped " << stopped << "\n";
    if (!state.empty()) out << "state " << state << "\n";
    out << "end " << frames << "\n";
    return out.str();
}

// The size is checked here as well, for text that did not come through ReadFile.
ReplayRead Replay::Parse(std::string_view text) {
    if (text.size() > kLargestFile) return {std::nullopt, "too large for a replay"};
    return Reader(text).Run();
}

ReplayRead Replay::ReadFile(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code, the file system calls report failure instead of throwing.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {std::nullopt, path + ": no such file"};
    // A FIFO or a device would block the read or never end: only a plain file is read.
    if (!fs::is_regular_file(status)) return {std::nullopt, path + " is not a file"};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestFile) return {std::nullopt, path + ": too large for a replay"};
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Reading fewer bytes than the size found above counts as failure. An empty file passes here
    // and is refused by Parse.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return {std::nullopt, path + ": cannot be read"};
    ReplayRead read = Parse(text);
    if (!read.replay) read.error = path + ": " + read.error;
    return read;
}

bool Replay::WriteFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToText();
    // Flushed before the stream is tested, since a full disk may show only when the buffer is
    // written out. A file cut short by such a failure lacks its whole end line, so Parse refuses
    // it.
    out.flush();
    return static_cast<bool>(out);
}
