#pragma once
namespace tc::app {
// The desktop's Escape key (and a phone's back key): in the menu it closes the settings
// panel when it shows, else works the back button while a screen is open over the
// main menu; pause and resume while a level is played; nothing otherwise.
void OnBackKey();
}  // namespace tc::app
