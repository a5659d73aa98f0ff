// The shipped District sample, solved from the menu, exported as a new user
// exports it, each file read back with GDAL's ogrinfo and compared with the
// model; and its data check, which finds nothing in a sound model.
#include <QApplication>
#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "analysis/tests/shipped_samples_support.h"
#include "base/unit_factors.h"
#include "checks/SetDataCheck.h"
#include "checks/data_check.h"
#include "data/results/node_results.h"
#include "data/results/pipe_results.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/editor_window_support.h"
#include "exchange/SetProjection.h"
#include "exchange/csv/csv_export.h"
#include "exchange/dxf/SetDXFExport.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "exchange/nodemerge/SetNodeImport.h"
#include "exchange/options/SetSHPImport.h"
#include "exchange/options/layer_dialogs.h"
#include "exchange/shp/shp_files.h"
#include "exchange/shp/shp_import.h"
#include "exchange/tests/run_command.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "proptables/table_seams.h"
#include "platform/qt/report_printer.h"

namespace nv::exchange::test {
namespace {

namespace fs = std::filesystem;

// One feature as ogrinfo -al lists it: its fields by name and its geometry.
struct Feature {
  std::map<std::string, std::string> fields;
  std::string geometry;
};
std::vector<Feature> ogr_features(const std::string& args) {
  std::istringstream in(run_command("ogrinfo -q -ro -al " + args + " 2>/dev/null"));
  std::vector<Feature> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      out.emplace_back();
      continue;
    }
    if (out.empty() || line.size() < 3 || line.compare(0, 2, "  ") != 0) continue;
    const std::string body = line.substr(2);
    const std::size_t eq = body.find(" = ");
    const std::size_t paren = body.find(" (");
    if (eq != std::string::npos && paren != std::string::npos && paren < eq)
      out.back().fields[body.substr(0, paren)] = body.substr(eq + 3);
    else if (!body.empty() && std::isupper(static_cast<unsigned char>(body[0])))
      out.back().geometry = body;
  }
  return out;
}

// The coordinates of a WKT geometry, pairs of X and Y in order.
std::vector<std::pair<double, double>> wkt_points(const std::string& wkt) {
  std::vector<std::pair<double, double>> out;
  const std::size_t open = wkt.find('(');
  if (open == std::string::npos) return out;
  const bool z = wkt.find(" Z ") != std::string::npos || wkt.find(" Z(") != std::string::npos;
  std::string body = wkt.substr(open);
  for (char& c : body)
    if (c == '(' || c == ')' || c == ',') c = ' ';
  std::istringstream in(body);
  double x, y, zz;
  while (in >> x >> y) {
    if (z) in >> zz;
    out.push_back({x, y});
  }
  return out;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

class DistrictExports : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  std::string out;
  char buf[300] = {};
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    reset_exchange_log();
    reset_exchange_state();
    out = tree.folder("exports");
    // The settings and the symbol blocks the program ships.
    for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/settings"))
      if (e.path().filename() != "nv10.ini") fs::copy_file(e.path(), settings + e.path().filename().string());
    nv::shell::settings_globals().Support_Folder = std::string(NV_SOURCE_DIR) + "/";
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << nv::analysis::test::closed_log();
    take_messages();
  }
  double nd(int32_t n, int32_t code) { return GetNdtVal(n, buf, code); }
  double pd(int32_t p, int32_t code) { return GetPdtVal(p, buf, code); }
  std::string pd_text(int32_t p, int32_t code) {
    GetPdtVal(p, buf, code);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  int32_t nodes() { return int32_t(nd(0, 368)); }
  void reimport_and_solve(const std::string& shots_name, bool none_saved);
  int32_t links() { return int32_t(pd(0, 100)); }
  // A new model of the name with a pipe shapefile fixture imported into it
  // by the assignment rows given (their count, then code, caption and field
  // of each), and its Pipe Data open; null when the import failed.
  nv::tables::ViewPipe* import_into_new_model(const std::string& name, const std::string& rows,
                                              const std::string& fixture) {
    nv::shell::Drop_Model_Changes();
    nv::shell::New_Model(models + name + ".hdr", 1);
    base = models + name;
    std::ofstream(settings + "shpimp_p.ini", std::ios::binary)
        << "0.5\r\nFeet\r\nFeet\r\n0\r\n1\r\n0\r\n0\r\n"
        << rows;
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_SHP_Pipe(std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/" + fixture, 0, 1);
    if (nv::shell::settings_globals().Dialog_Result != 0) {
      ADD_FAILURE() << ::testing::PrintToString(take_messages());
      return nullptr;
    }
    nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
    if (v) v->resize(1500, 300);
    QApplication::processEvents();
    return v;
  }
  // The DXF export from the menu's route: the settings dialog continued as
  // it opens.
  void export_dxf(const std::string& target) {
    nv::shell::modal_driver() = [](QDialog& d) {
      if (auto* s = dynamic_cast<SetDXFExport*>(&d)) s->CMD_CONTINUE->click();
    };
    std::string projection = "-1";
    Export_Dispatch(1, target, 1, 0, projection);
    nv::shell::modal_driver() = nullptr;
  }
};

// The first export of a new user, with the settings the program ships:
// every pipe, regulator and valve as a line between its nodes' points, and
// every node as its symbol at its point.
TEST_F(DistrictExports, DxfWithTheShippedSettingsHoldsTheNetwork) {
  if (!have_tool("ogrinfo")) GTEST_FAIL() << "ogrinfo is not installed";
  const std::string target = out + "District.dxf";
  export_dxf(target);
  ASSERT_FALSE(exchange_log().Export_Log.empty());
  EXPECT_EQ(exchange_log().Export_Log.back(), "Export Complete")
      << ::testing::PrintToString(exchange_log().Export_Log);
  const auto features = ogr_features("--config DXF_INLINE_BLOCKS FALSE '" + target + "'");
  std::vector<const Feature*> lines, symbols;
  for (const Feature& f : features) {
    const std::string layer = f.fields.count("Layer") ? f.fields.at("Layer") : "";
    if (layer.rfind("NV_PIPE", 0) == 0 && f.geometry.rfind("LINESTRING", 0) == 0) lines.push_back(&f);
    if (layer == "NV_NODE_SYM" && f.geometry.rfind("POINT", 0) == 0) symbols.push_back(&f);
  }
  ASSERT_EQ(int32_t(lines.size()), links());
  ASSERT_EQ(int32_t(symbols.size()), nodes());
  // Each link's ends at its nodes' points, each node's symbol at its point.
  auto key = [](double x, double y) { return std::make_pair(std::llround(x * 100), std::llround(y * 100)); };
  std::set<std::pair<std::pair<long long, long long>, std::pair<long long, long long>>> drawn;
  for (const Feature* f : lines) {
    const auto p = wkt_points(f->geometry);
    ASSERT_GE(p.size(), 2u) << f->geometry;
    drawn.insert({key(p.front().first, p.front().second), key(p.back().first, p.back().second)});
  }
  for (int32_t p = 1; p <= links(); ++p) {
    const int32_t a = int32_t(pd(p, 81)), b = int32_t(pd(p, 82));
    EXPECT_TRUE(drawn.count({key(nd(a, 321), nd(a, 322)), key(nd(b, 321), nd(b, 322))})) << "link " << p;
  }
  std::set<std::pair<long long, long long>> placed;
  for (const Feature* f : symbols) {
    const auto p = wkt_points(f->geometry);
    ASSERT_EQ(p.size(), 1u) << f->geometry;
    placed.insert(key(p[0].first, p[0].second));
  }
  for (int32_t n = 1; n <= nodes(); ++n)
    EXPECT_TRUE(placed.count(key(nd(n, 321), nd(n, 322)))) << "node " << n;
}

// Settings that choose nothing to draw: the drawing has no entity, and the
// log says so instead of calling the export complete.
TEST_F(DistrictExports, DxfWithNothingChosenSaysSo) {
  std::ofstream(settings + "setdxfexport_dat.ini", std::ios::binary | std::ios::trunc)
      << "0\r\n0\r\n0\r\n0\r\n0\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
         " 0 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
  export_dxf(out + "Empty.dxf");
  ASSERT_FALSE(exchange_log().Export_Log.empty());
  EXPECT_EQ(exchange_log().Export_Log.back(), "Nothing To Export...")
      << ::testing::PrintToString(exchange_log().Export_Log);
  EXPECT_EQ(std::count(exchange_log().Export_Log.begin(), exchange_log().Export_Log.end(), "Export Complete"),
            0);
}

// The CSV pipe table against the model and against the shapefile export of
// the same model: every row as long as the header, the sizes' inside
// diameters and roughnesses of the pipe table, drops in a drop unit.
TEST_F(DistrictExports, CsvPipesAgreeWithTheModelAndTheShapefile) {
  if (!have_tool("ogrinfo")) GTEST_FAIL() << "ogrinfo is not installed";
  const std::string csv = out + "pipes.csv", shp = out + "pipes.shp";
  Export_CSV_Pipe(csv);
  Export_SHP_Pipe(shp, 1);
  const auto rows = file_lines(csv);
  ASSERT_EQ(int32_t(rows.size()), links() + 1);
  const auto commas = std::count(rows[0].begin(), rows[0].end(), ',');
  EXPECT_EQ(commas, 29);
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), commas) << rows[i];
  const auto c = ogr_features("'" + csv + "'"), s = ogr_features("'" + shp + "'");
  ASSERT_EQ(int32_t(c.size()), links());
  ASSERT_EQ(int32_t(s.size()), links());
  int32_t pipes = 0;
  for (int32_t p = 1; p <= links(); ++p) {
    const auto& cf = c[size_t(p - 1)].fields;
    const auto& sf = s[size_t(p - 1)].fields;
    SCOPED_TRACE("link " + std::to_string(p) + " " + pd_text(p, 7));
    EXPECT_EQ(cf.at("INTERNAL_ID"), sf.at("NV_ID"));
    EXPECT_EQ(cf.at("FROM_NODE"), sf.at("FROM_NODE"));
    EXPECT_EQ(cf.at("TO_NODE"), sf.at("TO_NODE"));
    EXPECT_EQ(cf.at("SIZE_TYPE"), sf.at("SIZE_TYPE"));
    EXPECT_NEAR(std::stod(cf.at("LENGTH")), std::stod(sf.at("LENGTH")), 0.01);
    // A drop is neither gauge nor absolute.
    EXPECT_EQ(cf.at("DROP_UNITS"), "PSI");
    if (pd(p, 4) != 0) continue;
    ++pipes;
    EXPECT_EQ(cf.at("DR_UNITS"), sf.at("DR_UNITS"));
    EXPECT_EQ(cf.at("LENGTH_UNITS"), sf.at("L_UNITS"));
    // The model's and the table's values: published inside diameters of
    // SDR 11 PE and schedule 40 steel, the table's roughness.
    const double inside = std::stod(cf.at("INSIDE_DIAMETER"));
    EXPECT_NEAR(inside, pd(p, 35), 1e-4);
    const std::string size = pd_text(p, 7);
    const double published = size == "2 PE" ? 1.943 : size == "4 PE" ? 3.682 : size == "6 PE" ? 5.421 : 6.065;
    EXPECT_NEAR(inside, published, 1e-4);
    EXPECT_NEAR(std::stod(cf.at("WALL_ROUGHNESS")), pd(p, 38), 1e-7);
  }
  EXPECT_GT(pipes, 400);
}

// The shipped District, solved, has nothing for the data check to report.
TEST_F(DistrictExports, DataCheckFindsNothingInTheShippedModel) {
  // Its regulators' outlets among it: solved pressures, given loads.
  int32_t regulators = 0;
  for (int32_t p = 1; p <= links(); ++p) regulators += pd(p, 4) == 1;
  EXPECT_GT(regulators, 0);
  nv::checks::reset_data_check_run();
  nv::checks::SetDataCheck d;  // no settings of the model: the defaults
  for (auto* ck : d.CK) ck->setChecked(true);
  nv::platform::script_answers({NV_ID_NO});
  d.CMD_CHECK_Click();
  const auto report = file_lines(base + ".dck");
  std::vector<std::string> findings;
  for (const auto& l : report) {
    if (l.empty() || l.rfind("Error Report For ", 0) == 0 || l == "No Errors Found") continue;
    if (l.size() > 3 && l.compare(l.size() - 3, 3, "...") == 0) continue;  // the section headings
    findings.push_back(l);
  }
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Errors Were Encountered..."});
}

// Unsolved, the clean District still has nothing to report: the report's
// note that the flow balance needs a solve is no error.
TEST_F(DistrictExports, DataCheckOfTheUnsolvedDistrictFindsNoErrors) {
  nv::shell::helper_globals().Solution_Current = 0;
  nv::checks::reset_data_check_run();
  nv::checks::SetDataCheck d;
  for (auto* ck : d.CK) ck->setChecked(true);
  nv::platform::script_answers({NV_ID_NO});
  d.CMD_CHECK_Click();
  const auto report = file_lines(base + ".dck");
  EXPECT_NE(std::find(report.begin(), report.end(),
                      "The Model Is Not Solved - Solve It To Check Flow Balance Errors"),
            report.end());
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Errors Were Encountered..."});
}

// The fields of a CSV line: quoted or not, "" inside quotes one quote.
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        out.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        out.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// A plain number (figures, sign, point, exponent, thousands commas), read
// whole; false for any other text.
bool plain_number(std::string t, double& v) {
  if (t.empty() || t.find_first_not_of("0123456789+-.eE,") != std::string::npos) return false;
  t.erase(std::remove(t.begin(), t.end(), ','), t.end());
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return !t.empty() && end && *end == '\0' && std::isfinite(v);
}

// Half the place of a printed number's last figure.
double half_last_figure(const std::string& printed) {
  const size_t e = printed.find_first_of("eE");
  const std::string mantissa = printed.substr(0, e);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(printed.c_str() + e + 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// The pipe and node tables printed to a PDF file and read back with
// pdftotext: every number printed on a record's line is the value of one
// of that record's cells in the table's CSV export, to the figures it
// shows (a roughness of 5.99999984842725E-05 is never "5.999999848").
TEST_F(DistrictExports, PrintedTablesShowEveryNumberAsItsValue) {
  if (!have_tool("pdftotext")) GTEST_FAIL() << "pdftotext is not installed";
  const std::string model = nv::shell::settings_globals().Current_Model;
  std::ofstream figures(nv::shell::test::test_output("district_tables") / "printed_numbers.txt");
  for (const bool pipes : {true, false}) {
    SCOPED_TRACE(pipes ? "pipes" : "nodes");
    QWidget* w = nullptr;
    const std::string csv = model + (pipes ? "_p.csv" : "_n.csv");
    fs::remove(csv);
    const auto pdf = nv::shell::test::test_output("district_tables") / (pipes ? "pipes.pdf" : "nodes.pdf");
    fs::remove(pdf);
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf.string()));
      printer.setPageSize(QPageSize(QPageSize::Letter));
      nv::platform::QtReportPrinter qt(&printer);
      nv::tables::table_seams().Report_Printer = [&] { return static_cast<nv::platform::ReportPrinter*>(&qt); };
      int16_t result = 0;
      if (pipes) {
        nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
        ASSERT_NE(v, nullptr);
        QApplication::processEvents();
        v->IMG_CSV_Click();
        v->Print_Data(0, result);
        w = v;
      } else {
        nv::tables::ViewNode* v = nv::tables::Show_View_Node();
        ASSERT_NE(v, nullptr);
        QApplication::processEvents();
        v->IMG_CSV_Click();
        v->Print_Data(0, result);
        w = v;
      }
      ASSERT_EQ(result, 1);
    }
    take_messages();
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& line : file_lines(csv)) {
      const auto f = csv_fields(line);
      if (!f.empty()) rows[f[0]] = f;
    }
    ASSERT_GT(rows.size(), 100u);
    const std::string text = run_command("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    std::istringstream in(text);
    int printed = 0, differ = 0;
    std::string first_differ;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::vector<std::string> t;
      for (std::string word; words >> word;) t.push_back(word);
      if (t.empty() || !rows.count(t[0])) continue;
      const auto& row = rows.at(t[0]);
      for (size_t i = 1; i < t.size(); ++i) {
        double shown = 0;
        if (!plain_number(t[i], shown)) continue;
        ++printed;
        bool found = false;
        for (const std::string& cell : row) {
          double v = 0;
          if (plain_number(cell, v) ? std::fabs(v - shown) <= half_last_figure(t[i]) * (1 + 1e-9) + 1e-300
                                    : (" " + cell + " ").find(" " + t[i] + " ") != std::string::npos) {
            found = true;
            break;
          }
        }
        if (!found) {
          ++differ;
          if (first_differ.empty()) first_differ = "record " + t[0] + ": " + t[i];
        }
      }
    }
    figures << (pipes ? "pipe" : "node") << " table: " << printed << " printed numbers, " << differ
            << " not the value of a cell of their record" << (first_differ.empty() ? "" : " (" + first_differ + ")")
            << "\n";
    EXPECT_GT(printed, 1000);
    EXPECT_EQ(differ, 0) << first_differ;
    w->close();
    QApplication::processEvents();
  }
}

// A model whose projection came as the second generation's text: the
// pipe shapefile's .prj is ESRI's form, which GDAL's shapefile reader
// takes (its layer has a system, and ogr2ogr takes it to longitudes and
// latitudes).
TEST_F(DistrictExports, ShapefileOfAModelWithASecondGenerationProjectionHasOne) {
  if (!have_tool("ogrinfo") || !have_tool("ogr2ogr")) GTEST_FAIL() << "GDAL's tools are not installed";
  const std::string model = nv::shell::settings_globals().Current_Model;
  fs::copy_file(NV_SOURCE_DIR "/app/background/tests/data/prj_round_trip/2227_2019.wkt", model + ".prj",
                fs::copy_options::overwrite_existing);
  nv::shell::modal_driver() = [](QDialog& d) {
    if (auto* p = dynamic_cast<SetProjection*>(&d)) p->CMD_CONTINUE_Click();
  };
  std::string projection;
  const std::string shp = out + "projected_pipes.shp";
  Export_Dispatch(10, shp, 1, 0, projection);
  nv::shell::modal_driver() = nullptr;
  ASSERT_TRUE(fs::exists(out + "projected_pipes.prj"));
  const std::string info = run_command("ogrinfo -ro -so '" + shp + "' projected_pipes 2>&1");
  EXPECT_EQ(info.find("(unknown)"), std::string::npos) << info;
  EXPECT_NE(info.find("NAD83 / California zone 3 (ftUS)"), std::string::npos) << info;
  EXPECT_NE(info.find("ID[\"EPSG\",2227]"), std::string::npos) << info;
  const std::string geo = out + "geo.shp";
  const std::string moved = run_command("ogr2ogr -t_srs EPSG:4326 '" + geo + "' '" + shp + "' 2>&1; echo rc=$?");
  EXPECT_NE(moved.find("rc=0"), std::string::npos) << moved;
  EXPECT_EQ(moved.find("no coordinate system"), std::string::npos) << moved;
  EXPECT_NE(run_command("ogrinfo -ro -so '" + geo + "' geo 2>&1").find("WGS 84"), std::string::npos);
}

// File > Quick Export: the dBase set and the shapefile set, one after the
// other, each keep their own tables.
TEST_F(DistrictExports, QuickDbfAndShapefileSetsKeepEachOthersTables) {
  const fs::path folder = fs::path(nv::shell::settings_globals().Current_Model).parent_path();
  auto files = [&](const char* ext) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ext) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
      }
    return out;
  };
  ASSERT_TRUE(files(".dbf").empty());
  nv::platform::script_answers({NV_ID_NO});  // "Save Model Before Exporting..."
  Export_File_Set(7);
  const auto tables = files(".dbf");
  ASSERT_EQ(tables.size(), 3u);
  // The shapefile set, its projection skipped.
  nv::shell::modal_driver() = [](QDialog& d) {
    if (auto* p = dynamic_cast<SetProjection*>(&d)) p->CMD_SKIP_Click();
  };
  nv::platform::script_answers({NV_ID_NO});
  Export_File_Set(9);
  nv::shell::modal_driver() = nullptr;
  const auto shapes = files(".shp");
  ASSERT_GE(shapes.size(), 3u);  // customers (and their service lines), nodes, pipes
  const auto after = files(".dbf");
  // Each shapefile has its own table beside it, of its own name ...
  for (const auto& [shp, bytes] : shapes)
    EXPECT_EQ(after.count(fs::path(shp).replace_extension(".dbf").string()), 1u) << shp;
  // ... and the dBase set's tables are there as they were written.
  EXPECT_EQ(after.size(), tables.size() + shapes.size());
  for (const auto& [name, bytes] : tables) {
    ASSERT_EQ(after.count(name), 1u) << name;
    EXPECT_EQ(after.at(name), bytes) << name << " was overwritten";
  }
}

// Our own pipe shapefile, imported into an empty model with the import
// settings as a first use opens them: its fields assigned to the items
// they came from, its coordinates in the model's feet, so the pipes come
// back with their sizes, lengths, link IDs, hydraulic types, flow
// equations and ends, and the regulators with their set pressures.
TEST_F(DistrictExports, OwnPipeShapefileImportsBackWithItsFields) {
  struct Kept {
    std::string size, link_id, length_units;
    double length, type, equation, x1, y1, x2, y2;
  };
  std::vector<Kept> kept;
  for (int32_t p = 1; p <= links(); ++p) {
    const int32_t a = int32_t(pd(p, 81)), b = int32_t(pd(p, 82));
    kept.push_back({pd_text(p, 7), pd_text(p, 43), pd_text(p, 10), pd(p, 9), pd(p, 4), pd(p, 5), nd(a, 321),
                    nd(a, 322), nd(b, 321), nd(b, 322)});
  }
  const std::string shp = out + "pipes.shp";
  Export_SHP_Pipe(shp, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_FALSE(fs::exists(settings + "shpimp_p.ini"));
  exchange_state().Import_Type = 9;
  exchange_state().Import_Source_Path = shp;
  std::map<std::string, std::string> assigned;
  std::string source_units;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto* s = dynamic_cast<SetSHPImport*>(&d);
    if (!s) return;
    for (int r = 1; r < s->Grid->kRows; ++r)
      if (s->Grid->assigned(r)) assigned[s->Grid->GRD->TextMatrix(r, 0)] = s->Grid->GRD->TextMatrix(r, 1);
    source_units = s->LST_XYUS_SHP->currentText().toStdString();
    s->CMD_CONTINUE_Click();
  };
  Show_SetSHPImport("Pipe Import Specifications...");
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(source_units, "Feet");
  const std::map<std::string, std::string> expected = {
      {"LINK_ID", "Link ID Number"},   {"FROM_NODE", "From Node Name"},
      {"TO_NODE", "To Node Name"},     {"HYD_TYPE", "Hydraulic Type"},
      {"EQUATION", "Flow Equation"},   {"SIZE_TYPE", "Size/Type Code"},
      {"INSIDE_D", "Diameter (Inside Diameter Value)"},
      {"DR_UNITS", "Diameter Units"},  {"LENGTH", "Length"},
      {"L_UNITS", "Length Units"},     {"EFFICIENCY", "Efficiency"},
      {"ROUGHNESS", "Wall Roughness"}, {"MAOP", "MAOP"}};
  EXPECT_EQ(assigned, expected);
  ASSERT_TRUE(fs::exists(settings + "shpimp_p.ini"));
  nv::editor::test::make_model({}, {});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(shp, 0, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(links(), int32_t(kept.size()));
  for (int32_t p = 1; p <= links(); ++p) {
    const Kept& k = kept[size_t(p - 1)];
    SCOPED_TRACE("pipe " + std::to_string(p));
    EXPECT_EQ(pd_text(p, 7), k.size);
    EXPECT_EQ(pd_text(p, 43), k.link_id);
    // A regulator's set pressure in its pressure units, a pipe's length in feet.
    EXPECT_NEAR(pd(p, 9), k.length, 0.01);
    EXPECT_EQ(pd_text(p, 10), k.length_units);
    EXPECT_EQ(pd(p, 4), k.type);
    // Every street and main keeps its flow equation; a valve or regulator
    // (none of its own) takes the default's.
    if (k.equation != 0) {
      EXPECT_EQ(pd(p, 5), k.equation);
    }
    const int32_t a = int32_t(pd(p, 81)), b = int32_t(pd(p, 82));
    EXPECT_NEAR(nd(a, 321), k.x1, 0.01);
    EXPECT_NEAR(nd(a, 322), k.y1, 0.01);
    EXPECT_NEAR(nd(b, 321), k.x2, 0.01);
    EXPECT_NEAR(nd(b, 322), k.y2, 0.01);
  }
}

// Our own CSV export of pipes, met by the CSV pipe import: each column the
// export names after an item is assigned to it on a first use, and a later
// file with the same columns in another order keeps every assignment, each
// at its column's new place.
TEST_F(DistrictExports, OwnPipeCsvIsAssignedByItsColumnNames) {
  const std::map<std::string, std::string> expected = {
      {"LINK_ID", "Link ID Number"},
      {"FROM_NODE", "From Node Name"},
      {"TO_NODE", "To Node Name"},
      {"EQUATION", "Flow Equation"},
      {"SIZE_TYPE", "Size/Type Code"},
      {"INSIDE_DIAMETER", "Diameter (Inside Diameter Value)"},
      {"WALL_ROUGHNESS", "Wall Roughness"},
      {"DR_UNITS", "Diameter Units"},
      {"LENGTH", "Length"},
      {"LENGTH_UNITS", "Length Units"},
      {"EFFICIENCY", "Efficiency"}};
  const std::string csv = out + "pipes.csv";
  Export_CSV_Pipe(csv);
  ASSERT_FALSE(fs::exists(settings + "csvimp_p.ini"));
  std::string header;
  std::getline(std::ifstream(csv), header);
  if (!header.empty() && header.back() == '\r') header.pop_back();
  std::vector<std::string> columns;
  for (std::stringstream in(header); std::getline(in, columns.emplace_back(), ',');) {
  }
  columns.pop_back();
  // What the dialog assigns, by column name, with the column's number as
  // its entry says it; the dialog is continued.
  auto assigned_in = [&](const std::string& file, const std::vector<std::string>& order) {
    exchange_state().Import_Type = 16;
    exchange_state().Import_Source_Path = file;
    std::map<std::string, std::string> assigned;
    nv::shell::modal_driver() = [&](QDialog& d) {
      auto* s = dynamic_cast<SetSHPImport*>(&d);
      if (!s) return;
      const nv::platform::FlexGrid& grid = *s->Grid->GRD;
      for (int r = 1; r < grid.Rows(); ++r) {
        const std::string entry = grid.TextMatrix(r, 0), item = grid.TextMatrix(r, 1);
        if (entry.empty() || item.empty()) continue;
        const std::string name = source_field_key(entry);
        const auto at = std::find(order.begin(), order.end(), name);
        EXPECT_NE(at, order.end()) << entry;
        if (at != order.end()) {
          EXPECT_EQ(entry, std::to_string(at - order.begin() + 1) + " - " + name);
        }
        assigned[name] = item;
      }
      s->CMD_CONTINUE_Click();
    };
    Show_SetSHPImport("Pipe Import Specifications...");
    nv::shell::modal_driver() = nullptr;
    return assigned;
  };
  EXPECT_EQ(assigned_in(csv, columns), expected);
  ASSERT_TRUE(fs::exists(settings + "csvimp_p.ini"));
  // The same columns, last first, in a file of its own.
  const std::vector<std::string> reversed(columns.rbegin(), columns.rend());
  const std::string later = out + "later.csv";
  {
    std::ofstream f(later, std::ios::binary);
    for (size_t k = 0; k < reversed.size(); ++k) f << (k ? "," : "") << reversed[k];
    f << "\r\n";
  }
  EXPECT_EQ(assigned_in(later, reversed), expected);
  // A file that keeps two of the last file's columns and names two more
  // after the export: the two kept, the two more assigned too.
  auto file_of = [&](const std::string& name, const std::vector<std::string>& cols) {
    std::ofstream f(out + name, std::ios::binary);
    for (size_t k = 0; k < cols.size(); ++k) f << (k ? "," : "") << cols[k];
    f << "\r\nP1,A,B,100\r\n";
    return out + name;
  };
  const std::vector<std::string> ends = {"FROM_NODE", "TO_NODE", "X1", "Y1"};
  EXPECT_EQ(assigned_in(file_of("ends.csv", ends), ends),
            (std::map<std::string, std::string>{{"FROM_NODE", "From Node Name"}, {"TO_NODE", "To Node Name"}}));
  const std::vector<std::string> four = {"LINK_ID", "FROM_NODE", "TO_NODE", "LENGTH"};
  EXPECT_EQ(assigned_in(file_of("four.csv", four), four),
            (std::map<std::string, std::string>{{"LINK_ID", "Link ID Number"},
                                                {"FROM_NODE", "From Node Name"},
                                                {"TO_NODE", "To Node Name"},
                                                {"LENGTH", "Length"}}));
}

// The last file's field assignment meets a shapefile of other field names:
// the dialog offers only this file's fields (the rows of fields it lacks
// keep their items, without a field), and an assignment that still names a
// field the file lacks fails the import, naming the field, with a failure
// in the log.
TEST_F(DistrictExports, AShapefileOfOtherFieldsIsOfferedOnlyItsOwnFields) {
  const std::string own = out + "pipes.shp";
  Export_SHP_Pipe(own, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string other = std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/ogr_pipes.shp";
  const std::set<std::string> other_fields = {"LINK_ID", "FROM_N", "TO_N",   "HYD", "NOM",   "MAT",
                                              "LEN",     "LEN_U",  "DIAM_U", "EFF", "ROUGH", "MAOP"};
  std::map<std::string, std::string> first, second;
  auto assignments = [](SetSHPImport& s) {
    std::map<std::string, std::string> out;
    for (int r = 1; r < s.Grid->kRows; ++r)
      if (s.Grid->assigned(r)) out[s.Grid->GRD->TextMatrix(r, 0)] = s.Grid->GRD->TextMatrix(r, 1);
    return out;
  };
  std::vector<std::string> items_without_field;
  std::string item_one;
  const auto shots = nv::shell::test::test_output("other_field_names");
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto* s = dynamic_cast<SetSHPImport*>(&d);
    if (!s) return;
    if (first.empty()) {
      first = assignments(*s);
    } else {
      second = assignments(*s);
      for (int r = 1; r < s->Grid->kRows; ++r)
        if (s->Grid->GRD->TextMatrix(r, 0).empty() && !s->Grid->GRD->TextMatrix(r, 1).empty())
          items_without_field.push_back(s->Grid->GRD->TextMatrix(r, 1));
      s->show();
      QApplication::processEvents();
      s->grab().save(QString::fromStdString((shots / "pipe_import_options.png").string()));
      // As an import settings file (.sxi) saved for another file would leave it.
      s->Grid->GRD->setTextMatrix(1, 0, "DIAMETER");
      item_one = s->Grid->GRD->TextMatrix(1, 1);
    }
    s->CMD_CONTINUE_Click();
  };
  exchange_state().Import_Type = 9;
  exchange_state().Import_Source_Path = own;
  Show_SetSHPImport("Pipe Import Specifications...");
  ASSERT_TRUE(first.count("FROM_NODE"));

  nv::editor::test::make_model({}, {});
  reset_exchange_log();
  exchange_state().Import_Source_Path = other;
  Import_Dispatch(9, other, 0, 1);
  nv::shell::modal_driver() = nullptr;
  for (const auto& [field, item] : second) EXPECT_TRUE(other_fields.count(field)) << field << " " << item;
  EXPECT_EQ(second.count("LINK_ID"), 1u);  // a field both files have stays
  EXPECT_NE(std::find(items_without_field.begin(), items_without_field.end(), "From Node Name"),
            items_without_field.end());
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "An Assigned Data Field Does Not Exist In The Source File - The Import Cannot Continue..."
                "\r\n\r\nData Field: DIAMETER (" +
                item_one + ")"});
  const auto& log = exchange_log().Import_Log;
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2],
            "Error - Assigned Data Field DIAMETER (" + item_one + ") Does Not Exist In The Source File");
  EXPECT_EQ(log.back(), "Error - Import Failed!!!");
  EXPECT_EQ(links(), 0);
}

// The solved District exported as pipe and node shapefiles and imported
// back as a user does it (a new model, the pipe import, the node merge,
// each dialog continued as its first use opens it), then solved with the
// new model's own settings, the solve options as they open: every node
// within 1e-3 psig of the District's own pressure, in both its pressure
// systems. When the model saved last held the method "None", the new model
// takes it too.
void DistrictExports::reimport_and_solve(const std::string& shots_name, bool none_saved) {
  std::map<std::string, double> solved;
  for (int32_t n = 1; n <= nodes(); ++n) {
    GetNdtVal(n, buf, 301);
    std::string name = buf;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    solved[name] = nd(n, 302);
  }
  const std::string pipes = out + "pipes.shp", points = out + "nodes.shp";
  Export_SHP_Pipe(pipes, 1);
  Export_SHP_Node(points, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  if (none_saved) {
    // Every save makes the model's header the default of new models.
    nv::model::set_hdr_text(95, "0");
    nv::model::Load_Header_Globals();
    nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  }

  nv::shell::Drop_Model_Changes();
  nv::shell::New_Model(models + "Again.hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Current_Model, models + "Again");
  base = models + "Again";
  std::vector<std::string> dialogs;
  const auto shots = nv::shell::test::test_output(shots_name);
  // Each dialog as a person sees it at its first use, then continued.
  auto seen = [&](QDialog& d, const std::string& name) {
    d.show();
    QApplication::processEvents();
    d.grab().save(QString::fromStdString((shots / (name + ".png")).string()));
  };
  nv::shell::modal_driver() = [&](QDialog& d) {
    if (auto* s = dynamic_cast<SetSHPImport*>(&d)) {
      dialogs.push_back("pipes in " + s->LST_XYUS_SHP->currentText().toStdString());
      seen(d, "pipe_import_options");
      s->CMD_CONTINUE_Click();
    } else if (auto* s = dynamic_cast<SetNodeImport*>(&d)) {
      dialogs.push_back("nodes in " + s->LST_XYUS_SHP->currentText().toStdString());
      seen(d, "node_merge_options");
      s->CMD_CONTINUE_Click();
    }
  };
  exchange_state().Import_Type = 9;
  exchange_state().Import_Source_Path = pipes;
  Import_Dispatch(9, pipes, 0, 1);
  exchange_state().Import_Type = 13;
  exchange_state().Import_Source_Path = points;
  nv::platform::script_answers({NV_ID_YES});  // "Really Merge..."
  Import_Dispatch(13, points, 1, 1);
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(dialogs, (std::vector<std::string>{"pipes in Feet", "nodes in Feet"}));
  ASSERT_FALSE(exchange_log().Import_Log.empty());
  EXPECT_EQ(exchange_log().Import_Log.back(), "Merge Complete")
      << ::testing::PrintToString(exchange_log().Import_Log);
  ASSERT_EQ(nodes(), int32_t(solved.size()));
  take_messages();
  // Every node the imports made took the standard atmosphere at its
  // elevation, 14.54 (55457 - z) / (z + 54735): the new model's method
  // (AGA) computes it, and under "None" it is the node's entered value.
  ASSERT_EQ(nv::model::Get_Hdr_Text(95), none_saved ? "0" : "3");
  const double feet = nv::shell::Get_Unit_Factor("ZUS", nv::model::Get_Hdr_Text(4));
  for (int32_t n = 1; n <= nodes(); ++n) {
    const double z = nd(n, 345) * feet;
    EXPECT_NEAR(nd(n, 316), 14.54 * (55457 - z) / (z + 54735), 1e-4) << n;
  }

  nv::shell::modal_driver() = [&](QDialog& d) { static_cast<nv::analysis::SetSolve&>(d).CMD[0]->click(); };
  nv::analysis::test::close_log_when_done();
  nv::shell::main_window()->mnuA[0]->trigger();
  nv::shell::modal_driver() = nullptr;
  const std::string log = nv::analysis::test::closed_log();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1)
      << log << ::testing::PrintToString(take_messages());
  EXPECT_EQ(log.find("Atmospheric Pressure Of 0"), std::string::npos) << log;
  int medium = 0, low = 0;
  for (int32_t n = 1; n <= nodes(); ++n) {
    GetNdtVal(n, buf, 301);
    std::string name = buf;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    ASSERT_TRUE(solved.count(name)) << name;
    EXPECT_NEAR(nd(n, 302), solved[name], 1e-3) << name;
    // Both of its pressure systems: the 45 psig main and the low-pressure streets.
    (solved[name] > 40 ? medium : low) += 1;
  }
  EXPECT_GT(medium, 0);
  EXPECT_GT(low, 0);
}

TEST_F(DistrictExports, PipeAndNodeShapefilesImportIntoANewModelThatSolvesAsTheDistrict) {
  reimport_and_solve("district_shapefile_roundtrip", false);
  if (HasFatalFailure()) return;
  const auto shots = nv::shell::test::test_output("district_shapefile_roundtrip");

  // In the editor, shown whole: a regulator's or valve's symbol spans about
  // what the District's own settings give it (60 ft), not a third of the view.
  nv::editor::test::begin_editor_session();
  nv::editor::Show_Editor();
  QApplication::processEvents();
  nv::editor::GDI* g = nv::editor::gdi();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  if (nv::editor::editor_seams().CMD_Zoom_All) nv::editor::editor_seams().CMD_Zoom_All();
  nv::editor::Paint_Image(0, 0);
  const auto& view = nv::editor::view_state().View_Extents[0];
  const double setting = nv::model::graphic_settings().view(35, 0);
  const double span = setting < 0 ? -setting * 0.001 * (view.Top - view.Bottom) : setting * 0.1;
  EXPECT_GT(span, 30);
  EXPECT_LT(span, 120);
  g->PICT[0]->image().save(QString::fromStdString((shots / "reimported_district.png").string()));
  nv::shell::Drop_Model_Changes();
  nv::editor::test::end_editor_session();
}

// A model saved with the method "None" makes it the default of new models:
// the District's round trip through such a model still solves as the
// District, its nodes standing on the standard atmosphere.
TEST_F(DistrictExports, AfterAModelSavedWithNoAtmosphereMethodTheRoundTripStillSolvesAsTheDistrict) {
  reimport_and_solve("district_roundtrip_under_none", true);
}

// The Pipe Data text of a record's cell of the field code, on the first tab.
std::string pipe_data_cell(nv::tables::ViewPipe* v, int32_t code, int32_t record) {
  nv::platform::FlexGrid* g = v->GRD(0);
  for (int16_t c = 0; c < g->Cols(); ++c) {
    if (g->ColData(c) != code) continue;
    int16_t tab = 0, seg = 0, hyd = 0;
    int32_t found = 1, colour = 0, rec = record;
    return v->Set_Col_Text(tab, c, rec, found, seg, hyd, colour);
  }
  ADD_FAILURE() << "no column of code " << code;
  return std::string();
}

// For a person to look at on a display (NV_HOLD_WINDOW set): the main
// window and the table held open for eight seconds.
void hold_for_a_person(QWidget* v) {
  if (!std::getenv("NV_HOLD_WINDOW")) return;
  nv::shell::main_window()->setGeometry(0, 0, 1590, 700);
  nv::shell::main_window()->show();
  v->show();
  if (QWidget* frame = v->parentWidget()) frame->setGeometry(0, 0, 1560, 420);
  v->raise();
  for (int i = 0; i < 80; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// A pipe shapefile of a GIS that keeps inside diameters only (written by
// ogr2ogr: 4.026, 1.943 and 3.5 in.), imported into a new model with that
// field assigned to "Diameter (Inside Diameter Value)": Pipe Data shows
// what the solve takes, the shipped table's row of that diameter ("4 STEEL"
// 4.026 in., roughness 0.0018 in.) or, for a diameter of no row, the number
// itself as the diameter and the 0.0007 in. the solver gives such a pipe.
TEST_F(DistrictExports, PipesGivenByInsideDiameterShowInPipeDataAsTheyAreSolved) {
  nv::tables::ViewPipe* v = import_into_new_model(
      "ByDiameter",
      "2\r\n43\r\nLink ID Number\r\nLINK_ID\r\n35\r\nDiameter (Inside Diameter Value)\r\nID_IN\r\n",
      "ogr_pipesid.shp");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(links(), 3);
  auto cell = [&](int32_t code, int32_t record) { return pipe_data_cell(v, code, record); };
  const struct {
    const char* code;
    double inside, roughness;
  } rows[] = {{"4 STEEL", 4.026, 0.0018}, {"2 PE", 1.943, 0.00006}, {"3.5", 3.5, 0.0007}};
  for (int32_t p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const auto& r = rows[p - 1];
    EXPECT_EQ(cell(7, p), r.code);
    EXPECT_NEAR(nv::shell::Text_To_Num(cell(35, p)), r.inside, 0.0006) << cell(35, p);
    EXPECT_NEAR(nv::shell::Text_To_Num(cell(38, p)), r.roughness, 1e-6) << cell(38, p);
    // As solved: the inside diameter in inches the solver takes.
    EXPECT_NEAR(pd(p, 93), r.inside, 1e-5);
  }
  v->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("district_shapefile_roundtrip") / "pipe_data_by_diameter.png").string()));
  hold_for_a_person(v);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

// A millimetre pipe whose 88.9 mm bore is in no row (written by ogr2ogr):
// Pipe Data shows the bore in the pipe's millimetres and the 0.0007 in.
// the solver gives it in millimetres too (0.01778 mm), while the store
// holds its inches, 3.5, as the solver takes the code.
TEST_F(DistrictExports, AMillimetreBoreOfNoRowShowsInItsOwnUnit) {
  nv::tables::ViewPipe* v =
      import_into_new_model("ByMillimetre",
                            "3\r\n43\r\nLink ID Number\r\nLINK_ID\r\n35\r\nDiameter (Inside "
                            "Diameter Value)\r\nID_MM\r\n49\r\nDiameter Units\r\nDIAM_U\r\n",
                            "ogr_pipesmm.shp");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(links(), 1);
  auto cell = [&](int32_t code) { return pipe_data_cell(v, code, 1); };
  EXPECT_EQ(cell(7), "88.9");
  EXPECT_NEAR(nv::shell::Text_To_Num(cell(35)), 88.9, 0.0006) << cell(35);
  EXPECT_NEAR(nv::shell::Text_To_Num(cell(38)), 0.0007 * 25.4, 1e-4) << cell(38);
  EXPECT_NEAR(pd(1, 93), 88.9 / 25.4, 1e-4);
  v->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("district_shapefile_roundtrip") / "pipe_data_millimetres.png").string()));
  hold_for_a_person(v);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

// The results workbook's node and pipe sheets of the solved District, read
// back with xlrd (Debian's python3-xlrd, for the system python): a row a node and a link, each node's solved
// pressure as the model holds it.
TEST_F(DistrictExports, WorkbookSheetsReadBackWithXlrd) {
  std::string target = out + "District";
  nv::data::Export_Node_DB(target, "", "", 1, 1, 6);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  target = out + "District";
  nv::data::Export_Pipe_DB(target, "", "", 1, 6, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string book = out + "District.xls";
  const std::string script = out + "read.py";
  std::ofstream(script)
      << "import sys, xlrd\n"
         "b = xlrd.open_workbook(sys.argv[1])\n"
         "for name, cols in (('Node', ('NODENAME', 'PRESSURE')), ('Pipe', ('NV_ID', 'FLOW'))):\n"
         "    s = b.sheet_by_name(name)\n"
         "    head = s.row_values(0)\n"
         "    at = [head.index(c) for c in cols]\n"
         "    for r in range(1, s.nrows):\n"
         "        v = s.row_values(r)\n"
         "        k = v[at[0]]\n"
         "        k = str(int(k)) if isinstance(k, float) else str(k).strip()\n"
         "        print(name + '|' + k + '|' + repr(v[at[1]]))\n";
  const std::string said = run_command("/usr/bin/python3 " + script + " " + book + " 2>&1");
  std::istringstream in(said);
  std::map<std::string, double> node_p, link_q;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t a = line.find('|'), b = line.rfind('|');
    ASSERT_NE(a, b) << said;
    const double v = std::stod(line.substr(b + 1));
    (line.compare(0, a, "Node") == 0 ? node_p : link_q)[line.substr(a + 1, b - a - 1)] = v;
  }
  ASSERT_EQ(int32_t(node_p.size()), nodes());
  ASSERT_EQ(int32_t(link_q.size()), links());
  for (int32_t n = 1; n <= nodes(); ++n) {
    GetNdtVal(n, buf, 301);
    std::string name = buf;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    ASSERT_TRUE(node_p.count(name)) << name;
    EXPECT_NEAR(node_p[name], nd(n, 302), 5e-3 * std::max(1.0, std::fabs(nd(n, 302)))) << name;
  }
  for (int32_t p = 1; p <= links(); ++p) {
    const std::string id = std::to_string(int32_t(pd(p, 1)));
    ASSERT_TRUE(link_q.count(id)) << id;
  }
}

}  // namespace
}  // namespace nv::exchange::test
