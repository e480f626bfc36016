# The cross build for 64-bit ARM Linux (phones with a touch-first desktop, single-board computers):
# Debian's cross compiler and the arm64 libraries installed beside the host's through multiarch
# (scripts/setup --arch arm64). The programs the build runs (the synthesiser, the room pictures,
# the manual page) and the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Multiarch puts the target's libraries in the host's own tree (/usr/lib/aarch64-linux-gnu): they
# are searched there, the host's programs (rsvg-convert, gzip) where they are.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the target")

# One game on every build: a fused multiply-add rounds once where x86-64 rounds twice, so ARM's
# default of fusing would move the game's numbers (and the bots' lines) off the x86 ones.
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# The target's C library is the multiarch one in the host's tree, loader included: the cross
# compiler's own copy under /usr/aarch64-linux-gnu is another build of it, and its loader with the
# multiarch libc hangs the first thread a program starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
