-- Colours of accessories. A colour is found by its ID and the upper-cased manufacturer code of
-- the accessory row; a row without a code is found by its ID alone. Dateiname is a texture of the
-- program's Texturen folder, or for a handle a 3D object of the Objekte folder; TexScaleX and
-- TexScaleY scale the texture; Bitmap is the swatch shown in the colour lists.
CREATE TABLE G_Farben (
    ID INTEGER,
    Herstellerkennung TEXT(20),
    Bezeichnung TEXT(50),
    BezeichnungPrint TEXT(80),
    Dateiname TEXT(100),
    TexScaleX REAL,
    TexScaleY REAL,
    Bitmap TEXT(100),
    Status INTEGER
);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (1, 'NORDHOLZ', 'Verkehrsweiß', 'RAL9016.BMP', 1.0, 1.0, 'Farbe1.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (1, 'ALVERO', 'Verkehrsweiß', 'RAL9016.BMP', 1.0, 1.0, 'Farbe1.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (2, 'NORDHOLZ', 'Anthrazitgrau', 'RAL7016.BMP', 1.0, 1.0, 'Farbe2.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (2, 'ALVERO', 'Anthrazitgrau', 'RAL7016.BMP', 1.0, 1.0, 'Farbe2.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (3, 'NORDHOLZ', 'Eiche natur', 'Eiche.BMP', 0.5, 0.5, 'Farbe3.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (4, 'NORDHOLZ', 'Aluminium eloxiert', 'AluEloxiert.BMP', 1.0, 1.0, 'Farbe4.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (4, 'ALVERO', 'Aluminium eloxiert', 'AluEloxiert.BMP', 1.0, 1.0, 'Farbe4.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (10, '', 'Glas grau', 'GlasGrau.BMP', 1.0, 1.0, 'Farbe10.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (11, '', 'Glas bronze', 'GlasBronze.BMP', 1.0, 1.0, 'Farbe11.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (12, '', 'Glas grün', 'GlasGruen.BMP', 1.0, 1.0, 'Farbe12.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (20, 'NORDHOLZ', 'Rollladen silbergrau', 'AluEloxiert.BMP', 1.0, 4.0, 'Farbe20.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (20, 'ALVERO', 'Rollladen silbergrau', 'AluEloxiert.BMP', 1.0, 4.0, 'Farbe20.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (21, 'NORDHOLZ', 'Rollladen weiß', 'WeissLackiert.BMP', 1.0, 4.0, 'Farbe21.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (21, 'ALVERO', 'Rollladen weiß', 'WeissLackiert.BMP', 1.0, 4.0, 'Farbe21.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (30, 'NORDHOLZ', 'Griff weiß, rechts', 'Griff r.aco', 1.0, 1.0, 'Farbe30.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (30, 'ALVERO', 'Griff weiß, rechts', 'Griff r.aco', 1.0, 1.0, 'Farbe30.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (31, 'NORDHOLZ', 'Griff weiß, links', 'Griff l.aco', 1.0, 1.0, 'Farbe31.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (31, 'ALVERO', 'Griff weiß, links', 'Griff l.aco', 1.0, 1.0, 'Farbe31.bmp', 0);
INSERT INTO G_Farben (ID, Herstellerkennung, Bezeichnung, Dateiname, TexScaleX, TexScaleY, Bitmap, Status)
    VALUES (40, '', 'Stoff sand', 'WeissLackiert.BMP', 1.0, 1.0, 'Farbe40.bmp', 0);
-- The colour's name as lists and printouts show it.
UPDATE G_Farben SET BezeichnungPrint = Bezeichnung;
UPDATE G_Farben SET BezeichnungPrint = 'RAL 9016 Verkehrsweiß' WHERE ID = 1;
