// A shapefile imported as pipes and as customers (then merged again with
// their numeric fields assigned), and merged as valves, junctions and
// service lines: the input is the main file and its table, split at a
// marker line, imported into a new model and merged into the sample model
// with fixed import settings.
#include "exchange/shp/shp_import.h"

#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 2);
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  nv::fuzz::counter_near_end(size > 0 ? data[size - 1] : 0);
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  nv::fuzz::write_file("shpimp_p.ini",
                       "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n3\r\n43\r\nLink\r\nLINK_ID\r\n"
                       "10\r\nUnits\r\nLEN_U\r\n2\r\nFrom\r\nFROM_N\r\n");
  nv::fuzz::write_file("shpimp_c.ini",
                       "1\r\nFt\r\nFt\r\n0\r\n2\r\n2\r\n1\r\n0\r\n0\r\n50\r\n1\r\n0\r\n"
                       "3\r\n422\r\nLink\r\nLINK_ID\r\n402\r\nMain\r\nMAIN_ID\r\n404\r\nLoad\r\nLOAD\r\n");
  nv::fuzz::write_file("shpimp_v.ini",
                       "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n1\r\n301\r\nValve\r\nVALVE_NO\r\n");
  nv::fuzz::write_file("shpimp_s.ini", "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
  nv::fuzz::write_file("shpprg_p.ini", "-1\r\n0\r\nLINK_ID\r\n1\r\n");
  nv::fuzz::write_file("shpprg_c.ini", "0\r\n-1\r\n\r\n1\r\n");
  const std::string shp = nv::fuzz::write_file("source.shp", parts[0]);
  nv::fuzz::write_file("source.dbf", parts[1]);
  for (int16_t mode : {1, 2}) {
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::exchange::Import_SHP_Pipe(shp, mode, 1);
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::exchange::Import_SHP_Cust(shp, mode, 1);
  }
  // Merged again with the numeric fields assigned too (a table lacking
  // one is refused, so the first runs keep to fields every seed has):
  // numbers past their field's range meet the import's rule.
  nv::fuzz::write_file("shpimp_p.ini",
                       "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n4\r\n9\r\nLength\r\nLEN\r\n"
                       "11\r\nEff\r\nEFF\r\n38\r\nRough\r\nROUGH\r\n76\r\nMAOP\r\nMAOP\r\n");
  nv::fuzz::write_file("shpimp_c.ini",
                       "1\r\nFt\r\nFt\r\n0\r\n1\r\n2\r\n1\r\n0\r\n0\r\n50\r\n0\r\n0\r\n"
                       "2\r\n404\r\nLoad\r\nLOAD\r\n421\r\nUnits\r\nUNITS\r\n");
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Pipe(shp, 1, 1);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Cust(shp, 1, 1);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Valve(shp, 1, 1);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Junction(shp, 1, 1.0f);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Service(shp, 1, 0);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Import_SHP_Service_Multi(shp, 1, 0);
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  nv::fuzz::solve_open_model();
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
