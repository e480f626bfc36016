#pragma once
#include <functional>

// The frame loop of a windowed run. step() runs one frame and says how many milliseconds to wait
// before the next one, or -1 once the run is over; end() then gives the run's exit code.
//
// On the desktop this is a plain loop that sleeps as step() asks and returns end()'s code. In a
// browser the page's animation frames pace the steps, and it never returns: after the last step,
// end() runs, the app quits as it would after the loop, and the program exits with that code.
int RunFrameLoop(const std::function<int()>& step, const std::function<int()>& end);
