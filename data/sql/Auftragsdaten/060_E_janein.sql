-- The values of the order mark of an accessory row (column "bestellen" of the accessory list).
CREATE TABLE E_janein (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    werte TEXT(10),
    Status INTEGER
);
INSERT INTO E_janein (werte, Status) VALUES ('ja', 0);
INSERT INTO E_janein (werte, Status) VALUES ('nein', 0);
