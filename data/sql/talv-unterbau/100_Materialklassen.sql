-- Material classes of the two series: each row is one category button of the accessory dialog,
-- naming the category's table (Tabellenname); rows are valid from DatumVon to DatumBis (ISO
-- dates, both included), ordered by Posinliste; Status 1 withdraws a row. Each category table
-- lists accessories of G_Zubehoer by ZubehoerID and Herstellerkennung, ordered by Posinliste.
CREATE TABLE MK_Nordholz_IV68 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Tabellenname TEXT(50),
    DatumVon TEXT(10),
    DatumBis TEXT(10),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('äußerer Rahmen', 'ZT_Rahmen', '2000-01-01', '3000-12-31', 1, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Glas / Füllungen', 'ZT_Glas', '2000-01-01', '3000-12-31', 2, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Sprossen', 'ZT_Sprossen', '2000-01-01', '3000-12-31', 3, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Beschläge', 'ZT_Beschlaege', '2000-01-01', '3000-12-31', 4, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Rollläden und Sonnenschutz', 'ZT_Sonnenschutz', '2000-01-01', '3000-12-31', 5, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Fensterbänke', 'ZT_Fensterbaenke', '2000-01-01', '3000-12-31', 6, 0);
INSERT INTO MK_Nordholz_IV68 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Zubehör', 'ZT_Zubehoer', '2000-01-01', '3000-12-31', 7, 0);
CREATE TABLE MK_Alvero_AS70 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Tabellenname TEXT(50),
    DatumVon TEXT(10),
    DatumBis TEXT(10),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('äußerer Rahmen', 'ZT_Rahmen', '2000-01-01', '3000-12-31', 1, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Glas / Füllungen', 'ZT_Glas', '2000-01-01', '3000-12-31', 2, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Sprossen', 'ZT_Sprossen', '2000-01-01', '3000-12-31', 3, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Beschläge', 'ZT_Beschlaege', '2000-01-01', '3000-12-31', 4, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Rollläden und Sonnenschutz', 'ZT_Sonnenschutz', '2000-01-01', '3000-12-31', 5, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Fensterbänke', 'ZT_Fensterbaenke', '2000-01-01', '3000-12-31', 6, 0);
INSERT INTO MK_Alvero_AS70 (Bezeichnung, Tabellenname, DatumVon, DatumBis, Posinliste, Status)
    VALUES ('Zubehör', 'ZT_Zubehoer', '2000-01-01', '3000-12-31', 7, 0);
CREATE TABLE ZT_Rahmen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (13, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (14, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (15, 'NORDHOLZ', 3, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (16, 'NORDHOLZ', 4, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (13, 'ALVERO', 5, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (14, 'ALVERO', 6, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (15, 'ALVERO', 7, 0);
INSERT INTO ZT_Rahmen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (16, 'ALVERO', 8, 0);
CREATE TABLE ZT_Glas (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (1, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (2, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (3, 'NORDHOLZ', 3, 0);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (1, 'ALVERO', 4, 0);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (2, 'ALVERO', 5, 0);
INSERT INTO ZT_Glas (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (3, 'ALVERO', 6, 0);
CREATE TABLE ZT_Sprossen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Sprossen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (4, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Sprossen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (5, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Sprossen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (4, 'ALVERO', 3, 0);
INSERT INTO ZT_Sprossen (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (5, 'ALVERO', 4, 0);
CREATE TABLE ZT_Beschlaege (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Beschlaege (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (6, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Beschlaege (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (40, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Beschlaege (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (6, 'ALVERO', 3, 0);
INSERT INTO ZT_Beschlaege (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (61, 'ALVERO', 4, 0);
CREATE TABLE ZT_Sonnenschutz (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (7, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (8, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (9, 'NORDHOLZ', 3, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (11, 'NORDHOLZ', 4, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (12, 'NORDHOLZ', 5, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (18, 'NORDHOLZ', 6, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (7, 'ALVERO', 7, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (8, 'ALVERO', 8, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (9, 'ALVERO', 9, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (11, 'ALVERO', 10, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (12, 'ALVERO', 11, 0);
INSERT INTO ZT_Sonnenschutz (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (18, 'ALVERO', 12, 0);
CREATE TABLE ZT_Fensterbaenke (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Fensterbaenke (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (10, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Fensterbaenke (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (10, 'ALVERO', 2, 0);
CREATE TABLE ZT_Zubehoer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZubehoerID INTEGER,
    Herstellerkennung TEXT(20),
    Posinliste INTEGER,
    Status INTEGER
);
INSERT INTO ZT_Zubehoer (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (17, 'NORDHOLZ', 1, 0);
INSERT INTO ZT_Zubehoer (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (100, 'NORDHOLZ', 2, 0);
INSERT INTO ZT_Zubehoer (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (101, 'NORDHOLZ', 3, 0);
INSERT INTO ZT_Zubehoer (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (102, 'NORDHOLZ', 4, 0);
INSERT INTO ZT_Zubehoer (ZubehoerID, Herstellerkennung, Posinliste, Status) VALUES (17, 'ALVERO', 5, 0);
-- Standard sizes offered for the insect screen's width (M1 of accessory 100).
CREATE TABLE PTZ_Normgroessen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    werte TEXT(20),
    Status INTEGER
);
INSERT INTO PTZ_Normgroessen (werte, Status) VALUES ('600', 0);
INSERT INTO PTZ_Normgroessen (werte, Status) VALUES ('800', 0);
INSERT INTO PTZ_Normgroessen (werte, Status) VALUES ('1000', 0);
INSERT INTO PTZ_Normgroessen (werte, Status) VALUES ('1200', 1);
