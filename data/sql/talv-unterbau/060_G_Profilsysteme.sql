-- Profile series: one per manufacturer of Data/hersteller.ini (Herstellerkennung names it), each
-- with its type table, material class table and package list table; Status 1 withdraws a series.
CREATE TABLE G_Profilsysteme (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Systembezeichnung TEXT(50),
    Herstellerkennung TEXT(20),
    Fenstertypentabelle TEXT(50),
    MaterialKlassenTabelle TEXT(50),
    ZubehoerPaketeTabelle TEXT(50),
    Status INTEGER
);
INSERT INTO G_Profilsysteme (ID, Systembezeichnung, Herstellerkennung, Fenstertypentabelle, MaterialKlassenTabelle, ZubehoerPaketeTabelle, Status)
    VALUES (1, 'Nordholz IV 68', 'NORDHOLZ', 'T_Nordholz_IV68', 'MK_Nordholz_IV68', 'ZPL_Nordholz_IV68', 0);
INSERT INTO G_Profilsysteme (ID, Systembezeichnung, Herstellerkennung, Fenstertypentabelle, MaterialKlassenTabelle, ZubehoerPaketeTabelle, Status)
    VALUES (2, 'Alvero AS 70', 'ALVERO', 'T_Alvero_AS70', 'MK_Alvero_AS70', 'ZPL_Alvero_AS70', 0);

-- Accessory packages (block of the window insertion). Every package table has the columns of
-- the empty template ZP_Schema: one row per accessory (ZubehoerID and Herstellerkennung name it in
-- G_Zubehoer), its quantity, place, field, colours and measures, a manual price as text ("-1":
-- none) and the days it is valid (ISO dates); Status 1 withdraws a row. A series' package list
-- (ZubehoerPaketeTabelle) names its packages by Bezeichnung with their table.
CREATE TABLE ZP_Schema (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER, Herstellerkennung TEXT(20), Anzahl REAL, Lage TEXT(50), Feld TEXT(20),
    Innenfarbe INTEGER, InnenfarbeHerstellerkennung TEXT(20), Aussenfarbe INTEGER,
    AussenfarbeHerstellerkennung TEXT(20), M1 REAL, M2 REAL, M3 REAL, Einbaumass1 REAL, Einbaumass2 REAL,
    Einbaumass3 REAL, manuEP TEXT(20), DatumVon DATE, DatumBis DATE, Status INTEGER
);
CREATE TABLE ZP_Nordholz_Fenster (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER, Herstellerkennung TEXT(20), Anzahl REAL, Lage TEXT(50), Feld TEXT(20),
    Innenfarbe INTEGER, InnenfarbeHerstellerkennung TEXT(20), Aussenfarbe INTEGER,
    AussenfarbeHerstellerkennung TEXT(20), M1 REAL, M2 REAL, M3 REAL, Einbaumass1 REAL, Einbaumass2 REAL,
    Einbaumass3 REAL, manuEP TEXT(20), DatumVon DATE, DatumBis DATE, Status INTEGER
);
CREATE TABLE ZP_Nordholz_Tuer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER, Herstellerkennung TEXT(20), Anzahl REAL, Lage TEXT(50), Feld TEXT(20),
    Innenfarbe INTEGER, InnenfarbeHerstellerkennung TEXT(20), Aussenfarbe INTEGER,
    AussenfarbeHerstellerkennung TEXT(20), M1 REAL, M2 REAL, M3 REAL, Einbaumass1 REAL, Einbaumass2 REAL,
    Einbaumass3 REAL, manuEP TEXT(20), DatumVon DATE, DatumBis DATE, Status INTEGER
);
-- The window package: handle, sill and insect screen.
INSERT INTO ZP_Nordholz_Fenster (ID, ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status)
    VALUES (1, 6, 'NORDHOLZ', 1, '', '', 30, 'nordholz', 0, 'NORDHOLZ', 0, 0, 0, 0, 0, 0, '-1', '2000-01-01', '2999-12-31', 0);
INSERT INTO ZP_Nordholz_Fenster (ID, ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status)
    VALUES (2, 10, 'NORDHOLZ', 1, '', '', 0, 'NORDHOLZ', 4, 'NORDHOLZ', 1300, 180, 0, 0, 0, 0, '-1', '2000-01-01', '2999-12-31', 0);
INSERT INTO ZP_Nordholz_Fenster (ID, ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status)
    VALUES (3, 40, 'NORDHOLZ', 1, '', '', 0, 'NORDHOLZ', 0, 'NORDHOLZ', 0, 0, 0, 0, 0, 0, '-1', '2000-01-01', '2999-12-31', 0);
-- The door package: sill and the glazing bars "Kreuz".
INSERT INTO ZP_Nordholz_Tuer (ID, ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status)
    VALUES (1, 10, 'NORDHOLZ', 1, '', '', 0, 'NORDHOLZ', 4, 'NORDHOLZ', 1300, 180, 0, 0, 0, 0, '-1', '2000-01-01', '2999-12-31', 0);
INSERT INTO ZP_Nordholz_Tuer (ID, ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status)
    VALUES (2, 4, 'NORDHOLZ', 1, 'Kreuz', '', 0, 'NORDHOLZ', 0, 'NORDHOLZ', 0, 0, 0, 0, 0, 0, '-1', '2000-01-01', '2999-12-31', 0);
CREATE TABLE ZPL_Nordholz_IV68 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50), Tabellenname TEXT(50)
);
INSERT INTO ZPL_Nordholz_IV68 (ID, Bezeichnung, Tabellenname) VALUES (1, 'Fensterpaket', 'ZP_Nordholz_Fenster');
INSERT INTO ZPL_Nordholz_IV68 (ID, Bezeichnung, Tabellenname) VALUES (2, 'Türpaket', 'ZP_Nordholz_Tuer');
CREATE TABLE ZPL_Alvero_AS70 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50), Tabellenname TEXT(50)
);
