--ll

INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'S', 20, 20, 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, 1, 0, 2, 2, 100, 1, 110, 6);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr, Cond_RT1_50, Isol_L15, Isol_N)
  VALUES (1, 2, 0, 1, 1, 20, 0.15, 1, 0);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (1, 2, 1, 0, 15000), (2, 2, 1, 4000, 15000), (3, 2, 1, 8000, 15000);
