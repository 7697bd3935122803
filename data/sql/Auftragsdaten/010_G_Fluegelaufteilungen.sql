-- Sash kind per field of each position's window: one column per field address
-- ("Fluegel" + address), the value an ID of G_Fluegelarten. Rows are copied by column position,
-- so the order of the columns is the order the upgrades of older files end with: Fluegel22 last.
CREATE TABLE G_Fluegelaufteilungen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Fluegel1 INTEGER, Fluegel2 INTEGER, Fluegel3 INTEGER,
    Fluegel11 INTEGER, Fluegel12 INTEGER, Fluegel13 INTEGER,
    Fluegel21 INTEGER, Fluegel23 INTEGER,
    Fluegel111 INTEGER, Fluegel112 INTEGER, Fluegel113 INTEGER,
    Fluegel121 INTEGER, Fluegel122 INTEGER, Fluegel123 INTEGER,
    Status INTEGER,
    IDVorgang INTEGER,
    Fluegel4 INTEGER, Fluegel5 INTEGER, Fluegel6 INTEGER,
    Fluegel14 INTEGER, Fluegel15 INTEGER, Fluegel16 INTEGER,
    Fluegel24 INTEGER, Fluegel25 INTEGER, Fluegel26 INTEGER,
    Fluegel131 INTEGER, Fluegel132 INTEGER, Fluegel133 INTEGER,
    Fluegel22 INTEGER
);
-- The key index an upgraded file carries as well.
CREATE UNIQUE INDEX "G_Fluegelaufteilungen_PK_ID" ON G_Fluegelaufteilungen (ID);
