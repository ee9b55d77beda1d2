/*
 * Opens a desktop window with visibility and vsync off, so frames need not wait for the screen's
 * refresh.
 */
#include "helpers/HiddenWindow.h"

#include "app/desktop/DesktopWindow.h"

std::unique_ptr<DesktopWindow> OpenHiddenWindow(int width, int height, std::string& error) {
    DesktopWindow::Settings settings;
    settings.Visible = false;
    settings.Vsync = false;
    settings.Width = width;
    settings.Height = height;
    return DesktopWindow::Open(settings, error);
}
