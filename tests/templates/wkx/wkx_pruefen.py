#!/usr/bin/env python3
"""Reads the construction export (*.wkx) as a program outside would.

Runs the example program under a German and a "C" locale and checks each file it writes: every
line ends in CR LF, the bytes decode as Windows-1252 and "Hinweis" holds the bytes of "ß" and "²",
a strict settings-file parser finds the sections in their order with as many segments, window
positions and parts as the "Anzahl…" keys say, and the file equals the golden file of that locale.

    wkx_pruefen.py <wkx_beispiel program> <folder of the golden files>
"""
import configparser
import os
import subprocess
import sys
import tempfile

PROFILE = ["Profil_Sparren", "Profil_Randsparren", "Profil_Gratsparren", "Profil_Kehlsparren",
           "Profil_Pfosten", "Profil_Fensterrahmen", "Profil_Fluegelrahmen", "Profil_Wandanschluss",
           "Profil_Dachriegel", "Profil_Traufe", "Profil_Stuetzen", "Profil_Sprosse", "Profil_Riegel"]

LOCALES = [("de_DE.UTF-8", "ZweiSegmente_de_DE.wkx"), ("C", "ZweiSegmente_C.wkx")]


def fehler(text):
    print("FEHLER: " + text)
    return 1


def schreiben(programm, locale, ziel):
    env = dict(os.environ, LC_ALL=locale, LANG=locale, LANGUAGE="")
    env.pop("LC_NUMERIC", None)
    lauf = subprocess.run([programm, ziel], env=env, capture_output=True, text=True, timeout=60)
    if lauf.returncode != 0:
        raise RuntimeError("%s endete mit %d: %s" % (programm, lauf.returncode, lauf.stderr))
    with open(ziel, "rb") as f:
        return f.read()


def pruefen(daten, golden):
    """The faults of one export, as texts; none when it passes."""
    faults = []
    zeilen = daten.split(b"\r\n")
    if zeilen[-1] != b"":
        faults.append("die letzte Zeile endet nicht mit CR LF")
    for nummer, zeile in enumerate(zeilen[:-1], 1):
        if b"\r" in zeile or b"\n" in zeile:
            faults.append("Zeile %d hat ein einzelnes CR oder LF" % nummer)
    try:
        text = daten.decode("cp1252")
    except UnicodeDecodeError as e:
        return faults + ["kein Windows-1252: %s" % e]
    hinweis = [z for z in zeilen if z.startswith(b"Hinweis=")]
    if len(hinweis) != 1 or b"\xdf" not in hinweis[0] or b"\xb2" not in hinweis[0]:
        faults.append("Hinweis ohne die Bytes DF und B2: %r" % hinweis)

    parser = configparser.ConfigParser(strict=True, interpolation=None, delimiters=("=",),
                                       comment_prefixes=(";",), empty_lines_in_values=False)
    parser.optionxform = str
    try:
        parser.read_string(text)
    except configparser.Error as e:
        return faults + ["strenger Parser: %s" % e]
    allgemein = parser["Allgemein"]
    segmente = int(allgemein["AnzahlSegmente"])
    unterbauten = int(allgemein["AnzahlUnterbauten"])
    einzelteile = int(allgemein["AnzahlEinzelteile"])
    erwartet = (["Allgemein", "Profilsystem"] + PROFILE
                + ["Segment%d" % i for i in range(1, segmente + 1)]
                + ["Unterbau%d" % i for i in range(1, unterbauten + 1)]
                + ["Einzelteil%d" % i for i in range(1, einzelteile + 1)])
    if parser.sections() != erwartet:
        faults.append("Sektionen %s, erwartet %s" % (parser.sections(), erwartet))
    if segmente != 2 or unterbauten != 1 or einzelteile < 2:
        faults.append("Anzahlen %d/%d/%d" % (segmente, unterbauten, einzelteile))
    if daten != golden:
        faults.append("weicht von der goldenen Datei ab")
    return faults


def main():
    programm, goldordner = sys.argv[1], sys.argv[2]
    status = 0
    with tempfile.TemporaryDirectory() as ordner:
        for locale, name in LOCALES:
            daten = schreiben(programm, locale, os.path.join(ordner, name))
            with open(os.path.join(goldordner, name), "rb") as f:
                golden = f.read()
            for text in pruefen(daten, golden):
                status = fehler("%s (%s): %s" % (name, locale, text))
            if daten != golden:
                print(daten.decode("cp1252", errors="replace"))
        # The two locales differ in their numbers and truth values only.
        de = schreiben(programm, LOCALES[0][0], os.path.join(ordner, "de.wkx"))
        c = schreiben(programm, LOCALES[1][0], os.path.join(ordner, "c.wkx"))
        if de == c or b"2500,5" not in de or b"2500.5" not in c:
            status = fehler("die Zahlen folgen dem Gebietsschema nicht")
    if status == 0:
        print("ok: %s" % ", ".join(n for _, n in LOCALES))
    return status


if __name__ == "__main__":
    sys.exit(main())
