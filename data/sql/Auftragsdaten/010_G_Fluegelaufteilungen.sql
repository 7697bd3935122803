-- Sash kind per field of each position's window: one column per field address
-- ("Fluegel" + address), the value an ID of G_Fluegelarten. Rows are copied by column position,
-- so the order of the columns is the order the upgrades of older files end with: Fluegel22 last.
CREATE TABLE G_Fluegelaufteilungen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    Fluegel1 LONG, Fluegel2 LONG, Fluegel3 LONG,
    Fluegel11 LONG, Fluegel12 LONG, Fluegel13 LONG,
    Fluegel21 LONG, Fluegel23 LONG,
    Fluegel111 LONG, Fluegel112 LONG, Fluegel113 LONG,
    Fluegel121 LONG, Fluegel122 LONG, Fluegel123 LONG,
    Status LONG,
    IDVorgang LONG,
    Fluegel4 LONG, Fluegel5 LONG, Fluegel6 LONG,
    Fluegel14 LONG, Fluegel15 LONG, Fluegel16 LONG,
    Fluegel24 LONG, Fluegel25 LONG, Fluegel26 LONG,
    Fluegel131 LONG, Fluegel132 LONG, Fluegel133 LONG,
    Fluegel22 LONG
);
