#include "editing/fittings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/undo_journal.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "store/model/fitting_types.h"
#include "store/nv10gdi.h"

namespace nv::tables {

namespace {

double pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}

int32_t fitting_count() {
  char none[22] = {};
  return std::max(0, static_cast<int32_t>(GetFdtVal(0, none, 907)));
}

int32_t owner_of(int32_t k) {
  char none[22] = {};
  return static_cast<int32_t>(GetFdtVal(k, none, 903));
}

std::string fitting_name(int32_t k) {
  char buf[22] = {};
  GetFdtVal(k, buf, 901);
  return nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, 21)));
}

// A row that is not usable (no diameter or no length) gives a negative
// code; added to the sum it would shorten the pipe the solver sees, so it
// adds nothing.
double one_length(float diameter, int16_t equation, int16_t row) {
  const float l = CalcEqLFtgNo(diameter, equation, row);
  return l > 0 ? l : 0;
}

// The equivalent length of a link over the records that carry its id, in
// record order: the first n whose names are in the fitting table count.
template <typename Records>
float link_eql(int32_t record, const Records& owned) {
  if (pdt(record, 4) != 0) return 0;
  if (!fitting_table_usable()) return 0;
  const int32_t n = static_cast<int32_t>(std::lround(pdt(record, 18)));
  if (n <= 0) return 0;
  const float d = static_cast<float>(pdt(record, 93));
  const int16_t eq = static_cast<int16_t>(std::lround(std::fabs(pdt(record, 5))));
  double sum = 0;
  int32_t counted = 0;
  for (int32_t k : owned) {
    const int16_t row = fitting_row(fitting_name(k));
    if (row == 0) continue;
    ++counted;
    sum += one_length(d, eq, row);
    if (counted >= n) break;
  }
  const double factor = pdt(record, 94);
  if (factor == 0 || !std::isfinite(factor)) return 0;
  return static_cast<float>(sum / factor);
}

// The records of each owner among fitting records first..last, in record
// order, indexed once: walking every record for each link does not scale to
// large models.
using OwnerIndex = std::unordered_map<int32_t, std::vector<int32_t>>;
OwnerIndex owner_index(int32_t first, int32_t last) {
  OwnerIndex by_owner;
  for (int32_t k = first; k <= last; ++k) {
    const int32_t owner = owner_of(k);
    if (owner > 0) by_owner[owner].push_back(k);
  }
  return by_owner;
}

// A link's length by the one rule: counted from its fittings, 0 with none.
float indexed_eql(int32_t record, const OwnerIndex& by_owner) {
  static const std::vector<int32_t> none;
  if (pdt(record, 18) == 0) return 0;
  auto it = by_owner.find(static_cast<int32_t>(pdt(record, 1)));
  return link_eql(record, it == by_owner.end() ? none : it->second);
}

// Reads <model>.fdt by the fitting-file version of the header in place
// (item 90), after the records held when append is 1; false when there is
// no file of a known version or it could not be read.
bool read_fitting_file(const std::string& model, int16_t append) {
  const std::string version = nv::model::Get_Hdr_Text(90);
  if ((version != "9.0" && version != "10.0") || nv::model::File_Exists(model + ".fdt", 0) == 0) return false;
  return ReadFtg(model.c_str(), append, 0, version.c_str()) >= 0;
}

// Slot 0 of the links, where a file's records are read one at a time: the
// open model's own record there comes back afterwards. With no model open
// the slot is made, and left empty.
class PipeSlotZero {
 public:
  PipeSlotZero() {
    if (GetPdtAddress())
      saved_ = GetPdtAddress()[0];
    else
      ReallocPdt(0);
  }
  ~PipeSlotZero() {
    if (GetPdtAddress()) GetPdtAddress()[0] = saved_;
  }
  PipeSlotZero(const PipeSlotZero&) = delete;
  PipeSlotZero& operator=(const PipeSlotZero&) = delete;
  bool ready() const { return GetPdtAddress() != nullptr; }

 private:
  Pdt saved_{};
};

// Every fitting record of one owner id, walked lazily in record order.
struct OwnerWalk {
  int32_t id, count;
  struct It {
    int32_t id, count, k;
    void skip() {
      while (k <= count && owner_of(k) != id) ++k;
    }
    int32_t operator*() const { return k; }
    It& operator++() {
      ++k;
      skip();
      return *this;
    }
    bool operator!=(const It& o) const { return k != o.k; }
  };
  It begin() const {
    It it{id, count, 1};
    it.skip();
    return it;
  }
  It end() const { return It{id, count, count + 1}; }
};

}  // namespace

int32_t& Fitting_Pipe() {
  static int32_t record = 0;
  return record;
}

bool fitting_table_usable() { return property_table_state().Lut_Status[kLutFitting] > 0; }

int16_t fitting_row(const std::string& name) {
  if (name.empty()) return 0;
  // The store finds a code whatever padding its table or the caller gives it.
  std::string key = name.substr(0, 40);
  key.resize(42, '\0');
  const double r = GetFLutVal(0, key.data(), 0);
  return r >= 1 && r <= INT16_MAX ? static_cast<int16_t>(r) : 0;
}

std::vector<int32_t> owned_fittings(int32_t link_id, int32_t n) {
  std::vector<int32_t> out;
  if (n <= 0) return out;
  const int32_t c = fitting_count();
  for (int32_t k = 1; k <= c && static_cast<int32_t>(out.size()) < n; ++k)
    if (owner_of(k) == link_id) out.push_back(k);
  return out;
}

void Fdt_File_IO(int16_t action, const std::string& model) {
  if (action != 1) return;
  // No record of the model open before stays, with or without a file here.
  FreeFdt();
  ReallocFdt(0);
  read_fitting_file(model, 0);
}

void Copy_Pipe_Fittings(int32_t source_id, int16_t n, int32_t new_id) {
  if (n <= 0) return;
  const int32_t c = fitting_count();
  if (ReallocFdt(c + n) == 0) return;
  int32_t made = 0;
  for (int32_t k = 1; k <= c && made < n; ++k) {
    if (owner_of(k) != source_id) continue;
    const int32_t to = c + 1 + made;
    CopyFdt(k, to);
    SetFdtVal(to, 903, "", new_id);
    ++made;
  }
}

void Delete_Pipe_Fittings(int32_t link_id, int16_t n, int16_t journal, int16_t& new_step) {
  const int32_t c = fitting_count();
  int32_t marked = 0;
  for (int32_t k = 1; k <= c && marked < n; ++k) {
    if (owner_of(k) != link_id) continue;
    if (journal != 0) nv::editor::Undo_Save_Fitting(k, new_step);
    SetFdtVal(k, 903, "", -static_cast<double>(link_id));
    ++marked;
  }
}

float Calc_Pipe_Fitting_EqL(int32_t record) {
  return link_eql(record, OwnerWalk{static_cast<int32_t>(pdt(record, 1)), fitting_count()});
}

void Recount_Pipe_Fitting_EqL(int32_t record) {
  if (pdt(record, 18) == 0)
    SetPdtVal(record, 19, "", 0);
  else if (fitting_table_usable())
    SetPdtVal(record, 19, "", Calc_Pipe_Fitting_EqL(record));
}

void Recount_All_Fitting_EqL() {
  char none[22] = {};
  if (fitting_table_usable() && GetFdtVal(0, none, 907) > 0) Recalc_All_Fitting_EqL();
}

void Recalc_All_Fitting_EqL() {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t pipes = std::max(0, static_cast<int32_t>(pdt(0, 100)));
  const OwnerIndex by_owner = owner_index(1, fitting_count());
  for (int32_t r = 1; r <= pipes; ++r) SetPdtVal(r, 19, "", indexed_eql(r, by_owner));
  nv::shell::Set_Busy_Pointer(0);
}

bool Recount_File_Fitting_EqL(const std::string& model) {
  if (!fitting_table_usable()) return true;
  // The file's fittings are read after the open model's (or none) and
  // dropped again, so the open model keeps its own.
  char none[22] = {};
  const bool had_fittings = GetFdtVal(0, none, 907) >= 0;
  const int32_t before = fitting_count();
  struct DropRead {
    bool had;
    int32_t keep;
    ~DropRead() {
      if (had)
        ReallocFdt(keep);
      else
        FreeFdt();
    }
  } drop{had_fittings, before};
  if (!read_fitting_file(model, 1) || fitting_count() <= before) return true;
  const OwnerIndex by_owner = owner_index(before + 1, fitting_count());

  const std::string path = nv::shell::to_native_path(model + ".pdt");
  // Written beside the link file and renamed over it whole, so a failure
  // half way leaves the file the solve wrote.
  const std::string temp = path + ".nvcount";
  bool ok = false;
  {
    PipeSlotZero slot;
    const int32_t size = FilePdtSize();
    const int32_t in = slot.ready() ? FileOpen(path.c_str(), 0) : -2;
    const int32_t records = in >= 0 ? FileRecCount(in, static_cast<int16_t>(size)) : -1;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // A link file of another layout does not divide into whole records.
    ok = records >= 0 && !ec && bytes % static_cast<uint64_t>(size) == 0;
    // Made with the link file's bits before the store writes it.
    if (ok)
      if (std::FILE* made = nv::platform::create_temp_for(temp, path)) std::fclose(made);
    const int32_t out = ok ? FileOpen(temp.c_str(), 1) : -2;
    ok = ok && out >= 0;
    for (int32_t e = 1; ok && e <= records; ++e) {
      ok = FileGetPdt(in, e, 0) == 0;
      if (!ok) break;
      SetPdtVal(0, 19, "", indexed_eql(0, by_owner));
      ok = FilePutPdt(out, 0, e) == 0;
    }
    if (in >= 0) FileClose(in);
    if (out >= 0 && FileClose(out) != 0) ok = false;
    FileFree();
  }
  std::error_code ec;
  nv::platform::carry_mode(temp, path);
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

float Calc_Fitting_List_EqL(const std::string& size, float diameter_factor, int16_t equation,
                            float length_factor, const std::vector<std::string>& names, int16_t n) {
  float efficiency = 0, roughness = 0;
  int16_t row = 0;
  const float d = Pipe_Size_Lookup(size, diameter_factor, efficiency, roughness, row);
  double sum = 0;
  if (d > 0) {
    // Names are 1-based; element 0 is not a fitting.
    for (int32_t i = 1; i <= n && i < static_cast<int32_t>(names.size()); ++i) {
      const int16_t r = fitting_row(nv::shell::Buffer_To_Text(names[i]));
      if (r != 0) sum += one_length(d, equation, r);
    }
  }
  if (length_factor == 0) return 0;
  return static_cast<float>(sum / length_factor);
}

float Calc_Fitting_Rows_EqL(const std::string& size, float diameter_factor, int16_t equation,
                            float length_factor, const std::vector<int16_t>& rows) {
  float efficiency = 0, roughness = 0;
  int16_t row = 0;
  const float d = Pipe_Size_Lookup(size, diameter_factor, efficiency, roughness, row);
  if (length_factor == 0) return 0;
  return static_cast<float>(Fitting_Rows_EqL_At(d, equation, rows) / length_factor);
}

float Fitting_Rows_EqL_At(float diameter, int16_t equation, const std::vector<int16_t>& rows) {
  double sum = 0;
  for (int16_t r : rows)
    if (r != 0) sum += one_length(diameter, equation, r);
  return static_cast<float>(sum);
}

std::string fitting_method_without_length(int16_t row) {
  if (row <= 0 || row > GetFLutVal(0, nullptr, 1)) return {};
  const auto t = static_cast<int16_t>(GetFLutVal(row, nullptr, 19));
  if (nv::store::fitting_type_has_length(t)) return {};
  const std::string name = nv::lists::Flow_Eq_Name(t);
  return name.empty() ? "Type " + std::to_string(t) : name;
}

std::string fitting_without_length_message(const std::string& name, const std::string& method) {
  return "The Fitting " + name + " Is A " + method +
         " Fitting - It Has No Equivalent Length And Cannot Be Attached To A Pipe...";
}

std::vector<FittingWithoutLength> fittings_without_length() {
  std::vector<FittingWithoutLength> out;
  if (!fitting_table_usable()) return out;
  for (int32_t k = 1, n = fitting_count(); k <= n; ++k) {
    const int32_t owner = owner_of(k);
    if (owner <= 0) continue;
    const std::string name = fitting_name(k);
    if (std::any_of(out.begin(), out.end(), [&](const FittingWithoutLength& f) { return f.name == name; }))
      continue;
    const std::string method = fitting_method_without_length(fitting_row(name));
    if (method.empty()) continue;
    const int32_t pipe = FindPipeByID(owner);
    if (pipe <= 0 || static_cast<int16_t>(GetPdtChanged(pipe)) < 0) continue;
    out.push_back({name, method});
  }
  return out;
}

std::string fitting_not_counted_line(const FittingWithoutLength& f) {
  return "Fitting " + f.name + " Is A " + f.method +
         " Fitting - It Has No Equivalent Length And Is Not Counted";
}

bool Fitting_Attachable(int16_t row, const std::string& name) {
  const std::string method = fitting_method_without_length(row);
  if (method.empty()) return true;
  nv::platform::msg_box(fitting_without_length_message(name, method), "Norvanta Warning...",
                        NV_MB_OK | NV_MB_EXCLAMATION);
  return false;
}

}  // namespace nv::tables
