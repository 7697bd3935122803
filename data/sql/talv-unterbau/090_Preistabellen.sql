-- Window price tables: one row per outer frame height (Hoehe, mm), one field per outer frame
-- width (its name the width in mm, 500 to 6000), then Status. Prices grow with width and height; each series
-- has a table for windows and one for doors. G_Preistabellen lists them by their tabname.
CREATE TABLE G_Preistabellen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    tabname TEXT(50), Bezeichnung TEXT(100), Status INTEGER
);
INSERT INTO G_Preistabellen (ID, tabname, Bezeichnung, Status) VALUES (1, 'PT_NH_1', 'Nordholz Fenster', 0);
INSERT INTO G_Preistabellen (ID, tabname, Bezeichnung, Status) VALUES (2, 'PT_NH_2', 'Nordholz Türen', 0);
INSERT INTO G_Preistabellen (ID, tabname, Bezeichnung, Status) VALUES (3, 'PT_AV_1', 'Alvero Fenster', 0);
INSERT INTO G_Preistabellen (ID, tabname, Bezeichnung, Status) VALUES (4, 'PT_AV_2', 'Alvero Türen', 0);

CREATE TABLE PT_NH_1 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Hoehe INTEGER,
    "500" REAL, "750" REAL, "1000" REAL, "1250" REAL, "1500" REAL, "1750" REAL, "2000" REAL, "2250" REAL, "2500" REAL, "2750" REAL, "3000" REAL, "3250" REAL, "3500" REAL, "3750" REAL, "4000" REAL, "4250" REAL, "4500" REAL, "4750" REAL, "5000" REAL, "5250" REAL, "5500" REAL, "5750" REAL, "6000" REAL,
    Status INTEGER
);
WITH RECURSIVE hoehen(h) AS (SELECT 500 UNION ALL SELECT h + 250 FROM hoehen WHERE h < 3000)
INSERT INTO PT_NH_1 (Hoehe, "500", "750", "1000", "1250", "1500", "1750", "2000", "2250", "2500", "2750", "3000", "3250", "3500", "3750", "4000", "4250", "4500", "4750", "5000", "5250", "5500", "5750", "6000", Status)
    SELECT h, round(180.0 + 0.11 * (500 + h) + 0.00004 * 500 * h, 2), round(180.0 + 0.11 * (750 + h) + 0.00004 * 750 * h, 2), round(180.0 + 0.11 * (1000 + h) + 0.00004 * 1000 * h, 2), round(180.0 + 0.11 * (1250 + h) + 0.00004 * 1250 * h, 2), round(180.0 + 0.11 * (1500 + h) + 0.00004 * 1500 * h, 2), round(180.0 + 0.11 * (1750 + h) + 0.00004 * 1750 * h, 2), round(180.0 + 0.11 * (2000 + h) + 0.00004 * 2000 * h, 2), round(180.0 + 0.11 * (2250 + h) + 0.00004 * 2250 * h, 2), round(180.0 + 0.11 * (2500 + h) + 0.00004 * 2500 * h, 2), round(180.0 + 0.11 * (2750 + h) + 0.00004 * 2750 * h, 2), round(180.0 + 0.11 * (3000 + h) + 0.00004 * 3000 * h, 2), round(180.0 + 0.11 * (3250 + h) + 0.00004 * 3250 * h, 2), round(180.0 + 0.11 * (3500 + h) + 0.00004 * 3500 * h, 2), round(180.0 + 0.11 * (3750 + h) + 0.00004 * 3750 * h, 2), round(180.0 + 0.11 * (4000 + h) + 0.00004 * 4000 * h, 2), round(180.0 + 0.11 * (4250 + h) + 0.00004 * 4250 * h, 2), round(180.0 + 0.11 * (4500 + h) + 0.00004 * 4500 * h, 2), round(180.0 + 0.11 * (4750 + h) + 0.00004 * 4750 * h, 2), round(180.0 + 0.11 * (5000 + h) + 0.00004 * 5000 * h, 2), round(180.0 + 0.11 * (5250 + h) + 0.00004 * 5250 * h, 2), round(180.0 + 0.11 * (5500 + h) + 0.00004 * 5500 * h, 2), round(180.0 + 0.11 * (5750 + h) + 0.00004 * 5750 * h, 2), round(180.0 + 0.11 * (6000 + h) + 0.00004 * 6000 * h, 2), 0 FROM hoehen;

CREATE TABLE PT_NH_2 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Hoehe INTEGER,
    "500" REAL, "750" REAL, "1000" REAL, "1250" REAL, "1500" REAL, "1750" REAL, "2000" REAL, "2250" REAL, "2500" REAL, "2750" REAL, "3000" REAL, "3250" REAL, "3500" REAL, "3750" REAL, "4000" REAL, "4250" REAL, "4500" REAL, "4750" REAL, "5000" REAL, "5250" REAL, "5500" REAL, "5750" REAL, "6000" REAL,
    Status INTEGER
);
WITH RECURSIVE hoehen(h) AS (SELECT 500 UNION ALL SELECT h + 250 FROM hoehen WHERE h < 3000)
INSERT INTO PT_NH_2 (Hoehe, "500", "750", "1000", "1250", "1500", "1750", "2000", "2250", "2500", "2750", "3000", "3250", "3500", "3750", "4000", "4250", "4500", "4750", "5000", "5250", "5500", "5750", "6000", Status)
    SELECT h, round(420.0 + 0.16 * (500 + h) + 0.00004 * 500 * h, 2), round(420.0 + 0.16 * (750 + h) + 0.00004 * 750 * h, 2), round(420.0 + 0.16 * (1000 + h) + 0.00004 * 1000 * h, 2), round(420.0 + 0.16 * (1250 + h) + 0.00004 * 1250 * h, 2), round(420.0 + 0.16 * (1500 + h) + 0.00004 * 1500 * h, 2), round(420.0 + 0.16 * (1750 + h) + 0.00004 * 1750 * h, 2), round(420.0 + 0.16 * (2000 + h) + 0.00004 * 2000 * h, 2), round(420.0 + 0.16 * (2250 + h) + 0.00004 * 2250 * h, 2), round(420.0 + 0.16 * (2500 + h) + 0.00004 * 2500 * h, 2), round(420.0 + 0.16 * (2750 + h) + 0.00004 * 2750 * h, 2), round(420.0 + 0.16 * (3000 + h) + 0.00004 * 3000 * h, 2), round(420.0 + 0.16 * (3250 + h) + 0.00004 * 3250 * h, 2), round(420.0 + 0.16 * (3500 + h) + 0.00004 * 3500 * h, 2), round(420.0 + 0.16 * (3750 + h) + 0.00004 * 3750 * h, 2), round(420.0 + 0.16 * (4000 + h) + 0.00004 * 4000 * h, 2), round(420.0 + 0.16 * (4250 + h) + 0.00004 * 4250 * h, 2), round(420.0 + 0.16 * (4500 + h) + 0.00004 * 4500 * h, 2), round(420.0 + 0.16 * (4750 + h) + 0.00004 * 4750 * h, 2), round(420.0 + 0.16 * (5000 + h) + 0.00004 * 5000 * h, 2), round(420.0 + 0.16 * (5250 + h) + 0.00004 * 5250 * h, 2), round(420.0 + 0.16 * (5500 + h) + 0.00004 * 5500 * h, 2), round(420.0 + 0.16 * (5750 + h) + 0.00004 * 5750 * h, 2), round(420.0 + 0.16 * (6000 + h) + 0.00004 * 6000 * h, 2), 0 FROM hoehen;

CREATE TABLE PT_AV_1 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Hoehe INTEGER,
    "500" REAL, "750" REAL, "1000" REAL, "1250" REAL, "1500" REAL, "1750" REAL, "2000" REAL, "2250" REAL, "2500" REAL, "2750" REAL, "3000" REAL, "3250" REAL, "3500" REAL, "3750" REAL, "4000" REAL, "4250" REAL, "4500" REAL, "4750" REAL, "5000" REAL, "5250" REAL, "5500" REAL, "5750" REAL, "6000" REAL,
    Status INTEGER
);
WITH RECURSIVE hoehen(h) AS (SELECT 500 UNION ALL SELECT h + 250 FROM hoehen WHERE h < 3000)
INSERT INTO PT_AV_1 (Hoehe, "500", "750", "1000", "1250", "1500", "1750", "2000", "2250", "2500", "2750", "3000", "3250", "3500", "3750", "4000", "4250", "4500", "4750", "5000", "5250", "5500", "5750", "6000", Status)
    SELECT h, round(150.0 + 0.095 * (500 + h) + 0.00004 * 500 * h, 2), round(150.0 + 0.095 * (750 + h) + 0.00004 * 750 * h, 2), round(150.0 + 0.095 * (1000 + h) + 0.00004 * 1000 * h, 2), round(150.0 + 0.095 * (1250 + h) + 0.00004 * 1250 * h, 2), round(150.0 + 0.095 * (1500 + h) + 0.00004 * 1500 * h, 2), round(150.0 + 0.095 * (1750 + h) + 0.00004 * 1750 * h, 2), round(150.0 + 0.095 * (2000 + h) + 0.00004 * 2000 * h, 2), round(150.0 + 0.095 * (2250 + h) + 0.00004 * 2250 * h, 2), round(150.0 + 0.095 * (2500 + h) + 0.00004 * 2500 * h, 2), round(150.0 + 0.095 * (2750 + h) + 0.00004 * 2750 * h, 2), round(150.0 + 0.095 * (3000 + h) + 0.00004 * 3000 * h, 2), round(150.0 + 0.095 * (3250 + h) + 0.00004 * 3250 * h, 2), round(150.0 + 0.095 * (3500 + h) + 0.00004 * 3500 * h, 2), round(150.0 + 0.095 * (3750 + h) + 0.00004 * 3750 * h, 2), round(150.0 + 0.095 * (4000 + h) + 0.00004 * 4000 * h, 2), round(150.0 + 0.095 * (4250 + h) + 0.00004 * 4250 * h, 2), round(150.0 + 0.095 * (4500 + h) + 0.00004 * 4500 * h, 2), round(150.0 + 0.095 * (4750 + h) + 0.00004 * 4750 * h, 2), round(150.0 + 0.095 * (5000 + h) + 0.00004 * 5000 * h, 2), round(150.0 + 0.095 * (5250 + h) + 0.00004 * 5250 * h, 2), round(150.0 + 0.095 * (5500 + h) + 0.00004 * 5500 * h, 2), round(150.0 + 0.095 * (5750 + h) + 0.00004 * 5750 * h, 2), round(150.0 + 0.095 * (6000 + h) + 0.00004 * 6000 * h, 2), 0 FROM hoehen;

CREATE TABLE PT_AV_2 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Hoehe INTEGER,
    "500" REAL, "750" REAL, "1000" REAL, "1250" REAL, "1500" REAL, "1750" REAL, "2000" REAL, "2250" REAL, "2500" REAL, "2750" REAL, "3000" REAL, "3250" REAL, "3500" REAL, "3750" REAL, "4000" REAL, "4250" REAL, "4500" REAL, "4750" REAL, "5000" REAL, "5250" REAL, "5500" REAL, "5750" REAL, "6000" REAL,
    Status INTEGER
);
WITH RECURSIVE hoehen(h) AS (SELECT 500 UNION ALL SELECT h + 250 FROM hoehen WHERE h < 3000)
INSERT INTO PT_AV_2 (Hoehe, "500", "750", "1000", "1250", "1500", "1750", "2000", "2250", "2500", "2750", "3000", "3250", "3500", "3750", "4000", "4250", "4500", "4750", "5000", "5250", "5500", "5750", "6000", Status)
    SELECT h, round(390.0 + 0.14 * (500 + h) + 0.00004 * 500 * h, 2), round(390.0 + 0.14 * (750 + h) + 0.00004 * 750 * h, 2), round(390.0 + 0.14 * (1000 + h) + 0.00004 * 1000 * h, 2), round(390.0 + 0.14 * (1250 + h) + 0.00004 * 1250 * h, 2), round(390.0 + 0.14 * (1500 + h) + 0.00004 * 1500 * h, 2), round(390.0 + 0.14 * (1750 + h) + 0.00004 * 1750 * h, 2), round(390.0 + 0.14 * (2000 + h) + 0.00004 * 2000 * h, 2), round(390.0 + 0.14 * (2250 + h) + 0.00004 * 2250 * h, 2), round(390.0 + 0.14 * (2500 + h) + 0.00004 * 2500 * h, 2), round(390.0 + 0.14 * (2750 + h) + 0.00004 * 2750 * h, 2), round(390.0 + 0.14 * (3000 + h) + 0.00004 * 3000 * h, 2), round(390.0 + 0.14 * (3250 + h) + 0.00004 * 3250 * h, 2), round(390.0 + 0.14 * (3500 + h) + 0.00004 * 3500 * h, 2), round(390.0 + 0.14 * (3750 + h) + 0.00004 * 3750 * h, 2), round(390.0 + 0.14 * (4000 + h) + 0.00004 * 4000 * h, 2), round(390.0 + 0.14 * (4250 + h) + 0.00004 * 4250 * h, 2), round(390.0 + 0.14 * (4500 + h) + 0.00004 * 4500 * h, 2), round(390.0 + 0.14 * (4750 + h) + 0.00004 * 4750 * h, 2), round(390.0 + 0.14 * (5000 + h) + 0.00004 * 5000 * h, 2), round(390.0 + 0.14 * (5250 + h) + 0.00004 * 5250 * h, 2), round(390.0 + 0.14 * (5500 + h) + 0.00004 * 5500 * h, 2), round(390.0 + 0.14 * (5750 + h) + 0.00004 * 5750 * h, 2), round(390.0 + 0.14 * (6000 + h) + 0.00004 * 6000 * h, 2), 0 FROM hoehen;
