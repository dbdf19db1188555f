#!/usr/bin/env python3
"""Writes data/db/waermedb.csv: the heat generators of the default database.

Every appliance is given by its kind, fuel, nominal output, efficiency and
CO2 content (full load and, where the kind has one, part load). The flue-gas
values follow from these with the formulas the calculation itself uses
(calc/plant/src/waerme_kennwerte.cpp, calc/physics/src/stoff.cpp), with the
fuel coefficients of data/db/brst.csv:

  heat input    Q_F = Q_N / eta                                     [kW]
  mass flow     m   = (FM1 / sigma + FM2) * Q_F / 1000              [kg/s]
  heat capacity cp  = (1011 + 0.05 t + 0.0003 t^2
                       + (FC0 + FC1 t + FC2 t^2) sigma) / (1 + FC3 sigma)
  draught       P_W by fuel group and Q_N (the program's proposal):
                group 1 (wood)      15 lg Q_N up to 50 kW, else 25.5 Pa
                group 2 (coal)      15 lg Q_N up to 100 kW, 50 lg Q_N - 70 up to 1000 kW
                groups 3, 4 (oil, gas) 15 lg Q_N up to 100 kW, else 38.5 lg Q_N - 47
  air ratio     BETA = Q_F / HU * 12.5 * 1.2 / 3600 / m for wood and coal, else 0.9

The flue-gas temperature of an appliance that does not condense comes from
its heat balance: what the efficiency leaves of the heat input is the
sensible heat of the flue gas (q_A) plus the other losses (q_R: radiation
and standing losses of the casing, unburnt fuel):

  q_A = 100 - eta - q_R = 100 * m * cp(t_mean) * (t_W - t_L) / (1000 Q_F)

with the combustion air at t_L = 20 degC and cp at the mean of t_W and t_L,
solved for t_W by iteration and rounded to whole degrees. q_R is a stated
allowance per kind at full load; a fixed loss in kW is a larger share of a
smaller output, so at part load it is q_R * Q_N / Q_N,TL. A larger q_R gives
a lower t_W, the safe side for both conditions of the proof.

A condensing appliance leaves its flue gas a few kelvin above the return
water: t_W is the return temperature of its test point plus 5 K (full load
80/60 degC: 65 degC; part load 50/30 degC: 35 degC). Its fan delivers the
overpressure P_WO at the outlet (PW = -P_WO, PWU = P_WO, PWUFLAG 1), and the
same at part load: P_WO,TL = P_WO. The fan of a modulating burner is speed
controlled; it reaches the smaller part-load flow against the flue at a
lower speed, and against more resistance at a higher one, up to its full
speed. At the smaller flow the fan's curve at full speed gives no less
pressure than at the full-load flow (a fan curve falls with the volume
flow), and the appliance's own resistances are smaller (they rise with the
square of the flow). So the overpressure the fan can put into the flue at
part load is at least the full-load one, which is taken. The fan law of one
system (pressure with the square of the flow, P_WO (m_TL / m)^2) describes a
fan turning slower against unchanged resistances, not what it can still
deliver, and would leave a condensing boiler 1 or 2 Pa at part load, less
than a room's supply opening costs (3 Pa). The program's own part-load
proposal for an appliance with overpressure gives the same figure
(CWaerme::Vorschlag on the part-load draught keeps the full-load value).
An appliance with a draught diverter needs only the draught that carries its
flue gas through the diverter: PW 3 Pa.

No appliance carries a largest permitted draught (PFMAX 0): it is the figure
of one maker's appliance, not of a kind, and none of these kinds has one that
the trade states for all its appliances.

Run: python3 data/tools/derive_heat_generators.py          (writes the CSV)
     python3 data/tools/derive_heat_generators.py --table  (the derivation table
                                                            of data/README.md)
"""
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DB = os.path.join(HERE, "..", "db")

FIELDS = ("HERSTELLER;TYP;BAUJAHR;BRENNSTOFF;BRST;QN;QF;ETA;CO2;M;TW;PW;PWU;PWUFLAG;TLFLAG;QN_TL;QF_TL;ETA_TL;"
          "CO2_TL;M_TL;TW_TL;PW_TL;PWU_TL;QFORM;DHW;L1;L2;HAND;DHA;BETA;KONZ;CENR;WRZNR;PFMAX;QF_F;ETA_F;CO2_F;"
          "M_F;PW_F").split(";")

ORVALEN = "Orvalen Heiztechnik AG"
KESSMAR = "Kessmar Feuerstätten GmbH"
BRANDOR = "Brandor Kesselbau GmbH"

# The five appliances of the first release, kept as they are (other parts of
# the project calculate with them); the gas condensing boiler no longer
# carries a largest draught (PFMAX), which with its overpressure made every
# chimney fail.
FIRST_ROWS = [
    "Orvalen Heiztechnik AG;Condora 20 K (Gas-Brennwertkessel);2024;-1;0;20.0;20.6;97.0;9.0;0.00963;50.0;-100.0;"
    "100.0;1;1;4.8;5.0;96.0;8.6;0.00242;35.0;-20.0;20.0;0;0.080;0;0;F;0.125;0.90;1;CE-0002-TV-0001;1;0;0;0;0;0;0",
    "Orvalen Heiztechnik AG;Oleon 25 NT (Öl-Niedertemperaturkessel);2022;-1;10;25.0;27.2;92.0;12.5;0.01180;160.0;"
    "10.0;-10.0;0;0;0;0;0;0;0;0;0;0;0;0.130;0;0;F;0;0.90;0;CE-0002-TV-0002;2;0;0;0;0;0;0",
    "Kessmar Feuerstätten GmbH;Flammo 8 (Kaminofen);2023;-1;11;8.0;10.5;76.0;9.0;0.00871;280.0;12.0;-12.0;0;0;0;0;"
    "0;0;0;0;0;0;0;0.150;0;0;F;0;1.32;0;CE-0003-TV-0001;3;0;0;0;0;0;0",
    "Kessmar Feuerstätten GmbH;Pellix 15 (Pelletkessel);2024;-1;13;15.0;16.5;91.0;12.0;0.00982;140.0;8.0;-8.0;0;1;"
    "4.5;5.0;89.0;8.0;0.00431;90.0;5.0;-5.0;0;0.130;0;0;F;0;1.46;0;CE-0003-TV-0002;4;0;0;0;0;0;0",
    "Orvalen Heiztechnik AG;Oleon 28 Duo (Öl-NT-Kessel, zweistufig);2024;-1;10;28.0;30.1;93.0;13.0;0.01261;170.0;"
    "10.0;-10.0;0;1;17.5;18.6;94.1;12.0;0.00837;135.0;6.0;-6.0;0;0.150;0;0;F;0;0.90;0;CE-0002-TV-0003;5;0;0;0;0;0;0",
]

# Kinds: the stated figures of each kind and how its flue-gas values arise.
#   brennwert   condensing: t_W from the return temperature, fan overpressure
#   q_R         other losses at full load in % of the heat input (balance kinds)
#   zug         "formel" (program proposal), "diverter" (3 Pa) or "ueberdruck"
KINDS = {
    "gas_bw": dict(text="gas condensing boiler with fan", brennwert=True, zug="ueberdruck", pwo=50.0,
                   eta=97.0, eta_tl=103.0, tl=0.2),
    "gas_atmo": dict(text="gas boiler with draught diverter", brennwert=False, zug="diverter", q_r=1.5,
                     eta=91.0),
    "oel_nt": dict(text="oil low-temperature boiler", brennwert=False, zug="formel", q_r=1.5, eta=93.0),
    "oel_nt2": dict(text="oil low-temperature boiler, two-stage burner", brennwert=False, zug="formel",
                    q_r=1.5, eta=93.0, eta_tl=93.0, tl=0.6),
    "oel_bw": dict(text="oil condensing boiler, two-stage burner", brennwert=True, zug="ueberdruck", pwo=50.0,
                   eta=97.0, eta_tl=101.0, tl=0.6),
    "pellet": dict(text="pellet boiler with induced-draught fan", brennwert=False, zug="formel", q_r=1.5,
                   eta=91.0, eta_tl=89.0, tl=0.3),
    "holzkessel": dict(text="log-wood gasification boiler with induced-draught fan", brennwert=False,
                       zug="formel", q_r=3.0, eta=90.0),
    "holzkessel_nz": dict(text="log-wood boiler, natural draught", brennwert=False, zug="formel", q_r=4.0,
                          eta=80.0),
    "ofen": dict(text="wood stove, room-air dependent", brennwert=False, zug="formel", q_r=3.0, eta=78.0),
    "ofen_rlu": dict(text="wood stove, room-sealed (separate combustion-air connection)", brennwert=False,
                     zug="formel", q_r=3.0, eta=80.0),
    "kohlekessel": dict(text="coke or coal boiler, natural draught", brennwert=False, zug="formel", q_r=4.0,
                        eta=82.0),
    "kohleofen": dict(text="coal stove (continuous burning)", brennwert=False, zug="formel", q_r=3.0,
                      eta=78.0),
}

# The appliances: maker, type, kind, fuel number, Q_N (kW), CO2 full load,
# CO2 part load, outlet diameter (m), concentric air connection / separate
# air connection (KONZ 1 / 2) with its outer or air diameter (m).
APPLIANCES = [
    # gas with fan: natural gas (0), natural gas H (2), liquid gas (4)
    (ORVALEN, "Condora 11 K (Gas-Brennwertkessel)", "gas_bw", 0, 11.0, 9.0, 8.5, 0.060, 1, 0.100),
    (ORVALEN, "Condora 24 K (Gas-Brennwertkessel)", "gas_bw", 0, 24.0, 9.0, 8.5, 0.060, 1, 0.100),
    (ORVALEN, "Condora 35 K (Gas-Brennwertkessel)", "gas_bw", 0, 35.0, 9.0, 8.5, 0.080, 1, 0.125),
    (ORVALEN, "Condora 49 K (Gas-Brennwertkessel)", "gas_bw", 0, 49.0, 9.0, 8.5, 0.100, 1, 0.150),
    (ORVALEN, "Condora 65 K (Gas-Brennwertkessel)", "gas_bw", 0, 65.0, 9.0, 8.5, 0.100, 0, 0.0),
    (ORVALEN, "Condora 100 K (Gas-Brennwertkessel)", "gas_bw", 0, 100.0, 9.0, 8.5, 0.125, 0, 0.0),
    (ORVALEN, "Condora 15 KH (Gas-Brennwertkessel, Erdgas H)", "gas_bw", 2, 15.0, 9.0, 8.5, 0.060, 1, 0.100),
    (ORVALEN, "Condora 45 KH (Gas-Brennwertkessel, Erdgas H)", "gas_bw", 2, 45.0, 9.0, 8.5, 0.100, 1, 0.150),
    (ORVALEN, "Condora 11 KF (Gas-Brennwertkessel, Flüssiggas)", "gas_bw", 4, 11.0, 10.5, 10.0, 0.060, 1, 0.100),
    (ORVALEN, "Condora 24 KF (Gas-Brennwertkessel, Flüssiggas)", "gas_bw", 4, 24.0, 10.5, 10.0, 0.060, 1, 0.100),
    # gas without fan (draught diverter): natural gas (1), natural gas H (3), liquid gas (5)
    (ORVALEN, "Atmora 11 (Gas-Heizkessel, Strömungssicherung)", "gas_atmo", 1, 11.0, 6.0, None, 0.110, 0, 0.0),
    (ORVALEN, "Atmora 18 (Gas-Heizkessel, Strömungssicherung)", "gas_atmo", 1, 18.0, 6.0, None, 0.130, 0, 0.0),
    (ORVALEN, "Atmora 24 (Gas-Heizkessel, Strömungssicherung)", "gas_atmo", 1, 24.0, 6.0, None, 0.130, 0, 0.0),
    (ORVALEN, "Atmora 35 (Gas-Heizkessel, Strömungssicherung)", "gas_atmo", 1, 35.0, 6.0, None, 0.150, 0, 0.0),
    (ORVALEN, "Atmora 18 H (Gas-Heizkessel, Erdgas H)", "gas_atmo", 3, 18.0, 6.0, None, 0.130, 0, 0.0),
    (ORVALEN, "Atmora 24 H (Gas-Heizkessel, Erdgas H)", "gas_atmo", 3, 24.0, 6.0, None, 0.130, 0, 0.0),
    (ORVALEN, "Atmora 18 F (Gas-Heizkessel, Flüssiggas)", "gas_atmo", 5, 18.0, 7.0, None, 0.130, 0, 0.0),
    # oil: EL low sulphur (6), kerosene (7), heavy oils (8, 9), EL below 1 % S (10)
    (ORVALEN, "Oleon 18 NT (Öl-Niedertemperaturkessel)", "oel_nt", 6, 18.0, 12.5, None, 0.130, 0, 0.0),
    (ORVALEN, "Oleon 32 NT (Öl-Niedertemperaturkessel)", "oel_nt", 6, 32.0, 12.5, None, 0.150, 0, 0.0),
    (ORVALEN, "Oleon 50 Duo (Öl-NT-Kessel, zweistufig)", "oel_nt2", 6, 50.0, 13.0, 12.0, 0.150, 0, 0.0),
    (ORVALEN, "Oleon 70 Duo (Öl-NT-Kessel, zweistufig)", "oel_nt2", 6, 70.0, 13.0, 12.0, 0.180, 0, 0.0),
    (ORVALEN, "Oleon 15 NT-K (Öl-NT-Kessel, Kerosin)", "oel_nt", 7, 15.0, 12.5, None, 0.130, 0, 0.0),
    (ORVALEN, "Oleon 250 S (Öl-NT-Kessel, Heizöl S 2-4 %)", "oel_nt2", 8, 250.0, 13.0, 12.0, 0.300, 0, 0.0),
    (ORVALEN, "Oleon 150 S (Öl-NT-Kessel, Heizöl S 1-2 %)", "oel_nt2", 9, 150.0, 13.0, 12.0, 0.250, 0, 0.0),
    (ORVALEN, "Oleon 20 NT (Öl-Niedertemperaturkessel)", "oel_nt", 10, 20.0, 12.5, None, 0.130, 0, 0.0),
    (ORVALEN, "Oleon 20 BW (Öl-Brennwertkessel, zweistufig)", "oel_bw", 6, 20.0, 13.0, 12.0, 0.080, 1, 0.125),
    (ORVALEN, "Oleon 30 BW (Öl-Brennwertkessel, zweistufig)", "oel_bw", 6, 30.0, 13.0, 12.0, 0.080, 1, 0.125),
    # wood, 23.1 % moisture (11) and 33.3 % (12); pellets (13)
    (KESSMAR, "Flammo 6 (Kaminofen)", "ofen", 11, 6.0, 9.0, None, 0.150, 0, 0.0),
    (KESSMAR, "Flammo 10 (Kaminofen)", "ofen", 11, 10.0, 9.0, None, 0.150, 0, 0.0),
    (KESSMAR, "Flammo 6 RLU (Kaminofen, raumluftunabhängig)", "ofen_rlu", 11, 6.0, 9.0, None, 0.150, 2, 0.100),
    (KESSMAR, "Flammo 8 RLU (Kaminofen, raumluftunabhängig)", "ofen_rlu", 11, 8.0, 9.0, None, 0.150, 2, 0.100),
    (KESSMAR, "Pellix 10 (Pelletkessel)", "pellet", 13, 10.0, 12.0, 8.0, 0.130, 0, 0.0),
    (KESSMAR, "Pellix 25 (Pelletkessel)", "pellet", 13, 25.0, 12.0, 8.0, 0.150, 0, 0.0),
    (KESSMAR, "Pellix 45 (Pelletkessel)", "pellet", 13, 45.0, 12.0, 8.0, 0.180, 0, 0.0),
    (BRANDOR, "Lignum 20 (Holzvergaserkessel)", "holzkessel", 11, 20.0, 13.0, None, 0.150, 0, 0.0),
    (BRANDOR, "Lignum 30 (Holzvergaserkessel)", "holzkessel", 11, 30.0, 13.0, None, 0.150, 0, 0.0),
    (BRANDOR, "Lignum 40 (Holzvergaserkessel)", "holzkessel", 11, 40.0, 13.0, None, 0.180, 0, 0.0),
    (BRANDOR, "Lignum 25 N (Holzkessel, Naturzug)", "holzkessel_nz", 12, 25.0, 10.0, None, 0.180, 0, 0.0),
    # coke (14), anthracite (15), lignite briquettes (16)
    (BRANDOR, "Carbo 25 (Koks-Heizkessel)", "kohlekessel", 14, 25.0, 11.0, None, 0.150, 0, 0.0),
    (BRANDOR, "Carbo 50 (Koks-Heizkessel)", "kohlekessel", 14, 50.0, 11.0, None, 0.200, 0, 0.0),
    (BRANDOR, "Carbo 20 A (Heizkessel, Anthrazit)", "kohlekessel", 15, 20.0, 11.0, None, 0.150, 0, 0.0),
    (BRANDOR, "Carbo 8 A (Dauerbrandofen, Anthrazit)", "kohleofen", 15, 8.0, 10.0, None, 0.130, 0, 0.0),
    (BRANDOR, "Carbo 25 B (Heizkessel, Braunkohlenbriketts)", "kohlekessel", 16, 25.0, 10.0, None, 0.150, 0, 0.0),
    (BRANDOR, "Carbo 7 B (Dauerbrandofen, Braunkohlenbriketts)", "kohleofen", 16, 7.0, 10.0, None, 0.130, 0,
     0.0),
]

T_LUFT = 20.0


def fuels():
    with open(os.path.join(DB, "brst.csv"), encoding="utf-8") as f:
        return {int(r["BRSTNR"]): r for r in csv.DictReader(f, delimiter=";")}


def runden(x, f):
    # kwxlib's Runden: to the nearest multiple of 1/f, halves away from zero.
    return math.floor(abs(x) * f + 0.5) / f * (1 if x >= 0 else -1)


def massenstrom(b, qf, co2):
    return runden((float(b["FM1"]) / co2 + float(b["FM2"])) * qf / 1000.0, 100000.0)


def cp(b, t, co2):
    fc = [float(b[k]) for k in ("FC0", "FC1", "FC2", "FC3")]
    return (1011.0 + 0.05 * t + 0.0003 * t * t + (fc[0] + fc[1] * t + fc[2] * t * t) * co2) / (1.0 + fc[3] * co2)


def foerderdruck(b, qn):
    g = int(b["GRUPPE"])
    lg = math.log10(qn)
    if g == 1:
        v = 15.0 * lg if qn <= 50.0 else 25.5
    elif g == 2:
        v = 15.0 * lg if qn <= 100.0 else (50.0 * lg - 70.0 if qn <= 1000.0 else 80.0)
    else:
        v = 15.0 * lg if qn <= 100.0 else 38.5 * lg - 47.0
    return runden(v, 100.0)


def abgastemperatur(b, qf, co2, m, q_a):
    """t_W with q_A % of Q_F as sensible flue-gas heat above T_LUFT."""
    tw = 150.0
    for _ in range(100):
        neu = T_LUFT + q_a / 100.0 * qf * 1000.0 / (m * cp(b, (tw + T_LUFT) / 2.0, co2))
        if abs(neu - tw) < 1e-6:
            break
        tw = neu
    return float(round(tw))


def luftverhaeltnis(b, qf, m):
    if int(b["GRUPPE"]) in (1, 2):
        return runden(qf / float(b["HU"]) * 12.5 * 1.2 / 3600.0 / m, 100.0)
    return 0.9


def lastfall(b, k, qn, eta, co2, q_r):
    qf = runden(qn * 100.0 / eta, 100.0)
    m = massenstrom(b, qf, co2)
    if k["brennwert"]:
        q_a = None
    else:
        q_a = 100.0 - eta - q_r
    return qf, m, q_a


def ableiten():
    brst = fuels()
    zeilen, tabelle = [], []
    wrznr = len(FIRST_ROWS)
    ce = {ORVALEN: (2, 3), KESSMAR: (3, 2), BRANDOR: (4, 0)}
    for hersteller, typ, art, nr, qn, co2, co2_tl, dhw, konz, dha in APPLIANCES:
        k, b = KINDS[art], brst[nr]
        wrznr += 1
        land, zaehler = ce[hersteller]
        zaehler += 1
        ce[hersteller] = (land, zaehler)
        r = {f: "0" for f in FIELDS}
        r.update(HERSTELLER=hersteller, TYP=typ, BAUJAHR="2025", BRENNSTOFF="-1", BRST=str(nr), HAND="F",
                 CENR="CE-%04d-TV-%04d" % (land, zaehler), WRZNR=str(wrznr), KONZ=str(konz),
                 DHA="%.3f" % dha if dha else "0", DHW="%.3f" % dhw, QFORM="0")
        eta = k["eta"]
        q_r = k.get("q_r", 0.0)
        qf, m, q_a = lastfall(b, k, qn, eta, co2, q_r)
        tw = 65.0 if k["brennwert"] else abgastemperatur(b, qf, co2, m, q_a)
        if k["zug"] == "ueberdruck":
            pw = -k["pwo"]
        elif k["zug"] == "diverter":
            pw = 3.0
        else:
            pw = foerderdruck(b, qn)
        r.update(QN="%.1f" % qn, QF="%.2f" % qf, ETA="%.1f" % eta, CO2="%.1f" % co2, M="%.5f" % m,
                 TW="%.1f" % tw, PW="%.2f" % pw, PWU="%.2f" % -pw, PWUFLAG="1" if pw < 0 else "0",
                 BETA="%.2f" % luftverhaeltnis(b, qf, m))
        zeile = dict(typ=typ, art=art, nr=nr, fuel=b["BRST"], qn=qn, eta=eta, qf=qf, co2=co2, m=m, q_r=q_r, q_a=q_a,
                     tw=tw, pw=pw, teil=None)
        if "tl" in k:
            qn_tl = runden(qn * k["tl"], 10.0)
            eta_tl = k["eta_tl"]
            q_r_tl = runden(q_r * qn / qn_tl, 10.0)
            qf_tl, m_tl, q_a_tl = lastfall(b, k, qn_tl, eta_tl, co2_tl, q_r_tl)
            tw_tl = 35.0 if k["brennwert"] else abgastemperatur(b, qf_tl, co2_tl, m_tl, q_a_tl)
            if k["zug"] == "ueberdruck":
                # The fan of a modulating burner holds at part load the
                # overpressure it gives at full load (see the module notes).
                pw_tl = pw
            else:
                pw_tl = min(pw, foerderdruck(b, qn_tl))
            r.update(TLFLAG="1", QN_TL="%.1f" % qn_tl, QF_TL="%.2f" % qf_tl, ETA_TL="%.1f" % eta_tl,
                     CO2_TL="%.1f" % co2_tl, M_TL="%.5f" % m_tl, TW_TL="%.1f" % tw_tl, PW_TL="%.2f" % pw_tl,
                     PWU_TL="%.2f" % -pw_tl)
            zeile["teil"] = dict(qn=qn_tl, eta=eta_tl, qf=qf_tl, co2=co2_tl, m=m_tl, q_r=q_r_tl, q_a=q_a_tl,
                                 tw=tw_tl, pw=pw_tl)
        zeilen.append(";".join(r[f] for f in FIELDS))
        tabelle.append(zeile)
    return zeilen, tabelle


def markdown(tabelle):
    out = ["| type | fuel | load | Q_N kW | η % | Q_F kW | CO2 % | ṁ kg/s | q_R % | q_A % | t_W °C | P_W Pa |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|"]

    def zeile(typ, fuel, last, v):
        qa = "%.1f" % v["q_a"] if v["q_a"] is not None else "–"
        qr = "%.1f" % v["q_r"] if v["q_a"] is not None else "–"
        out.append("| %s | %s | %s | %.1f | %.1f | %.2f | %.1f | %.5f | %s | %s | %.0f | %.2f |" % (
            typ, fuel, last, v["qn"], v["eta"], v["qf"], v["co2"], v["m"], qr, qa, v["tw"], v["pw"]))

    for t in tabelle:
        zeile(t["typ"], "%d %s" % (t["nr"], t["fuel"]), "full", t)
        if t["teil"]:
            zeile("", "", "part", t["teil"])
    return "\n".join(out)


def main():
    zeilen, tabelle = ableiten()
    if "--table" in sys.argv:
        print(markdown(tabelle))
        return
    with open(os.path.join(DB, "waermedb.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(";".join(FIELDS) + "\n")
        for z in FIRST_ROWS + zeilen:
            f.write(z + "\n")


if __name__ == "__main__":
    main()
