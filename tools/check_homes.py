#!/usr/bin/env python3
"""Fails when a rule that has one home in the code gets a second one.

Each rule below names its home, the few files allowed beside it (each with
the reason it may), and a pattern that finds a line doing the rule's work.
A matching line in any other file of the rule's folders (tests and fuzz
targets aside) is a finding: the file, the line and the rule are printed and
the check fails. To add a rule, add a row to RULES.
"""
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The readers of a number held as text, and the marks of a dialog's box.
_NUMBER_READERS = r"\b(?:Text_To_Num|Text_To_Whole|Text_To_Int16|vb_val|parse_double|atof|strtod|stod|stof)\s*\("
_BOX_TEXT = (r"(?:->\s*(?:text|currentText)\s*\(\)|\bQLineEdit\b|\bQComboBox\b|\btext_of\s*\(|"
             r"\b(?:ansi|ansi_text|text|defaults_text)\s*\(\s*(?:DAT|TXT|LST|box|b|e)\b)")

# Unit names of more than one letter (a single letter is as often a mode,
# a type or a yes/no as a unit), as the one unit table spells them.
_UNIT_NAMES = (r"PSI[AG]?|BARA?|KPA|MPA|ATM|ATMOSPHERE|MBAR|MILLIBAR|OSI|IN-WC|INCHES H2O|FEET|FT|FOOT|METRES?|"
               r"METERS?|KILOMETRES|KILOMETERS|KM|CM|MM|CENTIMETRE|MILES|INCHES|MCFH|MCFD|MMCFD|MMCFH|CFH|CFD|"
               r"CFM|KW|KILOWATTS|BTU/HR|MBTU/HR|MMBTU/HR|BTU|MBTU|MMBTU|BTU/CF|MJ/M3|MJ/M\^3|M3/HR|M\^3/HR|LITRES/MIN|CELSIUS|"
               r"FAHRENHEIT|KELVIN|RANKINE|DECIMAL|PERCENT|CFH/HP|MCFH/HP|KWH/HP|LBM/FT-SEC|CENTIPOISE")
# The first letters of a unit name a reader may test: the names above, and
# the stems a prefix test takes ("PSI", "BTU", "K", "MM").
_UNIT_PREFIXES = _UNIT_NAMES + r"|BT|BTU|MJ|KJ|K|M|MM|PS|ME|FE|F|C|KW|W"
# A variable that holds a unit's name: u, unit, units, lu, fu, flow_unit ...
_UNIT_VAR = r"(?:u|lu|fu|hu|cu|\w*units?\w*|\w*_u|\w*Unit\w*)"
# The readers of a number held as text that the typed-number check replaces.
_TEXT_READERS = r"\b(?:Text_To_Num|std::stod|stod|strtod)\s*\("
# A form's source file: the dialogs and windows whose boxes and cells a
# user types into.
_FORM_FILE = r"(?:^|/)(?:Set|View|Calc)[A-Za-z_]*\.cpp$"

# Every spelling of a reader of a number held as text: the program's own
# (the leading-number reader, the old runtime's, parse_double), the C and
# C++ libraries' (std::stod to std::stoull, atof to atoll, strtod to
# strtoumax, the wide forms, the scanf family, std::from_chars, a string
# stream, which reads by >>) and Qt's (QString, QByteArray, QLocale and
# QVariant: toDouble, toFloat, toInt, toUInt, toLong, toULong, toLongLong,
# toULongLong, toShort, toUShort; a QTextStream read by >>).
_NUMBER_READER_FAMILY = (
    r"\b(?:Text_To_Num|Text_To_Whole|Text_To_Int16|Normalize_Num_Text|vb_val|parse_double)\s*\("
    r"|\b(?:std::)?(?:sto(?:d|f|ld|i|l|ll|ul|ull)|ato(?:f|i|l|ll)|strto(?:d|f|ld|l|ll|ul|ull|imax|umax)"
    r"|wcsto\w+)\s*\("
    r"|\b(?:v?s|f|v)?scanf\s*\(|\bfrom_chars\s*\(|\b(?:std::)?(?:i|w|wi)?stringstream\b|\bQTextStream\b[^;]*>>"
    r"|\.\s*to(?:Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\s*\(")
_NUMBER_READER_NEEDS = ["Text_To_", "Normalize_Num_Text", "vb_val", "parse_double", "sto", "ato", "strto", "wcsto",
                        "scanf", "from_chars", "stringstream", "QTextStream", ".to"]
# A code the program keeps as a list item's or a widget's data (item data,
# a list's current data, a dynamic property) read back: no text, none a
# user types, and so no number reader's.
_ITEM_DATA_READ = r"\b(?:data|itemData|currentData|property)\s*\([^()]*\)\s*\.\s*to\w+\s*\(\s*[^()]*\)"

# Buffer_To_Text (a file buffer's reader) handed a text a user types or
# pastes: a prompt's answer, a box's or list's text, a grid cell, a text a
# widget gives (currentText, toPlainText, toStdString, toLatin1), a variable
# that holds one (typed, answer, raw, shown, value_in).
_TYPED_SOURCE_BUFFER = (
    r"\bBuffer_To_Text\s*\((?=[^;]*(?:\b(?:edit_entry_text|list_entry_text|entry_text|combo_text|ansi_of|"
    r"clipboard_text|typed|typed_in|answer|raw|value_in|shown)\b|->\s*(?:text|currentText|toPlainText|lineEdit)\s*\(|"
    r"\.\s*(?:text|currentText|toPlainText)\s*\(\s*\)|\bTextMatrix\s*\(|\btoStdString\s*\(|\btoLatin1\s*\(|"
    r"\bGRD_DAT\b))"
    # In the editor window's own files, which read the prompt's and the
    # command line's entry, any text handed to it: a typed place's text.
    r"|(?P<entry>)\bBuffer_To_Text\s*\(\s*(?:text|t|line|s)\b")

# How many calls of the leading-number reader each listed file holds: a new
# call in a listed file fails the check as a call in a new file would (a
# call taken out is taken off its count here, so none slips in after it).
_LEADING_NUMBER_CALLS = {
    "app/analysis/SetSolve.cpp": 10,
    "app/analysis/ViewHdr.cpp": 6,
    "app/analysis/ViewProfile.cpp": 3,
    "app/analysis/calc_efficiency.cpp": 1,
    "app/analysis/calcdf/CalcDF.cpp": 3,
    "app/analysis/calculators/CalcConversion.cpp": 1,
    "app/analysis/calculators/CalcPipeFlow.cpp": 8,
    "app/analysis/calculators/conversion_tables.cpp": 1,
    "app/analysis/calculators/gas_properties.cpp": 1,
    "app/analysis/defaults/SetDefaults.cpp": 3,
    "app/analysis/defaults/default_settings_file.cpp": 4,
    "app/analysis/design/att_segments.cpp": 5,
    "app/analysis/design/composite_marks.cpp": 2,
    "app/analysis/design/design_method.cpp": 1,
    "app/analysis/design/design_seams.cpp": 1,
    "app/analysis/design/load_summary.cpp": 1,
    "app/analysis/design/segment_upkeep.cpp": 1,
    "app/analysis/design/uk_cust_conversion.cpp": 3,
    "app/analysis/design/uk_diversity.cpp": 1,
    "app/analysis/design/uk_mains_report.cpp": 1,
    "app/analysis/design/uk_panel_pages.cpp": 3,
    "app/analysis/design/uk_services_report.cpp": 1,
    "app/analysis/loads/SetExtQUpdate.cpp": 2,
    "app/analysis/loads/SetUpdateLoad.cpp": 1,
    "app/analysis/loads/ext_loads.cpp": 2,
    "app/analysis/loads/node_loads.cpp": 1,
    "app/analysis/loadsim/SetLoadSim.cpp": 1,
    "app/analysis/quick_size.cpp": 1,
    "app/analysis/short_pipes.cpp": 1,
    "app/analysis/solve_driver.cpp": 9,
    "app/analysis/solve_entry.cpp": 3,
    "app/analysis/solve_passes.cpp": 1,
    "app/analysis/trace/SetTrace.cpp": 1,
    "app/analysis/trace/trace_window_helpers.h": 1,
    "app/background/SetProjectCoords.cpp": 1,
    "app/background/dxf_layers.cpp": 5,
    "app/background/projection_crs.cpp": 1,
    "app/background/projection_files.cpp": 1,
    "app/base/engineering_helpers.cpp": 1,
    "app/base/geometry_helpers.cpp": 1,
    "app/base/text_conversion.cpp": 11,
    "app/base/text_conversion.h": 4,
    "app/base/unit_factors.cpp": 1,
    "app/checks/SetDataCheck.cpp": 3,
    "app/checks/check_items.cpp": 2,
    "app/checks/check_pipes.cpp": 1,
    "app/choosers/GetModel.cpp": 2,
    "app/data/attributes/att_tables.cpp": 1,
    "app/data/attributes/data_lists.cpp": 2,
    "app/data/attributes/ddf_file.cpp": 2,
    "app/data/attributes/record_access.cpp": 6,
    "app/data/results/node_results.cpp": 1,
    "app/data/results/pipe_results.cpp": 1,
    "app/data/results/sheet_export.cpp": 1,
    "app/display/Legend.cpp": 1,
    "app/display/SetColor.cpp": 2,
    "app/display/SetGraphics.cpp": 1,
    "app/display/SetReduceVtx.cpp": 3,
    "app/display/SetXYShift.cpp": 1,
    "app/display/background_layers.cpp": 1,
    "app/display/colour_by_value.cpp": 4,
    "app/editing/annotation_records.cpp": 1,
    "app/editing/edit_nodes.cpp": 1,
    "app/editor/geo_commands.cpp": 2,
    "app/editor/match_properties.cpp": 1,
    "app/editor/selection/db_update.cpp": 3,
    "app/editor/selection/query_engine.cpp": 4,
    "app/editor/selection/query_files.cpp": 2,
    "app/editor/selection/query_memory.cpp": 1,
    "app/editor/trace_commands.cpp": 1,
    "app/editwin/GDI.cpp": 3,
    "app/editwin/colour_box.cpp": 1,
    "app/editwin/command_router.cpp": 1,
    "app/editwin/command_table.cpp": 1,
    "app/editwin/paint_image.cpp": 1,
    "app/editwin/side_column.cpp": 6,
    "app/editwin/toolbar.cpp": 2,
    "app/exchange/csv/csv_export.cpp": 1,
    "app/exchange/csv/csv_import.cpp": 2,
    "app/exchange/csv/csv_node_merge.cpp": 2,
    "app/exchange/dbf/fnct_dbf.cpp": 1,
    "app/exchange/dxf/SetDXFExport.cpp": 1,
    "app/exchange/dxf/dxf_frame.cpp": 2,
    "app/exchange/dxf/dxf_import.cpp": 3,
    "app/exchange/dxf/dxf_labels.cpp": 1,
    "app/exchange/import_tools.cpp": 2,
    "app/exchange/nodemerge/SetNodeImport.cpp": 2,
    "app/exchange/nodemerge/node_merge_spec.cpp": 7,
    "app/exchange/options/layer_dialogs.cpp": 1,
    "app/exchange/options/option_files.cpp": 3,
    "app/exchange/other/stoner_export.cpp": 4,
    "app/exchange/shp/shp_cust_import.cpp": 3,
    "app/exchange/shp/shp_import.cpp": 6,
    "app/exchange/shp/shp_point_merges.cpp": 2,
    "app/exchange/shp/shp_service_merges.cpp": 2,
    "app/exchange/v70/old_import_steps.cpp": 1,
    "app/exchange/v70/v70_import.cpp": 2,
    "app/exchange/v70/v80_import.cpp": 2,
    "app/exchange/v9_export.cpp": 1,
    "app/exchange/v9_import.cpp": 1,
    "app/lists/enumerations.cpp": 2,
    "app/lists/list_control.cpp": 1,
    "app/model/defaults_file.cpp": 4,
    "app/model/graphic_settings_file.cpp": 1,
    "app/model/header_file.cpp": 5,
    "app/model/main_settings.cpp": 1,
    "app/model/model_version.cpp": 2,
    "app/model/settings_fields.cpp": 2,
    "app/output/bom/bom_reads.h": 2,
    "app/output/bom/design_bom.cpp": 2,
    "app/output/bom/general_bom.cpp": 2,
    "app/output/plotting/SetPlot.cpp": 2,
    "app/output/printing/grid_print.cpp": 1,
    "app/output/printing/printer_setup.cpp": 1,
    "app/output/reports/SetCompareOpts.cpp": 1,
    "app/output/reports/report_lookup.cpp": 1,
    "app/output/reports/report_text.cpp": 1,
    "app/output/reports/summary_report.cpp": 1,
    "app/output/reports/summary_supply.cpp": 1,
    "app/output/settings/SetReport.cpp": 2,
    "app/output/titleblock/ViewTBDef.cpp": 2,
    "app/output/titleblock/tb_files.cpp": 3,
    "app/panel/panel_att_rows.cpp": 1,
    "app/panel/panel_clicks.cpp": 3,
    "app/panel/panel_graphic_pages.cpp": 1,
    "app/panel/panel_rows.cpp": 1,
    "app/panel/panel_vertex_entity_pages.cpp": 1,
    "app/proptables/facility_types.cpp": 2,
    "app/proptables/property_tables.cpp": 1,
    "app/proptables/table_codes.cpp": 1,
    "app/proptables/table_upgrade.cpp": 3,
    "app/shell/SetZip.cpp": 1,
    "app/shell/model_open.cpp": 3,
    "app/shell/preferences.cpp": 1,
    "app/tables/SetItemSum.cpp": 1,
    "app/tables/ViewCust.cpp": 1,
    "app/tables/ViewCust_att.cpp": 5,
    "app/tables/ViewCust_edit.cpp": 4,
    "app/tables/ViewCust_tools.cpp": 1,
    "app/tables/ViewFacility.cpp": 4,
    "app/tables/ViewGtx_window.cpp": 1,
    "app/tables/ViewNode.cpp": 4,
    "app/tables/ViewNode_cells.cpp": 2,
    "app/tables/ViewPipe.cpp": 4,
    "app/tables/ViewPipe_att.cpp": 1,
    "app/tables/ViewPipe_cells.cpp": 2,
    "app/tables/ViewPipe_edit.cpp": 5,
    "app/tables/ViewProp.cpp": 2,
    "app/tables/ViewProp_edit.cpp": 2,
    "app/tables/ViewProp_legacy.cpp": 4,
    "app/tables/ViewProp_rows.cpp": 4,
    "app/tables/attribute_windows/ViewAttList.cpp": 4,
    "app/tables/fnct_csv_table.cpp": 1,
    "app/tables/grid_report.cpp": 1,
    "platform/dbtable/dbf_file.cpp": 2,
    "platform/dbtable/isolated_reader.cpp": 3,
    "platform/dbtable/sql.cpp": 3,
    "platform/dbtable/table.cpp": 3,
    "platform/mapservice/map_service.cpp": 2,
    "platform/num_text.cpp": 11,
    "platform/num_text.h": 2,
    "platform/qt/flex_grid.cpp": 4,
    "platform/vb_file.cpp": 1,
}

# How many writers each file listed beside the one road opens, held as the
# leading-number reader's calls are.
_SIDE_FILE_OPENS = {
    "app/analysis/calculators/CalcDiv.cpp": 1,
    "app/analysis/calculators/CalcGasProp.cpp": 1,
    "app/analysis/calculators/CalcPipeFlow.cpp": 1,
    "app/analysis/cust_xy_report.cpp": 1,
    "app/analysis/defaults/default_settings_file.cpp": 1,
    "app/analysis/design/load_summary.cpp": 1,
    "app/analysis/design/uk_services_report.cpp": 1,
    "app/analysis/loads/ext_loads.cpp": 1,
    "app/analysis/loads/node_loads.cpp": 1,
    "app/analysis/loadsim/SetLoadSim.cpp": 1,
    "app/analysis/specs/ViewQwkSize.cpp": 1,
    "app/analysis/update_sizes.cpp": 1,
    "app/background/geomap.cpp": 1,
    "app/background/projection_files.cpp": 1,
    "app/base/chooser_lists.cpp": 1,
    "app/base/form_placement.cpp": 2,
    "app/model/main_settings.cpp": 1,
    "app/data/attributes/aat_file.cpp": 1,
    "app/data/attributes/ddf_file.cpp": 1,
    "app/editor/link_id_checks.cpp": 1,
    "app/editor/trace_commands.cpp": 1,
    "app/exchange/csv/csv_export.cpp": 1,
    "app/exchange/kml/kml_export.cpp": 1,
    "app/exchange/other/stoner_export.cpp": 2,
    "app/exchange/v9_annotation_files.cpp": 1,
    "app/exchange/v9_attribute_settings.cpp": 1,
    "app/exchange/v9_defaults.cpp": 1,
    "app/exchange/v9_fac_img_files.cpp": 2,
    "app/exchange/v9_graphic_settings.cpp": 1,
    "app/exchange/v9_import.cpp": 1,
    "app/model/defaults_file.cpp": 1,
    "app/model/graphic_settings_file.cpp": 1,
    "app/model/header_file.cpp": 1,
    "app/model/model_file_set.cpp": 1,
    "app/output/reports/compare_model.cpp": 1,
    "app/output/reports/report_text.cpp": 1,
    "app/output/reports/summary_report.cpp": 1,
    "app/proptables/facility_types.cpp": 1,
    "app/shell/ViewNotes.cpp": 1,
    "app/shell/editor_window_commands.cpp": 1,
    "app/tables/attribute_windows/ViewAttList.cpp": 1,
}

# A file opened to write by a call that follows a link standing at its name
# (or, for a POSIX open, one made without O_NOFOLLOW or O_EXCL): every way
# of spelling it, a derived stream's own declaration aside.
_LINK_FOLLOWING_SPELLINGS = (
    r"\b(?:std::)?(?:basic_)?o?fstream\b(?!\.h)"                        # std::ofstream, std::fstream
    r"|\b(?:std::)?(?:basic_)?filebuf\b"                                 # a file buffer opened by name
    r"|\bf(?:re)?open\s*\((?![^;]*,\s*\"rb?\"\s*\))"                 # fopen, freopen to write
    r"|\bQSaveFile\b|\bQImageWriter\b|\bQTemporaryFile\b"
    r"|(?<!uffer)(?<![bB]uf)(?:\.|->)\s*open\s*\(\s*(?:QIODevice|QIODeviceBase|QFile)::"
    r"(?:WriteOnly|ReadWrite|Append|Truncate)"                          # a QFile (not a buffer) opened to write
    r"|\bsqlite3_open(?:_v2)?\s*\((?!\s*\":memory:\")"                  # a database file
    r"|\b\w+\s*(?:\.|->)\s*save\s*\(\s*(?:QString\b|QFile::decodeName|QLatin1String|\"[^\"]*\""
    r"|\w*(?:path|file|name|Path|File|Name)\w*\s*[,)])"                 # a picture saved by name
    r"|\bcopy_file\s*\(|\b(?:fs|filesystem)::copy\s*\(|\bQFile::copy\s*\(|\bcreat\s*\("
    r"|\bopen(?:at)?\s*\((?=.*\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b)(?!.*\bO_(?:NOFOLLOW|EXCL)\b)")
# An include line is none of them.
_LINK_FOLLOWING_WRITE = r"^(?!\s*#).*?(?:" + _LINK_FOLLOWING_SPELLINGS + ")"
_LINK_FOLLOWING_NEEDS = ["fstream", "filebuf", "open", "QSaveFile", "QImageWriter", "QTemporaryFile", "save",
                         "copy", "creat("]
# A sound writer's result dropped: its failure then goes unsaid.
_WRITE_RESULT_DROPPED = (
    r"|(?:\(\s*void\s*\)|static_cast<\s*void\s*>\s*\(|\bstd::ignore\s*=)\s*[\w.:>\-]*?"
    r"\b(?:commit|close|replace_file_contents|write_new_file|copy_to_new_file|make_kept_file)\s*\("
    r"|^\s*[\w.>\-]+\s*(?:\.|->)\s*commit\s*\(\s*\)\s*;"
    r"|^\s*(?:nv::platform::)?(?:replace_file_contents|write_new_file|copy_to_new_file|make_kept_file)\s*\(.*\)\s*;\s*$"
    r"|^\s*(?:nv::platform::)?(?:KeptFile|ReplacingFile)\s*\(")
# How many calls of Buffer_To_Text on a text that looks typed each listed
# file holds, held as the leading-number reader's calls are.
_TYPED_LINE_CALLS = {
    "app/analysis/ViewHdr.cpp": 1,
    "app/analysis/calculators/CalcPipeFlow.cpp": 1,
    "app/analysis/defaults/SetDefaults.cpp": 1,
    "app/analysis/loads/SetUpdateLoad.cpp": 2,
    "app/display/SetGraphics.cpp": 1,
    "app/editor/annotation/annotation_support.cpp": 1,
    "app/editor/annotation/group_commands.cpp": 1,
    "app/editor/plot/plot_run.cpp": 1,
    "app/editor/selection/query_files.cpp": 11,
    "app/editwin/side_column.cpp": 1,
    "app/exchange/csv/ViewCustCSV.cpp": 2,
    "app/exchange/options/SetCustImport.cpp": 1,
    "app/exchange/options/SetDXFImport.cpp": 2,
    "app/exchange/options/SetKMLExport.cpp": 2,
    "app/exchange/options/SetKMLImport.cpp": 1,
    "app/exchange/options/SetSHPImport.cpp": 1,
    "app/exchange/options/assignment_grid.cpp": 4,
    "app/output/plotting/SetPlot.cpp": 1,
    "app/output/printing/SetPrintShort.cpp": 1,
    "app/output/settings/SetReport.cpp": 1,
    "app/panel/panel_annotation_apply.cpp": 1,
    "app/panel/panel_apply.cpp": 1,
    "app/panel/panel_clicks.cpp": 1,
    "app/panel/panel_cust_apply.cpp": 2,
    "app/panel/panel_rows.cpp": 1,
    "app/tables/FindValue.cpp": 1,
    "app/tables/ViewCust_edit.cpp": 2,
    "app/tables/ViewNode_cells.cpp": 1,
    "app/tables/ViewPipe_edit.cpp": 2,
    "app/tables/ViewProp_edit.cpp": 1,
    "app/tables/ViewProp_print.cpp": 1,
    "app/tables/fnct_calc.cpp": 3,
}

RULES = [
    {
        "name": "typed number",
        "says": "a dialog box's text read as a number outside the one typed-number check",
        "home": "app/base/text_conversion.cpp (whole_number, typed_cell_number) and app/base/typed_boxes.cpp",
        "folders": ["app"],
        "needs": ["Text_To_", "vb_val", "parse_double", "atof", "strtod", "stod", "stof", ".to"],
        "pattern": rf"^(?=.*{_NUMBER_READERS})(?=.*{_BOX_TEXT})"
                   r"|(?:text|currentText)\s*\(\)\s*\.\s*to(?:Int|Double|Float|Long|UInt)\s*\(",
        "allowed": {
            "app/base/text_conversion.cpp": "the one check",
            "app/base/typed_boxes.cpp": "the check as dialogs' boxes call it",
        },
    },
    {
        "name": "leading-number reader",
        "says": "a text read as a number by a reader of the family (its leading number: \"12abc\" as 12, "
                "\"5<LF>7\" as 57, \"+-1\" as 0; or past the user's decimal mark and the words) where it is no "
                "file's: a number a user types or pastes is read by the one typed-number reader",
        "home": "app/base/text_conversion.cpp (whole_number, Answer_Number, typed_cell_number, Cell_Number) and "
                "app/base/typed_boxes.cpp; the leading-number reader (Text_To_Num, Text_To_Whole, Text_To_Int16, "
                "Normalize_Num_Text, vb_val) is the file readers' alone",
        "folders": ["app", "platform"],
        "needs": _NUMBER_READER_NEEDS,
        "pattern": _NUMBER_READER_FAMILY,
        "ignore": _ITEM_DATA_READ,
        "calls": _LEADING_NUMBER_CALLS,
        "allowed": {
            "app/analysis/SetSolve.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/ViewHdr.cpp": "reads the model header's items, as the header file holds them and the header view's own file",
            "app/analysis/ViewProfile.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/calc_efficiency.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/calcdf/CalcDF.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/calculators/CalcPipeFlow.cpp": "reads the calculator's settings file and the model's items",
            "app/analysis/calculators/conversion_tables.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/analysis/calculators/gas_properties.cpp": "reads a gas composition file's percentages",
            "app/analysis/defaults/SetDefaults.cpp": "shows the defaults' values as their file holds them (a typed box is kept by Typed_Number_Text)",
            "app/analysis/defaults/default_settings_file.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/analysis/design/att_segments.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/composite_marks.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/design_method.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/design_seams.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/load_summary.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/segment_upkeep.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/uk_cust_conversion.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/uk_diversity.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/design/uk_panel_pages.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/design/uk_services_report.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/loads/SetExtQUpdate.cpp": "reads the external load update's settings file",
            "app/analysis/loads/SetUpdateLoad.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/loads/ext_loads.cpp": "reads an external load table's values, as its file holds them",
            "app/analysis/loads/node_loads.cpp": "reads a load table's values, as its file holds them",
            "app/analysis/loadsim/SetLoadSim.cpp": "reads the load simulation's settings file",
            "app/analysis/quick_size.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/solve_driver.cpp": "reads the model header's items, as the header file holds them and a run file's options",
            "app/analysis/solve_entry.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/solve_passes.cpp": "reads the model header's items, as the header file holds them",
            "app/analysis/trace/SetTrace.cpp": "reads a colour code the form keeps as text",
            "app/analysis/trace/trace_window_helpers.h": "reads the trace settings file's lines",
            "app/base/engineering_helpers.cpp": "reads back the text form of a single it wrote",
            "app/base/geometry_helpers.cpp": "reads the fraction of a number text it split itself",
            "app/base/text_conversion.cpp": "the leading-number reader itself",
            "app/base/text_conversion.h": "declares the leading-number reader",
            "app/checks/SetDataCheck.cpp": "reads the model header's items, as the header file holds them",
            "app/checks/check_items.cpp": "reads the model header's items, as the header file holds them",
            "app/data/attributes/att_tables.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/data/attributes/data_lists.cpp": "reads a data list file",
            "app/data/attributes/ddf_file.cpp": "reads an attribute definition file",
            "app/data/attributes/record_access.cpp": "reads an attribute table's stored values, as its file holds them (a typed value goes through whole_number)",
            "app/data/results/node_results.cpp": "reads the model header's items, as the header file holds them",
            "app/data/results/pipe_results.cpp": "reads a result file's values",
            "app/data/results/sheet_export.cpp": "reads the values of a report it wrote",
            "app/display/Legend.cpp": "reads the view settings file's values",
            "app/display/SetColor.cpp": "reads a colour code the form keeps as a tag",
            "app/display/SetGraphics.cpp": "reads the model header's items, as the header file holds them",
            "app/display/background_layers.cpp": "reads the layer list file's items",
            "app/display/colour_by_value.cpp": "reads the view settings file's values and reads the model header's items, as the header file holds them",
            "app/editing/annotation_records.cpp": "reads an annotation file's version tag",
            "app/editing/edit_nodes.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/editor/match_properties.cpp": "reads the values it took from a record",
            "app/editor/selection/db_update.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/editor/selection/query_engine.cpp": "reads a condition's value as a query file holds it (a typed one is checked "
                                                     "by Typed_Query_Value first) and an attribute table's stored values",
            "app/editor/selection/query_files.cpp": "reads a query file",
            "app/editor/selection/query_memory.cpp": "reads the query memory file",
            "app/editor/trace_commands.cpp": "reads the trace settings file",
            "app/editwin/GDI.cpp": "reads a list code the program set as the command text",
            "app/editwin/colour_box.cpp": "reads a colour code the form keeps as a tag",
            "app/editwin/command_router.cpp": "reads the model header's items, as the header file holds them",
            "app/editwin/command_table.cpp": "reads the model header's items, as the header file holds them",
            "app/editwin/paint_image.cpp": "reads the model header's items, as the header file holds them",
            "app/editwin/side_column.cpp": "reads the side column's layout file",
            "app/exchange/csv/csv_export.cpp": "reads the model header's items, as the header file holds them",
            "app/exchange/csv/csv_import.cpp": "reads a CSV file",
            "app/exchange/csv/csv_node_merge.cpp": "reads a CSV file",
            "app/exchange/dbf/fnct_dbf.cpp": "reads a DBF file's values",
            "app/exchange/dxf/dxf_frame.cpp": "reads a DXF file",
            "app/exchange/dxf/dxf_import.cpp": "reads a DXF file and its options file",
            "app/exchange/dxf/dxf_labels.cpp": "reads the model header's items, as the header file holds them",
            "app/exchange/import_tools.cpp": "reads an import file's values",
            "app/exchange/nodemerge/SetNodeImport.cpp": "reads the node import's settings file",
            "app/exchange/nodemerge/node_merge_spec.cpp": "reads the node import's settings file",
            "app/exchange/options/layer_dialogs.cpp": "reads a projection file's unit",
            "app/exchange/options/option_files.cpp": "reads and writes an import's options file by its rule",
            "app/exchange/other/stoner_export.cpp": "reads the model header's items, as the header file holds them",
            "app/exchange/shp/shp_cust_import.cpp": "reads a shapefile's table and its settings file",
            "app/exchange/shp/shp_import.cpp": "reads a shapefile's table and its settings file",
            "app/exchange/shp/shp_point_merges.cpp": "reads the shapefile import's settings file",
            "app/exchange/shp/shp_service_merges.cpp": "reads the shapefile import's settings file",
            "app/exchange/v70/old_import_steps.cpp": "reads an old release's model files",
            "app/exchange/v70/v70_import.cpp": "reads an old release's model files",
            "app/exchange/v70/v80_import.cpp": "reads an old release's model files",
            "app/exchange/v9_export.cpp": "reads the model header's items, as the header file holds them",
            "app/lists/enumerations.cpp": "reads the lists file's codes",
            "app/model/defaults_file.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/model/graphic_settings_file.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/model/header_file.cpp": "the header file's reader and reads the model header's items, as the header file holds them",
            "app/model/main_settings.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/model/model_version.cpp": "reads the model files' version tags",
            "app/model/settings_fields.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/output/reports/SetCompareOpts.cpp": "reads the compare options file",
            "app/output/reports/report_lookup.cpp": "reads a solution log's lines",
            "app/output/reports/report_text.cpp": "reads a report settings file's tab stops",
            "app/output/reports/summary_report.cpp": "reads the summary report's settings file",
            "app/output/reports/summary_supply.cpp": "reads the model header's items, as the header file holds them",
            "app/output/settings/SetReport.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/output/titleblock/ViewTBDef.cpp": "writes a title block definition by its file's rule, after whole_number took it",
            "app/output/titleblock/tb_files.cpp": "reads the title block files",
            "app/panel/panel_att_rows.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/panel/panel_clicks.cpp": "reads values the panel wrote itself",
            "app/panel/panel_graphic_pages.cpp": "reads values the panel wrote itself",
            "app/panel/panel_rows.cpp": "reads values the panel wrote itself",
            "app/proptables/facility_types.cpp": "reads a settings or defaults file's values, as the file holds them and the facility file's version",
            "app/proptables/property_tables.cpp": "reads a property table file's version",
            "app/proptables/table_codes.cpp": "reads a table file's code name",
            "app/proptables/table_upgrade.cpp": "reads old property table files",
            "app/shell/SetZip.cpp": "reads a bundle's list of codes",
            "app/shell/model_open.cpp": "reads the model header's items, as the header file holds them and the defaults file",
            "app/shell/preferences.cpp": "reads the preferences file",
            "app/tables/ViewCust.cpp": "reads a settings or defaults file's values, as the file holds them",
            "app/tables/ViewCust_att.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/tables/ViewCust_edit.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewCust_tools.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewFacility.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown) and the facility file's values",
            "app/tables/ViewGtx_window.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewNode.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown) and reads a settings or defaults file's values, as the file holds them",
            "app/tables/ViewNode_cells.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewPipe.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown), reads an attribute table's stored values, as its file holds them",
            "app/tables/ViewPipe_att.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewPipe_cells.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/tables/ViewPipe_edit.cpp": "reads a grid cell the window wrote itself (a record number, a stored value shown)",
            "app/tables/ViewProp.cpp": "the property-table window keeps the table file's rule for its cells, after typed_cell_number took them",
            "app/tables/ViewProp_edit.cpp": "the same window's range check, after typed_cell_number took the text",
            "app/tables/ViewProp_legacy.cpp": "reads old property table files",
            "app/tables/ViewProp_rows.cpp": "the property-table window keeps the table file's rule for its cells",
            "app/tables/attribute_windows/ViewAttList.cpp": "reads a data list file and the index column the form numbered",
            "app/tables/grid_report.cpp": "reads an attribute table's stored values, as its file holds them",
            "platform/dbtable/dbf_file.cpp": "reads a DBF memo file's header",
            "platform/num_text.cpp": "the leading-number reader itself",
            "platform/num_text.h": "declares the leading-number reader",
            "platform/qt/flex_grid.cpp": "sorts a grid by the numbers of the cells the program wrote",
            "platform/vb_file.cpp": "the old runtime's file input of a number",
            "app/analysis/calculators/CalcConversion.cpp": "a list's code kept as its item's data (no text)",
            "app/analysis/design/uk_mains_report.cpp": "reads an attribute table's stored values, as its file holds them",
            "app/analysis/short_pipes.cpp": "reads the node reduction's settings file",
            "app/background/SetProjectCoords.cpp": "reads the projection settings file",
            "app/background/dxf_layers.cpp": "reads a drawing's layer list, its entities' layers and its visibility file",
            "app/background/projection_crs.cpp": "reads the projection library's authority code, no text a user typed",
            "app/background/projection_files.cpp": "reads a projection file's unit",
            "app/base/unit_factors.cpp": "reads the model's default heating value, as the defaults file holds it",
            "app/checks/check_pipes.cpp": "reads a well equation's coefficient, as the model's record holds it",
            "app/choosers/GetModel.cpp": "sorts the chooser's columns by the numbers the program wrote into them",
            "app/display/SetReduceVtx.cpp": "reads the vertex reduction's settings file",
            "app/display/SetXYShift.cpp": "reads the shift's settings file",
            "app/editor/geo_commands.cpp": "a typed median's two numbers, each read whole after the one typed-line reader took the answer",
            "app/editwin/toolbar.cpp": "a button's command code the program set as its tag",
            "app/exchange/dxf/SetDXFExport.cpp": "reads the drawing export's settings file",
            "app/exchange/v9_import.cpp": "reads an old release's model files",
            "app/lists/list_control.cpp": "a list's code kept as its item's data (no text)",
            "app/output/bom/bom_reads.h": "reads an attribute table's stored values, as its file holds them",
            "app/output/bom/design_bom.cpp": "reads the bill of materials' table rows, as their files hold them",
            "app/output/bom/general_bom.cpp": "reads the bill of materials' table rows and options, as their files hold them",
            "app/output/plotting/SetPlot.cpp": "the scale list's own captions, written by the program",
            "app/output/printing/grid_print.cpp": "prints a grid's cells as the program wrote them",
            "app/output/printing/printer_setup.cpp": "reads back a number it formatted itself",
            "app/panel/panel_vertex_entity_pages.cpp": "shows a table's stored values, as its file holds them",
            "app/tables/SetItemSum.cpp": "reads back a single's text it formatted itself",
            "app/tables/fnct_csv_table.cpp": "reads a table's column-width file",
            "platform/dbtable/isolated_reader.cpp": "the table reader process's own arguments, given by the program",
            "platform/dbtable/sql.cpp": "compares a table's stored values, as its file holds them",
            "platform/dbtable/table.cpp": "a table's stored values, as its file holds them",
            "platform/mapservice/map_service.cpp": "reads a map service's answer",
        },
    },
    {
        "name": "typed line",
        "says": "a text a user typed or pasted (a prompt's answer, a box's, a list's or a cell editor's text) read "
                "by Buffer_To_Text, a file buffer's reader, which ends it at its first line end or NUL unseen "
                "(\"5<LF>7\" taken as 5): such a text is read whole by the one reader of a typed line",
        "home": "app/base/text_conversion.cpp (Typed_Line, One_Line_Text; edit_entry_line and list_entry_line for "
                "a prompt's answer, which the prompt's wait takes whole)",
        "folders": ["app"],
        "needs": ["Buffer_To_Text"],
        "pattern": _TYPED_SOURCE_BUFFER,
        "only_files": r"^app/editwin/",
        "only_for": "entry",
        "calls": _TYPED_LINE_CALLS,
        "allowed": {
            "app/analysis/ViewHdr.cpp": "a caption cell the window wrote",
            "app/analysis/calculators/CalcPipeFlow.cpp": "writes the notes box as one line of the calculator's file",
            "app/analysis/defaults/SetDefaults.cpp": "a drop-down list's entry, which the program wrote",
            "app/analysis/loads/SetUpdateLoad.cpp": "a drop-down list's entry, which the program wrote",
            "app/display/SetGraphics.cpp": "a cell its editor's check took when the editor closed",
            "app/editor/annotation/annotation_support.cpp": "a list prompt's answer, which the prompt's wait took whole (a line end inside refused there)",
            "app/editor/annotation/group_commands.cpp": "a list prompt's answer, which the prompt's wait took whole (a line end inside refused there)",
            "app/editor/plot/plot_run.cpp": "a drop-down list's entry, which the program wrote",
            "app/editor/selection/query_files.cpp": "writes a condition box's text as one line of the query memory file; the search took the text whole",
            "app/editwin/side_column.cpp": "filters the command list as the command box's text changes; nothing is taken from it",
            "app/exchange/csv/ViewCustCSV.cpp": "copies a cell of a file's table to the clipboard",
            "app/exchange/options/SetCustImport.cpp": "whether an assignment cell the form filled from its lists is empty",
            "app/exchange/options/SetDXFImport.cpp": "a drop-down list's entry, which the program wrote",
            "app/exchange/options/SetKMLExport.cpp": "whether an assignment cell the form filled from its lists is empty",
            "app/exchange/options/SetKMLImport.cpp": "whether a drop-down list's entry is empty",
            "app/exchange/options/SetSHPImport.cpp": "whether an assignment cell the form filled from its lists is empty",
            "app/exchange/options/assignment_grid.cpp": "whether an assignment cell the form filled from its lists is empty",
            "app/output/plotting/SetPlot.cpp": "a drop-down list's entry, which the program wrote",
            "app/output/printing/SetPrintShort.cpp": "a drop-down list's entry, which the program wrote",
            "app/output/settings/SetReport.cpp": "a drop-down list's entry, which the program wrote",
            "app/panel/panel_annotation_apply.cpp": "a panel cell the one typed-line reader took at its commit",
            "app/panel/panel_apply.cpp": "a panel cell the one typed-line reader took at its commit",
            "app/panel/panel_clicks.cpp": "copies a panel cell to the clipboard",
            "app/panel/panel_cust_apply.cpp": "a panel cell the one typed-line reader took at its commit",
            "app/panel/panel_rows.cpp": "a panel cell the one typed-line reader took at its commit",
            "app/tables/FindValue.cpp": "searches a table's cells as the program wrote them",
            "app/tables/ViewCust_edit.cpp": "a cell the table's commit took by One_Line_Text",
            "app/tables/ViewNode_cells.cpp": "a cell's text One_Line_Text took just before",
            "app/tables/ViewPipe_edit.cpp": "a cell the table's commit took by One_Line_Text",
            "app/tables/ViewProp_edit.cpp": "compares with the cell's own text, the program's",
            "app/tables/ViewProp_print.cpp": "prints a cell as the program wrote it",
            "app/tables/fnct_calc.cpp": "echoes in its words a value the update took whole by Typed_Line first",
        },
    },
    {
        "name": "condition search",
        "says": "a condition's search run from a dialog whose typed value the one check has not taken "
                "(a value that is no number searched by its leading digits: \"12abc\" as 12)",
        "home": "app/editor/selection/query_lists.cpp (Typed_Query_Value), asked by each dialog before "
                "it searches",
        "folders": ["app"],
        "needs": ["Run_Item_Search"],
        "pattern": r"\bRun_Item_Search\s*\(",
        "allowed": {
            "app/editor/selection/query_engine.cpp": "the search itself",
            "app/editor/selection/query_engine.h": "declares the search",
            "app/tables/fnct_calc.cpp": "the tables' driver of the search, handed a value its dialog checked",
            "app/tables/fnct_calc.h": "declares the tables' driver",
            "app/tables/attribute_windows/SetQuery.cpp": "asks Typed_Query_Value first",
            "app/tables/attribute_windows/SetDBUpdate.cpp": "asks Typed_Query_Value first",
            "app/tables/SetItemSum.cpp": "asks Typed_Query_Value first",
            "app/tables/SetMassUpdate.cpp": "asks Typed_Query_Value first",
        },
    },
    {
        "name": "record write",
        "says": "a record of the model reached by its address, past the store's writers and the changed mark",
        "home": "the store's record writers (Set<Kind>Val, Copy<Kind>, Del<Kind>, Flag<Kind>; store/model/write_mark.h)",
        "folders": ["app"],
        "needs": ["Address"],
        "pattern": r"\bGet(?:Ndt|Pdt|Cdt)Address\b",
        "allowed": {
            "app/analysis/solve_calls.h": "the solve hands the records to the solver, which writes its results; "
                                          "the solve marks the model itself",
            "app/analysis/solve_calls_store.cpp": "binds those addresses for the solve",
            "app/analysis/solve_passes.cpp": "the solve's passes hand the addresses to the solver",
            "app/analysis/solve_driver.cpp": "a run file's solve that does not complete puts the records back",
            "app/analysis/update_sizes.cpp": "keeps and puts back the scratch record 0",
            "app/editing/fittings.cpp": "keeps and puts back the scratch record 0, no part of the model",
            "app/output/reports/compare_model.cpp": "keeps and puts back the scratch records 0",
            "app/editor/extract_pipes.cpp": "builds in the scratch records 0",
        },
    },
    {
        "name": "unit table",
        "says": "a unit name given its size outside the one unit table",
        "home": "store/model/unit_table.cpp (built into the store, the solver and the program)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ['"'],
        "pattern": r'(?i)\{\s*(Test::k[A-Za-z]+,\s*)?"(PSI[AG]?|BAR|KPA|KP|MPA|MP|ATM|ATMOSPHERE|A|B|IN-WC|'
                   r'INCHES H2O|MBAR|MB|MILLIBAR|PA|PASCALS|OSI|F|FT|FEET|M|ME|METRES|METERS|KM|K|MI|MILES|I|IN|'
                   r'INCHES|C|CM|MM|MIL|MIC|CFH|MCFH|MCFD|MMCFD|CFD|CFM|LI|BTU/C|BTU/CF|LBM|LBM/FT-SEC|CENTIPOISE|'
                   r'CP|D|DECIMAL|P|PERCENT|%)(\|[^"]*)?"\s*,\s*-?[0-9.]',
        "allowed": {
            "store/model/unit_table.cpp": "the home",
            "calc/units_factors.cpp": "the calculation library's exported CalcFact, whose contract "
                                      "(-1 for a name it does not know) is its own",
            "app/lists/unit_lists.cpp": "pick-list codes of the unit lists, not sizes",
            "app/lists/enumerations.cpp": "pick-list codes, not sizes",
        },
    },
    {
        "name": "regular file read",
        "says": "a file opened for reading past the check that it is a regular file (a device or FIFO "
                "named in a file would never end or never answer)",
        "home": "platform/private_files.h (InputFile, open_regular_file)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["ifstream", "fopen"],
        "pattern": r'\bstd::ifstream\b|\bfopen\s*\([^;]*"r[b+]?"',
        "allowed": {
            "platform/private_files.h": "the home",
            "platform/private_files.cpp": "the home",
            "platform/dbtable/isolated_reader.cpp": "reads its own /proc/self/statm",
        },
    },
    {
        "name": "unit name",
        "says": "a unit name compared to a literal or read by its letters outside the one unit table "
                "(a blank before it, another spelling or case the table knows, reads otherwise)",
        "home": "store/model/unit_table.cpp (unit_key, unit_size; app/base/unit_factors.h: Same_Unit, Unit_Known)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ['"', "'", "cmp", "compare", "substr", "at(", "[", "front", "back"],
        "pattern": rf'(?i)(?:==|!=)\s*"(?:{_UNIT_NAMES})"|"(?:{_UNIT_NAMES})"\s*(?:==|!=)'
                   rf'|\b(?:r?find|starts_with|rfind)\s*\(\s*"(?:{_UNIT_NAMES})"'
                   r"|\b\w*units?\w*\s*\[\s*\d+\s*\]\s*(?:==|!=)\s*'"
                   # Its first letters: compare(0, 3, "PSI"), strncmp(u, "KW", 2), memcmp, strncasecmp.
                   rf'|\bcompare\s*\(\s*\d+\s*,\s*\d+\s*,\s*"(?:{_UNIT_PREFIXES})"'
                   rf'|\b(?:std::)?(?:strn(?:case)?cmp|memcmp|_strnicmp)\s*\([^;]*"(?:{_UNIT_PREFIXES})"'
                   # A letter of a name held in a unit's variable: u.substr(1, 1) == "W",
                   # u.at(1) == 'K', toupper(u[0]) == 'K', u.front() == 'M'.
                   rf"|\b{_UNIT_VAR}\s*(?:\.\s*(?:substr\s*\([^)]*\)|at\s*\(\s*\d+\s*\)|front\s*\(\s*\)|back\s*\(\s*\))"
                   r"|\[\s*\d+\s*\])\s*(?:==|!=)\s*['\"]"
                   rf"|\b(?:std::)?to(?:upper|lower)\s*\(\s*(?:static_cast<unsigned char>\s*\()?\s*{_UNIT_VAR}\s*"
                   r"(?:\[\s*\d+\s*\]|\.\s*(?:at\s*\(\s*\d+\s*\)|front\s*\(\s*\)))\s*\)+\s*(?:==|!=)"
                   # A list of names looped over or handed to a compare: for (n : {"CFM", ...}),
                   # in({"CFM", "LITRES/MIN"}).
                   rf'|\bfor\s*\([^;:]*:\s*\{{\s*"(?:{_UNIT_NAMES})"'
                   rf'|\b\w+\s*\(\s*\{{\s*"(?:{_UNIT_NAMES})"\s*,\s*"(?:{_UNIT_NAMES})"\s*[,}}]',
        "allowed": {
            "store/model/unit_table.cpp": "the home",
            "store/model/pressure_units.h": "the absolute and gauge forms of psi, read by the table's own key",
            "calc/equip_captable.cpp": "the calculation library's capacity tables name their own units",
            "app/exchange/other/stoner_format.cpp": "the other format's own unit keywords, as that format "
                                                    "spells them",
            "app/analysis/calculators/gas_properties.cpp": "a display pattern chosen by the name shown, "
                                                           "no size",
            "app/background/projection_files.cpp": "the projection text's own unit keywords (FOOT_US, METER), "
                                                   "as that format spells them",
            "app/analysis/design/uk_panel_pages.cpp": "METER there is a service item's kind, no unit",
            "app/output/reports/report_lookup.cpp": "u there is a solution log's line upper-cased, no unit",
            "app/lists/unit_lists.cpp": "the unit lists' captions, no reading",
        },
    },
    {
        "name": "prompt answer",
        "says": "a prompt's answer read as a number past the one typed-number check (its leading digits "
                "taken: \"12abc\" as 12, \"abc\" and \"\" as 0)",
        "home": "app/base/typed_boxes.cpp (Typed_Number) and app/editor/insert_facility.cpp (prompt_number)",
        "folders": ["app"],
        "needs": ["Text_To_", "atof", "strtod", "stod", "stof"],
        "pattern": r"\b(?:Text_To_Num|Text_To_Whole|(?:std::)?atof|(?:std::)?strtod|(?:std::)?sto[df])\s*\("
                   r"[^;]*(?:\bedit_entry_text\s*\(|\btyped\s*\(\s*\)|\banswer\b|\bprompt_text\b)",
        "allowed": {},
    },
    {
        "name": "cell number",
        "says": "a number read from a grid cell, or in a form from a variable holding typed text, past the "
                "one typed-number check (its leading digits taken: \"12abc\" as 12, \"abc\" as 0)",
        "home": "app/base/text_conversion.cpp (typed_cell_number where it is typed; Cell_Number of a cell "
                "it took) and app/base/typed_boxes.cpp (Typed_Box_Number, Box_Value, Read_Boxes)",
        "folders": ["app"],
        "needs": ["Text_To_Num", "stod", "strtod"],
        "pattern": rf"{_TEXT_READERS}[^;]*\bTextMatrix\s*\("
                   rf"|(?P<form>){_TEXT_READERS}\s*(?:nv::shell::Buffer_To_Text\s*\(\s*)?"
                   r"(?:text|typed|box|cell|entry|shown|up)(?:\.c_str\(\)|\.data\(\))?\s*[,)]",
        "only_files": _FORM_FILE,
        "only_for": "form",
        "allowed": {
            "app/base/text_conversion.cpp": "the one check",
            "app/base/typed_boxes.cpp": "the check as dialogs' boxes call it",
            "app/tables/ViewProp_rows.cpp": "the property-table window keeps the table file's rule for its "
                                            "cells (a number column read by its leading digits), "
                                            "no model record; not yet on the check",
            "app/tables/ViewProp_edit.cpp": "the same window's range check of a pipe row, read by that rule",
            "app/tables/attribute_windows/ViewAttList.cpp": "the list's index column, numbered by the form",
            "app/tables/ViewCust_edit.cpp": "an attribute value and a load taken after typed_cell_number took "
                                            "the text",
            "app/output/titleblock/ViewTBDef.cpp": "the title block definition's sizes, written to its own file "
                                                   "as the definition files have them, no model record",
            "app/tables/SetGoto.cpp": "a row to go to: \"F\", \"L\" or a number's leading digits; nothing "
                                      "is stored",
        },
    },
    {
        "name": "file read",
        "says": "a file opened for reading past the check that it is a regular file: a QFile, a POSIX "
                "open, an fopen whose mode is a variable, or a std::fstream",
        "home": "platform/private_files.h (InputFile, open_regular_file)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["QFile", "open", "fstream"],
        "pattern": r"\bQFile\s+[A-Za-z_]\w*\s*[({;]|\bnew\s+QFile\b"
                   r"|(?<![\w.>])(?:::)?open\s*\([^;]*,\s*O_(?:RDONLY|RDWR)\b"
                   r"|\bfopen\s*\([^;,]*,\s*[A-Za-z_]\w*\s*\)|\bstd::fstream\b",
        "allowed": {
            "platform/private_files.h": "the home",
            "platform/private_files.cpp": "the home",
            "platform/dbtable/isolated_reader.cpp": "reads its own /proc/self/statm",
            "app/model/main_settings.cpp": "copies a file it has checked is a regular one",
            "app/model/file_moves.cpp": "copies a file it has checked is a regular one",
            "app/base/file_locks.cpp": "opens a file without blocking to take or probe a lock; reads nothing",
            "solver/record_files.cpp": "opens a model's record file it has checked is a regular one",
            "app/editing/change_log.cpp": "opens the change log to write or append to it; reads nothing",
            "platform/mapservice/map_service.cpp": "writes a fetched tile into the cache; reads nothing",
            "platform/kept_files.cpp": "opens for its writers (write or append) a file it has just made a "
                                       "regular one with the bits it keeps",
        },
    },
    {
        "name": "outside record read",
        "says": "a record of a model's files decoded outside the one codec, or by a reader whose records the "
                "store's table of ranges never looks over (a NaN length, a byte of 256, kept with no word)",
        "home": "store/model/records_codec.cpp (decode_record, decode_records), its records looked over by "
                "store/model/field_ranges.cpp (past_range_records at open and append, the solve's preparation)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["decode_record", "decode_fields", "reinterpret_cast"],
        "pattern": r"\b(?:nv::store::)?(?:decode_records?|decode_fields)\s*\("
                   r"|\breinterpret_cast<\s*(?:const\s+)?(?:Ndt|Pdt|Cdt|Vtx)\s*[*&]\s*>",
        "allowed": {
            "store/model/records_codec.cpp": "the home",
            "store/model/records_codec.h": "its declarations",
            "store/model/records_files.cpp": "the open: its records are looked over by the table "
                                             "(GetRecordPastRange) before the model is used",
            "store/model/append.cpp": "looks at the other model's records with the table before it takes any",
            "solver/record_files.cpp": "a run file's solve, whose preparation refuses by the table each "
                                       "record it reads",
            "solver/diversity.cpp": "the same for the customers the diversity pass reads",
            "store/model/record_slots.cpp": "a second model's records in slots: FileRecordsPastRange looks "
                                            "them over by the table (the comparison asks it before it reads "
                                            "any); the size update takes only ids and sizes, the fitting "
                                            "count writes each record back as read",
        },
    },
    {
        "name": "annotation file value",
        "says": "a value of the user graphics, user text or background layer list file read past the store's "
                "table of ranges (\"1e39\" as infinity, \"1.5\" as 1, \"7 8\" as 78, \"nan\" as 0)",
        "home": "store/model/field_refusal.cpp (file_line_value), over store/model/field_ranges.cpp "
                "(file_value_fits)",
        "folders": ["store"],
        "needs": ["vb_val", "parse_double", "line_number", "strtod", "atof", "stod", "stof"],
        "pattern": r"(?P<reader>)(?:\b(?:vb_val|parse_double|strtod|atof|stod|stof)\s*\("
                   r"|\bline_number\s*\(\s*v\s*\[)",
        "only_files": r"^store/(?:model/user_(?:graphics|text)|gis/img_file)\.cpp$",
        "only_for": "reader",
        "allowed": {},
    },
    {
        "name": "handed file write",
        "says": "a file opened for writing where it stands (a report, an export, a table, a settings file "
                "the user is handed or keeps), so that a write failing part way leaves it cut: written whole "
                "beside it and renamed, or the model's staged set",
        "home": "platform/kept_files.h (ReplacingFile; put_staged_in_place under app/model/model_file_set.h's "
                "StagedModelSet), platform/vb_file.h (VbTextWriter, replace_file_contents) and "
                "app/model/main_settings.cpp (Copy_File_Chunked)",
        "folders": ["app", "platform"],
        "needs": ["ofstream", "KeptFile", "kept_file", "fopen", "Only", "Write", "Append", "open_with_mode",
                  ".save", "O_WRONLY", "O_RDWR", "copy", "FileOpen", "QSaveFile", "sqlite3_open"],
        "pattern": r"\bstd::ofstream\b|\bKeptFile\b|\b(?:open|make)_kept_file\s*\(|\bfopen\s*\([^;]*\"(?:[wa]|r\+)"
                   r"|\b(?:QIODevice|QFile)::(?:WriteOnly|ReadWrite|Append)\b|\bopen_with_mode\s*\([^;]*\"[wa]"
                   r"|\.save\s*\(\s*(?:QString|QFile::decodeName)"
                   # A POSIX open for writing, a copy made where its target stands, the store's
                   # record file opened to write, Qt's writers of their own and a database file.
                   r"|(?<![\w.>])(?:::)?open\s*\([^;]*\bO_(?:WRONLY|RDWR)\b"
                   r"|\b(?:std::filesystem|fs)::copy(?:_file)?\s*\(|\bQFile::copy\s*\("
                   r"|\bFileOpen\s*\([^;]*,\s*1\s*\)|\bQ(?:PdfWriter|ImageWriter|SaveFile)\b"
                   r"|\bsqlite3_open(?:_v2)?\s*\((?!\s*\":memory:\")",
        "allowed": {
            "platform/kept_files.cpp": "the home",
            "platform/kept_files.h": "its declarations",
            "platform/private_files.cpp": "opens a file with the bits it is to have (open_with_mode), for the "
                                          "writers beside a file and for the logs written as a run goes",
            "app/model/main_settings.cpp": "Copy_File_Chunked, the one copier; and the support folder seeded "
                                           "with the files it lacks (skip_existing), never over a file",
            "app/model/file_moves.cpp": "copies a model's file to a name nothing stands by (O_EXCL), for a "
                                        "move across file systems, removed again on failure",
            "app/model/model_file_set.cpp": "makes the stage's empty header and an empty file's copy inside "
                                            "the staged set, which is put in place whole",
            "app/exchange/v9_export.cpp": "writes into the export's staged set",
            "app/exchange/v9_annotation_files.cpp": "writes into the export's staged set",
            "app/editor/extract_pipes.cpp": "writes the record files into the extract's staged set",
            "app/editing/fittings.cpp": "writes a link file's copy beside it, renamed over it only when whole",
            "app/shell/SetZip.cpp": "unbundles into its private work folder, moved in whole with undo",
            "app/shell/Norvanta.cpp": "the editor's picture made in memory (a buffer opened for writing), "
                                      "then written whole by replace_file_contents",
            "app/editing/change_log.cpp": "the change log, appended to line by line as the edits go",
            "app/editwin/side_column.cpp": "the chooser's preview picture made in memory (a buffer opened for "
                                           "writing), then written whole by replace_file_contents",
            "app/background/dxf_layers.cpp": "appends one layer name to a visibility list, its flush checked",
            "app/analysis/solve_passes.cpp": "the node error report's heading, its close checked and said; "
                                             "the solver adds its lines as it solves",
        },
    },
    {
        "name": "changed mark hook",
        "says": "the store's changed mark bound to a second flag",
        "home": "app/base/model_io.cpp (the saved flag the store's writers clear)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["SetRecordWrittenHook"],
        "pattern": r"\bSetRecordWrittenHook\s*\(",
        "allowed": {
            "app/base/model_io.cpp": "the home",
            "store/model/write_mark.cpp": "the store's side of the hook",
            "store/model/exports_records.h": "its declaration",
        },
    },
    {
        "name": "header or layer-list write",
        "says": "the header's items or the layer list's records reached past their marked writers "
                "(SetHdrVal, SetImgVal and the registry's own calls mark the model when a save would "
                "write it otherwise)",
        "home": "store/model/header.cpp (SetHdrVal) and store/gis/img_registry.cpp, store/gis/img_file.cpp "
                "(SetImgVal, InitImg, ReallocImg, the layer list watch)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["header_block", "GetHdrAddress", "img_record", "img_registry"],
        "pattern": r"\b(?:header_block|GetHdrAddress|img_record)\s*\(|\bimg_registry\s*\(\s*\)\s*\.\s*recs\b",
        "allowed": {
            "store/model/header.cpp": "the home",
            "store/model/header.h": "its declaration",
            "store/model/exports_tables.h": "the export's declaration",
            "store/gis/img_registry.cpp": "the home",
            "store/gis/img_file.cpp": "the layer list file and the watch of what it holds",
            "store/gis/img.h": "its declaration",
            "app/model/library_calls.h": "the export's binding",
            "app/model/library_calls.cpp": "the export's binding",
            "app/model/header_file.cpp": "hands the header to the solver, which reads it",
            "app/analysis/solve_driver.cpp": "asks whether a header is held, reads nothing",
            "store/gis/picture.cpp": "a picture layer's loaded image and its size in pixels, no part of the list",
            "store/gis/extents.cpp": "reads the layers' extents",
            "store/gis/dxf_store.cpp": "a drawing layer's entities and layer table, no part of the list",
            "store/gis/dxf_header.cpp": "a drawing's layer-table count, no part of the list",
            "store/gis/gis_seams.cpp": "reads a layer's file name for the readers",
            "store/draw/user_graphics_draw.cpp": "reads an image graphic's layer to draw it",
        },
    },
    {
        "name": "link-following writer",
        "says": "a file opened to write by a call that follows a link at its name (or writes into a file "
                "another name holds too), so a model folder someone sent could have a file of the user's "
                "elsewhere written",
        "home": "platform/private_files.cpp (open_own_file, create_new_file) and platform/kept_files.cpp "
                "(ReplacingFile, KeptFile, open_kept_file), and the writers built on them (vb_file.h's "
                "VbTextWriter, replace_file_contents)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": _LINK_FOLLOWING_NEEDS,
        "pattern": _LINK_FOLLOWING_WRITE,
        "allowed": {
            "platform/private_files.cpp": "the one open (open_own_file) and the exclusive create",
            "platform/kept_files.cpp": "the streams on the one open's descriptor and the exclusive temporary",
            "platform/kept_files.h": "the streams' declarations",
            "app/model/main_settings.cpp": "a shipped settings file copied only where none stands (skip_existing "
                                           "makes it exclusively, so a link there fails the copy)",
        },
    },
    {
        "name": "side-file writer",
        "says": "a settings or side file written past the one road, where a refused write goes unsaid "
                "or is said as success",
        "home": "app/model/model_file_set.cpp (Side_File_Opened, Side_File_Closed)",
        "folders": ["app"],
        "needs": ["open_replace", "commit", "KeptFile", "ReplacingFile", "void", "ignore", "_file"]
                 + _LINK_FOLLOWING_NEEDS,
        # Every spelling: the one road's open, a writer that follows links,
        # a writer's result put aside ((void), std::ignore) and a stream
        # made and dropped in one statement.
        "pattern": r"^(?!\s*#)(?:.*?(?:\.open_replace\s*\(|" + _LINK_FOLLOWING_SPELLINGS + ")" +
                   _WRITE_RESULT_DROPPED + ")",
        "calls": _SIDE_FILE_OPENS,
        "allowed": {
            "app/model/model_file_set.cpp": "the one road (Side_File_Opened, Side_File_Closed)",
            "app/analysis/cust_xy_report.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/analysis/design/load_summary.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/analysis/design/uk_services_report.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/analysis/loads/ext_loads.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/analysis/loads/node_loads.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/analysis/update_sizes.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/editor/link_id_checks.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/editor/trace_commands.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/output/reports/compare_model.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/output/reports/report_text.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/output/reports/summary_report.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/shell/editor_window_commands.cpp": "a report or log: its failure is said by its own words before the report is shown",
            "app/exchange/csv/csv_export.cpp": "an export: its failure is said by the export's own closing words",
            "app/exchange/kml/kml_export.cpp": "an export: its failure is said by the export's own closing words",
            "app/exchange/other/stoner_export.cpp": "an export: its failure is said by the export's own closing words",
            "app/exchange/v9_annotation_files.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/exchange/v9_attribute_settings.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/exchange/v9_defaults.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/exchange/v9_fac_img_files.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/exchange/v9_graphic_settings.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/exchange/v9_import.cpp": "the model conversion: a failed write stops the conversion, which says it",
            "app/analysis/calculators/CalcDiv.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/analysis/calculators/CalcGasProp.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/analysis/calculators/CalcPipeFlow.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/analysis/defaults/default_settings_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/analysis/loadsim/SetLoadSim.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/analysis/specs/ViewQwkSize.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/background/geomap.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/background/projection_files.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/data/attributes/aat_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/data/attributes/ddf_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/model/defaults_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/model/graphic_settings_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/model/header_file.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/proptables/facility_types.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/shell/ViewNotes.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/tables/attribute_windows/ViewAttList.cpp": "writes a file whose failure its caller says, with the caller's own words",
            "app/model/main_settings.cpp": "a shipped settings file copied only where none stands, its failure "
                                           "said by the settings folder's own check",
            "app/base/chooser_lists.cpp": "a typed answer's history, below the model's room; a lost history holds no data",
            "app/base/form_placement.cpp": "window placements, below the model's room; a lost placement holds no data",
        },
    },
    {
        "name": "test's own folder",
        "says": "a test that names an absolute temporary path, which another test or run may hold and the "
                "run's leftover check never sees: a test writes in a folder of its own, under the temporary "
                "folder its run gives it",
        "home": "the test helpers' temporary folders (TempFolder, TempDir, std::filesystem::temp_directory_path, "
                "each under the TMPDIR cmake/test_in_own_folders.sh gives a test program)",
        "folders": ["app", "store", "solver", "calc", "platform", "cad", "properties", "settings"],
        "tests": True,
        "needs": ["/tmp", "/var/tmp", "/dev/shm", "/run/user"],
        "pattern": r"[\"'(](?:/var)?/tmp(?:[/\"')]|$)|[\"'(]/dev/shm\b|[\"'(]/run/user/",
        "allowed": {
            "platform/fuzz/fuzz_input.h": "a fuzz run's scratch folder where no TMPDIR is given (a fuzz run of "
                                          "its own, not a test): made by mkdtemp, in memory where there is room",
            "app/shell/tests/window_file_ops_test.cpp": "a second file system for a move across file systems: "
                                                        "a folder named by the process in /dev/shm, removed",
        },
    },
    {
        "name": "window forward",
        "says": "a window brought forward by its own raise or activation, which leaves the window behind "
                "active in the caption and the Window menu",
        "home": "app/base/window_front.cpp (Bring_Window_Forward)",
        "folders": ["app"],
        "needs": ["activateWindow", "raise"],
        "pattern": r"\bactivateWindow\s*\(|^\s*(?:this\s*->\s*)?raise\s*\(\s*\)|"
                   r"\b(?:d|dlg|dialog|form|window\(\))\s*(?:\.|->)\s*raise\s*\(\s*\)",
        "allowed": {
            "app/base/window_front.cpp": "the one routine",
            "app/base/qt_platform_hooks.cpp": "the message box comes forward as the box it is",
        },
    },
]


def source_files(folder, top=TOP, tests=False):
    """The program's sources of a folder, its tests and fuzz targets aside;
    with `tests`, those tests and fuzz targets alone."""
    for path, dirs, files in os.walk(os.path.join(top, folder)):
        rel_dir = os.path.relpath(path, top).replace(os.sep, "/")
        in_tests = any(part in ("tests", "fuzz") for part in rel_dir.split("/"))
        if not tests:
            dirs[:] = [d for d in dirs if d not in ("tests", "fuzz")]
        for name in files:
            if name.endswith((".cpp", ".h")) and (in_tests or not tests):
                yield os.path.relpath(os.path.join(path, name), top).replace(os.sep, "/")


def check(rules=RULES, top=TOP):
    findings = []
    for rule in rules:
        pattern = re.compile(rule["pattern"])
        # Plain texts a line must hold to be worth the pattern: keeps the check fast.
        needs = rule.get("needs", [""])
        # A rule may hold one of its forms to some files only: the named
        # group of the pattern matches only in the files `only_files` names.
        only_files = re.compile(rule["only_files"]) if "only_files" in rule else None
        # A form that looks like the rule's and is none of its work, taken out first.
        ignore = re.compile(rule["ignore"]) if "ignore" in rule else None
        for folder in rule["folders"]:
            for rel in source_files(folder, top, rule.get("tests", False)):
                counts_calls = "calls" in rule and rel in rule["allowed"]
                if rel in rule["allowed"] and not counts_calls:
                    continue
                with open(os.path.join(top, rel), encoding="latin-1") as f:
                    text = f.read()
                counted = 0
                if not any(n in text for n in needs) and rel not in rule["allowed"]:
                    continue
                for n, line in enumerate(text.splitlines(), 1):
                    code = line.split("//", 1)[0]
                    if not any(k in code for k in needs):
                        continue
                    if ignore:
                        code = ignore.sub("", code)
                    m = pattern.search(code)
                    if m and only_files and m.groupdict().get(rule["only_for"]) is not None \
                            and not only_files.search(rel):
                        m = None
                    if m and counts_calls:
                        counted += len(pattern.findall(code))
                    elif m:
                        findings.append(f"{rel}:{n}: {rule['name']}: {rule['says']} "
                                        f"(its home: {rule['home']})\n    {line.strip()}")
                if counts_calls and counted > rule["calls"].get(rel, 0):
                    findings.append(f"{rel}: {rule['name']}: a new call: the file holds {counted} where its "
                                    f"list counts {rule['calls'].get(rel, 0)}: {rule['says']} (its home: {rule['home']})")
    return findings


def main():
    findings = check()
    for f in findings:
        print(f)
    if findings:
        print(f"{len(findings)} line(s) give a rule a second home (tools/check_homes.py lists each rule's "
              f"home and the files allowed beside it)", file=sys.stderr)
        return 1
    print(f"homes: {len(RULES)} rules, each kept in its home")
    return 0


if __name__ == "__main__":
    sys.exit(main())
