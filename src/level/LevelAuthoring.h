#pragma once
// The designers' authoring commands, as plain functions over the JSON of a loaded
// template or scene (the format of platform/data). Each edits the JSON in place and
// returns how many components it changed; the command-line tool reads the file,
// calls one and writes it back. None runs during play.
#include "platform/base/Json.h"

namespace tc::LevelAuthoring {

// GameManager "SetPutIntrayName": every Step whose PutTrayObjectPlaceHolder is an
// object of the tree with a SpriteRenderer gets that renderer sorting order 100,
// and the renderer of its first child (if any) sorting order 99.
int SetNames(nlohmann::json& root);
// GameManager "CoinsReward": every Level_Manager's coinsReward from its totalTask.
int SetCoinsLevel(nlohmann::json& root);
int CoinsForTaskCount(int totalTask);
// Level_Manager "SetStepCount": totalTask = the direct children of the level's root
// object that carry a Step, counted afresh each time.
int SetStepCount(nlohmann::json& root);
// Step "SetTraySpriteScale": TraySpriteScale = the local scale (x, y) of its
// PutTrayObjectPlaceHolder. Applied to every Step of the tree.
int SetTraySpriteScale(nlohmann::json& root);
// Step "SetHandPos": ToPos x, y = the local position x, y of its
// TrayObjectPlaceHolder; FromPos x, y = (0, -3.27); the z components stay.
int SetHandPos(nlohmann::json& root);
// HelpingHand "SetSprite": OperationObject = the hand's own SpriteRenderer; both
// curves a constant 1 from time 0 to 1.
int SetSprite(nlohmann::json& root);

}  // namespace tc::LevelAuthoring
