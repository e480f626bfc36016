#pragma once

namespace engine {

// The processors the process may run on, and the processor time it has used.
class Processors {
public:
    // The cores this process may be scheduled on (its affinity mask, as `taskset` sets it), at
    // least 1: what sizing a pool of workers goes by, not the cores the machine has.
    static int Usable();

    struct TimeUsed {
        double user = 0;    // seconds, every thread of the process
        double system = 0;  // seconds in the kernel on its behalf
        double Total() const { return user + system; }
    };
    static TimeUsed Used();
};

}  // namespace engine
