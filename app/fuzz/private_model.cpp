// Every file written over or beside a private model keeps its bits. The
// models folder holds the sample as a private model (every file 0600, a
// log and a data-check report of its own among them), twice more under
// other names (M1, Out1) as private models a run record may name. The
// input's first byte chooses the road, the rest is what it reads:
//   0  a run file, solved as Analysis > Execute Run File solves it;
//   1  a bundle, unbundled into the models folder, every file replaced;
//   2  a list of writers run in turn on the open private model (its log,
//      a save, a solve, its views, a copy, its backups, its projection
//      file, its user-text export, a data check, a save under a new name
//      as Save As writes it, the previous release's file set under a name
//      of its own, a bundle of the model under a name of its own).
// After each writer, and after the run or the unbundling, no file of the
// folder that was private is wider, and every file that is new beside one
// of those models (named as it is), or new from a run of private models,
// is private too: a file is private at every step it stands, not only at
// the end.
#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/solve_entry.h"
#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "background/projection_files.h"
#include "checks/SetDataCheck.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editwin/saved_views.h"
#include "exchange/v9_model.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "shell/SetZip.h"
#include "shell/model_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModels[] = {"Sample", "M1", "Out1", "New1", "New1_90", "Bundle1"};

// Every regular file under the folder, by its path inside it, with its bits.
std::map<std::string, unsigned> modes(const std::string& folder) {
  std::map<std::string, unsigned> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out[fs::relative(it->path(), folder).string()] = unsigned(st.st_mode & 07777);
  }
  return out;
}

// A file named as a model's companion: the model's name, then a dot.
bool beside_a_model(const std::string& name) {
  for (const char* m : kModels)
    if (name.rfind(std::string(m) + ".", 0) == 0) return true;
  return false;
}

// Every file of the folder that was private, or is new beside a model (or
// anywhere, after a run of private models), is private; traps otherwise.
void check_private(const std::string& folder, const std::map<std::string, unsigned>& before, bool anywhere,
                   const char* after) {
  bool wide = false;
  for (const auto& [name, bits] : modes(folder)) {
    const bool kept = before.count(name) != 0 || beside_a_model(name) || anywhere;
    if (kept && bits != 0600) {
      std::fprintf(stderr, "%s left %o after %s\n", name.c_str(), bits, after);
      wide = true;
    }
  }
  if (wide) __builtin_trap();
}

void writers(const std::string& model, const uint8_t* ops, size_t n, const std::string& folder,
             const std::map<std::string, unsigned>& before) {
  static const char* const kNames[] = {"the log",       "a save",        "a solve",        "the views",
                                       "a copy",        "the backups",   "the projection", "the user texts",
                                       "a data check",  "a save as",     "an export",      "a bundle",
                                       "a save over a header folder"};
  for (size_t i = 0; i < n && i < 12; ++i) {
    const int op = ops[i] % 13;
    switch (op) {
      case 0:
        nv::analysis::solve_globals().Solve_Log_Text = "log";
        nv::analysis::Save_Solve_Log(model);
        break;
      case 1:
        nv::shell::model_io_state().Model_Saved = 0;
        nv::shell::Save_Model(model, int16_t(ops[i] & 16 ? 1 : 0));
        break;
      case 2:
        nv::fuzz::solve_open_model(1);
        break;
      case 3:
        nv::editor::Write_View_File(model + ".vew");
        break;
      case 4:
        nv::model::Copy_Model_Files(model, nv::shell::settings_globals().Model_Folder + "M1");
        break;
      case 5:
        nv::model::Backup_Model_Files(model, 0);
        break;
      case 6: {
        nv::background::Projection_Params p;
        std::string unit;
        nv::background::read_prj_text(
            "PROJCS[\"NAD_1983_UTM_Zone_18N\",GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\","
            "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
            "0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
            "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",-75.0],PARAMETER[\"Scale_Factor\","
            "0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]",
            p, unit);
        nv::background::write_prj_file(model + ".prj", p);
        break;
      }
      case 7:
        nv::editor::Write_Gtx_Export(model + ".gtx");
        break;
      case 8: {
        nv::checks::SetDataCheck d;
        d.CMD_CHECK_Click();
        break;
      }
      case 9:
        nv::shell::Save_Model(nv::shell::settings_globals().Model_Folder + "New1", 0);
        break;
      case 10: {
        std::string target = nv::shell::settings_globals().Model_Folder + "New1_90";
        nv::model::Export_Model_90(target, 0);
        break;
      }
      case 11: {
        // The bundle window's options: the model's files, with its property
        // tables, or the tables alone.
        std::vector<std::string> files;
        const int option = (ops[i] >> 4) % 3;
        if (option != 2)
          for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".grf"})
            if (fs::exists(model + ext)) files.push_back(model + ext);
        if (option != 0)
          for (const char* ext : {".ppf", ".cpf", ".fpf", ".rpf", ".vpf", ".wpf"})
            if (fs::exists(model + ext)) files.push_back(model + ext);
        int32_t added = 0;
        nv::shell::build_bundle(nv::shell::settings_globals().Model_Folder + "Bundle1.zip", files, added);
        break;
      }
      case 12: {
        // A folder standing in the open model's header's place as it is
        // saved: its new files take the bits of its other files.
        std::error_code ec;
        fs::remove(model + ".hdr", ec);
        fs::create_directory(model + ".hdr", ec);
        nv::shell::model_io_state().Model_Saved = 0;
        nv::shell::Save_Model(model, 1);
        break;
      }
    }
    check_private(folder, before, false, kNames[op]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The backups a save sends to the trash, from earlier inputs: a trash
  // of thousands makes every later move to it slower.
  std::error_code ec;
  fs::remove_all(nv::fuzz::scratch_path("home/.local/share/Trash"), ec);
  const std::string model = nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  const std::string folder = fs::path(model).parent_path().string();
  for (const auto& [name, bytes] : nv::fuzz::sample_files())
    if (name.rfind("Sample.", 0) == 0) {
      nv::fuzz::write_file("models/M1." + name.substr(7), bytes);
      nv::fuzz::write_file("models/Out1." + name.substr(7), bytes);
    }
  nv::fuzz::write_file("models/Sample.slg", "an old log\r\n");
  nv::fuzz::write_file("models/Sample.dck", "an old report\r\n");
  const uint8_t road = data[0] % 3;
  const uint8_t* rest = data + 1;
  const size_t left = size - 1;
  std::string input;
  if (road == 0) input = nv::fuzz::write_file("models/batch.run", rest, left);
  if (road == 1) input = nv::fuzz::write_file("bundle.zip", rest, left);
  for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e.path(), fs::perms(0600));
  nv::fuzz::open_sample_model();
  const auto before = modes(folder);
  nv::analysis::reset_solve_globals();
  if (road == 0) {
    nv::analysis::Solve_Model(input, 0, 0, 0, 1);
  } else if (road == 1) {
    nv::shell::ExtractQuestions q;
    q.replace = [](const std::string&) { return int32_t(NV_ID_YES); };
    int32_t done = 0;
    nv::shell::extract_bundle(input, folder, done, q);
  } else {
    writers(model, rest, left, folder, before);
  }
  // A run of private models writes only their copies and companions.
  check_private(folder, before, road == 0, road == 0 ? "the run" : road == 1 ? "the unbundling" : "the writers");
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
