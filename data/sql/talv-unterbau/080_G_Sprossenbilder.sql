-- Glazing-bar patterns: G_Sprossenbilder lists them (Bezeichnung is what a glazing-bar accessory
-- holds in Lage, Tabelle the pattern's table); each pattern table has the columns of the order
-- database's vorlagesprossenbilder, in its order, because its rows are copied there by position.
CREATE TABLE G_Sprossenbilder (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    AnzahlSprossensetzen INTEGER,
    Tabelle TEXT(50),
    Bitmap TEXT(100),
    PosInListe INTEGER,
    Status INTEGER
);
INSERT INTO G_Sprossenbilder (ID, Bezeichnung, AnzahlSprossensetzen, Tabelle, Bitmap, PosInListe, Status)
    VALUES (1, 'Kreuz', 2, 'SB_Kreuz', 'SB_Kreuz.bmp', 1, 0);
INSERT INTO G_Sprossenbilder (ID, Bezeichnung, AnzahlSprossensetzen, Tabelle, Bitmap, PosInListe, Status)
    VALUES (2, 'Drei senkrecht', 3, 'SB_DreiSenkrecht', 'SB_DreiSenkrecht.bmp', 2, 0);
INSERT INTO G_Sprossenbilder (ID, Bezeichnung, AnzahlSprossensetzen, Tabelle, Bitmap, PosInListe, Status)
    VALUES (3, 'Zwei mal drei', 3, 'SB_ZweiMalDrei', 'SB_ZweiMalDrei.bmp', 3, 0);

CREATE TABLE SB_Kreuz (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status INTEGER, Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER,
    X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER,
    y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER
);
INSERT INTO SB_Kreuz (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (1, 0, 1, 50.0, 0.0, 50.0, 100.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_Kreuz (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (2, 0, 1, 0.0, 50.0, 100.0, 50.0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE SB_DreiSenkrecht (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status INTEGER, Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER,
    X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER,
    y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER
);
INSERT INTO SB_DreiSenkrecht (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (1, 0, 1, 25.0, 0.0, 25.0, 100.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_DreiSenkrecht (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (2, 0, 1, 50.0, 0.0, 50.0, 100.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_DreiSenkrecht (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (3, 0, 1, 75.0, 0.0, 75.0, 100.0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE SB_ZweiMalDrei (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status INTEGER, Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER,
    X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER,
    y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER
);
INSERT INTO SB_ZweiMalDrei (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (1, 0, 1, 33.3, 0.0, 33.3, 100.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_ZweiMalDrei (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (2, 0, 1, 66.7, 0.0, 66.7, 100.0, 0, 0, 1, 1, 0, 0, 0, 0);
INSERT INTO SB_ZweiMalDrei (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (3, 0, 1, 0.0, 50.0, 100.0, 50.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_ZweiMalDrei (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (4, 1, 1, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0);

-- Glass and bars of the 3D window: a pattern whose one bar is lengthened. The upright bar, given
-- between a fifth and four fifths of the pane's height, runs to the pane's outline; the crossing
-- bar at two thirds of the height stays between the sides of the pane's box.
INSERT INTO G_Sprossenbilder (ID, Bezeichnung, AnzahlSprossensetzen, Tabelle, Bitmap, PosInListe, Status)
    VALUES (4, 'Senkrecht mit Quersprosse', 2, 'SB_SenkrechtQuer', 'SB_SenkrechtQuer.bmp', 4, 0);
CREATE TABLE SB_SenkrechtQuer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status INTEGER, Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER,
    X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER,
    y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER
);
INSERT INTO SB_SenkrechtQuer (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (1, 0, 1, 50.0, 20.0, 50.0, 80.0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO SB_SenkrechtQuer (ID, Status, Verlaengern, X1, Y1, X2, Y2, X1UebernehmenVon, X2UebernehmenVon, y1UebernehmenVon, y2UebernehmenVon, X1IstAbs, y1IstAbs, X2IstAbs, y2IstAbs)
    VALUES (2, 0, 0, 0.0, 66.7, 100.0, 66.7, 0, 0, 0, 0, 0, 0, 0, 0);
