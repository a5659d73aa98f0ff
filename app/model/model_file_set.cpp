#include "model/model_file_set.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "model/library_calls.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/private_files.h"

namespace nv::model {

const ModelFileKind kModelFileSet[kModelFileCount] = {
    {".bom.csv", false}, {".car.csv", false}, {".cas.csv", false}, {".aat", true},  {".cdb", true},
    {".cdt", true},      {".fav", true},      {".dck", false},     {".dft", true},  {".err", false},
    {".fac", true},      {".fdt", true},      {".grf", true},      {".gtx", true},  {".hdr", true},
    {".img", true},      {".mar.csv", false}, {".mas.csv", false}, {".ndt", true},  {".nts", true},
    {".bom", true},      {".pdb", true},      {".pdt", true},      {".prp", true},  {".pvw", false},
    {".run", true},      {".rdx", true},      {".slg", false},     {".sum", false}, {".trc", false},
    {".ugd", true},      {".unq.txt", false}, {".vew", true},      {".vtx", true},  {".ndb", true},
    {".tbd", true},      {".prj", true},
};

namespace {

constexpr const char* kSupportFiles[] = {".dft", ".fac", ".grf", ".hdr", ".prj", ".prp", ".tbd"};

}  // namespace

ModelFileSetState& model_file_set() {
  static ModelFileSetState s;
  return s;
}

void reset_model_file_set() { model_file_set() = ModelFileSetState{}; }

int16_t List_Model_Files(std::vector<std::string>& list, int16_t mode) {
  list.clear();
  if (mode != 0 && mode != 1) return 0;
  for (const auto& k : kModelFileSet)
    if (mode == 0 || k.data) list.emplace_back(k.ext);
  return static_cast<int16_t>(list.size());
}

int16_t Any_Model_File_Locked(std::string_view base) {
  // The program's own header lock would make its own header look held.
  Hold_Header_Open(0);
  std::vector<std::string> exts;
  List_Model_Files(exts, 0);
  int16_t locked = 0;
  for (const auto& ext : exts)
    if (Is_File_Locked(std::string(base) + ext) != 0) {
      locked = 1;
      break;
    }
  Hold_Header_Open(1);
  return locked;
}

void Backup_Model_Files(std::string_view base, int16_t recycle) {
  std::vector<std::string> exts;
  List_Model_Files(exts, 1);
  for (const auto& ext : exts) {
    std::string file = std::string(base) + ext;
    bool header = ext == ".hdr";
    if (header) Hold_Header_Open(0);
    nv::shell::Copy_File_Chunked(file, file + ".bak", recycle);
    if (header) Hold_Header_Open(1);
  }
}

void Start_Model_With_Bits_Of(std::string_view to, std::string_view from) {
  if (from.empty()) return;
  const std::string header = nv::shell::to_native_path(std::string(to) + ".hdr");
  const int bits = nv::platform::kept_file_mode(nv::shell::to_native_path(std::string(from) + ".hdr"));
  if (bits < 0 || nv::platform::is_regular_file_path(header)) return;
  if (std::FILE* f = nv::platform::open_with_mode(header, "wb", bits)) std::fclose(f);
}

void Copy_Model_Files(std::string_view from, std::string_view to) {
  auto& dialog_result = nv::shell::settings_globals().Dialog_Result;
  for (const auto& k : kModelFileSet) {
    std::string src = std::string(from) + k.ext, dst = std::string(to) + k.ext;
    // Each copy starts by clearing the result: a failure is seen at once.
    if (File_Exists(src, 0) != 0) nv::shell::Copy_File_Chunked(src, dst, 0);
    if (dialog_result != 0) return;
    if (File_Exists(src + ".bak", 0) != 0) nv::shell::Copy_File_Chunked(src + ".bak", dst + ".bak", 0);
    if (dialog_result != 0) return;
  }
}

void Copy_Support_Files(std::string_view from, std::string_view to) {
  for (const char* ext : kSupportFiles) {
    std::string src = std::string(from) + ext;
    if (File_Exists(src, 0) != 0) nv::shell::Copy_File_Chunked(src, std::string(to) + ext, 0);
  }
}

void Clear_Model_Store() {
  ModelFileSetState& s = model_file_set();
  s.Last_Customer_Created = s.Last_Pipe_Created = s.Last_Node_Created = 0;
  const LibraryCalls& c = library_calls();
  auto cdt = [&](int32_t code) {
    if (c.SetCdtVal) c.SetCdtVal(0, code, "", 0);
  };
  auto ndt = [&](int32_t code) {
    if (c.SetNdtVal) c.SetNdtVal(0, code, "", 0);
  };
  auto pdt = [&](int32_t code) {
    if (c.SetPdtVal) c.SetPdtVal(0, code, "", 0);
  };
  auto ugd = [&](int32_t code) {
    if (c.SetUgdVal) c.SetUgdVal(0, code, 0);
  };
  auto fac = [&](int32_t code) {
    if (c.SetFacVal) c.SetFacVal(1, code, "", 0);
  };
  cdt(448);
  fac(13);
  if (c.SetGtxVal) c.SetGtxVal(0, 615, "", 0);
  ndt(368);
  pdt(100);
  ugd(726);
  if (c.SetVtxVal) c.SetVtxVal(0, 807, 0);
  cdt(447);
  fac(12);
  ndt(369);
  ndt(370);
  pdt(101);
  ugd(729);
  if (c.SetGrpId) c.SetGrpId(0);
}

void Set_Main_Caption(std::string_view name) {
  ModelFileSetState& s = model_file_set();
  const std::string& base = nv::shell::startup_globals().Caption_Base;
  s.Main_Caption = name.empty() ? base : base + " - " + std::string(name);
  if (QWidget* main = nv::shell::neighbour_seams().Main_Window())
    main->setWindowTitle(QString::fromStdString(nv::platform::ansi_to_utf8(s.Main_Caption)));
}

void Unload_Other_Forms(int16_t mode) {
  std::vector<std::string> keep;
  if (mode == 18) keep = {"GDI", "Pop_Cmd_List"};
  if (mode == 86) keep = {"SetProject"};
  if (mode == 90) keep = {"SetZip"};
  // A form is known by its object name, else by its class name.
  auto name_of = [](QWidget* w) {
    std::string n = w->objectName().toStdString();
    if (!n.empty()) return n;
    n = w->metaObject()->className();
    size_t colon = n.rfind(':');
    return colon == std::string::npos ? n : n.substr(colon + 1);
  };
  // The loaded forms, the main window first: closed from the last loaded.
  auto& forms = nv::shell::form_placement_state().loaded_forms;
  for (size_t i = forms.size(); i-- > 1;) {
    QPointer<QWidget> f = forms[i];
    if (f && std::find(keep.begin(), keep.end(), name_of(f)) != keep.end()) continue;
    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
    nv::shell::Unload_Loaded_Form(f);
  }
}

}  // namespace nv::model
