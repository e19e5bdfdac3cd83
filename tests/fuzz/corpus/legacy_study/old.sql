--old

INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Old', 20, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, NULL, 0, 2, 2, 100, 1, 110, 0),
  (3, 1, 0, 2, 4, 100, 1, 220, 0);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr, Cond_XT1_50, Cond_XT1_60, Isol_L15)
  VALUES (1, 2, 0, 1, 1, 20, 0, 7.5, 1);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES (1, 2, 1, 0, 15000);
