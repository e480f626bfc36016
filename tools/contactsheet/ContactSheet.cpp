#include "tools/contactsheet/ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kPad = 10;
constexpr uint32_t kSheetColour = 0x2F2733FF;
constexpr uint32_t kCheckLight = 0x9C96A8FF;
constexpr uint32_t kCheckDark = 0x8B8598FF;
constexpr int kCheck = 16;

}  // namespace

ContactSheet::ContactSheet(Options opts) : options_(std::move(opts)) {
    options_.cell = std::max(options_.cell, 32);
    options_.columns = std::max(options_.columns, 1);
    if (!options_.font.empty() && TTF_WasInit() != 0) {
        labelFont_ = TTF_OpenFont(options_.font.c_str(), 13);
        sectionFont_ = TTF_OpenFont(options_.font.c_str(), 22);
    }
}

ContactSheet::~ContactSheet() {
    if (labelFont_ != nullptr) TTF_CloseFont(labelFont_);
    if (sectionFont_ != nullptr) TTF_CloseFont(sectionFont_);
}

int ContactSheet::AddFolder(const std::string& root, std::vector<std::string>& problems) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.push_back(root + ": not a folder");
        return 0;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path());
    }
    if (ec) problems.push_back(root + ": " + ec.message());
    std::sort(files.begin(), files.end());

    int added = 0;
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, root, ec);
        std::string resource = (rel.parent_path() / rel.stem()).generic_string();
        if (resource.rfind(options_.only, 0) != 0) continue;
        std::string error;
        Picture picture = Picture::Load(file.string(), error);
        if (picture.Empty()) {
            problems.push_back(file.string() + ": " + error);
            continue;
        }
        Entry entry;
        entry.section = rel.parent_path().generic_string();
        entry.name = rel.stem().string();
        entry.width = picture.Width();
        entry.height = picture.Height();
        entry.thumbnail = picture.ShrunkToFit(options_.cell, options_.cell);
        entries_.push_back(std::move(entry));
        ++added;
    }
    return added;
}

int ContactSheet::LabelHeight() const { return labelFont_ != nullptr ? TTF_FontLineSkip(labelFont_) * 2 : 0; }

int ContactSheet::SectionHeight() const {
    return sectionFont_ != nullptr ? TTF_FontLineSkip(sectionFont_) + kPad : kPad;
}

Picture ContactSheet::Text(const std::string& text, TTF_Font* font, uint32_t rgb) const {
    if (font == nullptr || text.empty()) return {};
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    Picture picture = Picture::FromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return picture;
}

Picture ContactSheet::Compose() const {
    const int cellWidth = options_.cell + kPad;
    const int cellHeight = options_.cell + LabelHeight() + kPad;
    const int sheetWidth = kPad + options_.columns * cellWidth;

    // First pass places the cells: every section starts a row of its own under its heading.
    struct Placed {
        const Entry* entry;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int y = kPad;
    int column = 0;
    std::string section = "\n";  // matches no folder name, so the first entry opens a section
    for (const Entry& entry : entries_) {
        if (entry.section != section || column == options_.columns) {
            if (column > 0) y += cellHeight;
            column = 0;
            if (entry.section != section) {
                section = entry.section;
                headings.emplace_back(section.empty() ? "(top)" : section, y);
                y += SectionHeight();
            }
        }
        placed.push_back({&entry, kPad + column * cellWidth, y});
        ++column;
    }
    if (column > 0) y += cellHeight;

    Picture sheet(sheetWidth, std::max(y, kPad * 2), kSheetColour);
    for (const auto& [title, top] : headings) sheet.Draw(Text(title, sectionFont_, 0xFFD166), kPad, top);
    for (const Placed& p : placed) {
        for (int cy = 0; cy < options_.cell; cy += kCheck) {
            for (int cx = 0; cx < options_.cell; cx += kCheck) {
                const bool light = ((cx / kCheck) + (cy / kCheck)) % 2 == 0;
                sheet.FillRect(p.x + cx, p.y + cy, std::min(kCheck, options_.cell - cx),
                               std::min(kCheck, options_.cell - cy), light ? kCheckLight : kCheckDark);
            }
        }
        const Picture& thumb = p.entry->thumbnail;
        sheet.Draw(thumb, p.x + (options_.cell - thumb.Width()) / 2, p.y + (options_.cell - thumb.Height()) / 2);
        const int labelTop = p.y + options_.cell + 2;
        Picture name = Text(p.entry->name, labelFont_, 0xFFFDF7).ShrunkToFit(options_.cell, options_.cell);
        sheet.Draw(name, p.x, labelTop);
        const std::string size = std::to_string(p.entry->width) + "x" + std::to_string(p.entry->height);
        sheet.Draw(Text(size, labelFont_, 0xB8A4E3), p.x, labelTop + LabelHeight() / 2);
    }
    return sheet;
}
