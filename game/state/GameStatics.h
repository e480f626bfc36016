#pragma once
#include "engine/core/ClassLoadValues.h"

// The class-load values of every game static: each class's record, made beside its statics, joins
// this list, so a new run restores them all (ResetGameStatics) and a test reads what a static held
// when the program loaded instead of writing it again.
inline engine::ClassLoadList& GameStatics() {
    static engine::ClassLoadList list;
    return list;
}
