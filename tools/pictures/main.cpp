// Draws the game's pictures into a content folder:
//
//     draw-pictures OUT_DIR [FILE...]
//
// With no FILE every picture of the catalogue is drawn; otherwise only those named (as listed,
// e.g. "coin.png"). Exits 1 with a message on an unknown name or a file it cannot write.

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "Pictures.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: draw-pictures OUT_DIR [FILE...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::set<std::string> wanted(argv + 2, argv + argc);
    const bool all = wanted.empty();
    try {
        for (const pictures::Picture& picture : pictures::Catalogue()) {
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
