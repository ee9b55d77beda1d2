/*
 * Checks that a panel template lacking a child its component binds is refused at load with one
 * exact message. Each row renames a single object in a copy of the real template, writes that copy
 * alone to a temporary folder and loads it from there.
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

namespace {

// Parses the file anew on each call, so one row's rename can't leak into the next. A missing file
// makes the parse throw, which fails the test.
nlohmann::json RealTemplate(const std::string& name) {
    std::ifstream file(fs::path(TIDETOWN_SOURCE_DIR) / "content/templates/UI" / (name + ".json"));
    return nlohmann::json::parse(file);
}

} // namespace

TEST(PanelTemplates, AChildThePanelBindsRenamedIsAContentErrorAtLoad) {
    RegisterGameKinds();
    const struct {
        const char* Panel;
        // May be a parent of the bound path: renaming "Tip/Tip" is reported as "Tip/Tip/Text"
        // missing.
        const char* Renamed;
        const char* Message; // after the file's name
    } cases[] = {
        {"MainPanel", "Top/Image/Money",
         R"(object "MainPanel", component MainPanel: missing child "Top/Image/Money", which MainPanel binds)"},
        {"MainPanel", "Tip/Tip",
         R"(object "MainPanel", component MainPanel: missing child "Tip/Tip/Text", which MainPanel binds)"},
        {"MainPanel", "Buttom/Num/Text",
         R"(object "MainPanel", component MainPanel: missing child "Buttom/Num/Text", which MainPanel binds)"},
        {"MainPanel", "Buttom/Speed/Consume",
         R"(object "MainPanel/Buttom/Speed", component BaseItemCom: missing child "Consume", which BaseItemCom binds)"},
        {"BuffPanel", "Icons",
         R"(object "BuffPanel", component BuffPanel: missing child "Icons", which BuffPanel binds)"},
        {"LoadPanel", "Image/Text",
         R"(object "LoadPanel", component LoadPanel: missing child "Image/Text", which LoadPanel binds)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Panel) + " without " + c.Renamed);
        nlohmann::json panel = RealTemplate(c.Panel);
        // Only the name changes; the object and its children stay, so the lookup by path is what
        // fails.
        Child(panel, c.Renamed)["name"] = "Renamed";
        TempFolder folder("panels");
        const std::string file = std::string("templates/UI/") + c.Panel + ".json";
        folder.Write(file, panel.dump());
        // Compares the whole text, so a wrong path or an additional error fails too.
        EXPECT_EQ(TemplateLoadError(folder.Root), (folder.Root / file).string() + ": " + c.Message);
    }
}
