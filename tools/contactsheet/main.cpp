// contactsheet --in FOLDER --out SHEET.png [--cell PX] [--columns N] [--only PREFIX] [--font TTF]
// Tiles every PNG under FOLDER into one sheet. Exit codes: 0 written, 1 failed, 2 usage.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/contactsheet/ContactSheet.h"

namespace {

#ifdef TIDY_CONTACT_SHEET_FONT
constexpr const char* kDefaultFont = TIDY_CONTACT_SHEET_FONT;
#else
constexpr const char* kDefaultFont = "";
#endif

int Usage(const char* why) {
    std::fprintf(stderr, "contactsheet: %s\n", why);
    std::fprintf(stderr,
                 "usage: contactsheet --in FOLDER --out SHEET.png [--cell PX] [--columns N] "
                 "[--only PREFIX] [--font TTF]\n");
    return 2;
}

bool ParseInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string in;
    std::string out;
    ContactSheet::Options options;
    options.font = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--in") {
            in = value;
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--only") {
            options.only = value;
        } else if (arg == "--font") {
            options.font = value;
        } else if (arg == "--cell") {
            if (!ParseInt(value, options.cell)) return Usage("--cell needs a positive number");
        } else if (arg == "--columns") {
            if (!ParseInt(value, options.columns)) return Usage("--columns needs a positive number");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (in.empty() || out.empty()) return Usage("--in and --out are needed");

    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) std::fprintf(stderr, "contactsheet: no labels: %s\n", TTF_GetError());
    int status = 0;
    {
        ContactSheet sheet(options);
        std::vector<std::string> problems;
        const int count = sheet.AddFolder(in, problems);
        for (const std::string& problem : problems) std::fprintf(stderr, "contactsheet: %s\n", problem.c_str());
        std::string error;
        if (count == 0) {
            std::fprintf(stderr, "contactsheet: no PNG found under %s\n", in.c_str());
            status = 1;
        } else if (!sheet.Compose().SavePng(out, error)) {
            std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", out.c_str(), error.c_str());
            status = 1;
        } else {
            std::printf("contactsheet: %d sprites -> %s\n", count, out.c_str());
        }
    }
    if (TTF_WasInit() != 0) TTF_Quit();
    IMG_Quit();
    return status;
}
