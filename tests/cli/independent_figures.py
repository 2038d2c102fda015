#!/usr/bin/env python3
"""Figures of the fixture project's calculation, computed from first principles without the program.

The fixture archive (tests/fixtures/archivi_pdc, see its README) holds a synthetic hourly year, heat pump 1
"Aria-Acqua UNI 6" (UNI tables) and part-load class 1 "ON-OFF". Its progetto_1 is Udine (the reference
province itself, so the hourly year is used as it is), zone E, floor area 95 m², specific demand 80 kWh/m²,
flow 40 °C, hot water 55 °C, activation -10..16 °C, 0.25 EUR/kWh.
This script redoes the seasonal calculation with those inputs; the end-to-end test of brenvik-calcola
compares the report with the figures it prints. Run: python3 tests/cli/independent_figures.py
"""
import math

DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MEAN_UDINE = 13.6


def tenths(x):  # nearest tenth, halves away from zero
    return math.copysign(math.floor(abs(x) * 10 + 0.5), x) / 10


def synthetic(hour):
    day = (hour - 1) // 24 + 1
    hd = (hour - 1) % 24
    return tenths(MEAN_UDINE - 10 * math.cos(2 * math.pi * (day - 15) / 365)
                  - 5 * math.cos(2 * math.pi * (hd - 4) / 24))


year = []  # (month, day, T)
h = 0
for m in range(1, 13):
    for d in range(1, DAYS[m - 1] + 1):
        for _ in range(24):
            h += 1
            year.append((m, d, synthetic(h)))


def in_period(day, month):  # zone E: 15 October to 15 April
    return not (4 < month < 10 or (month == 10 and day < 15) or (month == 4 and day > 15))


# Heat pump 1: UNI rows -7, 2, 7, 12 °C at 35, 45, 55 °C, rows -10 and 16 extrapolated.
def uni(rows):
    r2, r3, r4, r5 = rows
    r1 = [a - (b - a) * 3 / 9 for a, b in zip(r2, r3)]
    r6 = [b + (b - a) * 4 / 5 for a, b in zip(r4, r5)]
    return [r1, r2, r3, r4, r5, r6]


POWER = uni([[6, 5.5, 5], [7.5, 7, 6.5], [9, 8.5, 8], [10, 9.5, 9]])
COP = uni([[2.5, 2.1, 1.8], [3.1, 2.6, 2.2], [4.1, 3.3, 2.7], [4.6, 3.8, 3.1]])
COLD = [-10, -7, 2, 7, 12, 16]
HOT = [35, 45, 55]


def bracket(axis, x):
    for i in range(len(axis) - 1):
        if axis[i] <= x <= axis[i + 1]:
            return i


def table(t, tc, th):
    tc = max(-10, min(16, tc))
    th = max(35, min(55, th))
    c, k = bracket(COLD, tc), bracket(HOT, th)
    fh = (th - HOT[k]) / (HOT[k + 1] - HOT[k])
    p = t[c][k] + (t[c][k + 1] - t[c][k]) * fh
    q = t[c + 1][k] + (t[c + 1][k + 1] - t[c + 1][k]) * fh
    return p + (q - p) * (tc - COLD[c]) / (COLD[c + 1] - COLD[c])


LOAD = [0, 20, 40, 60, 80, 100]
FACTOR = [80, 85, 90, 95, 98, 100]


def part_load(car):
    x = car * 100
    for i in range(5):
        if LOAD[i] <= x <= LOAD[i + 1]:
            r = (x - LOAD[i]) * (FACTOR[i + 1] - FACTOR[i]) / (LOAD[i + 1] - LOAD[i]) + FACTOR[i]
    return r / 100


FLOW, DHW_T, TMIN, TMAX, PRICE = 40, 55, -10, 16, 0.25

# Demand spread over the degree-hours of the heating period.
annual = 95 * 80
dh = [0.0] * 13
for m, d, t in year:
    if in_period(d, m) and t < 20:
        dh[m] += 20 - t
S = sum(dh)
ks = annual / S
ft = [annual * dh[m] / S if m else 0 for m in range(13)]

# Heating balance.
etc, etf, eea, hours = [0.0] * 13, [0.0] * 13, [0.0] * 13, [0] * 13
for m, d, t in year:
    if in_period(d, m) and TMIN <= t <= TMAX:
        wter = (20 - t) * ks
        wt = table(POWER, t, FLOW)
        car = min(wter / wt, 1)
        copt = table(COP, t, FLOW) * part_load(car)
        etc[m] += wt
        etf[m] += wt * car
        eea[m] += wt * car / copt
        hours[m] += 1

# Hot water.
litres = 4.514 * math.exp(-0.2356 * math.log(95)) * 95
dhw_annual = litres * 365 * 38.379 * (DHW_T - 15) / 33000
dhw_month = dhw_annual / 12
mean = [0.0] * 13
for m in range(1, 13):
    temps = [t for mm, _, t in year if mm == m]
    mean[m] = sum(temps) / len(temps)
dhw_hours = [dhw_month / table(POWER, mean[m], DHW_T) if m else 0 for m in range(13)]
dhw_eea = [dhw_month / table(COP, mean[m], DHW_T) if m else 0 for m in range(13)]

print("KS = %.3f  S = %.0f" % (ks, S))
for m in [10, 11, 12, 1, 2, 3, 4]:
    print("month %2d FT %7.0f ETC %7.0f ETF %7.0f EEA %7.0f hours %5d" % (m, ft[m], etc[m], etf[m], eea[m], hours[m]))
Setc, Setf, Seea, Sh = sum(etc), sum(etf), sum(eea), sum(hours)
print("season ETC %.0f ETF %.0f EEA %.0f hours %d COP %.2f coverage %.1f cost %.0f unit %.3f"
      % (Setc, Setf, Seea, Sh, Setf / Seea, 100 * Setf / annual, Seea * PRICE, Seea * PRICE / Setf))
print("DHW litres %.1f annual %.0f month %.1f hours %.0f EEA %.0f COP %.2f"
      % (litres, dhw_annual, dhw_month, sum(dhw_hours), sum(dhw_eea), dhw_annual / sum(dhw_eea)))
for m in (1, 12):
    print("DHW month %2d TA %.1f WC %.2f COP %.2f ore %.1f EEA %.1f"
          % (m, mean[m], table(POWER, mean[m], DHW_T), table(COP, mean[m], DHW_T), dhw_hours[m], dhw_eea[m]))
cost = (Seea + sum(dhw_eea)) * PRICE
print("summary cost %.0f unit %.3f" % (cost, cost / (Setf + dhw_annual)))
for m in (1, 12):
    total = hours[m] + dhw_hours[m]
    print("summary month %2d hours %.0f%s" % (m, total, " >%d" % (DAYS[m - 1] * 24) if total > DAYS[m - 1] * 24 else ""))

# Coldest day of January or December.
best = {}
for m, first in ((12, 335), (1, 1)):
    for dy in range(first, first + 31):
        temps = [year[(dy - 1) * 24 + j][2] for j in range(24)]
        er = sum((20 - t) * ks for t in temps) + dhw_month / 31
        ef = sum(table(POWER, t, FLOW) for t in temps)
        if m not in best or er > best[m][0]:
            best[m] = (er, ef, dy)
m = 12 if best[12][0] >= best[1][0] else 1
er, ef, dy = best[m]
print("coldest day %d of month %d (day of year %d) ER %.1f EF %.1f diff%% %.1f" %
      (dy - (334 if m == 12 else 0), m, dy, er, ef, 100 - 100 * er / ef))
