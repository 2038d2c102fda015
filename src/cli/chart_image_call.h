#pragma once
#include <cstddef>
#include <string>

namespace pdc {
struct AppState;
class Canvas;

// What brenvik-calcola hands the chart-image module: the state whose chart is drawn and the engine's
// drawing routines (the module holds only the Qt side); the module hands back the image's bytes, which the
// program saves as it saves every file. Program and module come from one build:
// the entry's name carries the version of this call and the module refuses a state of another size.
enum class ChartImageKind { png, pdf };

struct ChartImageCall {
    std::size_t stateSize = 0; // sizeof(AppState) in the program
    AppState* app = nullptr;
    ChartImageKind kind = ChartImageKind::png;
    void (*paintWindow)(AppState&, Canvas&) = nullptr;
    void (*print)(AppState&, Canvas&) = nullptr;
    std::string bytes; // the image drawn
    std::string error; // why the image was not drawn
};

// The module's name without the system's prefix and suffix (libbrenvik_immagini.so, libbrenvik_immagini.dll).
inline constexpr const char* kChartImageModule = "brenvik_immagini";
inline constexpr const char* kChartImageEntry = "brenvik_chart_image_2";

} // namespace pdc
