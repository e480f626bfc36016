#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// The names of a path "a/b/c" in order. Empty parts ("a//b", a leading or trailing separator) are
// skipped, so "a/b/" and "a/b" name the same object. Lists of names (";"-separated) follow the same
// rule with their own separator.
std::vector<std::string_view> SplitPath(std::string_view path, char separator = '/');

// Whether o carries the last name of parts and its ancestors, nearest first, the names before it:
// "b/c" matches a "c" under a "b" anywhere in the hierarchy.
bool MatchesPath(const Object& o, const std::vector<std::string_view>& parts);

// The object's path from its root, the names joined by "/" ("Canvas/PopUps/PopUpPause"): how a line
// names an object so it can be found again.
std::string PathOf(const Object& o);

}  // namespace engine
