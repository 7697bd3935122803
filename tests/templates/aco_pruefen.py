#!/usr/bin/env python3
"""Checks 3D object files from outside the program: each file named on the command line must be
binary glTF 2.0 (GLB) whose header states its length, whose first chunk is JSON, and whose
scene holds at least one mesh with a primitive. Prints one line per fault; exit status 1 on any."""
import json
import struct
import sys


def fehler_in(pfad):
    with open(pfad, "rb") as f:
        daten = f.read()
    if len(daten) < 20:
        return "zu kurz"
    magic, version, laenge = struct.unpack_from("<4sII", daten, 0)
    if magic != b"glTF" or version != 2:
        return "kein GLB 2.0"
    if laenge != len(daten):
        return "Laenge im Kopf %d, Datei %d" % (laenge, len(daten))
    chunk_laenge, chunk_art = struct.unpack_from("<II", daten, 12)
    if chunk_art != 0x4E4F534A:
        return "erster Abschnitt ist kein JSON"
    try:
        dokument = json.loads(daten[20:20 + chunk_laenge].decode("utf-8"))
    except ValueError as e:
        return "JSON: %s" % e
    if dokument.get("asset", {}).get("version") != "2.0":
        return "asset.version fehlt"
    netze = dokument.get("meshes", [])
    if not any(n.get("primitives") for n in netze):
        return "kein Netz"
    return None


def main():
    fehler = 0
    for pfad in sys.argv[1:]:
        grund = fehler_in(pfad)
        if grund:
            print("%s: %s" % (pfad, grund))
            fehler += 1
    return 1 if fehler or len(sys.argv) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
