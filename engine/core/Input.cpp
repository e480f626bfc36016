#include "engine/core/Input.h"

namespace engine {

void Input::Inject(const InputEvent& event) { queue_.push_back(event); }

std::vector<InputEvent> Input::BeginFrame() {
    std::vector<InputEvent> events;
    events.swap(queue_);
    wentDown_ = wentUp_ = back_ = false;

    std::vector<InputEvent> kept;
    kept.reserve(events.size());
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::Back) {
            back_ = true;
            kept.push_back(e);
            continue;
        }
        // One pointer at a time: a second finger is ignored until the first one lifts.
        if (e.kind == InputEvent::Kind::PointerDown) {
            if (primaryId_ >= 0 && primaryId_ != e.pointerId && !multiTouch_) continue;
            if (primaryId_ < 0) primaryId_ = e.pointerId;
        } else if (e.pointerId != primaryId_ && primaryId_ >= 0 && !multiTouch_) {
            continue;
        }
        if (e.pointerId == primaryId_ || primaryId_ < 0) {
            position_ = e.position;
            if (e.kind == InputEvent::Kind::PointerDown) {
                wentDown_ = true;
                held_ = true;
            } else if (e.kind == InputEvent::Kind::PointerUp) {
                wentUp_ = true;
                held_ = false;
                primaryId_ = -1;
            }
        }
        kept.push_back(e);
    }
    return kept;
}

void Input::Reset() { classLoad_.Restore(); }

}  // namespace engine
