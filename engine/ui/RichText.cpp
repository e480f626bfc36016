#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

enum class TagName { Bold, Italic, Color, Size };

struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    std::string_view source;  // the token as written
    TagName tag = TagName::Bold;
    std::string_view value;
    bool literal = false;  // a tag that turned out to be shown as text
};

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag between '<' and '>', or nothing when the markup is not one of ours.
std::optional<Token> ReadTag(std::string_view inner, std::string_view source) {
    Token t;
    t.source = source;
    if (!inner.empty() && inner.front() == '/') {
        t.kind = Token::Kind::Close;
        inner.remove_prefix(1);
    } else {
        t.kind = Token::Kind::Open;
    }
    std::string_view name = inner, value;
    if (const size_t eq = inner.find('='); eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = Unquote(inner.substr(eq + 1));
    }
    if (name == "b") {
        t.tag = TagName::Bold;
    } else if (name == "i") {
        t.tag = TagName::Italic;
    } else if (name == "color") {
        t.tag = TagName::Color;
    } else if (name == "size") {
        t.tag = TagName::Size;
    } else {
        return std::nullopt;
    }
    const bool takesValue = t.tag == TagName::Color || t.tag == TagName::Size;
    if (t.kind == Token::Kind::Close) {
        if (!value.empty() || inner.find('=') != std::string_view::npos) return std::nullopt;
        return t;
    }
    if (takesValue != !value.empty()) return std::nullopt;
    if (t.tag == TagName::Color && !RichText::ParseColor(value)) return std::nullopt;
    if (t.tag == TagName::Size) {
        float size = 0;
        if (!ParseFloat(value, size) || !(size > 0)) return std::nullopt;
    }
    t.value = value;
    return t;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0, i = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) {
            Token t;
            t.source = text.substr(textStart, end - textStart);
            tokens.push_back(t);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::optional<Token> tag = ReadTag(text.substr(i + 1, close - i - 1), text.substr(i, close - i + 1));
        if (!tag) {
            i = close + 1;
            continue;
        }
        flushText(i);
        tokens.push_back(*tag);
        i = close + 1;
        textStart = i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs every closing tag with the innermost open one; whatever stays unpaired becomes text.
void MarkUnpaired(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Kind::Close) {
            if (!open.empty() && tokens[open.back()].tag == t.tag) {
                open.pop_back();
            } else {
                t.literal = true;
            }
        }
    }
    for (size_t i : open) tokens[i].literal = true;
}

void Append(std::vector<TextSpan>& spans, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().style == style) {
        spans.back().text.append(text);
    } else {
        spans.push_back({std::string(text), style});
    }
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0}},         {"white", {1, 1, 1}},         {"red", {1, 0, 0}},
    {"green", {0, 0.5f, 0}},      {"lime", {0, 1, 0}},          {"blue", {0, 0, 1}},
    {"yellow", {1, 1, 0}},        {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
    {"orange", {1, 0.65f, 0}},    {"purple", {0.5f, 0, 0.5f}},  {"brown", {0.65f, 0.16f, 0.16f}},
    {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"silver", {0.75f, 0.75f, 0.75f}},
    {"navy", {0, 0, 0.5f}},       {"teal", {0, 0.5f, 0.5f}},    {"maroon", {0.5f, 0, 0}},
    {"olive", {0.5f, 0.5f, 0}},   {"aqua", {0, 1, 1}},
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        for (size_t c = 0; c * 2 + 1 < value.size(); ++c) {
            unsigned byte = 0;
            const char* begin = value.data() + 1 + c * 2;
            const auto [end, error] = std::from_chars(begin, begin + 2, byte, 16);
            if (error != std::errc() || end != begin + 2) return std::nullopt;
            channels[c] = static_cast<float>(byte) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

std::vector<TextSpan> RichText::Plain(std::string_view text, const TextStyle& base) {
    std::vector<TextSpan> spans;
    Append(spans, text, base);
    return spans;
}

std::vector<TextSpan> RichText::Parse(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    MarkUnpaired(tokens);
    std::vector<TextSpan> spans;
    std::vector<TextStyle> styles{base};
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || t.literal) {
            Append(spans, t.source, styles.back());
            continue;
        }
        if (t.kind == Token::Kind::Close) {
            styles.pop_back();
            continue;
        }
        TextStyle style = styles.back();
        switch (t.tag) {
            case TagName::Bold:
                style.bold = true;
                break;
            case TagName::Italic:
                style.italic = true;
                break;
            case TagName::Color: {
                // The colour's alpha multiplies the text's own, so a fading text fades its coloured words too.
                const Color c = *ParseColor(t.value);
                style.color = {c.r, c.g, c.b, c.a * base.color.a};
                break;
            }
            case TagName::Size: {
                float size = 0;
                ParseFloat(t.value, size);
                style.size = size;
                break;
            }
        }
        styles.push_back(style);
    }
    return spans;
}

}  // namespace engine
