-- The rows the upgrade of an older window-type database imports: for each window template the
-- template row 212, its field division 155 and its sash division 245. An import that finds no
-- row fails the upgrade, so every template table carries its row from the start; the columns
-- beyond the key come with the target tables.
INSERT INTO T_Auto_37354_4OL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_4OL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_4OL (ID) VALUES (245);

INSERT INTO T_Auto_37354_4UL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_4UL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_4UL (ID) VALUES (245);

INSERT INTO T_Auto_37354_3OLUL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_3OLUL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_3OLUL (ID) VALUES (245);

INSERT INTO T_Auto_37354_2F3OL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_2F3OL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_2F3OL (ID) VALUES (245);

INSERT INTO T_Auto_37354_2F3UL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_2F3UL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_2F3UL (ID) VALUES (245);

INSERT INTO T_Auto_4V (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_4V (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_4V (ID) VALUES (245);

INSERT INTO T_Auto_2FOLUL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_2FOLUL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_2FOLUL (ID) VALUES (245);

INSERT INTO T_Auto_4FFrei (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_4FFrei (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_4FFrei (ID) VALUES (245);

INSERT INTO T_Auto_37354_5V (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_5V (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_5V (ID) VALUES (245);

INSERT INTO T_Auto_6V (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_6V (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_6V (ID) VALUES (245);

INSERT INTO T_Auto_4FOLUL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_4FOLUL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_4FOLUL (ID) VALUES (245);

INSERT INTO T_Auto_2F3OLUL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_2F3OLUL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_2F3OLUL (ID) VALUES (245);

INSERT INTO T_Auto_3F2OLUL (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_3F2OLUL (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_3F2OLUL (ID) VALUES (245);

INSERT INTO T_Auto_FestImFluegel (ID) VALUES (212);
INSERT INTO G_Feldaufteilungen_FestImFluegel (ID) VALUES (155);
INSERT INTO G_Fluegelaufteilungen_FestImFluegel (ID) VALUES (245);
