#pragma once
#include "app/Options.h"

// Runs tidyrooms as the options say and returns the process exit code:
// 0 success, 1 a failure (a lost autoplay, a failed check), 2 a usage error.
int RunApp(const Options& options);
