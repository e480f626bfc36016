/*
 * Picks the failed popup's line from the static task counts in GameData each time the popup is
 * enabled.
 */
#include "game/room/OutOfTimeMessage.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "game/state/GameData.h"

void OutOfTimeMessage::OnEnable() {
    if (txtMessage) txtMessage->SetText(LineFor(GameData::CompletedTasks, GameData::TotalTasks));
}

std::string OutOfTimeMessage::LineFor(int done, int total) {
    // Whole numbers avoid rounding: 19 of 24 compares 95 with 96, not close; 20 gives 100.
    const bool close = total > 0 && done * 5 >= total * 4;
    return engine::Tr(close ? "lost.close" : "lost.far");
}

void OutOfTimeMessage::Describe(engine::ClassInfo<OutOfTimeMessage>& info) {
    info.Field("txtMessage", &OutOfTimeMessage::txtMessage);
}
