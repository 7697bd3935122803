-- Import database of the start-up upgrade. It is read, never changed.
--
-- An accessory database without a version table takes this one. Such a file predates the
-- accessory step 3261 (standard quantities as fractions), so the level given here lies just below
-- it and the upgrade then runs that step.
CREATE TABLE DBStrukturVersion (
    DBStrukturVersion INTEGER
);
INSERT INTO DBStrukturVersion (DBStrukturVersion) VALUES (3260);
