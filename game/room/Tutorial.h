#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/room/TutorialLines.h"
#include "game/state/TutorialState.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class CleaningTool;
class TutorialGuide;

// The first-visit tutorial of a room: a hand pointer shows four gestures in turn (clean with the
// first tool, tap an item, drag an item home, press the hint button) and waits for the player to
// copy each. Tutorial mode is bTutorial true with GameData::TutorialShown 0; items, tools and the
// hint button advance TutorialPhase when the player performs a step (both statics in TutorialState).
class Tutorial : public engine::Behaviour, public TutorialState {
public:
    // The running tutorial, set before its first frame; items read its markers through it.
    inline static engine::Ref<Tutorial> Instance;

    engine::Ref<engine::Animator> animPointer;
    engine::Ref<engine::Button> btnHints;
    engine::Ref<engine::Object> F1Start;
    engine::Ref<engine::Object> F1End;
    engine::Ref<engine::Object> F2Start;
    engine::Ref<engine::Object> F3Start;
    engine::Ref<engine::Object> F3End;
    engine::Ref<engine::Object> F4Start;
    engine::Ref<CleaningTool> ct1;

    // Runs before the first frame, once the room set-up has enabled the behaviour: takes the room's
    // markers, shows the pointer and starts at step A when the tutorial was never finished.
    void OnStart() override;

    // Ends the tutorial of this room: the pointer's container goes, the steps stop, the behaviour
    // is disabled.
    void DestroyTut();

    // One step of the tutorial, chosen by TutorialPhase; it starts its successor by name before it
    // ends, so exactly one run is alive. Ends for good at phase 10 and above, or with DestroyTut.
    engine::Sequence TutorialProgress();

    // Brings the hand to the start of a step, then shows the step's line beside it and dims the room
    // around the step's target. Public for the layout check, which shows each step in turn.
    void ShowStep(TutorialStep step);
    // The guide on the pointer's container, or null once the tutorial is over.
    TutorialGuide* Guide() const;

    static void Describe(engine::ClassInfo<Tutorial>& info);

private:
    // Brings the hand to the start of a step and waits there for seconds in all. A hand still in sight
    // from the last demonstration fades out first, inside that time, so it never leaps across the room
    // in view.
    engine::Sequence ShowAt(TutorialStep step, float seconds);
    // The step's line and spot, with the hand at the step's start.
    void ShowGuide(TutorialStep step);
    engine::Sequence StepTool();
    engine::Sequence StepTap();
    engine::Sequence StepDrag();
    engine::Sequence StepHint();
    // Waits for the player in steps A and C: success phase, or 5 s without a drag of the first tool.
    engine::Sequence WaitForPlayer(Phase waitingPhase, Phase successPhase, Phase retryPhase);

    void ResolveRoomMarkers();
    engine::Object* Pointer() const;
    void MovePointer(const engine::Ref<engine::Object>& to);
    // The pointer at factor t of the way from one marker to another, the end moved by endShift.
    void MovePointerBetween(const engine::Ref<engine::Object>& from, const engine::Ref<engine::Object>& to, float t,
                            engine::Vec3 endShift = {});
    void SetPointerScale(engine::Vec3 scale);
    void Trigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HandInSight() const;
    bool ToolDragged() const;
};
