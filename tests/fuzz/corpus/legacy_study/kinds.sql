
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'Overhead', 30, 20, 0), (3, 'Mixed', 20, 20, 5);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (10, 1, 0, 1, 2, 'Span 1', 12.5, 20),
  (12, 1, 0, 1, 3, 'Span 2', 3, 20), (20, 3, 5, 1, 2, 'M2', 3, 25);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_X1, POT_X2, POT_Y1, POT_Y2, POT_Step, Tower_Title,
  Tower_U, HLimit) VALUES (11, 1, 0, 2, 2, 100, 1.5, 1.75, 2.5, 2.75, 1, 'P110', 110, 6),
  (13, 1, 0, 2, 3, 100, 0, 0, 0, 0, 4, 'P110', 110, 6), (22, 3, 5, 2, 2, 100, 0, 0, 0, 0, 1, 'P35', 35, 5);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Isol_Title, Isol_L15, Isol_L, Isol_N)
  VALUES (100, 11, 0, 'Y', 'C1', 'AC-240', 2, 'A', 'B', 1, 5, 21.6, 0.12, 0.4, 0.13, 0.45, 0.95, 0, 400, 6, 555,
          'PS-70', 'T', 127, 8),
         (101, 11, 0, 1, 'C2', 'AC-300', 1, 'A2', 'B2', 2, 6, 24, 0.1, 0, 0.11, 0, 0.95, 0, 0, 6, 0, 'Polymer', 0, 100, 2),
         (102, 13, 0, 1, 'C1', 'AC-240', 1, 'A', 'B', 1, 5, 21.6, 0.12, 0, 0, 0, 0.95, 0, 0, 6, 0, '', 1, 0, 0),
         (103, 22, 0, 1, 'M', 'AC-95', 1, 'A', 'B', 1, 7, 13.5, 0.3, 0, 0, 0, 0.95, 0, 0, 5, 0, '', 1, 0, 0);
INSERT INTO Line_ListNeut (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Cond_Regim)
  VALUES (200, 11, 2, 'yes', 'T1', 'C-70', 1, 'S1', 'S2', 0, 0, 11, 2.5, 0, 2.6, 0, 0.9, 0, 0, 6, 0, 3);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (1, 11, 1, -3000, 20000), (2, 11, 1, 3000, 22000), (3, 11, 1, -3000, 24000),
  (4, 11, 2, 5000, 18000), (5, 11, 2, 6000, 19000), (6, 11, 2, 7000, 20000),
  (8, 13, 1, -3000, 20000), (9, 13, 1, 0, 21000), (10, 13, 1, 3000, 20000),
  (11, 22, 1, 0, 15000), (12, 22, 1, 4000, 15000), (13, 22, 1, 8000, 15000);
INSERT INTO Line_ListNeutPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES (7, 11, 1, 0, 30000);
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (2, 'Cables', 15, 12, 0), (7, 'Mixed', 20, 20, 5);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (30, 2, 1, 1, 2, 'Cab', 2, 65, 1),
  (40, 7, 5, 1, 3, 'MC', 1.5, 30, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, Dg, POT_X1, POT_Y1, POT_Step, Cabel_Un, Cabel_Uk,
  Cabel_Nel, Cabel_Par, U, Pos_Zhil, Ax, Ay, Bx, By, Cx, Cy, Ekran_Regim, Trab, Title, "Group", D12, Conductor_F,
  Conductor_Radius, Conductor_Rpu, Shield_F, Shield_RadiusIn, Shield_RadiusOut, Cable_Full_Diametr, Core_Count,
  Pipe_Yes, Shield_Material, Conductor_Segment)
  VALUES (31, 2, 1, 2, 2, 'K1  ', 100, 0.25, 0.1, 1, 'A', 'B', 3, 1, 110, 2, 0, 0, 250, 0, 125, 216.5, 1, 65,
          'APvPu' || char(9) || ' ', 'G1', 250, 240, 9, 0.125, 50, 30, 31, 40, 1, 'T', 0, 6),
         (41, 7, 5, 2, 3, 'MK', 100, 0, 0, 1, 'A', 'B', 4, 1, 10, 0, 0, 0, 100, 0, 200, 0, 0, 30, 'AAShv', '', 100,
          95, 6, 0.32, 16, 15, 16, 25, 0, 0, 1, 0);
INSERT INTO TAT_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Trafo', 12, 5);
INSERT INTO TAT_Task (tag, tag_sheet, Row, Name, Title, Bus_VN, RPN, RPN_U, RPN_N_Minus, RPN_Step_Minus, RPN_N_Plus,
  RPN_Step_Plus, U_V, U_N, S, Type, N_Windings, Uk_VN, Pk_VN, Pxx, Ixx, calc_R, c_zv_z1_r, c_zv_z1_x, c_zv_z1_z,
  c_zv_z1_k, c_zv_z0_r, c_zv_z0_x, c_zv_z0_z, c_zv_z0_k)
  VALUES (2, 1, 2, 'T1 ', 'TDN-16000', 'B110', 0, 110, 9, 1.78, 9, 1.78, 115, 11, 16, 0, 2, 10.5, 85, 19, 0.7, 'Y',
          1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5);
INSERT INTO Reac_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Reactors', 10, 5);
INSERT INTO Reac_Task (id, tag_sheet, Row, Name, Bus_VN, tag_reac, Title, Un, Xr, "In", dP, Ksv, c_zv_z1_r, c_zv_z0_k)
  VALUES (1, 1, 2, 'R1', 'B10', 4, 'RTST', 10, 0.5, 1000, 10, 0.1, 2.0, 9.0);
