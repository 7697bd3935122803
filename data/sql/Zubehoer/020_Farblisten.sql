-- Colour lists offered in the accessory dialog: one row per colour (FarbID, the ID of a G_Farben
-- row, under the manufacturer code Herstellerkennung); Status 1 hides a row.

CREATE TABLE FL_Rahmen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbID INTEGER,
    Herstellerkennung TEXT(20),
    Status INTEGER
);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (1, 'NORDHOLZ', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (1, 'ALVERO', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (2, 'NORDHOLZ', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (2, 'ALVERO', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (3, 'NORDHOLZ', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (4, 'NORDHOLZ', 0);
INSERT INTO FL_Rahmen (FarbID, Herstellerkennung, Status)
    VALUES (4, 'ALVERO', 0);

CREATE TABLE FL_Glas (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbID INTEGER,
    Herstellerkennung TEXT(20),
    Status INTEGER
);
INSERT INTO FL_Glas (FarbID, Herstellerkennung, Status)
    VALUES (10, '', 0);
INSERT INTO FL_Glas (FarbID, Herstellerkennung, Status)
    VALUES (11, '', 0);
INSERT INTO FL_Glas (FarbID, Herstellerkennung, Status)
    VALUES (12, '', 0);

CREATE TABLE FL_Rollladen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbID INTEGER,
    Herstellerkennung TEXT(20),
    Status INTEGER
);
INSERT INTO FL_Rollladen (FarbID, Herstellerkennung, Status)
    VALUES (20, 'NORDHOLZ', 0);
INSERT INTO FL_Rollladen (FarbID, Herstellerkennung, Status)
    VALUES (20, 'ALVERO', 0);
INSERT INTO FL_Rollladen (FarbID, Herstellerkennung, Status)
    VALUES (21, 'NORDHOLZ', 0);
INSERT INTO FL_Rollladen (FarbID, Herstellerkennung, Status)
    VALUES (21, 'ALVERO', 0);

CREATE TABLE FL_Griffe (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbID INTEGER,
    Herstellerkennung TEXT(20),
    Status INTEGER
);
INSERT INTO FL_Griffe (FarbID, Herstellerkennung, Status)
    VALUES (30, 'NORDHOLZ', 0);
INSERT INTO FL_Griffe (FarbID, Herstellerkennung, Status)
    VALUES (30, 'ALVERO', 0);
INSERT INTO FL_Griffe (FarbID, Herstellerkennung, Status)
    VALUES (31, 'NORDHOLZ', 0);
INSERT INTO FL_Griffe (FarbID, Herstellerkennung, Status)
    VALUES (31, 'ALVERO', 0);

CREATE TABLE FL_Stoffe (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbID INTEGER,
    Herstellerkennung TEXT(20),
    Status INTEGER
);
INSERT INTO FL_Stoffe (FarbID, Herstellerkennung, Status)
    VALUES (40, '', 0);
