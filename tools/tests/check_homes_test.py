#!/usr/bin/env python3
"""Each rule of tools/check_homes.py tried on the forms it must find.

Every case puts one line back into a file of a small tree laid out as the
program's (a form mended once, or one the rule exists for) and expects the
check to name that file, line and rule; the allowed places and the files a
rule leaves alone pass. Run by ctest; the real tree is checked by
tools/nv.sh test.
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_homes  # noqa: E402

# (rule, file, line): each line a form the rule must find there.
FOUND = [
    # A unit name compared to a literal or read by its letters.
    ("unit name", "solver/header.cpp",
     "s.flow_factor_pending = flow_units.size() > 1 && (flow_units[1] == 'K' || flow_units[1] == 'k');"),
    ("unit name", "app/analysis/loadsim/SetLoadSim.cpp", 'if (u == "C" || u == "CELSIUS") return t * 1.8 + 32;'),
    ("unit name", "app/analysis/loadsim/SetLoadSim.cpp", 'if (u.rfind("MMBTU", 0) == 0) return rate * 1e6;'),
    ("unit name", "app/background/SetProjectCoords.cpp",
     'u.find("METERS") != std::string::npos || u.find("METRES") != std::string::npos ? "Metres" : "Feet";'),
    ("unit name", "app/exchange/other/stoner_export.cpp", 'if (cu == "METRES" || cu == "M") {'),
    ("unit name", "app/base/engineering_helpers.cpp", 'if (fu == "CFH/HP")'),
    ("unit name", "app/editor/geo_commands.cpp", 'const bool metric = length_unit == "Metres";'),
    ("unit name", "app/exchange/other/synergi_import.cpp", 'if ("FEET" == unit) name = "Feet";'),
    # A unit name read by its first letters or one letter of it, and a list
    # of names looped over with ==: each form once put in by hand.
    ("unit name", "app/base/engineering_helpers.cpp", 'if (heating_value_unit.compare(0, 3, "Btu") != 0) {'),
    ("unit name", "app/analysis/SetSolve.cpp", 'if (u.compare(0, 3, "PSI") == 0) absolute = true;'),
    ("unit name", "solver/header.cpp", 'if (std::strncmp(u, "KW", 2) == 0) s.flow_factor_pending = true;'),
    ("unit name", "app/analysis/SetSolve.cpp", 'if (u.substr(1, 1) == "W") kilowatts = true;'),
    ("unit name", "app/analysis/SetSolve.cpp", "if (u.at(1) == 'K') kilo = true;"),
    ("unit name", "app/analysis/SetSolve.cpp", "if (std::toupper(u[0]) == 'K') kilo = true;"),
    ("unit name", "app/analysis/SetSolve.cpp",
     "if (std::toupper(static_cast<unsigned char>(flow_unit[0])) == 'K') kilo = true;"),
    ("unit name", "app/base/engineering_helpers.cpp",
     'for (const char* n : {"CFM", "LITRES/MIN"}) if (lu == n) period = "m";'),
    ("unit name", "app/base/engineering_helpers.cpp", '} else if (in({"CFH", "MCFH", "M^3/HR"})) {'),
    # A value of the annotation files read past the table of ranges: the
    # readers' lines as they once stood.
    ("annotation file value", "store/model/user_graphics.cpp",
     "while (got < 16 && read_line(f.get(), line, 256)) v[got++] = nv::platform::vb_val(line);"),
    ("annotation file value", "store/model/user_text.cpp", "v = nv::platform::vb_val(line);"),
    ("annotation file value", "store/gis/img_file.cpp", "m.LineWeight = to_i16(line_number(v[6]));"),
    # A window brought forward past the one routine: the forms once mended.
    ("window forward", "app/display/SetBackground.cpp", "raise();"),
    ("window forward", "app/editor/plot/plot_run.cpp", "d.raise();"),
    ("window forward", "app/analysis/calculators/calculator_window.h", "w->activateWindow();"),
    # A prompt's answer read as a number past the one check, outside the form files.
    ("prompt answer", "app/editor/add_links.cpp", "const double p = nv::shell::Text_To_Num(typed());"),
    ("prompt answer", "app/editor/manifolds.cpp",
     "const double v = nv::shell::Text_To_Num(edit_entry_text());"),
    ("prompt answer", "app/editor/offset_copy.cpp", "value = std::atof(answer.c_str());"),
    ("prompt answer", "app/editing/item_edits.cpp", "const double v = strtod(answer.c_str(), nullptr);"),
    # A text read by its leading number where it is no file's: the roads once
    # mended, each put back as it stood.
    ("leading-number reader", "app/editwin/coord_entry.cpp",
     "double num(const std::string& t) { return nv::shell::Text_To_Num(t); }"),
    ("leading-number reader", "app/editwin/view_commands.cpp", "f = float(nv::shell::Text_To_Num(text));"),
    ("leading-number reader", "app/editor/arc_pipes.cpp",
     'const double n = nv::shell::Text_To_Num(text.size() > 2 ? text.substr(2) : "");'),
    ("leading-number reader", "app/base/typed_boxes.cpp",
     "return box ? Text_To_Num(nv::platform::utf8_to_ansi(box->text().toStdString())) : 0;"),
    ("leading-number reader", "app/editor/selection/mass_update.cpp",
     "const int16_t code = nv::shell::Text_To_Int16(value);"),
    ("leading-number reader", "platform/qt/line_edit.cpp", "const double v = nv::platform::vb_val(text);"),
    ("leading-number reader", "app/editor/manifolds.cpp",
     "out << nv::shell::Normalize_Num_Text(typed);"),
    # The whole family of number readers on a box's text, each spelling
    # tried in a file of none: the C and C++ libraries', Qt's, a stream's.
    ("leading-number reader", "app/exchange/options/SetKMLImport.cpp",
     "const double v = std::stod(LST_FUZZY->currentText().toStdString());"),
    ("leading-number reader", "app/exchange/options/SetKMLImport.cpp",
     "const double v = LST_FUZZY->currentText().toDouble(&ok);"),
    ("leading-number reader", "app/exchange/options/SetKMLImport.cpp",
     'if (std::sscanf(text.c_str(), "%lf", &v) != 1) return;'),
    ("leading-number reader", "app/display/SetText.cpp", "const double v = atof(box.c_str());"),
    ("leading-number reader", "app/display/SetText.cpp", "const long n = std::strtol(t.c_str(), &end, 10);"),
    ("leading-number reader", "app/display/SetText.cpp", "const int n = std::atoi(typed.c_str());"),
    ("leading-number reader", "app/display/SetText.cpp", "const int n = stoi(typed);"),
    ("leading-number reader", "app/display/SetText.cpp", "const float f = strtof(t, nullptr);"),
    ("leading-number reader", "app/display/SetText.cpp", "const double v = QLocale().toDouble(DAT->text());"),
    ("leading-number reader", "app/display/SetText.cpp", "const int n = DAT->text().toInt();"),
    ("leading-number reader", "app/display/SetText.cpp", "const unsigned n = typed.toUInt(&ok, 16);"),
    ("leading-number reader", "app/display/SetText.cpp", "std::istringstream in(typed);"),
    ("leading-number reader", "app/display/SetText.cpp",
     "const auto r = std::from_chars(t.data(), t.data() + t.size(), v);"),
    ("leading-number reader", "platform/qt/line_edit.cpp", "const double v = nv::platform::parse_double(text, v);"),
    # A number read from a grid cell, or in a form from a variable of typed text.
    ("cell number", "app/display/SetGraphics.cpp",
     "const double v = nv::shell::Text_To_Num(nv::shell::Buffer_To_Text(GRD->TextMatrix(edit_row_, 1)));"),
    ("cell number", "app/output/settings/SetReport.cpp",
     "const double n = nv::shell::Text_To_Num(GRD->TextMatrix(r, 1));"),
    ("cell number", "app/analysis/specs/ViewRun.cpp",
     "rec.design_factor = float(nv::shell::Text_To_Num(GRD_->TextMatrix(r, 2)));"),
    ("cell number", "app/exchange/dxf/SetDXFExport.cpp",
     "std::string s = nv::platform::vb_str(nv::shell::Text_To_Num(box));"),
    ("cell number", "app/tables/ViewPipe_edit.cpp", "const double v = std::stod(text);"),
    ("cell number", "app/analysis/calcdf/CalcDF.cpp", "const double v = strtod(typed.c_str(), nullptr);"),
    # A file read past the regular-file check.
    ("file read", "app/exchange/kml/kml_import.cpp", "QFile f(path);"),
    ("file read", "app/exchange/kml/kml_import.cpp", "auto* f = new QFile(path);"),
    ("file read", "app/model/header_file.cpp", "int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);"),
    ("file read", "store/gis/dxf_reader.cpp", "std::FILE* f = std::fopen(path.c_str(), mode);"),
    ("file read", "store/model/records_io.cpp", "std::fstream f(path, std::ios::in | std::ios::binary);"),
    ("regular file read", "calc/gas_tables.cpp", "std::ifstream in(path);"),
    # A file the user is handed opened for writing where it stands.
    ("handed file write", "app/output/reports/summary_report.cpp", "std::ofstream out(path, std::ios::trunc);"),
    ("handed file write", "app/exchange/csv/csv_export.cpp", 'std::FILE* f = std::fopen(p.c_str(), "w");'),
    ("handed file write", "app/output/bom/bom_frame.cpp", "nv::platform::KeptFile out(path);"),
    ("handed file write", "app/exchange/kml/kml_export.cpp", "if (!f.open(QIODevice::WriteOnly)) return;"),
    ("handed file write", "app/output/plot/plot_image.cpp", 'ok = image.save(QString::fromStdString(p), "PNG");'),
    # The text writer's open and close where the file stands, as they were.
    ("handed file write", "platform/vb_file.cpp", 'std::FILE* f = open_kept_file(path, "wb");'),
    ("handed file write", "platform/vb_file.cpp", 'std::FILE* f = std::fopen(path_.c_str(), "wb");'),
    # The other ways of writing where a file stands: Qt's, POSIX's, a copy
    # over its target, the store's record file opened to write, an update
    # in place, Qt's own writers and a database file.
    ("handed file write", "app/tables/ViewProp.cpp", "if (!f.open(QFile::WriteOnly | QFile::Truncate)) return;"),
    ("handed file write", "app/exchange/csv/csv_export.cpp", "int fd = ::open(p.c_str(), O_WRONLY | O_TRUNC);"),
    ("handed file write", "app/tables/ViewFacility.cpp",
     "fs::copy_file(disk, disk + \".bak\", fs::copy_options::overwrite_existing, ec);"),
    ("handed file write", "app/analysis/update_sizes.cpp", "const int32_t out = FileOpen(target.c_str(), 1);"),
    ("handed file write", "app/tables/ViewProp_rows.cpp", 'std::FILE* f = std::fopen(disk.c_str(), "r+b");'),
    ("handed file write", "app/output/plot/plot_image.cpp", "QImageWriter writer(QString::fromStdString(p));"),
    ("handed file write", "platform/dbtable/sql.cpp", "sqlite3_open(path.c_str(), &db_);"),
    # A test naming an absolute temporary path, as the sizing test once solved
    # under one, and the other spellings of the system's temporary folders.
    ("test's own folder", "solver/tests/sizing_checks_test.cpp", 'const Outcome a = solve(unlisted, "/tmp/none");'),
    ("test's own folder", "store/tests/records_topology_test.cpp", 'SetGlobalGDI("/tmp/", "/tmp/");'),
    ("test's own folder", "app/lists/tests/lists_frame_test.cpp", 'EXPECT_FALSE(open_document("/tmp"));'),
    ("test's own folder", "platform/dbtable/tests/dbtable_test.cpp", "\"VACUUM INTO '/tmp/x.db'\""),
    ("test's own folder", "app/fuzz/kml_import.cpp", 'const std::string dir = "/var/tmp/nv";'),
    ("test's own folder", "app/shell/tests/window_bundle_test.cpp", 'fs::create_directories("/dev/shm/x");'),
    # A typed or pasted text read by the file buffer's reader, cut at its
    # first line end: the roads once mended, each put back as it stood.
    ("typed line", "app/editwin/typed_point.cpp", "text = upper(nv::shell::Buffer_To_Text(text));"),
    ("typed line", "app/tables/SetMassUpdate.cpp",
     "std::string text_of(const QComboBox* c) { return nv::shell::Buffer_To_Text(nv::shell::combo_text(c)); }"),
    ("typed line", "app/editor/annotation/ugd_lines.cpp",
     "std::string typed() { return nv::shell::Buffer_To_Text(edit_entry_text()); }"),
    ("typed line", "app/editwin/GDI.cpp",
     "return editor_seams().Parse_Typed_Command(nv::shell::Buffer_To_Text(nv::platform::ansi_of(t)));"),
    ("typed line", "app/shell/SetPath.cpp",
     "return Buffer_To_Text(nv::platform::utf8_to_ansi(e->text().toStdString()), 0);"),
    ("typed line", "app/tables/ViewGtx_window.cpp", "const std::string typed = nv::shell::Buffer_To_Text(raw, 0);"),
    ("typed line", "app/tables/attribute_windows/SetSQL.cpp",
     "std::string statement = nv::shell::Buffer_To_Text(latin1(DAT0->text()));"),
    ("typed line", "app/editor/find_items.cpp", "answer = nv::shell::Buffer_To_Text(list_entry_text(), 0);"),
    # The rules already there, once more.
    ("typed number", "app/analysis/SetSolve.cpp", "const double v = Text_To_Num(ansi_text(DAT[3]));"),
    ("unit table", "app/base/unit_factors.cpp", '{"MCFH", 1000},'),
    # A record of a model's files decoded by a reader the table never looks over.
    ("outside record read", "app/output/reports/compare_model.cpp", "nv::store::decode_record(buf, got, rec);"),
    ("outside record read", "app/exchange/v9_records.cpp",
     "const auto* n = reinterpret_cast<const Ndt*>(bytes.data());"),
    # A file opened to write by a call that follows a link at its name, in
    # every folder and every spelling: the forms the writers of a model's
    # files and logs once had, and the others.
    ("link-following writer", "app/analysis/solve_passes.cpp", "std::ofstream err(native(model + \".err\"));"),
    ("link-following writer", "store/model/header_io.cpp", "std::basic_ofstream<char> out(p, std::ios::binary);"),
    ("link-following writer", "calc/equip_catalogue.cpp", "std::fstream io(path, std::ios::in | std::ios::out);"),
    ("link-following writer", "platform/dbtable/dbf_file.cpp", "std::filebuf b; b.open(path, std::ios::out);"),
    ("link-following writer", "solver/sizing.cpp", 'f = std::fopen((s.model_path + ".plg").c_str(), "ab");'),
    ("link-following writer", "solver/record_files.cpp", "f = std::fopen(path.c_str(), mode);"),
    ("link-following writer", "solver/record_files.cpp", 'std::FILE* f = freopen(p.c_str(), "w", stdout);'),
    ("link-following writer", "app/model/model_file_set.cpp", 'std::FILE* f = std::fopen(path.c_str(), "wb");'),
    ("link-following writer", "platform/qt/flex_grid.cpp", "if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;"),
    ("link-following writer", "app/base/file_locks.cpp", "QFile(path).open(QFile::Append);"),
    ("link-following writer", "app/base/file_locks.cpp", "QSaveFile out(info.fileName());"),
    ("link-following writer", "platform/qt/printer.cpp", "QImageWriter w(name); w.write(image);"),
    ("link-following writer", "app/editwin/side_column.cpp", 'preview.save(QString::fromLocal8Bit(path.c_str()), "BMP");'),
    ("link-following writer", "app/editwin/side_column.cpp", 'image.save(path, "PNG");'),
    ("link-following writer", "store/model/records_files.cpp", "int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);"),
    ("link-following writer", "store/model/records_files.cpp", "int fd = openat(dir, name, O_RDWR);"),
    ("link-following writer", "app/base/file_locks.cpp", "fs::copy_file(fck, path, fs::copy_options::overwrite_existing, ec);"),
    ("link-following writer", "app/base/file_locks.cpp", "QFile::copy(from, to);"),
    ("link-following writer", "platform/dbtable/sql.cpp", "sqlite3_open(path.c_str(), &db_);"),
    # A settings or side file past the one road: the four settings writers
    # as they once stood, a writer's result put aside, a stream made and
    # dropped, and the link-following forms.
    ("side-file writer", "app/analysis/short_pipes.cpp", "out.commit();"),
    ("side-file writer", "app/analysis/SetProfile.cpp", "(void)out.commit();"),
    ("side-file writer", "app/analysis/ViewHdr.cpp", "static_cast<void>(out.commit());"),
    ("side-file writer", "app/display/background_layers.cpp",
     "nv::platform::KeptFile(nv::shell::to_native_path(base + \".lyr\"));"),
    ("side-file writer", "app/editor/SetFuzzy.cpp", "nv::platform::replace_file_contents(path, text + \"\\r\\n\");"),
    ("side-file writer", "app/editor/SetFuzzy.cpp", "std::ignore = nv::platform::replace_file_contents(path, text);"),
    ("side-file writer", "app/analysis/ViewHdr.cpp", "std::ofstream out(settings_file());"),
    ("side-file writer", "app/analysis/ViewHdr.cpp", 'std::FILE* f = fopen(settings_file().c_str(), "w");'),
    ("side-file writer", "app/analysis/ViewHdr.cpp", "QSaveFile out(QString::fromStdString(settings_file()));"),
    ("side-file writer", "app/analysis/ViewHdr.cpp", "if (f.open(QIODevice::WriteOnly)) f.write(bytes);"),
    # A condition searched from a dialog that has not checked its value.
    ("condition search", "app/tables/SetNewSearch.cpp",
     "nv::editor::Run_Item_Search(field, field, op, text, code, -1);"),
    ("condition search", "app/editor/flag_commands.cpp",
     "query_seams().Run_Item_Search(field, field, relation, typed, -1, 2);"),
]

# Lines the rules must leave alone: their allowed places, the forms a rule
# holds to forms only, and look-alikes.
PASSED = [
    ("app/tables/attribute_windows/SetQuery.cpp", "nv::editor::Run_Item_Search(field, field, op, text, code, -1);"),
    ("app/base/text_conversion.cpp", "value = Text_To_Num(text);"),
    ("app/model/header_file.cpp", "const double v = nv::shell::Text_To_Num(text);"),  # no form: a header item
    ("app/tables/ViewProp_rows.cpp", "const float od = float(nv::shell::Text_To_Num(g->TextMatrix(row, 2)));"),
    ("store/model/unit_table.cpp", 'if (key == "PSIA") return true;'),
    ("app/analysis/calculators/CalcPipeFlow.cpp", 'if (m == "R") return roughness();'),  # a mode letter
    ("app/exchange/csv/csv_cust_import.cpp", 'if (v == "1" || v == "F") return 1;'),  # a yes/no
    ("app/base/file_locks.cpp", "int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);"),
    ("platform/qt/report_printer.cpp", "QFile::remove(printer_->outputFileName());"),
    ("app/model/header_file.cpp", "if (nv::shell::Same_Unit(\"LUS\", unit, \"Metres\")) return 1;"),
    # Look-alikes of the letter forms: a name's letters that are no unit.
    ("app/editor/find_items.cpp", 'if (name.compare(0, 3, "ABC") == 0) return 1;'),
    ("app/editor/find_items.cpp", "if (name.at(1) == 'K') return 1;"),
    ("app/editor/find_items.cpp", 'for (const char* n : {"Node", "Pipe"}) add(n);'),
    ("app/editor/find_items.cpp", "if (size->period == nv::units::FlowPeriod::kDay) e *= 24;"),
    # A file the user is handed written whole beside it, then renamed.
    ("app/tables/grid_report.cpp", "nv::platform::ReplacingFile out(file);"),
    ("app/exchange/dxf/dxf_export.cpp", "if (!nv::platform::replace_file_contents(target, out.text)) {"),
    ("platform/vb_file.cpp", "std::FILE* f = create_temp_for(tmp, path);"),
    ("app/analysis/update_sizes.cpp", "const int32_t slot = FileOpen(base_pdt.c_str(), 0);"),  # read
    ("platform/dbtable/sql.cpp", 'sqlite3_open_v2(":memory:", &db_, flags, nullptr);'),
    ("app/editing/fittings.cpp", "const int32_t out = ok ? FileOpen(temp.c_str(), 1) : -2;"),
    # A control or a floating frame kept above its neighbours, not activated.
    ("app/editwin/GDI.cpp", "LBL[1]->raise();"),
    ("app/display/Legend.cpp", "frame->raise();"),
    ("app/base/window_front.cpp", "w->window()->activateWindow();"),
    # A file buffer's text is Buffer_To_Text's own.
    ("app/model/header_file.cpp", "return nv::shell::Buffer_To_Text(buf, 0);"),
    ("app/analysis/solve_passes.cpp", "const std::string unit = nv::shell::Buffer_To_Text(Get_Hdr_Text(kToleranceUnit));"),
    ("app/editwin/saved_views.cpp", "nv::shell::Buffer_To_Text(std::string(rec, kViewNameBytes)) == kVersionName)"),
    ("app/editor/add_links.cpp", "text = edit_entry_line();"),
    # A code the program keeps as an item's data or a property is no text read.
    ("app/display/SetText.cpp", "const int32_t s = int32_t(c.options->item(i)->data(Qt::UserRole).toInt());"),
    ("app/tables/SetItemSum.cpp", "const int32_t k = LST[5]->currentData().toInt();"),
    ("app/editwin/GDI.cpp", 'const int16_t index = int16_t(watched->property("nv_command").toInt());'),
    # The file readers keep the leading-number reader, and a word like it is none.
    ("app/model/header_file.cpp", "const double v = nv::shell::Text_To_Num(item(3));"),
    ("app/editwin/coord_entry.cpp", "bool num(const std::string& t, double& v) { return whole_number(t, v); }"),
    ("app/editwin/coord_entry.cpp", "// once read by Text_To_Num(t), which took 12 of 12abc"),
    # A prompt's answer read by the one check.
    ("app/editor/add_links.cpp", "if (!nv::shell::Typed_Number(answer, value, range)) continue;"),
    # The layer list's count of layers is no field's; other store files keep
    # their own readers.
    ("store/gis/img_file.cpp", "const int32_t n = std::max<int16_t>(to_i16(line_number(line)), 0);"),
    ("store/model/header.cpp", "v = nv::platform::vb_val(line);"),
    # A file opened only to read, one made exclusively, a buffer in memory,
    # the one road's own calls and a result kept: no writer through a link.
    ("platform/private_files.cpp", 'std::FILE* in = std::fopen(from.c_str(), "rb");'),
    ("app/model/file_moves.cpp", "int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);"),
    ("platform/private_files.cpp", "int fd = ::open(path.c_str(), probe);"),
    ("app/shell/Norvanta.cpp", 'bool saved = buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP");'),
    ("platform/qt/qt_dc.cpp", "painter_.save();"),
    ("app/analysis/ViewHdr.cpp", "#include <fstream>"),
    ("app/analysis/ViewHdr.cpp", "nv::platform::InputFile in(settings_file());"),
    ("app/analysis/ViewHdr.cpp", "if (!nv::model::Side_File_Opened(out, settings_file())) return;"),
    ("app/analysis/ViewHdr.cpp", "const bool ok = out.commit();"),
    ("app/analysis/ViewHdr.cpp", "nv::platform::replace_file_contents(to_native_path(path),"),  # a call going on
    # The open's and an append's readers, whose records the table looks over,
    # and records handed over by address.
    ("store/model/append.cpp", "decode_record(buf.data(), got, out[i]);"),
    # A test's folder under the temporary folder its run gives it; the program's
    # own code is no test.
    ("solver/tests/sizing_checks_test.cpp", 'const Outcome a = solve(unlisted, dir.path + "/none");'),
    ("store/tests/records_test_util.h", 'dir_ = std::filesystem::temp_directory_path() / "nv_records";'),
    ("app/model/main_settings.cpp", 'if (path == "/tmp") return false;'),
    ("solver/node_input.cpp", "s.node_records = static_cast<Ndt*>(node_records);"),
]


class CheckHomesRules(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as top:
            for rel, lines in files.items():
                path = os.path.join(top, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="latin-1") as f:
                    f.write("\n".join(["// a file of the tree"] + lines) + "\n")
            return check_homes.check(check_homes.RULES, top)

    def test_each_form_is_found_where_it_is_put_back(self):
        for rule, rel, line in FOUND:
            with self.subTest(rule=rule, file=rel, line=line):
                findings = self.run_on({rel: [line]})
                # A line may break two rules (a prompt's answer read by its
                # leading number): this rule names it once.
                mine = [f for f in findings if f.startswith(f"{rel}:2: {rule}:")]
                self.assertEqual(len(mine), 1, findings)

    def test_allowed_places_and_look_alikes_pass(self):
        for rel, line in PASSED:
            with self.subTest(file=rel, line=line):
                self.assertEqual(self.run_on({rel: [line]}), [])

    def test_a_new_call_in_a_file_listed_for_its_calls_is_found(self):
        rel = "app/model/header_file.cpp"
        n = check_homes._LEADING_NUMBER_CALLS[rel]
        lines = ["const double v = nv::shell::Text_To_Num(item(3));"] * n
        self.assertEqual(self.run_on({rel: lines}), [])
        findings = self.run_on({rel: lines + ["x = nv::platform::vb_val(typed);"]})
        self.assertEqual(len(findings), 1, findings)
        self.assertTrue(findings[0].startswith(f"{rel}: leading-number reader: a new call"), findings)

    def test_a_new_reader_of_the_family_in_a_listed_file_is_found(self):
        # A file reader listed for its calls gains a std::stod, a toDouble or
        # an sscanf on a box's text: counted as any call, it fails.
        rel = "app/model/header_file.cpp"
        n = check_homes._LEADING_NUMBER_CALLS[rel]
        lines = ["const double v = nv::shell::Text_To_Num(item(3));"] * n
        for extra in ["const double v = std::stod(DAT[0]->text().toStdString());",
                      "const double v = DAT[0]->text().toDouble();",
                      'std::sscanf(box_text.c_str(), "%lf", &v);']:
            with self.subTest(extra=extra):
                findings = self.run_on({rel: lines + [extra]})
                self.assertEqual(len([f for f in findings if "leading-number reader: a new call" in f]), 1,
                                 findings)

    def test_every_rule_names_its_home_and_a_reason_for_each_place_allowed(self):
        for rule in check_homes.RULES:
            with self.subTest(rule=rule["name"]):
                self.assertTrue(rule["home"] and rule["says"])
                for place, reason in rule["allowed"].items():
                    self.assertTrue(reason.strip(), place)
                if "calls" in rule:
                    self.assertEqual(set(rule["calls"]), set(rule["allowed"]))
        names = {r for r, _, _ in FOUND}
        for rule in ("unit name", "cell number", "file read"):
            self.assertIn(rule, names)


if __name__ == "__main__":
    unittest.main()
