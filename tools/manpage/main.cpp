// Writes the manual page of tidyrooms (troff) to standard output, from the option table --help uses.
#include <iostream>

#include "app/Options.h"
#include "app/Version.h"

int main() {
    std::cout << Options::ManPage(VersionText());
    return 0;
}
