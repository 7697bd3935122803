-- Contours: marked points of a window's outline for its dimension chains. "anzpunkte" points;
-- point i has the flags "k" & i (1: dimensioned in X, 2: in Y, 3: both) and its place "x" & i in
-- per cent of the width from the left, "y" & i in per cent of the height from the bottom. Rows
-- are copied by column position into the order database, whose table has the same columns.
-- Here one row per window position, named like its division row.
CREATE TABLE G_Konturen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung TEXT(50),
    anzpunkte INTEGER, k1 INTEGER, x1 REAL, y1 REAL, k2 INTEGER, x2 REAL, y2 REAL, k3 INTEGER, x3 REAL,
    y3 REAL, k4 INTEGER, x4 REAL, y4 REAL, k5 INTEGER, x5 REAL, y5 REAL, k6 INTEGER, x6 REAL, y6 REAL,
    k7 INTEGER, x7 REAL, y7 REAL, k8 INTEGER, x8 REAL, y8 REAL
);
