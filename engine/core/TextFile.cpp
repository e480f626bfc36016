#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string NameOf(const std::filesystem::path& file, std::string_view name) {
    return name.empty() ? file.string() : std::string(name);
}

std::string Why(int number) {
    switch (number) {
        case ENOENT:
            return "it does not exist";
        case EISDIR:
            return "it is a folder";
        case EACCES:
            return "permission denied";
        default:
            return std::strerror(number);
    }
}

std::string CannotRead(const std::filesystem::path& file, std::string_view name, int number) {
    return NameOf(file, name) + ": cannot be read (" + Why(number) + ")";
}

// The file open for reading, or null with the line saying why not.
std::FILE* Open(const std::filesystem::path& file, std::string& error, std::string_view name) {
    std::error_code ec;
    // A folder opens for reading on some systems and then reads as nothing.
    if (std::filesystem::is_directory(file, ec)) {
        error = CannotRead(file, name, EISDIR);
        return nullptr;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) error = CannotRead(file, name, errno);
    return in;
}

// One sized read where the size is known: sounds run to megabytes.
template <typename Buffer>
bool ReadInto(const std::filesystem::path& file, Buffer& out, std::string& error, std::string_view name) {
    out.clear();
    const auto fail = [&](int number) {
        error = CannotRead(file, name, number);
        out.clear();
        return false;
    };
    std::error_code ec;
    std::FILE* in = Open(file, error, name);
    if (!in) return false;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec) out.reserve(static_cast<size_t>(size));
    char chunk[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.insert(out.end(), chunk, chunk + got);
    const bool broken = std::ferror(in) != 0;
    const int number = errno;
    std::fclose(in);
    if (broken) return fail(number ? number : EIO);
    error.clear();
    return true;
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error while parsing ..."; the part a person editing the file uses follows "parse error at ", or
// the bracketed exception name when there is no position.
std::string Reason(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (const size_t at = what.find("parse error at "); at != std::string_view::npos)
        return std::string(what.substr(at + std::string_view("parse error at ").size()));
    if (!what.empty() && what.front() == '[') {
        if (const size_t close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

}  // namespace

bool TextFile::Read(const std::filesystem::path& file, std::string& text, std::string& error, std::string_view name) {
    return ReadInto(file, text, error, name);
}

bool TextFile::ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error,
                         std::string_view name) {
    return ReadInto(file, bytes, error, name);
}

bool TextFile::Readable(const std::filesystem::path& file, std::string& error, std::string_view name) {
    std::FILE* in = Open(file, error, name);
    if (!in) return false;
    std::fclose(in);
    error.clear();
    return true;
}

bool TextFile::ParseJson(std::string_view text, nlohmann::json& out, std::string& error, std::string_view name) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string(name) + ": not valid JSON at byte " + std::to_string(e.byte) + " (" + Reason(e) + ")";
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double has no byte position.
        error = std::string(name) + ": not valid JSON (" + Reason(e) + ")";
        return false;
    }
    error.clear();
    return true;
}

bool TextFile::ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                        std::string_view name) {
    std::string text;
    return Read(file, text, error, name) && ParseJson(text, out, error, NameOf(file, name));
}

}  // namespace engine
