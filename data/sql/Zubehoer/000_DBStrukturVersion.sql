-- Accessory database (accessories, colours, glazing-bar pictures).
-- Schema level: the lowest DBStrukturVersion of the table of that name.
CREATE TABLE DBStrukturVersion (
    DBStrukturVersion INTEGER
);
INSERT INTO DBStrukturVersion (DBStrukturVersion) VALUES (3261);
