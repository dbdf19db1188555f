#!/usr/bin/env python3
"""Writes the sample product catalogue of the quotation program as CSV files.

SAMPLE DATA: every designation, weight and price here is made up for
testing and demonstration; none is a real price of any product.

The catalogue holds, for each of the four chimney systems of the maker
(system numbers 1 to 4, the numbers the quotation sections carry) and each
of their standard diameters, every article key the system rules compose:
base and head pieces, pipe elements of the standard lengths, bends and
branches, transitions, reducers and rain caps, wall fixings, consoles,
roof passages, rain collars and silicone. Pieces that take up height carry
their effective length as dimension "NL" (dimension set 1).

Run it from this folder; it rewrites systems.csv, artikel.csv, sysarti.csv,
zuord.csv and masze.csv.
"""

import csv

DURCHMESSER = {
    1: [140, 160, 180, 200, 250, 300, 400],
    2: [80, 100, 113, 120, 130, 140, 150, 160, 180, 200, 230, 250, 300, 350, 400, 450, 500, 550, 600, 700],
    3: [80, 100, 130, 150, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700],
    4: [120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700],
}
LAENGEN = {1: [666, 331, 166], 2: [950, 500, 250], 3: [995, 445, 205, 155], 4: [1330, 665]}
SYSTEME = [
    (1, "VOLDIRAN Edelstahl doppelwandig, Dämmung 50 mm", "R01", 1, "T", "T"),
    (2, "DOVEN_TRAS Edelstahl einwandig", "R02", 2, "T", "T"),
    (3, "UWT Edelstahl doppelwandig, Dämmung 25 mm", "R03", 3, "T", "T"),
    (4, "MURVELAN Keramik-Systemschornstein", "R04", 4, "F", "T"),
]


def d_code(d):
    return "%02d" % (int(d) // 10)


def o_code(d):
    return "%d" % (int(d) + 50)


def s_code(kind, d):
    return "1" if kind == 2 and d >= 400 else "0"


artikel = {}  # key -> row
zuordnung = []  # (key, system, diameter, sort)
durchmesser_von = {}  # key -> the diameters the article serves, in the order met


def add(key, kind, d, text, grund, nl=0, sort=None, klb=0):
    if not key or key.endswith("-") or len(key) > 15:
        return
    if key not in artikel:
        # Made-up price: a base price per role that grows with the diameter.
        euro = round(grund * (1.0 + d / 250.0), 2)
        artikel[key] = {
            "ARTNR": key, "SYSNR": kind, "MATCH": key.replace("-", "")[:15], "DURCHM": d,
            "SORT": sort or "%02d" % (len(artikel) % 100), "ARTBEZ1": text,
            "ARTBEZ2": "", "ARTGR": kind, "ME": 1, "PE": 1,
            "VKPREIS": "%.2f" % round(euro * 1.95583, 2), "EURO": "%.2f" % euro,
            "MASZNR": 1 if nl else 0, "IDENTNR": "BSP-%05d" % len(artikel),
            "GEWICHT": "%.3f" % round(0.4 + d / 100.0 * (1 + nl / 1000.0), 3), "ENABLE": 1, "NL": nl,
            "KLB": klb,
        }
        if klb:
            artikel[key]["MASZNR"] = 1
    zuordnung.append((key, kind, d, artikel[key]["SORT"]))
    if d and d not in durchmesser_von.setdefault(key, []):
        durchmesser_von[key].append(d)


def dn_text(kind, ds):
    """The second text of an article: the diameters it serves. One that
    serves several names them all (a roof passage for DN 80 and DN 100 is
    no "DN 80" article in a DN 100 quotation): two joined by "/", a longer
    run of the system's diameters from the first to the last."""
    if not ds:
        return ""
    if len(ds) <= 2:
        return "DN " + "/".join(str(d) for d in ds)
    liste = DURCHMESSER[kind]
    i = liste.index(ds[0])
    if liste[i:i + len(ds)] == ds:
        return "DN %d bis %d" % (ds[0], ds[-1])
    return "DN " + "/".join(str(d) for d in ds)


KONSOLEN = ["XK-0325", "XK-0475", "XK-0570", "XK-0620", "XK-0720", "XK-0820", "XK-1004", "XK-1120", "XK-1304"]
ABSTAND = ["XW-W1", "XW-W2", "XW-W3", "XW-L1", "XW-L2", "XW-L3", "XW-L4"]
DACH1 = {140: "350", 160: "350", 180: "400", 200: "400", 250: "450"}
DACH3 = {80: "200", 100: "200", 130: "250", 150: "250", 180: "300", 200: "300", 250: "350", 300: "400",
         350: "450", 400: "500", 450: "550", 500: "600", 600: "700", 700: "800"}
KRAGEN1 = {140: "272", 160: "294", 180: "314", 200: "338", 250: "391"}
SUFFIX_B = {120: "1", 140: "6", 160: "6", 180: "7", 200: "7", 250: "7"}
SUFFIX_C = {120: "05", 140: "06", 160: "07", 180: "08", 200: "09", 250: "11"}
SUFFIX_D = {120: "1", 140: "2", 160: "2", 180: "3", 200: "3", 250: "4"}

for kind, durchmesser in DURCHMESSER.items():
    for d in durchmesser:
        c, o, s = d_code(d), o_code(d), s_code(kind, d)
        # Transitions from the connector lines; rain caps of every kind.
        for k in ("XU1A-", "XU1-", "XU2A-", "XU2-", "XU3A-", "XU4A-", "XU4-", "XU5A-", "XU5-"):
            add(k + c, kind, d, "Übergang Verbindungsstück", 38.0, 120, "70")
        for k in ("XH1-", "XH2-"):
            add(k + c, kind, d, "Regenhaube", 45.0, 0, "80")
        for i, l in enumerate(LAENGEN[kind]):
            n = i + 1
            key = {1: "VR%d-%s" % (n, c), 2: "DR%s%d-%s" % (s, n, c), 3: "UR%d-%s" % (n, c),
                   4: "MR-%s-%d" % (c, n)}[kind]
            # Pipe elements of the single-wall system are joined by clamp bands.
            add(key, kind, d, "Rohrelement %d mm" % l, 30.0 + l / 20.0, l, "1%d" % n, 1 if kind == 2 else 0)
        if kind == 1:
            add("VF-" + c, kind, d, "Bodenelement mit Kondensatablauf", 55.0, 250, "01")
            add("XT-1", kind, 0, "Teleskopstütze", 64.0, 0, "02", 1)
            add("VF2-" + c, kind, d, "Stützenfußelement", 60.0, 200, "03")
            add("VI-S-" + c, kind, d, "Reinigungselement Festbrennstoff", 78.0, 330, "04")
            add("VI-" + c, kind, d, "Reinigungselement", 70.0, 330, "04")
            add("VP-" + c, kind, d, "Mündungsstück", 48.0, 150, "05")
            add("VX-" + c, kind, d, "Kragarmstück", 41.0, 0, "06")
            add("VA90-" + c, kind, d, "Abzweig 90°", 66.0, 330, "07")
            add("VA45-" + c, kind, d, "Abzweig 45°", 72.0, 330, "07")
            add("VHK-" + c, kind, d, "Regenhaube mit Kegel", 52.0, 0, "80")
            add("VW-" + c, kind, d, "Wandhalter", 19.5, 0, "30")
            add("VW-KR-" + c, kind, d, "Wandhalter für Kragarm", 26.0, 0, "31")
            if d <= 200:
                add("VK50-" + c, kind, d, "Wandkonsole 50 mm", 88.0, 0, "32")
            for n in range(1, 6):
                add("VD%d-%s" % (n, DACH1.get(d, "")), kind, d, "Dachdurchführung bis %d°" % (15 + 10 * (n - 1)),
                    120.0, 0, "40")
            add("VC-" + KRAGEN1.get(d, ""), kind, d, "Regenkragen", 16.0, 0, "41")
            add("XL-1", kind, 0, "Silikon-Kartusche 310 ml", 9.8, 0, "90")
        elif kind == 2:
            add("DF%s-%s" % (s, c), kind, d, "Bodenelement", 42.0, 100, "01")
            add("DR%s4-%s" % (s, c), kind, d, "Rohrelement kurz", 28.0, 100, "02")
            add("DI%s%s-%s" % (s, "5" if d <= 150 else "6", c), kind, d, "Reinigungselement", 55.0, 250, "03")
            suffix = c if d <= 150 else ("15" if d <= 200 else ("18" if d <= 350 else "25"))
            for a in ("DC-A", "DC-B"):
                add(a + suffix, kind, d, "Sockelanschluss", 35.0, 0, "04")
            add("DG-1" if d <= 130 else "DG-2", kind, d, "Grundplatte", 24.0, 0, "05")
            add("DG-3" if d <= 130 else "DG-4", kind, d, "Kondensatschale", 18.0, 0, "05")
            top = "DP-1" if d <= 113 else ("DP-2" if d <= 150 else ("DP-4" if d <= 300 else "DP-9-%d" % d))
            add(top, kind, d, "Mündungsabschluss", 39.0, 0, "06")
            for w in (15, 30, 45, 85, 90):
                add("DB%s%d-%s" % (s, w, c), kind, d, "Segmentbogen %d°" % w, 33.0, 0, "20")
            add("DA%s90-%s" % (s, c), kind, d, "Abzweig 90°", 47.0, 250, "21")
            add("DA%s45-%s" % (s, c), kind, d, "Abzweig 45°", 51.0, 250, "21")
            add("DS-" + c, kind, d, "Abstandhalter", 12.0, 0, "30")
            add("XKB-%03d-02" % d, kind, d, "Klemmband", 6.5, 0, "35")
            for b in durchmesser:
                if b != d:
                    add("DE-%s%s" % (c, d_code(b)), kind, d, "Erweiterung/Reduzierung DN %d auf DN %d" % (d, b),
                        29.0, 0, "22")
        elif kind == 3:
            add(("UF1-" if d <= 300 else "UF2-") + c, kind, d, "Bodenelement", 58.0, 250, "01")
            add("UT-" + c, kind, d, "Teleskopstütze", 70.0, 0, "02")
            add("UF2-" + c, kind, d, "Stützenfußelement", 61.0, 250, "03")
            add("UF3-" + c, kind, d, "Sockelblech", 22.0, 0, "03")
            add("UI-A-" + c, kind, d, "Reinigungselement mit Anschluss", 82.0, 445, "04")
            add("UI-" + c, kind, d, "Reinigungselement", 74.0, 445, "04")
            add("UP-" + c, kind, d, "Mündungsstück", 50.0, 205, "05")
            add("UX-" + c, kind, d, "Kragarmstück", 43.0, 0, "06")
            for w in (15, 30, 45, 85, 90):
                add("UB%d-%s" % (w, c), kind, d, "Bogen %d°" % w, 44.0, 0, "20")
            add("UA90-" + c, kind, d, "Abzweig 90°", 68.0, 445, "21")
            add("UA45-" + c, kind, d, "Abzweig 45°", 74.0, 445, "21")
            add("UH-" + c, kind, d, "Regenhaube", 49.0, 0, "80")
            add("UW-" + o, kind, d, "Wandhalter", 21.0, 0, "30")
            add("UZ-" + c, kind, d, "Zwischenstütze", 57.0, 0, "31")
            add("UK50-" + c, kind, d, "Wandkonsole 50 mm", 92.0, 0, "32")
            for n in range(1, 6):
                add("UD%d-%s" % (n, DACH3.get(d, "")), kind, d, "Dachdurchführung bis %d°" % (15 + 10 * (n - 1)),
                    125.0, 0, "40")
            add("UC-" + o, kind, d, "Regenkragen", 17.0, 0, "41")
            for k in KONSOLEN:
                add(k, kind, 0, "Wandkonsole %d mm" % int(k[3:]), 95.0, 0, "33")
            for k in ABSTAND:
                add(k, kind, 0, "Wandabstandshalter %s" % k[3:], 14.0, 0, "34")
        else:
            add(("MF-" if d == 250 else "MFU-") + c, kind, d, "Fundamentplatte", 36.0, 160, "01")
            add("MG-1" if d == 120 else "MG-2", kind, d, "Kondensatanschluss", 15.0, 0, "02")
            add("MA-25-Q" if d == 250 else "MA-" + c, kind, d, "Anschlussstück", 48.0, 0, "03")
            add("MA-%s-45" % c, kind, d, "Anschlussstück 45°", 52.0, 0, "03")
            add(("MI-S-L" if d == 250 else "MI-S-" + c), kind, d, "Reinigungsstück Festbrennstoff", 46.0, 0, "04")
            add(("MI-L" if d == 250 else "MI-" + c), kind, d, "Reinigungsstück", 42.0, 0, "04")
            if d in SUFFIX_B:
                add("MC-" + SUFFIX_B[d], kind, d, "Reinigungsverschluss", 21.0, 0, "05")
                add("MD-" + SUFFIX_C[d], kind, d, "Abdeckplatte", 33.0, 0, "06")
                add("MP2-" + SUFFIX_D[d], kind, d, "Kragplatte", 39.0, 0, "07")
            add("MP-" + c, kind, d, "Mündungsstück", 45.0, 200, "08")
            add("MBS-" + c, kind, d, "Übergangsstück für Bogen", 31.0, 0, "20")
            add("MBV-" + c, kind, d, "Bogen bis 30°", 37.0, 0, "20")
            add("XL-0", kind, 0, "Silikon-Kartusche 310 ml, säurebeständig", 11.5, 0, "90")
            add("XL-1", kind, 0, "Silikon-Kartusche 310 ml", 9.8, 0, "90")
        if kind in (1, 3):
            for k in KONSOLEN:
                add(k, kind, 0, "Wandkonsole %d mm" % int(k[3:]), 95.0, 0, "33")
            for k in ABSTAND:
                add(k, kind, 0, "Wandabstandshalter %s" % k[3:], 14.0, 0, "34")

# A 90° branch of the plant or the template takes "MA-" with the diameter
# code also at 250 mm, where the base construction takes "MA-25-Q".
add("MA-25", 4, 250, "Anschlussstück", 48.0, 0, "03")

for key, a in artikel.items():
    a["ARTBEZ2"] = dn_text(a["SYSNR"], durchmesser_von.get(key, []))

FELDER = ["ARTNR", "SYSNR", "MATCH", "DURCHM", "SORT", "ARTBEZ1", "ARTBEZ2", "ARTGR", "ME", "PE", "VKPREIS",
          "EURO", "MASZNR", "IDENTNR", "GEWICHT", "ENABLE"]


def schreibe(name, kopf, zeilen):
    with open(name, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, delimiter=";", lineterminator="\n")
        w.writerow(kopf)
        for z in zeilen:
            w.writerow(z)


marker = {"ARTNR": "XXX", "SYSNR": 0, "MATCH": "", "DURCHM": 0, "SORT": "", "ENABLE": 0, "ME": 1, "PE": 1,
          "ARTBEZ1": "Beispielkatalog 12/2026 - Preise frei erfunden", "ARTBEZ2": "", "ARTGR": 0,
          "VKPREIS": "0.00", "EURO": "0.00", "MASZNR": 0, "IDENTNR": "", "GEWICHT": "0.000"}
schreibe("artikel.csv", FELDER, [[a[f] for f in FELDER] for a in [marker] + list(artikel.values())])
schreibe("systems.csv", ["SYSNR", "HERST", "BEZEICH", "DURCHM", "ENABLE", "AUS_KURZ", "AUS_LANG", "WG", "POS",
                         "VERB", "SCHORN"],
         [[n, "Tarvelin", b, "|".join(str(d) for d in DURCHMESSER[n]), 1,
           "Abgasanlage %s (Beispieldaten)" % b.split()[0],
           "Abgasanlage aus dem System %s nach den Angaben der Berechnung liefern und montieren "
           "(Beispieldaten, Ausschreibungstext frei erfunden)." % b, wg, pos, verb, schorn]
          for n, b, wg, pos, verb, schorn in SYSTEME])
seen = set()
schreibe("sysarti.csv", ["SYSNR", "ARTNR", "DURCHM", "SORT"],
         [[s, k, d, so] for k, s, d, so in zuordnung if not ((k, s, d) in seen or seen.add((k, s, d)))])
schreibe("zuord.csv", ["ZUORDNR", "BEZEICH", "M1", "M2"], [[1, "Länge und Klemmband", "NL", "MIT_KLB"]])
schreibe("masze.csv", ["ZUORDNR", "M1", "M2", "MUFFE", "ARTNR"],
         [[1, "%.1f" % a["NL"], "%.1f" % a["KLB"], 1, a["ARTNR"]] for a in artikel.values() if a["NL"] or a["KLB"]])
print(len(artikel), "Artikel,", len(seen), "Zuordnungen")
