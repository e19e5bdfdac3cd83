#!/usr/bin/env bash
# Renames the program's own types that carried a "T" prefix the system does
# not give them, and the getters that did not follow the getter style (a
# member's own name in snake case), in every C++ source under the given
# folders (default: src tests bench of the repository). Safe to run more
# than once. The names the system gives (TCatalogDatabase, TMatrixZ, TColor,
# Caption, OpenMode, Eof, ...) stay as they are.
#   scripts/dev/fix_type_names.sh            # whole repository
#   scripts/dev/fix_type_names.sh src/forms  # one folder
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
[ $# -gt 0 ] || set -- src tests bench
renames=(
  TARGB=ArgbColor
  TBlockMoveResult=BlockMoveResult
  TBranchSheetResult=BranchSheetResult
  TCableRowData=CableRowValues
  TCalcDetailsCache=CalcDetailsCache
  TCalcTraceCell=CalcTraceCell
  TCaptureList=CaptureList
  TCatalogBlob=CatalogBlob
  TCatalogCondition=CatalogCondition
  TCatalogField=CatalogField
  TCatalogFormServices=CatalogFormServices
  TCatalogGridColumn=CatalogGridColumn
  TCatalogOpenOptions=CatalogOpenOptions
  TCatalogParams=CatalogParams
  TCatalogQuery=CatalogQuery
  TCatalogRecordSet=CatalogRecordSet
  TCatalogStatement=CatalogStatement
  TCatalogValue=CatalogValue
  TCircuitBlock=CircuitBlock
  TExportBuilder=ExportBuilder
  TExportCellKind=ExportCellKind
  TExportColor=ExportColor
  TExportFont=ExportFont
  TLepImportStats=LepImportStats
  TLineCalcCapture=LineCalcCapture
  TMergeRange=MergeRange
  TMigrationCancel=MigrationCancel
  TMigrationProgress=MigrationProgress
  TModalResult=ui::ModalResult
  TOkrExportReport=OkrExportReport
  TPasteRefusal=PasteRefusal
  TPhaseConductors=PhaseConductors
  TPlotHost=PlotHost
  TPlotMenuItem=PlotMenuItem
  TPointSet=PointSet
  TRecord=RecordView
  TRecordField=RecordField
  TRecordFieldType=RecordFieldType
  TRecordSetState=RecordSetState
  TRowHeightOffset=HeightOffset
  TSaveState=FormSaveState
  TTowerPointGrid=TowerPointGrid
  TTowerPreviewPoint=TowerPreviewPoint
  TVraxShieldClass=VraxShieldClass
  TXlsxFragmentList=XlsxFragmentList
  TCatalogDbImport=CatalogDatabaseImport
  TCellNumber=CellNumber
  TChartInputs=SegmentChartInputs
  TImportLegacyLayout=ImportLegacyLayout
  TImportParamType=ImportParamType
  TImportProgress=ImportProgress
  TImportValue=ImportValue
  TLegacyImportMode=LegacyImportMode
  TLegacyRow=LegacyRow
  TLegacySource=LegacySourceKind
  TMouseButton=MouseButton
  TPhaseHit=PhaseHit
  TPlanLabels=PlanLabels
  TSegmentModelingCharts=SegmentModelingCharts
  TSegmentModelingLayout=SegmentModelingLayout
  TWorldPoint=WorldPoint
  TZoomButton=ZoomButton
  TReactorFieldSet=ReactorFieldSet
  TShowCatalogForm=ShowCatalogForm
  TCablePhaseLayoutData=CablePhaseLayoutData
  TCableScreenDiagramData=CableScreenDiagramData
  TDiagramPicture=DiagramPicture
  TDiagramView=DiagramView
  TMutualGridCopy=MutualGridCopy
  TSheetTitle=SheetTitle
)
# Getters. Those with names found nowhere else are renamed wherever they are
# called (a derived catalog form calls them without an object); the others
# only where they are called on an object (.X() or ->X()).
getters_anywhere=(
  GridColumns=grid_columns GridReadOnly=grid_read_only GridEnabled=grid_enabled
  GridEditingModel=grid_editing_model HasEditButton=has_edit_button
  FilterCondition=filter_condition BaseCondition=base_condition SearchField=search_field
  SetupDone=setup_done SearchEdit=search_edit GroupList=group_list EditCheckBox=edit_check_box
  ListColumns=list_columns PreviewPoints=preview_points UpdateTable=update_table
  StoredInTask=stored_in_task BackgroundDraws=background_draws FrameDraws=frame_draws
  LegacySource=legacy_source PreviewControl=preview_control PreviewRepaints=preview_repaints
  VoltageList=voltage_list VoltageField=voltage_field InvalidVoltage=invalid_voltage
  PanelControls=panel_controls
)
# (Closed() of the catalog and tower forms became closed(); other classes
# have a Closed() handler, so that one is left to the compiler to point out.)
getters_on_object=(
  Ascending=ascending Statement=statement KeyField=key_field
  StorageType=storage_type Calls=calls CatalogPath=catalog_path
)
script=""
for r in "${renames[@]}"; do script+="s/\\b${r%%=*}\\b/${r#*=}/g;"; done
# The one modal result lives in korv::ui, not in the catalog forms' namespace.
script+="s/\\bkorv::catalog_ui::ui::ModalResult\\b/korv::ui::ModalResult/g;"
script+="s/\\bcatalog_ui::ui::ModalResult\\b/ui::ModalResult/g;"
for r in "${getters_anywhere[@]}"; do script+="s/\\b${r%%=*}\\(\\)/${r#*=}()/g;"; done
for r in "${getters_on_object[@]}"; do script+="s/(\\.|->)${r%%=*}\\(\\)/\\1${r#*=}()/g;"; done
find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 | xargs -0 -r sed -i -E "$script"
