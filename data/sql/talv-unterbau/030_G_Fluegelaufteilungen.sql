-- Sash divisions: one column per field address ("Fluegel" & Ort), the value the ID of the
-- leaf's sash kind in G_Fluegelarten. The columns the upgrades of older files append (IDVorgang,
-- Fluegel24 … 133, the corrected Fluegel22, Fluegel114 … 126) come last, in their order.
CREATE TABLE G_Fluegelaufteilungen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Fluegel1 INTEGER, Fluegel2 INTEGER, Fluegel3 INTEGER, Fluegel4 INTEGER, Fluegel5 INTEGER, Fluegel6 INTEGER,
    Fluegel11 INTEGER, Fluegel12 INTEGER, Fluegel13 INTEGER, Fluegel14 INTEGER, Fluegel15 INTEGER,
    Fluegel16 INTEGER, Fluegel21 INTEGER, Fluegel23 INTEGER, Fluegel111 INTEGER, Fluegel112 INTEGER,
    Fluegel113 INTEGER, Fluegel121 INTEGER, Fluegel122 INTEGER, Fluegel123 INTEGER, Status INTEGER,
    IDVorgang INTEGER, Fluegel24 INTEGER, Fluegel25 INTEGER, Fluegel26 INTEGER, Fluegel131 INTEGER,
    Fluegel132 INTEGER, Fluegel133 INTEGER, Fluegel22 INTEGER, Fluegel114 INTEGER, Fluegel115 INTEGER,
    Fluegel116 INTEGER, Fluegel124 INTEGER, Fluegel125 INTEGER, Fluegel126 INTEGER
);

INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1)
    VALUES (1, 'Fest', 0, 1);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1)
    VALUES (2, 'Dreh-Kipp links', 0, 4);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1)
    VALUES (3, 'Dreh-Kipp rechts', 0, 5);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1, Fluegel2)
    VALUES (4, 'Zweiflügelig Dreh-Kipp', 0, 4, 5);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1)
    VALUES (5, 'Kipp', 0, 6);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1, Fluegel2, Fluegel3)
    VALUES (6, 'Dreiteilig Flügel außen', 0, 4, 1, 5);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel11, Fluegel12)
    VALUES (7, 'Terrassentür mit festem Oberlicht', 0, 1, 5);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1, Fluegel2)
    VALUES (8, 'Doppeltür', 0, 2, 3);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1, Fluegel2)
    VALUES (9, 'Tür links mit festem Seitenteil', 0, 2, 1);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel1)
    VALUES (10, 'Nach außen links', 0, 8);
INSERT INTO G_Fluegelaufteilungen (ID, Bezeichnung, Status, Fluegel11, Fluegel12, Fluegel21, Fluegel22)
    VALUES (11, 'Zweiflügelig mit Kippoberlichtern', 0, 6, 4, 6, 5);
