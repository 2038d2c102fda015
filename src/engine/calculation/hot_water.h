#pragma once

namespace pdc {
struct AppState;

// Hot-water volume of the dwelling, litres per day, from its floor area S (m²).
double dhwLitresPerDay(double floorArea);
// The same for the project's floor area.
double dhwLitresPerDay(const AppState& app);

// Heat to warm the day's hot water from 15 °C to dhwTemp every day of the year, kWh per year.
double dhwAnnualEnergy(const AppState& app);

// "Calcolo acqua calda sanitaria": for each month the hours at full power and the electricity the heat
// pump needs for the month's hot-water demand (cold source the month's mean air temperature, hot source
// dhwTemp), with the notes and legend; stores the month results and the season sums.
void dhwBalance(AppState& app);

} // namespace pdc
