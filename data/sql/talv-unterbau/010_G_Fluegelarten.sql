-- The sash kinds: opening direction ("INNEN", "AUSSEN", "KEINE" for fixed glazing), hinge and
-- handle side, and the opening symbol drawn on the glass as up to four lines. A line runs from
-- (X1, Y1) to (X2, Y2), in per cent of the glass box from its lower left corner; an end flag 1
-- moves that end onto the glass outline, so the symbol follows shaped panes. The triangle's tip
-- marks the hinge side.
-- The upgrade of an older database replaces this table as a whole by G_Fluegelarten3298 of
-- DataUpdate.mdb; both carry the same columns and rows, so a new installation and an upgraded
-- one know the same sash kinds.
CREATE TABLE G_Fluegelarten (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Oeffnungsrichtung TEXT(10),
    Scharnierposition TEXT(10),
    Griffposition TEXT(10),
    AnzLinien INTEGER,
    L1X1 REAL, L1Y1 REAL, L1X2 REAL, L1Y2 REAL, L1v1 INTEGER, L1v2 INTEGER,
    L2X1 REAL, L2Y1 REAL, L2X2 REAL, L2Y2 REAL, L2v1 INTEGER, L2v2 INTEGER,
    L3X1 REAL, L3Y1 REAL, L3X2 REAL, L3Y2 REAL, L3v1 INTEGER, L3v2 INTEGER,
    L4X1 REAL, L4Y1 REAL, L4X2 REAL, L4Y2 REAL, L4v1 INTEGER, L4v2 INTEGER
);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien)
    VALUES (1, 'Festverglasung', 'KEINE', '', '', 0);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (2, 'Dreh links', 'INNEN', 'LINKS', 'RECHTS', 2, 100, 100, 0, 50, 1, 1, 100, 0, 0, 50, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (3, 'Dreh rechts', 'INNEN', 'RECHTS', 'LINKS', 2, 0, 100, 100, 50, 1, 1, 0, 0, 100, 50, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2, L3X1, L3Y1, L3X2, L3Y2, L3v1, L3v2, L4X1, L4Y1, L4X2, L4Y2, L4v1, L4v2)
    VALUES (4, 'Dreh-Kipp links', 'INNEN', 'LINKS', 'RECHTS', 4, 100, 100, 0, 50, 1, 1, 100, 0, 0, 50, 1, 1, 0, 100, 50, 0, 1, 1, 100, 100, 50, 0, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2, L3X1, L3Y1, L3X2, L3Y2, L3v1, L3v2, L4X1, L4Y1, L4X2, L4Y2, L4v1, L4v2)
    VALUES (5, 'Dreh-Kipp rechts', 'INNEN', 'RECHTS', 'LINKS', 4, 0, 100, 100, 50, 1, 1, 0, 0, 100, 50, 1, 1, 0, 100, 50, 0, 1, 1, 100, 100, 50, 0, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (6, 'Kipp', 'INNEN', 'UNTEN', 'OBEN', 2, 0, 100, 50, 0, 1, 1, 100, 100, 50, 0, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (7, 'Klapp', 'AUSSEN', 'OBEN', 'UNTEN', 2, 0, 0, 50, 100, 1, 1, 100, 0, 50, 100, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (8, 'Dreh links nach außen', 'AUSSEN', 'LINKS', 'RECHTS', 2, 100, 100, 0, 50, 1, 1, 100, 0, 0, 50, 1, 1);
INSERT INTO G_Fluegelarten (ID, Bezeichnung, Oeffnungsrichtung, Scharnierposition, Griffposition, AnzLinien, L1X1, L1Y1, L1X2, L1Y2, L1v1, L1v2, L2X1, L2Y1, L2X2, L2Y2, L2v1, L2v2)
    VALUES (9, 'Dreh rechts nach außen', 'AUSSEN', 'RECHTS', 'LINKS', 2, 0, 100, 100, 50, 1, 1, 0, 0, 100, 50, 1, 1);
