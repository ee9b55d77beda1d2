#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// For tests that load a real template with one part changed.

// The object at a child path ("Top/Image/Money") below a template's root; throws when there is
// none, naming the path.
nlohmann::json& Child(nlohmann::json& root, const std::string& path);

// What loading the templates under a content folder reports: the content error's text, or
// "loaded" when they load.
std::string TemplateLoadError(const std::filesystem::path& content);
