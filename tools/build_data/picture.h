#pragma once
#include <string>

namespace pdc::build {

// The main window's picture, drawn here: a house, its heat pump and the pipes between them, as the bytes
// of an uncompressed 8-bit Windows bitmap (960 x 480).
std::string mainWindowPicture();

// Writes it as "immagine2.bmp" into outDir.
void writeMainWindowPicture(const std::string& outDir);

} // namespace pdc::build
