#pragma once
#include <string>
#include <vector>

#include "tools/contactsheet/Picture.h"

typedef struct _TTF_Font TTF_Font;

// Lays sprites out on one sheet: a section per folder, a checkered cell per sprite (so that white
// glyphs and transparent edges show), and under each cell its resource path and authored size.
class ContactSheet {
public:
    struct Options {
        int cell = 200;  // largest side a sprite is shown at; smaller sprites keep their size
        int columns = 10;
        std::string font;  // a TrueType font for the labels; empty or unreadable: no labels
        std::string only;  // keep resource paths starting with this
    };

    explicit ContactSheet(Options options);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Adds every PNG under root, in path order. A file that cannot be read is reported in `problems`
    // and left out. Returns how many sprites were added.
    int AddFolder(const std::string& root, std::vector<std::string>& problems);
    Picture Compose() const;

private:
    struct Entry {
        std::string section;  // the folder, "UI/Icons"
        std::string name;     // the file without extension, "Pause"
        int width = 0;        // authored size
        int height = 0;
        Picture thumbnail;
    };

    int LabelHeight() const;
    int SectionHeight() const;
    Picture Text(const std::string& text, TTF_Font* font, uint32_t rgb) const;

    Options options_;
    std::vector<Entry> entries_;
    TTF_Font* labelFont_ = nullptr;
    TTF_Font* sectionFont_ = nullptr;
};
