-- Order database (offers, orders, customers, positions and their divisions).
-- Schema level: the highest DBVersion of SysInfo. The start-up upgrade brings older files to
-- this level; a fresh database is made at it.
CREATE TABLE SysInfo (
    DBVersion INTEGER
);
INSERT INTO SysInfo (DBVersion) VALUES (3302);
