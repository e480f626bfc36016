#pragma once
#include <cstdlib>
#include <filesystem>

// The assets the build made, as ctest names them (TIDY_ASSETS), else the build tree's when a test
// runs by hand from the top of the checkout.
inline std::filesystem::path BuiltAssetsDir() {
    const char* assets = std::getenv("TIDY_ASSETS");
    return assets ? assets : "build/dev/assets";
}

// The built assets when they hold that file, else the sources (TIDY_SOURCE, or the checkout the
// test runs from), for the files the build only copies.
inline std::filesystem::path AssetsHolding(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(BuiltAssetsDir() / file, ec)) return BuiltAssetsDir();
    const char* source = std::getenv("TIDY_SOURCE");
    return std::filesystem::path(source ? source : ".") / "assets";
}
