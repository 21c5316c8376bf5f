/*
 * Fills the type registry by hand in one pass: the shared base, then enums and records, then the
 * components, each component and record under a string equal to its class name. A kind added to
 * this folder needs its own line here.
 */
#include "substeps/SubstepsTypes.h"

#include "level/SubStep.h"
#include "platform/core/Reflection.h"
#include "substeps/AnimationStep.h"
#include "substeps/AnimationSubstepCompleteEvent.h"
#include "substeps/CameraZooming.h"
#include "substeps/CheckEyeSight.h"
#include "substeps/ImageFill.h"
#include "substeps/ItemScroller.h"
#include "substeps/ItemSelectionSubStep.h"
#include "substeps/PressCorrectItem.h"
#include "substeps/SelectionPanel.h"
#include "substeps/SequenceStep.h"
#include "substeps/SpriteChanger.h"
#include "substeps/SpriteFade.h"
#include "substeps/Sprite_Click_Check.h"
#include "substeps/TransformChange.h"

namespace tc {

void RegisterSubstepsTypes() {
    // The base first: every kind names it with t.base<SubStep>().
    Registry::AddComponent<SubStep>("SubStep");

    // Enums and records go in ahead of the components whose fields use them: SpriteFade has a
    // Fade, TransformChange an AnimType and a list of MyTransform.
    Registry::AddEnum<AnimType>();
    Registry::AddEnum<Fade>();
    Registry::AddRecord<MyTransform>("MyTransform");
    Registry::AddRecord<ItemsOnDisplay>("ItemsOnDisplay");

    // Not every component below is a sub-step: SpriteChanger and Sprite_Click_Check derive
    // straight from Component and do not name the base.
    Registry::AddComponent<TransformChange>("TransformChange");
    Registry::AddComponent<ImageFill>("ImageFill");
    Registry::AddComponent<SpriteFade>("SpriteFade");
    Registry::AddComponent<SequenceStep>("SequenceStep");
    Registry::AddComponent<SpriteChanger>("SpriteChanger");
    Registry::AddComponent<PressCorrectItem>("PressCorrectItem");
    Registry::AddComponent<SelectionPanel>("SelectionPanel");
    Registry::AddComponent<Sprite_Click_Check>("Sprite_Click_Check");
    Registry::AddComponent<CheckEyeSight>("CheckEyeSight");
    Registry::AddComponent<ItemScroller>("ItemScroller");
    Registry::AddComponent<ItemSelectionSubStep>("ItemSelectionSubStep");
    Registry::AddComponent<AnimationStep>("AnimationStep");
    Registry::AddComponent<AnimationSubstepCompleteEvent>("AnimationSubstepCompleteEvent");
    Registry::AddComponent<CameraZooming>("CameraZooming");
}

}  // namespace tc
