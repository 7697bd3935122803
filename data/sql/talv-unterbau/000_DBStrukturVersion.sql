-- Window-type database of the manufacturers (types, field and sash divisions, sash kinds,
-- profile series, contours, price tables).
-- Schema level: the lowest DBStrukturVersion of the table of that name.
CREATE TABLE DBStrukturVersion (
    DBStrukturVersion INTEGER
);
INSERT INTO DBStrukturVersion (DBStrukturVersion) VALUES (3311);
