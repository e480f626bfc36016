/*
 * Draws a list of placements into memory and saves the result as a PNG, without opening a window.
 * The constructor finds the background layer and the label font; Render then builds a canvas,
 * draws background, sprites and optional guides on it, saves it and frees what it made. Positions
 * arrive in play-frame pixels and are shifted by one origin, which can be nonzero only when the
 * canvas is sized to the whole background. Textures are cached by resource name for one picture,
 * since they belong to that picture's renderer.
 */
#include "tools/roompreview/PreviewRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

// The HUD covers these bands of the play frame; nothing the player must touch belongs there.
constexpr float kHudTop = 150.0f;
constexpr float kHudBottom = 210.0f;
// The trash takes a dropped item within half a world unit; the camera shows 10 units over 1080 pixels.
constexpr float kTrashRadius = 0.5f * 108.0f;

void DrawCircle(SDL_Renderer* renderer, float cx, float cy, float radius) {
    constexpr int kSteps = 72;
    // One point more than the steps: the last lies at the full turn and closes the ring of 72
    // chords.
    SDL_FPoint points[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kSteps;
        points[i] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    SDL_RenderDrawLinesF(renderer, points, kSteps + 1);
}

void DrawCross(SDL_Renderer* renderer, float x, float y) {
    SDL_RenderDrawLineF(renderer, x - 8, y, x + 8, y);
    SDL_RenderDrawLineF(renderer, x, y - 8, x, y + 8);
    // The second pair, one pixel down and right, makes the strokes two pixels thick.
    SDL_RenderDrawLineF(renderer, x - 8, y + 1, x + 8, y + 1);
    SDL_RenderDrawLineF(renderer, x + 1, y - 8, x + 1, y + 8);
}

}  // namespace

PreviewRenderer::PreviewRenderer(const RoomMap& roomMap, Options opts) : map_(roomMap), options_(std::move(opts)) {
    for (const RoomMap::ImageLayer& layer : map_.ImageLayers()) {
        if (layer.name != "background") continue;
        const engine::Vec2 centre = RoomMap::ToTiled(layer.centre);
        background_ = layer.sprite;
        // The layer gives its centre, while SDL places by the top-left corner: a centre at x 960
        // and a width of 2400 give 960 - 1200 = -240.
        backgroundX_ = centre.x - layer.size.x / 2;
        backgroundY_ = centre.y - layer.size.y / 2;
        break;
    }
    // SDL_ttf must be initialised before this object is constructed, or the guides stay without
    // labels. A font that fails to open leaves font_ null, and DrawLabel then draws nothing.
    if (options_.guides && !options_.font.empty() && TTF_WasInit() != 0) {
        font_ = TTF_OpenFont(options_.font.c_str(), 16);
    }
}

PreviewRenderer::~PreviewRenderer() {
    ReleaseTextures();
    // The font must be closed while SDL_ttf is still running, so this object has to go before
    // TTF_Quit.
    if (font_ != nullptr) TTF_CloseFont(font_);
}

void PreviewRenderer::ReleaseTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    textures_.clear();
}

SDL_Texture* PreviewRenderer::Texture(SDL_Renderer* renderer, const std::string& resource,
                                      std::vector<std::string>& problems) {
    const auto found = textures_.find(resource);
    if (found != textures_.end()) return found->second;
    const std::string path = (std::filesystem::path(options_.assets) / "art" / (resource + ".png")).string();
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(path.c_str()); surface == nullptr) {
        problems.push_back(resource + ": cannot load " + path + ": " + IMG_GetError());
    } else {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            problems.push_back(resource + ": " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    // Failures are cached as null too, so a sprite used ten times is tried and reported once per
    // picture.
    textures_[resource] = texture;
    return texture;
}

bool PreviewRenderer::Render(const std::vector<Placement>& placements, const std::string& outPath,
                             std::vector<std::string>& problems) {
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool written = false;
    // Runs once; a break leaves it early for the shared cleanup below.
    do {
        // Without the background the bleed has no size; fall back to the frame alone.
        int width = static_cast<int>(RoomMap::kFrameWidth);
        int height = static_cast<int>(RoomMap::kFrameHeight);
        float originX = 0.0f;
        float originY = 0.0f;
        SDL_Surface* probe = nullptr;
        if (options_.bleed && !background_.empty()) {
            const std::string path = (std::filesystem::path(options_.assets) / "art" / (background_ + ".png")).string();
            // Loaded here just to learn the canvas size before a renderer exists. If this fails,
            // the frame size stays, and the later call to Texture reports an image it cannot load.
            probe = IMG_Load(path.c_str());
        }
        if (probe != nullptr) {
            width = probe->w;
            height = probe->h;
            // With the background's corner at -240 the origin becomes 240: the picture starts at
            // canvas x 0, and frame x 0 lands on 240.
            originX = -backgroundX_;
            originY = -backgroundY_;
            SDL_FreeSurface(probe);
        }
        canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas == nullptr) {
            problems.push_back(std::string("no canvas: ") + SDL_GetError());
            break;
        }
        // This renderer draws into the canvas's own pixels, so the surface can be saved directly.
        renderer = SDL_CreateSoftwareRenderer(canvas);
        if (renderer == nullptr) {
            problems.push_back(std::string("no software renderer: ") + SDL_GetError());
            break;
        }
        // Magenta shows wherever the background fails to cover the picture.
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);

        if (background_.empty()) {
            problems.push_back("the map names no background image");
        } else if (SDL_Texture* picture = Texture(renderer, background_, problems); picture != nullptr) {
            int w = 0;
            int h = 0;
            SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
            const SDL_FRect dst = {originX + backgroundX_, originY + backgroundY_, static_cast<float>(w),
                                   static_cast<float>(h)};
            SDL_RenderCopyF(renderer, picture, nullptr, &dst);
        }

        for (const Placement& placement : placements) {
            SDL_Texture* texture = Texture(renderer, placement.sprite, problems);
            if (texture == nullptr) continue;
            int w = 0;
            int h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            // The placement's point is the sprite's centre: at x 400, a 100 pixel wide image with
            // scaleX -1.5 is drawn 150 wide from 325 and flipped.
            const float drawW = std::fabs(placement.scaleX) * static_cast<float>(w);
            const float drawH = std::fabs(placement.scaleY) * static_cast<float>(h);
            const SDL_FRect dst = {originX + placement.x - drawW / 2.0f, originY + placement.y - drawH / 2.0f, drawW,
                                   drawH};
            // An int, because in C++ the OR of two SDL_RendererFlip values does not convert back
            // by itself; a sprite mirrored both ways needs both bits.
            int flip = SDL_FLIP_NONE;
            if (placement.scaleX < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
            if (placement.scaleY < 0.0f) flip |= SDL_FLIP_VERTICAL;
            // SDL turns clockwise on screen; the game's positive rotation is counter-clockwise.
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -placement.rotation, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        if (options_.guides) DrawGuides(renderer, originX, originY);
        // SDL may queue drawing commands, so this must come before the canvas is saved.
        SDL_RenderPresent(renderer);

        // A directory that cannot be made does not throw; the save below then fails and is
        // reported.
        if (const std::filesystem::path parent = std::filesystem::path(outPath).parent_path(); !parent.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(parent, ec);
        }
        if (IMG_SavePNG(canvas, outPath.c_str()) != 0) {
            problems.push_back("cannot write " + outPath + ": " + IMG_GetError());
            break;
        }
        // Sprites left out do not prevent this: true means a file was written, not that every
        // sprite is in it.
        written = true;
    } while (false);
    // Textures go first because destroying the renderer frees them too, which would leave the
    // cached pointers dangling. The canvas goes last because the renderer draws into it.
    ReleaseTextures();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (canvas != nullptr) SDL_FreeSurface(canvas);
    return written;
}

void PreviewRenderer::DrawGuides(SDL_Renderer* renderer, float originX, float originY) {
    const float w = RoomMap::kFrameWidth;
    const float h = RoomMap::kFrameHeight;
    // Needed for the alpha values to count; without it the bands would hide the picture beneath
    // them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 74, 59, 82, 60);
    const SDL_FRect top = {originX, originY, w, kHudTop};
    const SDL_FRect bottom = {originX, originY + h - kHudBottom, w, kHudBottom};
    SDL_RenderFillRectF(renderer, &top);
    SDL_RenderFillRectF(renderer, &bottom);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 200);
    const SDL_FRect frame = {originX, originY, w, h};
    SDL_RenderDrawRectF(renderer, &frame);

    for (const std::string& name : map_.AnchorOrder()) {
        // at() throws for an unknown name, so each name in AnchorOrder must be in Anchors.
        const engine::Vec2 at = RoomMap::ToTiled(map_.Anchors().at(name));
        if (name[0] == 'E') {
            SDL_SetRenderDrawColor(renderer, 0, 150, 60, 255);
        } else {
            SDL_SetRenderDrawColor(renderer, 220, 30, 30, 255);
        }
        DrawCross(renderer, originX + at.x, originY + at.y);
        DrawLabel(renderer, name, originX + at.x + 6, originY + at.y + 2);
    }
    for (const auto& [name, position] : map_.Markers()) {
        const engine::Vec2 at = RoomMap::ToTiled(position);
        // Set again for each marker, because DrawLabel changes the draw colour.
        SDL_SetRenderDrawColor(renderer, 30, 60, 220, 255);
        DrawCross(renderer, originX + at.x, originY + at.y);
        if (name == "Trash") DrawCircle(renderer, originX + at.x, originY + at.y, kTrashRadius);
        DrawLabel(renderer, name, originX + at.x + 6, originY + at.y + 2);
    }
}

void PreviewRenderer::DrawLabel(SDL_Renderer* renderer, const std::string& text, float x, float y) {
    if (font_ == nullptr) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{20, 20, 20, 255});
    if (surface == nullptr) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface); texture != nullptr) {
        // Pads the text by 2 pixels left and right and 1 above and below: a 40 by 18 label gets a
        // 44 by 20 backing.
        const SDL_FRect back = {x - 2, y - 1, static_cast<float>(surface->w) + 4, static_cast<float>(surface->h) + 2};
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 190);
        SDL_RenderFillRectF(renderer, &back);
        const SDL_FRect dst = {x, y, static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}
