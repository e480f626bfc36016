/*
 * Asks the operating system which cores the process may use and how much processor time it has
 * spent.
 */
#include "engine/core/Processors.h"

#include <sched.h>
#include <sys/resource.h>

#include <thread>

namespace engine {
namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

}  // namespace

int Processors::Usable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    // Reached when the mask cannot be read; hardware_concurrency may return 0 for unknown, hence
    // the floor of 1.
    const unsigned known = std::thread::hardware_concurrency();
    return known > 0 ? static_cast<int>(known) : 1;
}

Processors::TimeUsed Processors::Used() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return {};
    return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

}  // namespace engine
