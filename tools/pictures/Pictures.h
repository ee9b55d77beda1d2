#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PictureCanvas.h"

namespace pictures {

// One picture of the game: its file under content/pictures/, its size, and how it is drawn.
struct Picture {
    std::string File;
    int Width = 0;
    int Height = 0;
    std::function<void(PictureCanvas&)> Draw;
};

// Every picture the tool makes. To add one, write its drawing and list it in Catalogue().
const std::vector<Picture>& Catalogue();
// The browser page's icons (home screen, touch icon, favicon), drawn into tools/web/icons.
const std::vector<Picture>& Icons();

} // namespace pictures
