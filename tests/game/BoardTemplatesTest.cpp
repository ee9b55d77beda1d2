/*
 * Checks that a template missing a child its component binds is refused at load with an exact
 * message, rather than failing later in play. Each case takes the real template, renames one child
 * and loads the result from a temporary folder, so the content itself stays untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/GameKinds.h"
#include "helpers/TempFolder.h"
#include "helpers/TemplateEdit.h"

namespace fs = std::filesystem;

TEST(BoardTemplates, AChildTheWorldCanvasOrALandmarkBindsRenamedIsAContentErrorAtLoad) {
    RegisterGameKinds();
    const struct {
        const char* Template;
        const char* Renamed;
        const char* Message; // after the file's name
    } cases[] = {
        {"Canvas/WorldCanvas", "AreaLockUI/Unlock/Unlock_No",
         R"(object "WorldCanvas", component WorldCanvas: missing child "AreaLockUI/Unlock/Unlock_No", which WorldCanvas binds)"},
        {"Canvas/WorldCanvas", "Destroy",
         R"(object "WorldCanvas", component WorldCanvas: missing child "Destroy", which WorldCanvas binds)"},
        {"Board/BuffBlock", "BuffRange",
         R"(object "BuffBlock", component BuffBlock: missing child "BuffRange", which BuffBlock binds)"},
        {"Board/BuffBlock", "Lock/Num",
         R"(object "BuffBlock", component BuffBlock: missing child "Lock/Num", which BuffBlock binds)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Template) + " without " + c.Renamed);
        const std::string file = std::string("templates/") + c.Template + ".json";
        nlohmann::json root =
            nlohmann::json::parse(std::ifstream(fs::path(TIDETOWN_SOURCE_DIR) / "content" / file));
        // The path may lead through several levels, as in "Lock/Num"; only its last object is
        // renamed.
        Child(root, c.Renamed)["name"] = "Renamed";
        TempFolder folder("board-templates");
        // Written under the same relative path as in the content folder, since the expected
        // message starts with the full path of the file.
        folder.Write(file, root.dump());
        EXPECT_EQ(TemplateLoadError(folder.Root), (folder.Root / file).string() + ": " + c.Message);
    }
}
