/*
 * Answers a repeated launch by showing the main window, whatever the arguments were.
 */
#include "lib/second_instance.hpp"

#include "lib/window_rules.hpp"

namespace app_lib {

void on_second_instance(const shell::AppHandle& app, const std::vector<std::string>&, const std::string&) {
    show_main_window(app);
}

}  // namespace app_lib
