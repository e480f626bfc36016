#pragma once

namespace engine {

// What a behaviour header needs to declare its static Describe and name its enumerations, without
// the registry and the JSON library behind it: only the source that describes the class includes
// engine/core/ClassRegistry.h.
template <class T>
class ClassInfo;

// The names of an enumeration's values, in value order, so scene files can write them by name.
// A game enumeration specialises it: template <> struct EnumNames<ToolType> { static ... };
template <class E>
struct EnumNames;

}  // namespace engine
