#pragma once

#include <memory>
#include <string>

class DesktopWindow;

// A desktop window nobody sees, for the GL context a test draws in; null, with the reason in
// error, when none opens.
std::unique_ptr<DesktopWindow> OpenHiddenWindow(int width, int height, std::string& error);
