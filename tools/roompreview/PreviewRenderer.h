#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/content/RoomMap.h"
#include "tools/roompreview/PlacementPlan.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// Draws a room picture with SDL's software renderer: the background, then the placed sprites in
// drawing order, each scaled about its centre and turned (counter-clockwise positive) like the game
// draws it, optionally with guides (the HUD bands, anchors, markers, trash radius).
class PreviewRenderer {
public:
    struct Options {
        std::string assets;  // the built asset folder: <assets>/art/<resource>.png
        bool bleed = false;  // show the whole background, not only the play frame
        bool guides = false;
        std::string font;  // TrueType font for guide labels; empty: no labels
    };

    PreviewRenderer(const RoomMap& map, Options options);
    ~PreviewRenderer();
    PreviewRenderer(const PreviewRenderer&) = delete;
    PreviewRenderer& operator=(const PreviewRenderer&) = delete;

    // Writes one picture. Sprites that cannot be loaded are left out and named in `problems`.
    bool Render(const std::vector<Placement>& placements, const std::string& outPath,
                std::vector<std::string>& problems);

private:
    SDL_Texture* Texture(SDL_Renderer* renderer, const std::string& resource, std::vector<std::string>& problems);
    void DrawGuides(SDL_Renderer* renderer, float originX, float originY);
    void DrawLabel(SDL_Renderer* renderer, const std::string& text, float x, float y);
    void ReleaseTextures();

    const RoomMap& map_;
    // The map's image layer "background": its sprite ("" when the map has none) and where its
    // top-left corner lies in frame pixels.
    std::string background_;
    float backgroundX_ = 0.0f;
    float backgroundY_ = 0.0f;
    Options options_;
    std::map<std::string, SDL_Texture*> textures_;  // per renderer; cleared after each picture
    TTF_Font* font_ = nullptr;
};
