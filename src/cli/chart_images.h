#pragma once
#include <string>

namespace pdc {
struct AppState;

// Writes the chart routine set in app.charts.chartPainter as a PNG image of the screen the charts are laid
// out for (app.charts.screenWidth x screenHeight), as the graph window shows it, or as a one-page PDF, as
// "STAMPA" prints it. path is UTF-8. Returns false with the reason in error. The images are drawn by the
// chart-image module (built with the Qt part), loaded at the first image.
bool writeChartPng(AppState& app, const std::string& path, std::string& error);
bool writeChartPdf(AppState& app, const std::string& path, std::string& error);

} // namespace pdc
