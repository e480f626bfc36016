/*
 * Builds each message afresh on every call; a new message must also be added to All() to be
 * returned there.
 */
#include "game/navigation/MessageTexts.h"

#include "engine/core/Strings.h"

namespace MessageTexts {

MessageText VideoNotAvailable() { return {"", engine::Tr("message.videoNotAvailable")}; }

MessageText ComingSoon() { return {engine::Tr("message.comingSoonTitle"), engine::Tr("message.comingSoon")}; }

std::vector<MessageText> All() { return {VideoNotAvailable(), ComingSoon()}; }

}  // namespace MessageTexts
