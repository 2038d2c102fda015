// brenvik-calcola: the seasonal calculation of a project without windows.
#include <iostream>
#include <memory>

#include "app_state.h"

int main() {
    pdc::StderrMessages messages;
    auto app = std::make_unique<pdc::AppState>(messages);
    std::cout << "brenvik-calcola\n";
    return 0;
}
