#pragma once
// The program's own windows that are plain widgets (the clipboard window, the statistics window) are
// announced to a screen reader as windows, not as fillers.
class QWidget;

// Call from the window's constructor; the role holds for every window of its class.
void announceAsWindow(QWidget* window);
