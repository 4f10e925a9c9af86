#pragma once
// The title bar on GTK: the program draws it itself, as the window's title bar, with the window
// buttons at its leading end. Points are GTK's logical pixels; y is turned downwards only where
// a widget is placed. Main thread only.

#include "platform/titlebar.hpp"

typedef struct _GtkWindow GtkWindow;

namespace platform::titlebar {

struct TitleBarOptions {
    bool show_title = false;
    bool closable = true;
    bool minimizable = true;
    bool maximizable = true;
};

// Makes the window's title bar ours; the window owns it and its layer from then on.
void install_linux_title_bar(GtkWindow* window, const TitleBarOptions& options);

// The layer of a window with such a title bar; nullptr for any other window.
Window* linux_window(GtkWindow* window);

Toolkit& linux_toolkit();

}  // namespace platform::titlebar
