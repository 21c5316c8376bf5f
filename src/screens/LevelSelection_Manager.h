#pragma once
// The level-selection screen ("UI/Level"), in the menu and inside a level: one
// button per level, marked locked, played or next to play from the save record,
// the view opened at the first levels and scrolled from there towards the next level
// to play, and the start of the level the player picks. Rebuilt from the record each
// time it becomes active; no state of its own between activations.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Button;
class General_Manager;
class Image;
class ScrollRect;
class Sprite;
class Text;

// One level button.
struct LevelsUI {
    Ref<Button> levelBtn;
    Ref<Image> levelStatusIcon;
    Ref<Text> levelNoTxt;  // shown only for open levels
    Ref<GameObject> GoldenStars;  // shown on played levels

    static void Reflect(TypeBuilder<LevelsUI>& t);
};

class LevelSelection_Manager : public Component {
public:
    Ref<General_Manager> generalManager;
    std::vector<LevelsUI> levelsUIElements;  // entry 0 is the first level
    std::shared_ptr<Sprite> levelToPlay;
    std::shared_ptr<Sprite> levelPlayed;
    std::shared_ptr<Sprite> levelLocked;
    Ref<ScrollRect> scroller;  // vertical, three buttons to a row, first level at the top
    int levelsUnlocked = 0;    // the record's, limited to totalLevels and the buttons
    int totalLevels = 0;

    void LevelStats();
    void LoadLevel(int i);
    void BackBtn();

    // Vertical normalized position (1 = top) that brings the row of the next level
    // to play into view; may lie outside 0..1 (the scroll view clamps it).
    static float ScrollTarget(int levelsUnlocked, int totalLevels);

    void OnActivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<LevelSelection_Manager>& t);

private:
    void SetUpUI();
    void GpLoading();
    Routine LoadScene();
};

}  // namespace tc
