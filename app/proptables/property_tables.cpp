#include "proptables/property_tables.h"

#include "platform/private_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <vector>
#include <map>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "lists/list_seams.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_upgrade.h"
#include "store/model/leading_number.h"
#include "store/model/lut_codec.h"
#include "store/model/table_code.h"
#include "store/nv10gdi.h"

namespace nv::tables {

const std::array<LutKindInfo, 6> kLutKinds = {{
    {"The Pipe", 65, ".ppf", "NV.10.2"},
    {"The Regulator", 66, ".rpf", "NV.10.3"},
    {"The Compressor", 63, ".cpf", "NV.10.2"},
    {"The Valve", 67, ".vpf", "NV.10.2"},
    {"The Well", 68, ".wpf", "NV.10.2"},
    {"The Fitting", 64, ".fpf", "NV.10.3"},
}};

namespace {

using nv::platform::msg_box;
using nv::shell::settings_globals;

std::string model_folder() {
  return nv::shell::with_trailing_separator(nv::model::Get_Dir_Part(settings_globals().Current_Model));
}

std::string table_name(int16_t kind) { return nv::model::Get_Hdr_Text(kLutKinds[kind].header_item); }

std::function<int16_t(std::string&, std::string&)>& upgrader(int16_t kind) {
  TableSeams& s = table_seams();
  switch (kind) {
    case kLutPipe:
      return s.Upgrade_Pipe_Table;
    case kLutRegulator:
      return s.Upgrade_Reg_Table;
    case kLutCompressor:
      return s.Upgrade_Comp_Table;
    case kLutValve:
      return s.Upgrade_Valve_Table;
    case kLutWell:
      return s.Upgrade_Well_Table;
    default:
      return s.Upgrade_Fitting_Table;
  }
}

int32_t read_kind(int16_t kind, const std::string& path) {
  const std::string p = on_disk(path);
  switch (kind) {
    case kLutRegulator:
      return ReadRLut(p.c_str());
    case kLutCompressor:
      return ReadCLut(p.c_str());
    case kLutValve:
      return ReadVLut(p.c_str());
    case kLutWell:
      return ReadWLut(p.c_str());
    case kLutFitting:
      return ReadFLut(p.c_str());
    default:
      return ReadPLut(p.c_str());
  }
}

// A table the store refused for one of its rows: the message names the
// table and the row. True when that was the failure.
// The reason is kept for the solve, which names it in place of a version.
bool refused_row(int16_t kind, const std::string& path, int32_t count, bool report) {
  int32_t row = 0;
  const int32_t fault = count == -5 ? GetLutReadFault(&row) : 0;
  if (fault == 0) return false;
  const std::string text = std::string(kLutKinds[kind].caption) + " Property Table (" + path + ")" +
                           msg::kRowRefusedHead + std::to_string(row) + msg::kRowNotFiniteTail;
  property_table_state().Lut_Refusal[kind] = text;
  if (report) msg_box(text, msg::kTitleError, NV_MB_CRITICAL);
  return true;
}
bool report_refused_row(int16_t kind, const std::string& path, int32_t count) {
  return refused_row(kind, path, count, true);
}

// The code of each row the store holds of a table, and the file's record size.
template <class Row>
void row_codes(const Row* rows, int32_t count, std::vector<std::string>& codes) {
  for (int32_t r = 1; rows && r <= count; ++r)
    codes.emplace_back(nv::store::table_code(rows[r].key, sizeof rows[r].key));
}
size_t table_record_bytes(int16_t kind, int32_t count, std::vector<std::string>& codes) {
  using namespace nv::store;
  switch (kind) {
    case kLutRegulator:
      row_codes(GetRLutAddress(), count, codes);
      return TableFile<RLut>::record_bytes;
    case kLutCompressor:
      row_codes(GetCLutAddress(), count, codes);
      return TableFile<CLut>::record_bytes;
    case kLutValve:
      row_codes(GetVLutAddress(), count, codes);
      return TableFile<VLut>::record_bytes;
    case kLutWell:
      row_codes(GetWLutAddress(), count, codes);
      return TableFile<WLut>::record_bytes;
    case kLutFitting:
      row_codes(GetFLutAddress(), count, codes);
      return TableFile<FLut>::record_bytes;
    default:
      if (const PLut* rows = GetPLutAddress())
        for (int32_t r = 1; r <= count; ++r)
          codes.emplace_back(table_code(rows[r].size_type_code, sizeof rows[r].size_type_code));
      return TableFile<PLut>::record_bytes;
  }
}

}  // namespace

std::vector<std::string> Unusable_Table_Rows(int16_t kind, const std::string& path, int32_t count) {
  std::vector<std::string> out;
  if (kind < 0 || kind >= 6 || count <= 0) return out;
  std::vector<std::string> codes;
  const size_t bytes = table_record_bytes(kind, count, codes);
  // Rows of one code: every lookup takes the first.
  std::map<std::string, size_t> first;
  const nv::store::PLut* pipes = kind == kLutPipe ? GetPLutAddress() : nullptr;
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string row = "Row " + std::to_string(i + 1) + " (" + codes[i] + ")";
    // A row of no code names no size (a plain table's count also takes in
    // an empty last place no file row fills).
    if (codes[i].empty()) continue;
    if (pipes && !nv::store::pipe_row_bore_usable(pipes[i + 1].inside_diameter))
      out.push_back(row + ": No Inside Diameter Above Zero - Its Code's Number Is Taken As The Inside Diameter");
    if (const auto [at, fresh] = first.emplace(codes[i], i + 1); !fresh)
      out.push_back(row + ": The Code Of Row " + std::to_string(at->second) + " Again - Row " +
                    std::to_string(at->second) + " Is Taken");
  }
  // The reader takes whole records only: a cut last one is no row.
  const int64_t length = file_length(path);
  if (length > 0 && size_t(length) % bytes != 0)
    out.push_back("Row " + std::to_string(size_t(length) / bytes) + ": Cut Short - Not Read");
  return out;
}

namespace {

// Said once a load, naming the table and each row no lookup can use.
void report_unusable_rows(int16_t kind, const std::string& path, int32_t count) {
  const std::vector<std::string> rows = Unusable_Table_Rows(kind, path, count);
  if (rows.empty()) return;
  std::string text = std::string(kLutKinds[kind].caption) + " Property Table (" + path + ") Has " +
                     std::to_string(rows.size()) + (rows.size() == 1 ? " Row" : " Rows") +
                     " That Cannot Be Used As It Stands:";
  constexpr size_t kNamed = 12;
  for (size_t i = 0; i < rows.size() && i < kNamed; ++i) text += msg::kCrLf + rows[i];
  if (rows.size() > kNamed) text += msg::kCrLf + std::to_string(rows.size() - kNamed) + " More...";
  msg_box(text, msg::kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
}

}  // namespace

PropertyTableState& property_table_state() {
  static PropertyTableState s;
  return s;
}
void reset_property_table_state() { property_table_state() = PropertyTableState{}; }

std::string Lut_Refusal_Text(int16_t kind) {
  if (kind < 0 || kind >= 6) return {};
  const std::string& why = property_table_state().Lut_Refusal[size_t(kind)];
  if (!why.empty()) return why;
  return std::string(kLutKinds[size_t(kind)].caption) +
         " Property Table Version Is Not Current. Import It Before Continuing...";
}

std::string property_table_path(int16_t kind) {
  return settings_globals().Property_Folder + table_name(kind) + kLutKinds[kind].extension;
}

std::string table_version_text(const std::string& path) {
  nv::platform::InputFile f(on_disk(path), std::ios::binary);
  char head[10] = {};
  f.read(head, sizeof head);
  return nv::shell::Buffer_To_Text(
      std::string_view(head, static_cast<size_t>(std::max<std::streamsize>(0, f.gcount()))));
}

int16_t version_status(const std::string& version, const char* current, bool& offer) {
  offer = false;
  if (version == current) return 1;
  // The number after "NV.", compared in single precision on both sides so
  // that "NV.8.1" is not taken for less than 8.1.
  const float v = static_cast<float>(nv::shell::Text_To_Num(version.size() > 3 ? version.substr(3) : ""));
  if (v < 8.1f) return -4;
  if (v < 10.0f) offer = true;
  return 0;
}

void Check_Property_Tables(int16_t& report) {
  PropertyTableState& st = property_table_state();
  auto& g = settings_globals();
  bool accepted = false;
  for (int16_t kind = 0; kind < 6; ++kind) {
    const LutKindInfo& k = kLutKinds[kind];
    int16_t status = 0;
    std::string path = property_table_path(kind);
    const std::string file = table_name(kind) + k.extension;
    if (nv::model::File_Exists(path, 0) == 0 && !accepted && !property_table_state().Quiet_Load) {
      const std::string candidate = model_folder() + file;
      if (!g.Current_Model.empty() && nv::model::File_Exists(candidate, 0) != 0) {
        const std::string q = "The Current Property Table Path (" + g.Property_Folder +
                              ") Does Not Contain The Currently Assigned Property Table (" + file + ")." +
                              msg::kCrLf + msg::kCrLf +
                              "A Table With A Similar Name Has Been Detected In The Directory Containing The "
                              "Model." +
                              msg::kCrLf + msg::kCrLf +
                              "Would You Like To Change The Property Table Path To That Directory.";
        if (msg_box(q, msg::kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
          g.Property_Folder = model_folder();
          accepted = true;
          kind = -1;  // every kind again, in the new folder
          continue;
        }
      }
    }
    std::string version;
    if (nv::model::File_Exists(path, 0) == 0) {
      status = -2;
    } else if (file_length(path) <= 0) {
      status = -1;
    } else {
      version = table_version_text(path);
      bool offer = false;
      status = version_status(version, k.current_version, offer);
      // A table without a header reads its first size code as its version:
      // its length tells whether it is one of the old headerless tables.
      if (status == -4 && version.rfind("NV.", 0) != 0 && headerless_table_fits(kind, file_length(path))) {
        status = 0;
        offer = true;
      }
      if (offer) report = 1;
    }
    if (report != 0) {
      switch (status) {
        case 0: {
          const std::string q = std::string("The Version Of ") + k.caption + " Property Table (" + path +
                                ") Is Not Current. Import It Now...";
          if (msg_box(q, msg::kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES &&
              upgrader(kind)(path, version) != 0)
            status = 1;
          break;
        }
        case -1:
        case -2:
          msg_box(Table_File_Problem_Text(k.caption, path), msg::kTitleWarning, NV_MB_EXCLAMATION);
          status = 0;
          break;
        case -4:
          msg_box(std::string("The  Version Of ") + k.caption + " Property Table (" + path +
                      ") Is Not From The Current Norvanta Version. Open And Save The Table In The Property "
                      "Tables Report To Save In The Current Format...",
                  msg::kTitleWarning, NV_MB_EXCLAMATION);
          status = 0;
          break;
        default:
          break;
      }
    }
    st.Lut_Status[kind] = status;
  }
}

std::string Table_File_Problem_Text(const std::string& caption, const std::string& path) {
  if (nv::model::File_Exists(path, 0) == 0)
    return caption + " Property Table (" + path + ") Does Not Exist...";
  if (file_length(path) <= 0) return caption + " Property Table (" + path + ") Is Empty...";
  return {};
}

int16_t Load_Property_Tables(int16_t& recalc_fittings, int16_t& recolour) {
  PropertyTableState& st = property_table_state();
  st.Lut_Refusal = {};
  // The store frees its pipe table on its own.
  FreeLut();
  FreePLut();
  if (settings_globals().Current_Model.empty()) return 0;
  int16_t report = st.Quiet_Load ? 0 : 1;
  Check_Property_Tables(report);
  InitPLut();
  InitCLut();
  InitFLut();
  InitRLut();
  InitVLut();
  InitWLut();
  int32_t fittings = 0;
  for (int16_t kind : {kLutPipe, kLutRegulator, kLutCompressor, kLutWell, kLutFitting, kLutValve}) {
    if (st.Lut_Status[kind] == 0) continue;
    int32_t count = 0;
    if (kind == kLutPipe) {
      std::string path;
      count = Load_Pipe_Table(path, 1);
    } else {
      count = read_kind(kind, property_table_path(kind));
      st.Lut_Refusal[kind].clear();
      report_refused_row(kind, property_table_path(kind), count);
      if (report != 0) report_unusable_rows(kind, property_table_path(kind), count);
    }
    // A table the store could not read is unusable, the pipe table too:
    // the solve driver then refuses instead of solving without sizes.
    if (count <= 0) st.Lut_Status[kind] = 0;
    if (kind == kLutFitting && count > 0) fittings = count;
  }
  // The pick lists of the tables' codes offer a table only while it is usable.
  nv::lists::list_seams().Property_Table_Valid = st.Lut_Status;
  if (recalc_fittings != 0) table_seams().Recalc_All_Fitting_EqL();
  if (recolour != 0) {
    st.Pipe_Color_Refresh = 1;
    if (auto& f = nv::shell::window_seams().Set_Pipe_Color_Refresh) f(1);
  }
  return static_cast<int16_t>(std::min<int32_t>(fittings, INT16_MAX));
}

int16_t Load_Pipe_Table(std::string& path, int16_t report) {
  PropertyTableState& st = property_table_state();
  auto& g = settings_globals();
  const std::string list_name = nv::model::header_globals().Size_Group_List_Name;
  // The groups of this model's list, or none: never a list of the model
  // opened before.
  st.Size_Group_List.clear();
  st.Size_Group_List_Index = 0;
  if (nv::model::File_Exists(g.Datalists_Folder + list_name + ".lst", 0) != 0) {
    std::vector<DataList> lists;
    int16_t count = 0;
    const int16_t position = table_seams().Load_Data_List(lists, count, list_name);
    if (position > 0 && position <= static_cast<int16_t>(lists.size())) {
      st.Size_Group_List = {lists[position - 1]};
      st.Size_Group_List_Index = 1;
    }
  }
  int32_t count = 0;
  bool read = false;
  try {
    if (path.empty()) {
      const std::string item = nv::model::Get_Hdr_Text(65);
      path = g.Property_Folder + (item.empty() || item == "0" ? std::string("pipe") : item) + ".ppf";
    }
    std::string file = nv::model::Get_File_Part(path);
    bool found = nv::model::File_Exists(path, 0) != 0;
    if (!found) {
      const std::string candidate = model_folder() + file;
      if (!g.Current_Model.empty() && nv::model::File_Exists(candidate, 0) != 0) {
        const std::string q =
            "The Current Property Table Path (" + g.Property_Folder +
            ") Does Not Contain The Currently Assigned Pipe Property Table (" + path + ")." + msg::kCrLf +
            msg::kCrLf +
            "A Property Table With A Similar Name Has Been Detected In The Directory "
            "Containing The Model. Would You Like To Change The Property Table Path To That "
            "Directory?";
        if (msg_box(q, msg::kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
          g.Property_Folder = model_folder();
          path = g.Property_Folder + file;
          found = true;
        }
      }
    }
    if (!found) {
      msg_box(
          "The Pipe Property Table (" + file +
              ") Was Not Found In The Current Property Table Path. An Empty Pipe Property Table Will Be "
              "Opened. Use The Path Routine To Change The Property Table Path, Or Use The Property Tables "
              "Routine To Change The Pipe Property Table Name.",
          msg::kTitleMessage, NV_MB_OK | NV_MB_QUESTION);
    } else if (file_length(path) == 0 && report != 0) {
      msg_box("The Pipe Property Table (" + file +
                  ") Is Empty. Use The Path Routine To Change The Property Table Path, Or Use The Property "
                  "Tables Routine To Change The Pipe Property Table Name.",
              msg::kTitleMessage, NV_MB_OK | NV_MB_QUESTION);
    }
    count = read_kind(kLutPipe, path);
    read = true;
    st.Lut_Refusal[kLutPipe].clear();
    if (count <= 0 && !refused_row(kLutPipe, path, count, report != 0) && report != 0)
      msg_box(msg::kErrorReadingPipeTable, msg::kTitleError, NV_MB_CRITICAL);
    if (report != 0) report_unusable_rows(kLutPipe, path, count);
  } catch (const std::exception&) {
    msg_box(msg::kPipeTableNotOpened, msg::kTitleError, NV_MB_EXCLAMATION);
    if (!read) count = 0;
  }
  return static_cast<int16_t>(std::clamp<int32_t>(count, INT16_MIN, INT16_MAX));
}

float Pipe_Size_Lookup(const std::string& size_text, float factor, float& efficiency, float& roughness,
                       int16_t& row) {
  row = 0;
  const std::string cut = nv::shell::Buffer_To_Text(size_text);
  // A code of no row is its number, read as the store and the solver read it.
  float result = static_cast<float>(nv::store::leading_number(cut) * std::fabs(factor));
  roughness = 0.0007f;
  efficiency = 1;
  if (property_table_state().Lut_Status[kLutPipe] == 0) return result;
  // The store finds the code in a table of either padding.
  std::string key = cut.substr(0, 40);
  std::vector<char> buf(key.begin(), key.end());
  buf.resize(42, '\0');
  const double r = GetPLutVal(0, buf.data(), 0);
  if (r < 1 || r > INT16_MAX) return result;
  const int16_t rr = static_cast<int16_t>(r);
  // A row of no bore above zero stands for the code's own number, as in the store.
  if (const double bore = GetPLutVal(rr, buf.data(), 2); nv::store::pipe_row_bore_usable(bore))
    result = static_cast<float>(bore);
  roughness = static_cast<float>(GetPLutVal(rr, buf.data(), 8));
  efficiency = static_cast<float>(GetPLutVal(rr, buf.data(), 7));
  // The store keeps efficiency as a factor: a missing one is taken as 1.
  if (!(efficiency > 0)) efficiency = 1;
  row = rr;
  return result;
}

double Pipe_Roughness_Inches(int32_t link) {
  constexpr double kNoneOfItsOwn = 0.0007;
  char none[8] = {};
  double factor = std::fabs(GetPdtVal(link, none, 92));
  if (!(factor > 0)) factor = 1;
  // The store gives a row's roughness in the link's unit too.
  const double rough = GetPdtVal(link, none, 38) * factor;
  return rough > 0 && std::isfinite(rough) ? rough : kNoneOfItsOwn;
}

}  // namespace nv::tables
