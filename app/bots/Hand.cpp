/*
 * Forwards each call to the engine's input, world or screen unless the hand is lifted; then the
 * call does nothing, and the caller gets no sign of it.
 */
#include "app/bots/Hand.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

// A default hand has lifted_ false, so injecting nothing has to be asked for here.
Hand Hand::Lifted() {
    Hand hand;
    hand.lifted_ = true;
    return hand;
}

void Hand::Down(engine::Vec2 screen) const {
    if (!lifted_) engine::Input::InjectPointerDown(screen);
}

void Hand::Move(engine::Vec2 screen) const {
    if (!lifted_) engine::Input::InjectPointerMove(screen);
}

void Hand::Up(engine::Vec2 screen) const {
    if (!lifted_) engine::Input::InjectPointerUp(screen);
}

void Hand::Back() const {
    if (!lifted_) engine::Input::InjectBack();
}

void Hand::SetAppPaused(engine::World& world, bool paused) const {
    if (!lifted_) world.SetAppPaused(paused);
}

void Hand::SetScreen(int width, int height) const {
    if (!lifted_) engine::Screen::SetSize(width, height);
}
