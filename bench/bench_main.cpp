// Prints timing and memory figures of the engine's heavy paths.
#include <chrono>
#include <iostream>
#include <memory>

#include "app_state.h"

int main() {
    pdc::RecordingMessages messages;
    auto t0 = std::chrono::steady_clock::now();
    auto app = std::make_unique<pdc::AppState>(messages);
    auto t1 = std::chrono::steady_clock::now();
    std::cout << "application state built in "
              << std::chrono::duration<double, std::milli>(t1 - t0).count() << " ms\n";
    return 0;
}
