-- Product groups of types and accessories, with the purchase discount an offer applies.
CREATE TABLE G_Warengruppen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    EinkaufsRabattProzent REAL,
    Status INTEGER
);
INSERT INTO G_Warengruppen (ID, Bezeichnung, EinkaufsRabattProzent, Status) VALUES (1, 'Fenster', 32, 0);
INSERT INTO G_Warengruppen (ID, Bezeichnung, EinkaufsRabattProzent, Status) VALUES (2, 'Türen', 28, 0);
INSERT INTO G_Warengruppen (ID, Bezeichnung, EinkaufsRabattProzent, Status) VALUES (3, 'Zubehör', 20, 0);
