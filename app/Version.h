#pragma once

// The version of this build: the project's version, then the git commit it was built from when it
// was built from a checkout, for example "0.1.0 (git 4ff9fe9c1a2b)". A "+" after the commit means
// the sources had changes of their own.
const char* VersionText();
