#pragma once
namespace tc::app {
// The desktop's Escape key: the menu's back button while a screen is open over the
// main menu, pause and resume while a level is played, nothing otherwise.
void OnBackKey();
}  // namespace tc::app
