#include "game/navigation/MessageTexts.h"

namespace MessageTexts {

std::vector<MessageText> All() { return {{"", kVideoNotAvailable}, {kComingSoonTitle, kComingSoon}}; }

}  // namespace MessageTexts
