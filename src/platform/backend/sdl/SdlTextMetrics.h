#pragma once
// Installs the SDL_ttf measure of text (the renderer's own font and wrapping) as
// TextMetrics, for data checks run without a window. Keeps SDL_ttf open for the rest
// of the process; calling it again changes nothing.
namespace tc {
void InstallSdlTextMetrics();
}  // namespace tc
