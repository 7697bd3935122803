-- Profile series: one per manufacturer of Data/hersteller.ini (Herstellerkennung names it), each
-- with its type table, material class table and package list table; Status 1 withdraws a series.
CREATE TABLE G_Profilsysteme (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Systembezeichnung TEXT(50),
    Herstellerkennung TEXT(20),
    Fenstertypentabelle TEXT(50),
    MaterialKlassenTabelle TEXT(50),
    ZubehoerPaketeTabelle TEXT(50),
    Status INTEGER
);
INSERT INTO G_Profilsysteme (ID, Systembezeichnung, Herstellerkennung, Fenstertypentabelle, MaterialKlassenTabelle, ZubehoerPaketeTabelle, Status)
    VALUES (1, 'Nordholz IV 68', 'NORDHOLZ', 'T_Nordholz_IV68', 'MK_Nordholz_IV68', 'ZPL_Nordholz_IV68', 0);
INSERT INTO G_Profilsysteme (ID, Systembezeichnung, Herstellerkennung, Fenstertypentabelle, MaterialKlassenTabelle, ZubehoerPaketeTabelle, Status)
    VALUES (2, 'Alvero AS 70', 'ALVERO', 'T_Alvero_AS70', 'MK_Alvero_AS70', 'ZPL_Alvero_AS70', 0);
