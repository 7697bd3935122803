-- The empty template of every glazing-bar table of an accessory (Sprossenbild_<prefix>_<ID>):
-- one row per bar, its ends (X1, Y1) and (X2, Y2) in per cent of the pane's box from its lower
-- left corner, or in metres where the matching …IstAbs is 1; a …UebernehmenVon names the ID of
-- another row whose coordinate the bar takes over; Verlaengern 1 runs the bar to the pane's
-- outline; rows with Status 1 are no bars. Pattern tables of the window-type database are copied
-- into it by column position, so they have the same columns.
CREATE TABLE vorlagesprossenbilder (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status INTEGER, Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER,
    X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER,
    y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER
);
