#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a file whole, and parses JSON, with one form of fault line for every reader of the game
// and its tools:
//   "<name>: cannot be read (<why>)"
//   "<name>: not valid JSON at byte <n> (line <l>, column <c>: <what the parser expected>)"
// <name> is the file's path unless the caller names it in the terms its own lines use
// ("rooms/Room1.tmj"). Nothing here logs or throws: the caller decides what a fault costs.
class TextFile {
public:
    static bool Read(const std::filesystem::path& file, std::string& text, std::string& error,
                     std::string_view name = {});
    static bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error,
                          std::string_view name = {});
    static bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, std::string_view name);
    static bool ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                         std::string_view name = {});
    // Whether the file opens for reading, for readers that read it their own way (images): false with
    // the same "cannot be read" line.
    static bool Readable(const std::filesystem::path& file, std::string& error, std::string_view name = {});
};

}  // namespace engine
