/*
 * Repaints the dots only when the carousel's currentCharacter differs from shown_, which starts at
 * -1 so that element 0 is painted on the first update too.
 */
#include "game/navigation/PageDots.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/navigation/ScrollRectSnapController.h"

void PageDots::OnUpdate() {
    if (!carousel || carousel->currentCharacter == shown_) return;
    shown_ = carousel->currentCharacter;
    // A child without an Image still takes up an index.
    for (size_t i = 0; i < object().ChildCount(); ++i) {
        if (engine::Image* dot = object().Child(i)->Get<engine::Image>())
            dot->SetSprite(static_cast<int>(i) == shown_ ? dotOn : dotOff);
    }
}

void PageDots::Describe(engine::ClassInfo<PageDots>& info) {
    info.Field("carousel", &PageDots::carousel);
    info.Field("dotOn", &PageDots::dotOn);
    info.Field("dotOff", &PageDots::dotOff);
}
