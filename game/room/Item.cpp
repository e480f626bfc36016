#include "game/room/Item.h"

void Item::ResetStatics() {
    bCleaning = false;
    TopBorder = 0;
    LeftBorder = 0;
}

void Item::Describe(engine::ClassInfo<Item>& info) {
    info.Field("itemActionType", &Item::itemActionType);
    info.Field("SnapItemOffset", &Item::SnapItemOffset);
    info.Field("endScaleFactor", &Item::endScaleFactor);
}
