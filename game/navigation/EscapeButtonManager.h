#pragma once
#include <stack>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Sequence.h"

// Gives the device's back key its meaning on every screen. A stack of back-key entries, each naming
// a method of the current screen ("name", or "name*param" for one string argument): screens push a
// base entry when they load, popups push one that closes them. A press sends the top entry as a
// named message, to "Canvas" for "ClosePopUpMenuEsc" and to the main camera object otherwise.
// While the screen's input blocker ("Canvas/BlockAll") is up the key is swallowed like a touch.
// One instance lives for the whole run, from before the first "Home".
class EscapeButtonManager : public engine::Behaviour {
public:
    bool bDisableEsc = false;
    inline static std::stack<std::string> EscapeButonFunctionStack;

    // Pushes functionName, or functionName + "*" + functionParam when the parameter is not empty.
    static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
    // An entry's method and parameter. Only the first two pieces count: a parameter loses whatever
    // follows its own "*"; an entry without one has an empty parameter.
    struct Entry {
        std::string name, param;
    };
    static Entry SplitEntry(const std::string& entry);

    // Runs before the first frame: the manager survives every scene load.
    void OnStart() override;
    // Runs after every scene load: a fresh stack with the loaded screen's base entry.
    void OnSceneLoaded(const std::string& sceneName) override;
    // Runs every frame: turns a back-key press into the top entry's message.
    void OnUpdate() override;

    static void Describe(engine::ClassInfo<EscapeButtonManager>& info);

private:
    void SendTopEntry();
    // Keeps the back key dead for two seconds after a press, so a double press sends one message.
    engine::Sequence DisableEsc();
};
