-- Offer headers: one row per offer; its ID names the offer's own tables (An<ID>Positionen,
-- An<ID>Zubehoer, Sprossenbild_An<ID>_<accessory>) and its rows in G_Feldaufteilungen and
-- G_Konturen (Angebote<ID>_<position>). A new offer's row holds only these defaults.
CREATE TABLE Angebote (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Angebotsdatum DATE, Angebotsnummer TEXT(20), Bearbeiter TEXT(50), KundenID INTEGER DEFAULT 0,
    KundenName TEXT(100), Kommission TEXT(100), Bemerkungen TEXT(255), MwStSatz REAL DEFAULT 19,
    vorgangsstatus INTEGER DEFAULT 0, Lieferdatum DATE, V_Hersteller TEXT(50), V_Profilreihe TEXT(50),
    Hintergrundbild TEXT(255), Arr_X REAL, Arr_Y REAL, Arr_Z REAL, Arr_EyeX REAL, Arr_EyeY REAL,
    Arr_EyeZ REAL, Arr_Tan REAL, Vortext TEXT, Nachtext TEXT
);

-- The empty structure of every positions table: one row per window position, its ID the
-- position's number in the offer, kept when the offer is copied.
CREATE TABLE vorlagepositionen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDinTabelle INTEGER, Aussenmassrahmenbreite REAL, Aussenmassrahmenhoehe REAL, Anzahl REAL DEFAULT 1,
    Stammdatenbankname TEXT(100), Tabellenname TEXT(50), ProfilsystemID INTEGER, Profilsystem TEXT(50),
    Materialklassentabelle TEXT(50), Hersteller TEXT(50), Positionsnummer TEXT(10), Kundenpositionsnummer TEXT(10),
    Arr_X REAL DEFAULT 0, Arr_Y REAL DEFAULT 0, Arr_Z REAL DEFAULT 0, Arr_WX REAL DEFAULT 0, Arr_WY REAL DEFAULT 0,
    Arr_WZ REAL DEFAULT 0, Arr_ID INTEGER DEFAULT 0, Bestellen TEXT(10), Artikelnummer TEXT(30),
    BezeichnungZ1 TEXT(100), BezeichnungZ2 TEXT(100), BezeichnungZ3 TEXT(100), BezeichnungZ4 TEXT(100),
    BezeichnungZ5 TEXT(100), BezeichnungPrint TEXT(150), Bestellstatus INTEGER DEFAULT 0,
    KonturAufschlagProz REAL, KonturAufschlagAbs REAL, EinkaufsRabattProzent REAL, VorgangsID INTEGER,
    Rasterpreis REAL, AutoEP REAL, PreisDerEinzelposition REAL, Einkaufspreis REAL, EPmanuell REAL,
    Kommentar TEXT(255), Kommentar2 TEXT(255), Kommentar3 TEXT(255), AufschlagProzent REAL, Preistabelle TEXT(50),
    IDWarengruppe INTEGER, ZPalways TEXT(50), Status INTEGER DEFAULT 0
);

-- The empty structure of every accessory table: one row per accessory sub-position; IDfenster
-- names its window position as text.
CREATE TABLE vorlagezubehoer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDfenster TEXT(20), VorgangsID INTEGER, UnterPositionsnummer TEXT(10), IDinTabelle INTEGER,
    Herstellerkennung TEXT(20), Tabellenname TEXT(50), Stammdatenbankname TEXT(100), Artikelnummer TEXT(30),
    BezeichnungZ1 TEXT(100), BezeichnungZ2 TEXT(100), BezeichnungZ3 TEXT(100), BezeichnungZ4 TEXT(100),
    BezeichnungZ5 TEXT(100), BezeichnungPrint TEXT(150), Mengeneinheit TEXT(10), Bitmap TEXT(100),
    Objektname TEXT(100), Anzahl REAL, Feld TEXT(20), Lage TEXT(50), LageTABELLEoFIXoVARIABEL TEXT(50),
    MTK TEXT(20), Visualisierungsschluessel INTEGER, M1 REAL, M2 REAL, M3 REAL,
    M1Bezeichnung TEXT(50), M2Bezeichnung TEXT(50), M3Bezeichnung TEXT(50),
    M1TABELLEoFIXoVARIABEL TEXT(50), M2TABELLEoFIXoVARIABEL TEXT(50), M3TABELLEoFIXoVARIABEL TEXT(50),
    M1Min REAL, M2Min REAL, M3Min REAL, M1Max REAL, M2Max REAL, M3Max REAL,
    M1UebernehmenVon TEXT(50), M2UebernehmenVon TEXT(50), M3UebernehmenVon TEXT(50),
    UebernahmeKorrM1 REAL, UebernahmeKorrM2 REAL, UebernahmeKorrM3 REAL,
    Einbaumass1 REAL, Einbaumass2 REAL, Einbaumass3 REAL, FarbeInnen INTEGER, FarbeAussen INTEGER,
    FarbeInnenHerstellerkennung TEXT(20), FarbeAussenHerstellerkennung TEXT(20),
    FarbeInnenTABELLEoFIX TEXT(50), FarbeAussenTABELLEoFIX TEXT(50), PreisFix REAL, LfdmPreisM1 REAL,
    QmPreisM1M2 REAL, IstProLfdmM INTEGER, Preistabelle TEXT(50), Preistabellenzugriffsart TEXT(20),
    PreisSchluesselFeldX TEXT(30), PreisSchluesselFeldY TEXT(30), AufschlagProzAufRasterpreis REAL,
    AufschlagProzAufPreistabelle REAL, MinPreis REAL, EinkaufsRabattProzent REAL, Rasterpreis REAL,
    Preisdereinzelunterposition REAL, Einkaufspreis REAL, GP REAL, EinkaufspreisGP REAL, EPmanuell REAL,
    Bestellen TEXT(10), Bestellstatus INTEGER DEFAULT 0, Kommentar TEXT(255), Kommentar2 TEXT(255),
    Kommentar3 TEXT(255),
    Einzelpreis REAL, Gesamtpreis REAL, Status INTEGER DEFAULT 0
);

-- Prices: the offer's sales and purchase totals in its header; a position's totals with and
-- without its accessories.
ALTER TABLE Angebote ADD COLUMN GP REAL;
ALTER TABLE Angebote ADD COLUMN Einkaufspreis REAL;
ALTER TABLE vorlagepositionen ADD COLUMN GP REAL;
ALTER TABLE vorlagepositionen ADD COLUMN EinkaufspreisGP REAL;
ALTER TABLE vorlagepositionen ADD COLUMN GPinklZubehoer REAL;
ALTER TABLE vorlagepositionen ADD COLUMN EinkaufsGPinklZubehoer REAL;
-- Window insertion (block of its own): a position keeps the type's columns the window build and
-- the positions list read.
ALTER TABLE vorlagepositionen ADD COLUMN KonturID INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN FeldaufteilungID INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN FluegelaufteilungID INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN Bitmap TEXT(100);
ALTER TABLE vorlagepositionen ADD COLUMN ME TEXT(10);
ALTER TABLE vorlagepositionen ADD COLUMN Ueberschlag REAL;
ALTER TABLE vorlagepositionen ADD COLUMN Falztiefe REAL;
ALTER TABLE vorlagepositionen ADD COLUMN IDProfilPfosten INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN IDProfilRiegel INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN IDProfilAussenrahmen INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN IDProfilFluegelrahmen INTEGER;
ALTER TABLE vorlagepositionen ADD COLUMN MinBreite REAL;
ALTER TABLE vorlagepositionen ADD COLUMN MinHoehe REAL;
ALTER TABLE vorlagepositionen ADD COLUMN MaxBreite REAL;
ALTER TABLE vorlagepositionen ADD COLUMN MaxHoehe REAL;
ALTER TABLE vorlagepositionen ADD COLUMN BreiteTABELLEoFIXoVARIABEL TEXT(50);
ALTER TABLE vorlagepositionen ADD COLUMN HoeheTABELLEoFIXoVARIABEL TEXT(50);
ALTER TABLE vorlagepositionen ADD COLUMN Sonderformen TEXT(50);
ALTER TABLE vorlagepositionen ADD COLUMN Visualisierungsschluessel INTEGER;
