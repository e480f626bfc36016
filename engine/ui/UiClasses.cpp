#include "engine/ui/UiClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiClasses() {
    ClassRegistry::Register<Canvas>("Canvas");
    ClassRegistry::Register<RectTransform>("RectTransform");
    ClassRegistry::Register<Image>("Image");
    ClassRegistry::Register<Text>("Text");
    ClassRegistry::Register<Button>("Button");
    ClassRegistry::Register<Group>("Group");
    ClassRegistry::Register<Mask>("Mask");
    ClassRegistry::Register<ScrollView>("ScrollView");
    ClassRegistry::Register<GridLayout>("GridLayout");
}

}  // namespace engine
