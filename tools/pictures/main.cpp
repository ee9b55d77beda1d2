// Draws the game's pictures into a content folder:
//
//     draw-pictures [--icons] OUT_DIR [FILE...]
//
// With no FILE every picture of the catalogue is drawn; otherwise only those named (as listed,
// e.g. "coin.png"). --icons draws the browser page's icons instead of the game's pictures. Exits 1
// with a message on an unknown name or a file it cannot write.

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "Pictures.h"

int main(int argc, char** argv) {
    const bool icons = argc > 1 && std::string(argv[1]) == "--icons";
    const int first = icons ? 2 : 1;
    if (argc <= first) {
        std::cerr << "usage: draw-pictures [--icons] OUT_DIR [FILE...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[first];
    std::set<std::string> wanted(argv + first + 1, argv + argc);
    const bool all = wanted.empty();
    try {
        for (const pictures::Picture& picture : icons ? pictures::Icons() : pictures::Catalogue()) {
            if (!all && !wanted.erase(picture.File))
                continue;
            pictures::PictureCanvas canvas(picture.Width, picture.Height);
            picture.Draw(canvas);
            const std::filesystem::path file = out / picture.File;
            std::filesystem::create_directories(file.parent_path());
            canvas.WritePng(file);
            std::cout << file.string() << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "draw-pictures: " << error.what() << "\n";
        return 1;
    }
    for (const std::string& name : wanted) {
        std::cerr << "draw-pictures: no picture \"" << name << "\" in the catalogue\n";
        return 1;
    }
    return 0;
}
