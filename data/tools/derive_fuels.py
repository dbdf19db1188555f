#!/usr/bin/env python3
"""Derives the flue-gas coefficients of data/db/brst.csv from fuel compositions.

The coefficients feed these formulas of the calculation (sigma = CO2 in vol %
of the dry flue gas, t in degC, Q_F in kW):

  mass flow        m   = (fm1 / sigma + fm2) * Q_F            [g/s]
  water vapour     H2O = 100 / (1 + fw / sigma) + 1.1         [vol %]
  gas constant     R   = R_L * (1 + fR * sigma), R_L = 288     [J/(kg K)]
  heat capacity    cp  = (1011 + 0.05 t + 0.0003 t^2
                          + (fc0 + fc1 t + fc2 t^2) * sigma) / (1 + fc3 sigma)

Method (stoichiometric combustion per kg of fuel, dry combustion air of
20.95 vol % O2, ideal gases, molar volume 22.414 m3/kmol):
  * CO2max, fm1, fm2 and fw follow exactly from the mole balance, because the
    flue-gas mass per kg of fuel is linear in 1/sigma.
  * fR (dry operation, column FR_OK): least-squares fit of (R/R_L - 1)/sigma
    for the flue gas with all its water as vapour, sigma from 0.4*CO2max to
    CO2max.
  * fR (wet operation, column FR_MK): the same with the water-vapour content
    limited to saturation at 40 degC (7.3 vol %), as in a condensing section.
  * fc0..fc3: linear least squares of cp*(1 + fc3 sigma) - air polynomial =
    (fc0 + fc1 t + fc2 t^2) sigma over t = 0..400 degC and the sigma range
    above; species heat capacities from the NIST Shomate equations.

Run: python3 data/tools/derive_fuels.py  (prints the coefficient columns).
"""
import math

RU = 8314.462  # J/(kmol K)
M = {"CO2": 44.0095, "H2O": 18.0153, "N2": 28.0134, "O2": 31.9988, "SO2": 64.064, "AR": 39.948}
AIR_O2 = 0.2095
R_L = 288.0

# NIST Shomate coefficients (A, B, C, D, E), t = T/1000 K
SHOMATE = {
    "N2": [(500, (28.98641, 1.853978, -9.647459, 16.63537, 0.000117)),
           (2000, (19.50583, 19.88705, -8.598535, 1.369784, 0.527601))],
    "O2": [(700, (31.32234, -20.23531, 57.86644, -36.50624, -0.007374)),
           (2000, (30.03235, 8.772972, -3.988133, 0.788313, -0.741599))],
    "CO2": [(1200, (24.99735, 55.18696, -33.69137, 7.948387, -0.136638))],
    "H2O": [(1700, (30.09200, 6.832514, 6.793435, -2.534480, 0.082139))],
    "SO2": [(1200, (21.43049, 74.35094, -57.75217, 16.35534, 0.086731))],
}


def cp_molar(species, T):
    for tmax, (a, b, c, d, e) in SHOMATE[species]:
        if T <= tmax:
            break
    t = T / 1000.0
    return a + b * t + c * t * t + d * t ** 3 + e / (t * t)  # J/(mol K)


def products_per_kg(fuel):
    """kmol per kg fuel of CO2, H2O, SO2, N2 and the stoichiometric O2."""
    if "gas" in fuel:  # volume fractions of a fuel gas
        comp = fuel["gas"]
        # molecules: name -> (C, H, O2 demand handled below, molar mass)
        atoms = {"CH4": (1, 4), "C2H6": (2, 6), "C3H8": (3, 8), "C4H10": (4, 10)}
        mm = {"CH4": 16.043, "C2H6": 30.069, "C3H8": 44.096, "C4H10": 58.122,
              "CO2": 44.0095, "N2": 28.0134}
        mass = sum(x * mm[k] for k, x in comp.items())  # kg per kmol of fuel gas
        co2 = comp.get("CO2", 0.0)
        h2o = 0.0
        o2 = 0.0
        for k, (c, h) in atoms.items():
            x = comp.get(k, 0.0)
            co2 += x * c
            h2o += x * h / 2
            o2 += x * (c + h / 4)
        n2 = comp.get("N2", 0.0)
        return dict(CO2=co2 / mass, H2O=h2o / mass, SO2=0.0, N2=n2 / mass, O2=o2 / mass, ash=0.0)
    c, h, o, n, s, w, a = (fuel.get(k, 0.0) for k in ("c", "h", "o", "n", "s", "w", "ash"))
    return dict(CO2=c / 12.011, H2O=h / 2.016 + w / 18.0153, SO2=s / 32.06, N2=n / 28.0134,
                O2=c / 12.011 + h / 4.032 + s / 32.06 - o / 31.9988, ash=a)


def flue_gas(p, sigma):
    """Wet flue-gas moles per kg fuel at the dry CO2 content sigma (%)."""
    air = p["O2"] / AIR_O2
    dry_st = p["CO2"] + p["SO2"] + p["N2"] + air * (1 - AIR_O2)
    dry = 100.0 * p["CO2"] / sigma
    excess = dry - dry_st
    return {"CO2": p["CO2"], "SO2": p["SO2"], "H2O": p["H2O"],
            "N2": p["N2"] + (air + excess) * (1 - AIR_O2), "O2": excess * AIR_O2}


def derive(fuel):
    p = products_per_kg(fuel)
    air = p["O2"] / AIR_O2
    dry_st = p["CO2"] + p["SO2"] + p["N2"] + air * (1 - AIR_O2)
    co2max = 100.0 * p["CO2"] / dry_st
    hu_kj = fuel["hu"] * 3600.0  # kWh/kg -> kJ/kg
    air_mass = 28.9647
    a = air_mass * 100.0 * p["CO2"]
    b = (1.0 - p["ash"]) + air_mass * (air - dry_st)
    fm1 = 1000.0 * a / hu_kj
    fm2 = 1000.0 * b / hu_kj
    fw = 100.0 * p["CO2"] / p["H2O"] if p["H2O"] > 0 else 99999.0
    sigmas = [co2max * (0.4 + 0.6 * i / 12) for i in range(13)]

    def fit_fr(wet_limit):
        num = den = 0.0
        for s in sigmas:
            g = flue_gas(p, s)
            tot = sum(g.values())
            if wet_limit is not None:
                dry = tot - g["H2O"]
                g["H2O"] = min(g["H2O"], dry * wet_limit / (1 - wet_limit))
                tot = sum(g.values())
            mmix = sum(g[k] * M[k] for k in g) / tot
            y = RU / mmix / R_L - 1.0
            num += y * s
            den += s * s
        return num / den

    fr_ok = fit_fr(None)
    fr_mk = fit_fr(0.073)
    # heat capacity: unknowns fc0, fc1, fc2, fc3
    ata = [[0.0] * 4 for _ in range(4)]
    atb = [0.0] * 4
    for s in sigmas:
        g = flue_gas(p, s)
        mass = sum(g[k] * M[k] for k in g)
        for ti in range(0, 401, 25):
            T = ti + 273.15
            cp = sum(g[k] * cp_molar(k, T) for k in g) * 1000.0 / mass  # J/(kg K)
            base = 1011 + 0.05 * ti + 0.0003 * ti * ti
            row = [s, s * ti, s * ti * ti, -cp * s]
            rhs = cp - base
            for i in range(4):
                atb[i] += row[i] * rhs
                for j in range(4):
                    ata[i][j] += row[i] * row[j]
    fc = solve(ata, atb)
    return dict(CO2MAX=co2max, FM1=fm1, FM2=fm2, FR_OK=fr_ok, FR_MK=fr_mk,
                FC0=fc[0], FC1=fc[1], FC2=fc[2], FC3=fc[3], FW=fw)


def solve(a, b):
    n = len(b)
    a = [row[:] + [b[i]] for i, row in enumerate(a)]
    for i in range(n):
        piv = max(range(i, n), key=lambda r: abs(a[r][i]))
        a[i], a[piv] = a[piv], a[i]
        for r in range(n):
            if r != i:
                f = a[r][i] / a[i][i]
                for c in range(i, n + 1):
                    a[r][c] -= f * a[i][c]
    return [a[i][n] / a[i][i] for i in range(n)]


# "Erdgas": the mixed natural gas of the program's general natural-gas rows;
# "Erdgas H": a high-methane H gas.
NG = {"gas": {"CH4": 0.930, "C2H6": 0.030, "C3H8": 0.010, "C4H10": 0.003, "CO2": 0.010, "N2": 0.017}}
NG_H = {"gas": {"CH4": 0.970, "C2H6": 0.015, "C3H8": 0.005, "C4H10": 0.001, "CO2": 0.002, "N2": 0.007}}
LPG = {"gas": {"C3H8": 0.95, "C4H10": 0.05}}
WOOD_DRY = dict(c=0.500, h=0.060, o=0.428, n=0.002, ash=0.010)


def wood(w, hu_dry_mj=18.5):
    f = {k: v * (1 - w) for k, v in WOOD_DRY.items()}
    f["w"] = w
    f["hu"] = (hu_dry_mj * (1 - w) - 2.443 * w) / 3.6
    return f


def gas_hu(fuel, lhv):
    comp = fuel["gas"]
    mm = {"CH4": 16.043, "C2H6": 30.069, "C3H8": 44.096, "C4H10": 58.122, "CO2": 44.0095, "N2": 28.0134}
    mass = sum(x * mm[k] for k, x in comp.items())
    return sum(comp.get(k, 0.0) * v for k, v in lhv.items()) / mass / 3600.0  # kJ/kmol / (kg/kmol) -> kWh/kg


LHV = {"CH4": 802.3e3, "C2H6": 1428.6e3, "C3H8": 2043.1e3, "C4H10": 2657.3e3}  # kJ/kmol
for g in (NG, NG_H, LPG):
    g["hu"] = gas_hu(g, LHV)

OIL_EL_LS = dict(c=0.860, h=0.137, s=0.00005, o=0.0015, n=0.00145, hu=42.8 / 3.6)  # EL, 50 ppm sulphur
OIL_EL = dict(c=0.859, h=0.136, s=0.001, o=0.002, n=0.002, hu=42.7 / 3.6)
OIL_S1 = dict(c=0.855, h=0.124, s=0.015, o=0.003, n=0.003, hu=41.6 / 3.6)
OIL_S3 = dict(c=0.850, h=0.110, s=0.030, o=0.004, n=0.003, w=0.003, hu=40.4 / 3.6)
KEROSENE = dict(c=0.860, h=0.138, s=0.0005, o=0.001, n=0.0005, hu=43.1 / 3.6)
COKE = dict(c=0.850, h=0.004, o=0.005, n=0.010, s=0.008, w=0.030, ash=0.093, hu=28.5 / 3.6)
ANTHRACITE = dict(c=0.820, h=0.035, o=0.025, n=0.010, s=0.010, w=0.030, ash=0.070, hu=31.0 / 3.6)
LIGNITE = dict(c=0.530, h=0.045, o=0.210, n=0.007, s=0.004, w=0.150, ash=0.054, hu=19.6 / 3.6)

# The fuels by fuel number (BRSTNR), as brst.csv holds them. A burner with and
# without fan burns the same gas, so those rows share their coefficients.
FUELS = [
    (0, "Erdgas m. Gebläse", NG),
    (1, "Erdgas o. Gebläse", NG),
    (2, "Erdgas H m. Gebläse", NG_H),
    (3, "Erdgas H o. Gebläse", NG_H),
    (4, "Flüssiggas m. Gebl.", LPG),
    (5, "Flüssiggas o. Gebl.", LPG),
    (6, "Heizöl EL 50 ppm S", OIL_EL_LS),
    (7, "Kerosin", KEROSENE),
    (8, "Heizöl S 2-4% S", OIL_S3),
    (9, "Heizöl S 1-2% S", OIL_S1),
    (10, "Heizöl EL <1% S", OIL_EL),
    (11, "Holz 23,1% Feuchte", wood(0.231)),
    (12, "Holz 33,3% Feuchte", wood(0.333)),
    (13, "Pellets", wood(0.08, 19.0)),
    (14, "Koks", COKE),
    (15, "Steinkohle Anthrazit", ANTHRACITE),
    (16, "Braunkohle Briketts", LIGNITE),
]

if __name__ == "__main__":
    cols = ["CO2MAX", "FM1", "FM2", "FR_OK", "FR_MK", "FC0", "FC1", "FC2", "FC3", "FW"]
    fmt = {"CO2MAX": "%.2f", "FM1": "%.2f", "FM2": "%.3f", "FR_OK": "%.4f", "FR_MK": "%.4f",
           "FC0": "%.1f", "FC1": "%.3f", "FC2": "%.6f", "FC3": "%.4f", "FW": "%.0f"}
    print("%2s %-21s %6s " % ("nr", "fuel", "HU") + " ".join("%9s" % c for c in cols))
    for nr, name, fuel in FUELS:
        d = derive(fuel)
        print("%2d %-21s %6.2f " % (nr, name, fuel["hu"]) + " ".join("%9s" % (fmt[c] % d[c]) for c in cols))
