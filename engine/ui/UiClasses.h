#pragma once

namespace engine {

// Registers the user-interface behaviours by the names scene files use: "Canvas", "RectTransform",
// "Image", "Text", "Button", "Group", "Mask", "ScrollView", "GridLayout".
void RegisterUiClasses();

}  // namespace engine
