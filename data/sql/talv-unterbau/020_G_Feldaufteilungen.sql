-- Field divisions: one row per division, Bezeichnung its name. For a field with address Ort,
-- "AnzTeilungBreite" & Ort and "AnzTeilungHoehe" & Ort count its parts across the width and the
-- height; "TeilungBreiteFeld" / "TeilungHoeheFeld" & Ort & part number & "Proz" / "Abs" give a part's
-- size in per cent of the field or in metres (neither: an equal share of what the others leave).
-- Rows are copied by column position between the window-type and the order database, so both
-- tables have these columns in this order; the columns the upgrades of older files append
-- (IDVorgang … AnzTeilungHoehe9, AnzTeilungBreite14 … 26, TeilungBreiteFeld114 … 126) come last.
CREATE TABLE G_Feldaufteilungen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    AnzTeilungBreite INTEGER, TeilungBreiteFeld1Abs REAL, TeilungBreiteFeld1Proz REAL, TeilungBreiteFeld1variabel INTEGER,
    TeilungBreiteFeld2Abs REAL, TeilungBreiteFeld2Proz REAL, TeilungBreiteFeld2variabel INTEGER,
    TeilungBreiteFeld3Abs REAL, TeilungBreiteFeld3Proz REAL, TeilungBreiteFeld3variabel INTEGER,
    TeilungBreiteFeld4Abs REAL, TeilungBreiteFeld4Proz REAL, TeilungBreiteFeld4variabel INTEGER,
    TeilungBreiteFeld5Abs REAL, TeilungBreiteFeld5Proz REAL, TeilungBreiteFeld5variabel INTEGER,
    TeilungBreiteFeld6Abs REAL, TeilungBreiteFeld6Proz REAL, TeilungBreiteFeld6variabel INTEGER,
    AnzTeilungHoehe1 INTEGER, AnzTeilungHoehe2 INTEGER, AnzTeilungHoehe3 INTEGER, AnzTeilungHoehe4 INTEGER,
    AnzTeilungHoehe5 INTEGER, AnzTeilungHoehe6 INTEGER, TeilungHoeheFeld11Abs REAL, TeilungHoeheFeld11Proz REAL,
    TeilungHoeheFeld11variabel INTEGER, TeilungHoeheFeld12Abs REAL, TeilungHoeheFeld12Proz REAL,
    TeilungHoeheFeld12variabel INTEGER, TeilungHoeheFeld13Abs REAL, TeilungHoeheFeld13Proz REAL,
    TeilungHoeheFeld13variabel INTEGER, TeilungHoeheFeld14Abs REAL, TeilungHoeheFeld14Proz REAL,
    TeilungHoeheFeld14variabel INTEGER, TeilungHoeheFeld15Abs REAL, TeilungHoeheFeld15Proz REAL,
    TeilungHoeheFeld15variabel INTEGER, TeilungHoeheFeld16Abs REAL, TeilungHoeheFeld16Proz REAL,
    TeilungHoeheFeld16variabel INTEGER, TeilungHoeheFeld21Abs REAL, TeilungHoeheFeld21Proz REAL,
    TeilungHoeheFeld21variabel INTEGER, TeilungHoeheFeld22Abs REAL, TeilungHoeheFeld22Proz REAL,
    TeilungHoeheFeld22variabel INTEGER, TeilungHoeheFeld23Abs REAL, TeilungHoeheFeld23Proz REAL,
    TeilungHoeheFeld23variabel INTEGER, TeilungHoeheFeld24Abs REAL, TeilungHoeheFeld24Proz REAL,
    TeilungHoeheFeld24variabel INTEGER, TeilungHoeheFeld25Abs REAL, TeilungHoeheFeld25Proz REAL,
    TeilungHoeheFeld25variabel INTEGER, TeilungHoeheFeld26Abs REAL, TeilungHoeheFeld26Proz REAL,
    TeilungHoeheFeld26variabel INTEGER, TeilungHoeheFeld31Abs REAL, TeilungHoeheFeld31Proz REAL,
    TeilungHoeheFeld31variabel INTEGER, TeilungHoeheFeld32Abs REAL, TeilungHoeheFeld32Proz REAL,
    TeilungHoeheFeld32variabel INTEGER, TeilungHoeheFeld33Abs REAL, TeilungHoeheFeld33Proz REAL,
    TeilungHoeheFeld33variabel INTEGER, TeilungHoeheFeld41Abs REAL, TeilungHoeheFeld41Proz REAL,
    TeilungHoeheFeld41variabel INTEGER, TeilungHoeheFeld42Abs REAL, TeilungHoeheFeld42Proz REAL,
    TeilungHoeheFeld42variabel INTEGER, TeilungHoeheFeld43Abs REAL, TeilungHoeheFeld43Proz REAL,
    TeilungHoeheFeld43variabel INTEGER, TeilungHoeheFeld51Abs REAL, TeilungHoeheFeld51Proz REAL,
    TeilungHoeheFeld51variabel INTEGER, TeilungHoeheFeld52Abs REAL, TeilungHoeheFeld52Proz REAL,
    TeilungHoeheFeld52variabel INTEGER, TeilungHoeheFeld53Abs REAL, TeilungHoeheFeld53Proz REAL,
    TeilungHoeheFeld53variabel INTEGER, TeilungHoeheFeld61Abs REAL, TeilungHoeheFeld61Proz REAL,
    TeilungHoeheFeld61variabel INTEGER, TeilungHoeheFeld62Abs REAL, TeilungHoeheFeld62Proz REAL,
    TeilungHoeheFeld62variabel INTEGER, TeilungHoeheFeld63Abs REAL, TeilungHoeheFeld63Proz REAL,
    TeilungHoeheFeld63variabel INTEGER, AnzTeilungBreite11 INTEGER, AnzTeilungBreite12 INTEGER, AnzTeilungBreite13 INTEGER,
    AnzTeilungBreite21 INTEGER, AnzTeilungBreite22 INTEGER, AnzTeilungBreite23 INTEGER, AnzTeilungBreite31 INTEGER,
    AnzTeilungBreite32 INTEGER, AnzTeilungBreite33 INTEGER, TeilungBreiteFeld111Abs REAL, TeilungBreiteFeld111Proz REAL,
    TeilungBreiteFeld111variabel INTEGER, TeilungBreiteFeld112Abs REAL, TeilungBreiteFeld112Proz REAL,
    TeilungBreiteFeld112variabel INTEGER, TeilungBreiteFeld113Abs REAL, TeilungBreiteFeld113Proz REAL,
    TeilungBreiteFeld113variabel INTEGER, TeilungBreiteFeld121Abs REAL, TeilungBreiteFeld121Proz REAL,
    TeilungBreiteFeld121variabel INTEGER, TeilungBreiteFeld122Abs REAL, TeilungBreiteFeld122Proz REAL,
    TeilungBreiteFeld122variabel INTEGER, TeilungBreiteFeld123Abs REAL, TeilungBreiteFeld123Proz REAL,
    TeilungBreiteFeld123variabel INTEGER, TeilungBreiteFeld131Abs REAL, TeilungBreiteFeld131Proz REAL,
    TeilungBreiteFeld131variabel INTEGER, TeilungBreiteFeld132Abs REAL, TeilungBreiteFeld132Proz REAL,
    TeilungBreiteFeld132variabel INTEGER, TeilungBreiteFeld133Abs REAL, TeilungBreiteFeld133Proz REAL,
    TeilungBreiteFeld133variabel INTEGER, TeilungBreiteFeld211Abs REAL, TeilungBreiteFeld211Proz REAL,
    TeilungBreiteFeld211variabel INTEGER, TeilungBreiteFeld212Abs REAL, TeilungBreiteFeld212Proz REAL,
    TeilungBreiteFeld212variabel INTEGER, TeilungBreiteFeld213Abs REAL, TeilungBreiteFeld213Proz REAL,
    TeilungBreiteFeld213variabel INTEGER, TeilungBreiteFeld221Abs REAL, TeilungBreiteFeld221Proz REAL,
    TeilungBreiteFeld221variabel INTEGER, TeilungBreiteFeld222Abs REAL, TeilungBreiteFeld222Proz REAL,
    TeilungBreiteFeld222variabel INTEGER, TeilungBreiteFeld223Abs REAL, TeilungBreiteFeld223Proz REAL,
    TeilungBreiteFeld223variabel INTEGER, TeilungBreiteFeld231Abs REAL, TeilungBreiteFeld231Proz REAL,
    TeilungBreiteFeld231variabel INTEGER, TeilungBreiteFeld232Abs REAL, TeilungBreiteFeld232Proz REAL,
    TeilungBreiteFeld232variabel INTEGER, TeilungBreiteFeld233Abs REAL, TeilungBreiteFeld233Proz REAL,
    TeilungBreiteFeld233variabel INTEGER, TeilungBreiteFeld311Abs REAL, TeilungBreiteFeld311Proz REAL,
    TeilungBreiteFeld311variabel INTEGER, TeilungBreiteFeld312Abs REAL, TeilungBreiteFeld312Proz REAL,
    TeilungBreiteFeld312variabel INTEGER, TeilungBreiteFeld313Abs REAL, TeilungBreiteFeld313Proz REAL,
    TeilungBreiteFeld313variabel INTEGER, TeilungBreiteFeld321Abs REAL, TeilungBreiteFeld321Proz REAL,
    TeilungBreiteFeld321variabel INTEGER, TeilungBreiteFeld322Abs REAL, TeilungBreiteFeld322Proz REAL,
    TeilungBreiteFeld322variabel INTEGER, TeilungBreiteFeld323Abs REAL, TeilungBreiteFeld323Proz REAL,
    TeilungBreiteFeld323variabel INTEGER, TeilungBreiteFeld331Abs REAL, TeilungBreiteFeld331Proz REAL,
    TeilungBreiteFeld331variabel INTEGER, TeilungBreiteFeld332Abs REAL, TeilungBreiteFeld332Proz REAL,
    TeilungBreiteFeld332variabel INTEGER, TeilungBreiteFeld333Abs REAL, TeilungBreiteFeld333Proz REAL,
    TeilungBreiteFeld333variabel INTEGER, Status INTEGER, IDVorgang INTEGER, TeilungBreiteFeld7Abs REAL,
    TeilungBreiteFeld8Abs REAL, TeilungBreiteFeld9Abs REAL, TeilungBreiteFeld7Proz REAL, TeilungBreiteFeld8Proz REAL,
    TeilungBreiteFeld9Proz REAL, TeilungBreiteFeld7variabel INTEGER, TeilungBreiteFeld8variabel INTEGER,
    TeilungBreiteFeld9variabel INTEGER, AnzTeilungHoehe7 INTEGER, AnzTeilungHoehe8 INTEGER, AnzTeilungHoehe9 INTEGER,
    AnzTeilungBreite14 INTEGER, AnzTeilungBreite15 INTEGER, AnzTeilungBreite16 INTEGER, AnzTeilungBreite24 INTEGER,
    AnzTeilungBreite25 INTEGER, AnzTeilungBreite26 INTEGER, TeilungBreiteFeld114Abs REAL, TeilungBreiteFeld114Proz REAL,
    TeilungBreiteFeld114variabel INTEGER, TeilungBreiteFeld115Abs REAL, TeilungBreiteFeld115Proz REAL,
    TeilungBreiteFeld115variabel INTEGER, TeilungBreiteFeld116Abs REAL, TeilungBreiteFeld116Proz REAL,
    TeilungBreiteFeld116variabel INTEGER, TeilungBreiteFeld124Abs REAL, TeilungBreiteFeld124Proz REAL,
    TeilungBreiteFeld124variabel INTEGER, TeilungBreiteFeld125Abs REAL, TeilungBreiteFeld125Proz REAL,
    TeilungBreiteFeld125variabel INTEGER, TeilungBreiteFeld126Abs REAL, TeilungBreiteFeld126Proz REAL,
    TeilungBreiteFeld126variabel INTEGER
);

-- The standard divisions of the catalogue types.
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite, AnzTeilungHoehe1)
    VALUES (1, 'Einteilig', 0, 1, 0);
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite)
    VALUES (2, 'Zweiteilig gleich', 0, 2);
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite)
    VALUES (3, 'Dreiteilig gleich', 0, 3);
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite, AnzTeilungHoehe1, TeilungHoeheFeld11Abs)
    VALUES (5, 'Tür mit Oberlicht', 0, 1, 2, 0.4);
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite, TeilungBreiteFeld1Proz)
    VALUES (6, 'Tür mit Seitenteil', 0, 2, 65);
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite, AnzTeilungHoehe1, TeilungHoeheFeld11Proz, AnzTeilungHoehe2, TeilungHoeheFeld21Proz)
    VALUES (7, 'Zweiflügelig mit Oberlichtern', 0, 2, 2, 25, 2, 25);
-- The three parts of this one are sized to order: each part's width may be set per position
-- (variabel), equal shares until then.
INSERT INTO G_Feldaufteilungen (ID, Bezeichnung, Status, AnzTeilungBreite, TeilungBreiteFeld1variabel, TeilungBreiteFeld2variabel, TeilungBreiteFeld3variabel)
    VALUES (8, 'Dreiteilig nach Maß', 0, 3, 1, 1, 1);
