#pragma once
#include <string>
#include <string_view>

#include "engine/output/canvas.h"
#include "engine/output/plot.h"

namespace pdc {
struct AppState;

// The chart routine set in chartPainter, drawn on the plot's device (nothing while it is unset), then the
// plot is ended: world scaling off and plotClose. Returns false when a DXF file could not be written.
bool drawChart(AppState& app, Plotter& plotter);

// Graph window (TForm8): what its activation draws on the window's canvas, the size of the whole screen.
// The canvas starts with the window's font, Times New Roman size 8, and a pen 2 wide.
void paintGraphWindow(AppState& app, Canvas& screen);

// The graph window's caption: the name of the chart it shows (the stored chart's number and title, the
// study, the heat pump or the part-load class); two blanks while there is nothing to show.
std::string graphWindowCaption(const AppState& app);

// "STAMPA": the chart on one printer page (printer pen 5 wide); the caller begins and ends the document.
void printChart(AppState& app, Canvas& page);

// "dxf": the chart into a DXF file named by dxfFileNameFor(fileName). Returns false when nothing was
// written (the user has been told why).
bool exportChartDxf(AppState& app, std::string_view fileName);

// The DXF file of a name chosen in the save dialog: ".DXF" appended unless the name already ends in
// ".dxf" in any letter case.
std::string dxfFileNameFor(std::string_view name);

} // namespace pdc
