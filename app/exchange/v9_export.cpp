// Writing the open model as a version 9 file set. The set is written whole
// into a folder of its own beside the target (StagedModelSet) and put in
// place only when every file is written, so a failure leaves an earlier set
// under the target's name as it was.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "base/file_locks.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/v9_files.h"
#include "exchange/v9_model.h"
#include "exchange/v9_record_fields.h"
#include "exchange/v9_records.h"
#include "exchange/v9_seams.h"
#include "model/file_moves.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

namespace msg = nv::exchange::msg;
using v9::FieldType;

// The words that end an export for one value: the record, the field and
// why ("Pipe 11 - Equation - Value Out Of Range").
[[noreturn]] void not_written(const std::string& item, const char* field, double v) {
  throw V9Failure(item + " - " + field +
                  (std::isnan(v) ? msg::kLogValueNotANumber : msg::kLogValueOutOfRange));
}

// A value into its field of the set, as the field holds it: a whole number
// rounded halves to even, a single that holds it as a single. One the field
// cannot hold is never written as another number.
void put_field(std::string& rec, const v9::RecordField& f, double v, const std::string& item) {
  try {
    switch (f.type) {
      case FieldType::I16:
        v9::put_i16(rec, f.offset, v9::to_i16(v));
        break;
      case FieldType::I32:
        v9::put_i32(rec, f.offset, v9::to_i32(v));
        break;
      case FieldType::F32:
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) not_written(item, f.caption, v);
        v9::put_f32(rec, f.offset, static_cast<float>(v));
        break;
      case FieldType::F64:
        if (!std::isfinite(v)) not_written(item, f.caption, v);
        v9::put_f64(rec, f.offset, v);
        break;
    }
  } catch (const V9Failure& e) {
    if (std::string(e.what()).rfind(item, 0) == 0) throw;
    not_written(item, f.caption, v);
  }
}

// A field of record i read through the store's getter and its one table of
// ranges (kind 1 node, 2 link, 3 customer, 4 vertex): a value the table
// refuses, put in past it by a road that went around the setters, is named.
double read_field(double (*get)(int32_t, char*, int32_t), int32_t kind, int32_t i, const v9::RecordField& f,
                  const std::string& item) {
  char none[64] = {};
  const double v = get(i, none, f.code);
  if (ValueFitsField(kind, i, f.code, v) == 0) not_written(item, f.caption, v);
  return v;
}

struct ExportRun {
  int16_t log = 0;
  void line(const std::string& tail) const {
    if (log != 0) nv::exchange::Export_Log_Line("", "", tail, 0);
  }
  void status(int32_t record) const {
    if (log != 0) nv::exchange::Show_Record_Status(record);
  }
};

void write_bytes(const std::string& file, const std::string& bytes) {
  nv::platform::KeptFile o(nv::shell::to_native_path(file));
  if (!o) throw V9Failure("cannot create " + file);
  o.write(bytes.data(), std::streamsize(bytes.size()));
  o.close();
  if (!o) throw V9Failure("cannot write " + file);
}

std::string text_of(double (*get)(int32_t, char*, int32_t), int32_t i, int32_t code) {
  char buf[300] = {};
  get(i, buf, code);
  return nv::shell::Buffer_To_Text(buf, 0);
}

void write_header(const std::string& base, int16_t& item31) {
  Header90 h;
  for (int n = 0; n < kHeaderItems90; ++n) h[n] = Get_Hdr_Text(int16_t(n));
  for (const auto& v : kVersionItems90) h[v.item] = v.text;
  h[15] = "0";
  item31 = 0;
  nv::platform::to_int16_half_even(nv::platform::vb_val(h[31]), item31);
  const std::pair<int, const char*> units[] = {
      {1, "PUS"}, {4, "LUS"}, {9, "HVUS"}, {43, "PUS"}, {46, "VELUS"}};
  for (auto [item, key] : units) h[item] = Map_Unit_Name_90(key, h[item]);
  Write_Hdr_90(base + ".hdr", h);
}

std::vector<std::string> write_nodes(const ExportRun& run, const std::string& base, int16_t item31) {
  run.line(msg::kLogExportNodes);
  char none[64] = {};
  const int32_t count = static_cast<int32_t>(GetNdtVal(0, none, 368));
  std::vector<std::string> recs(std::size_t(std::max(count, 0)) + 1);
  std::string out;
  for (int32_t i = 1; i <= count; ++i) {
    std::string rec(v9::kNdtSize90, '\0');
    v9::put_text(rec, 0, 40, text_of(GetNdtVal, i, 301), ' ');
    const std::string item = "Node " + text_of(GetNdtVal, i, 301);
    double external = 0, fixed = 0;
    for (const auto& f : v9::kNodeFields90) {
      double v = read_field(GetNdtVal, 1, i, f, item);
      if (f.code == 362) v = std::fabs(v);
      if (f.code == 310) external = v;
      if (f.code == 341) fixed = v;
      put_field(rec, f, v, item);
    }
    v9::put_text(rec, 46, 10, text_of(GetNdtVal, i, 304), '\0');
    v9::put_text(rec, 70, 10, text_of(GetNdtVal, i, 309), '\0');
    if (item31 == 0) {
      put_field(rec, {174, FieldType::F32, 341, "Load - External Fixed"}, fixed + external, item);
      v9::put_f32(rec, 84, 0);
    }
    v9::put_i16(rec, 172, GetNdtVal(i, none, 332) < 0 ? -1 : 1);
    v9::put_text(rec, 180, 14, "", ' ');
    recs[i] = rec;
    out += rec;
    run.status(i);
  }
  write_bytes(base + ".ndt", out);
  run.line(msg::kLogNodesDone);
  return recs;
}

std::vector<std::string> write_pipes(const ExportRun& run, const std::string& base,
                                     std::vector<int32_t>& ids) {
  run.line(msg::kLogExportPipes);
  char none[64] = {};
  const int32_t count = static_cast<int32_t>(GetPdtVal(0, none, 100));
  std::vector<std::string> recs(std::size_t(std::max(count, 0)) + 1);
  ids.assign(recs.size(), 0);
  std::string out;
  for (int32_t i = 1; i <= count; ++i) {
    std::string rec(v9::kPdtSize90, '\0');
    const std::string item = "Pipe " + std::to_string(int32_t(GetPdtVal(i, none, 1)));
    for (const auto& f : v9::kLinkFields90) {
      double v = read_field(GetPdtVal, 2, i, f, item);
      // The equation goes without its sign, which the 16-bit field holds
      // but for -32768: that one goes as it stands.
      if (f.code == 5 && v > -32768) v = std::fabs(v);
      if (f.code == 17 && v > 30003) v -= kFacShift90;
      put_field(rec, f, v, item);
    }
    ids[i] = v9::get_i32(rec, 0);
    char code[300] = {};
    GetPdtVal(i, code, 7);
    v9::put_text(rec, 18, 20, nv::platform::from_fixed(code, 20), '\0');
    v9::put_text(rec, 38, 10, text_of(GetPdtVal, i, 49), '\0');
    v9::put_text(rec, 58, 10, text_of(GetPdtVal, i, 10), '\0');
    v9::put_text(rec, 80, 10, text_of(GetPdtVal, i, 13), '\0');
    v9::put_text(rec, 98, 10, text_of(GetPdtVal, i, 15), '\0');
    // The link ID as the store hands it out: its end mark, then blanks.
    std::string link_id = v9_seams().Get_Pipe_Str(i, 43);
    link_id = link_id.substr(0, link_id.find('\0'));
    v9::put_text(rec, 176, 20, "", ' ');
    v9::put_text(rec, 176, std::min<std::size_t>(20, link_id.size() + 1), link_id, '\0');
    v9::put_i32(rec, 124, 0);
    v9::put_i32(rec, 128, 0);
    v9::put_i16(rec, 168, GetPdtVal(i, none, 32) < 0 ? -1 : 1);
    v9::put_i32(rec, 196, 0);
    v9::put_f32(rec, 200, 1.0f);
    v9::put_text(rec, 210, 6, "", ' ');
    recs[i] = rec;
    out += rec;
    run.status(i);
  }
  write_bytes(base + ".pdt", out);
  return recs;
}

void write_customers(const ExportRun& run, const std::string& base, int16_t item31) {
  run.line(msg::kLogExportCustomers);
  char none[64] = {};
  const int32_t count = static_cast<int32_t>(GetCdtVal(0, none, 448));
  std::string out;
  for (int32_t i = 1; i <= count; ++i) {
    std::string rec(v9::kCdtSize90, '\0');
    const std::string item = "Customer " + text_of(GetCdtVal, i, 422);
    for (const auto& f : v9::kCustFields90) {
      double v = read_field(GetCdtVal, 3, i, f, item);
      if (f.code == 419 && v > 100) v = 1;
      if (f.code == 427 && item31 == 0) v = 0;
      put_field(rec, f, v, item);
    }
    v9::put_text(rec, 4, 20, "", ' ');
    const double load = read_field(GetCdtVal, 3, i, {26, FieldType::F32, 404, "Load Per Unit"}, item);
    put_field(rec, {26, FieldType::F32, 404, "Load Per Unit"}, GetCdtVal(i, none, 444) * load, item);
    v9::put_text(rec, 30, 10, text_of(GetCdtVal, i, 405), '\0');
    v9::put_text(rec, 122, 20, v9_seams().Get_Cust_Str(i, 422), ' ');
    v9::put_i16(rec, 142, GetCdtVal(i, none, 443) < 0 ? -1 : 1);
    v9::put_text(rec, 158, 4, "", ' ');
    out += rec;
    run.status(i);
  }
  write_bytes(base + ".cdt", out);
}

void write_vertices(const ExportRun& run, const std::string& base, const std::vector<std::string>& nodes,
                    const std::vector<std::string>& pipes, const std::vector<int32_t>& ids) {
  const int32_t count = static_cast<int32_t>(GetVtxVal(0, 807));
  if (count == 0) return;
  run.line(msg::kLogExportSupport);
  std::string out;
  for (int32_t i = 1; i <= count; ++i) {
    std::string rec(v9::kVtxSize90, '\0');
    // Through the table as the other records: a place that is no number is named.
    const std::string item = "Vertex " + std::to_string(i);
    auto field = [&](int32_t code, const char* caption) {
      const double v = GetVtxVal(i, code);
      if (ValueFitsField(4, i, code, v) == 0) not_written(item, caption, v);
      return v;
    };
    const int32_t owner = v9::to_i32(field(801, "Owner ID"));
    const int16_t type = v9::to_i16(field(802, "Vertex Type"));
    double x = field(803, "X-Coordinate"), y = field(804, "Y-Coordinate");
    float z = static_cast<float>(field(805, "Z-Coordinate"));
    if (type == 8) {
      std::size_t k = 1;
      while (k < ids.size() && ids[k] != owner) ++k;
      if (k < ids.size()) {
        const std::string& p = pipes[k];
        const int32_t from = v9::get_i32(p, 4), to = v9::get_i32(p, 8);
        const int16_t style = v9::get_i16(p, 160);
        auto node = [&](int32_t n, std::size_t off) {
          return n >= 1 && n < int32_t(nodes.size()) ? v9::get_f64(nodes[n], off) : 0.0;
        };
        double cx = x, cy = y;
        float start = 0, end = 0;
        CalcArcCxy(style, static_cast<float>(x), static_cast<float>(y), node(from, 122), node(from, 130), 0,
                   node(to, 122), node(to, 130), 0, &cx, &cy, &start, &end);
        x = cx;
        y = cy;
        z = 0;
      }
    }
    v9::put_i32(rec, 0, owner);
    v9::put_i16(rec, 4, type);
    v9::put_f64(rec, 6, x);
    v9::put_f64(rec, 14, y);
    v9::put_f32(rec, 22, z);
    out += rec;
    run.status(i);
  }
  write_bytes(base + ".vtx", out);
}

void copy_if_there(const std::string& from, const std::string& to) {
  if (File_Exists(from, 0) == 0) return;
  if (nv::shell::Copy_File_Chunked(find_file_on_disk(from), to, 0) == 0)
    throw V9Failure("cannot copy " + from);
}

// A linked attribute table open in the program goes out as it stands now
// (an import not yet saved has it only in its working copy); one not open,
// as the model's saved file.
void export_att_table(int16_t kind, const std::string& current, const std::string& temp) {
  const std::string ext = nv::data::att_table_extension(kind);
  if (nv::data::att_linked_table_open(kind) && nv::data::is_stored_def_type(nv::data::att_file_type(kind))) {
    if (!nv::data::Save_Att_DB_As(kind, temp)) throw V9Failure("cannot write " + temp + ext);
    return;
  }
  copy_if_there(current + ext, temp + ext);
}

void run_export(const ExportRun& run, const std::string& temp) {
  const std::string& current = nv::shell::settings_globals().Current_Model;
  int16_t item31 = 1;
  // The set takes the open model's bits from its first file on.
  Start_Model_With_Bits_Of(temp, current);
  write_header(temp, item31);
  const auto nodes = write_nodes(run, temp, item31);
  std::vector<int32_t> ids;
  const auto pipes = write_pipes(run, temp, ids);
  export_att_table(nv::data::kAttPipe, current, temp);
  run.line(msg::kLogPipesDone);
  write_customers(run, temp, item31);
  export_att_table(nv::data::kAttCust, current, temp);
  run.line(msg::kLogCustomersDone);
  write_vertices(run, temp, nodes, pipes, ids);
  run.line(msg::kLogExportTextGraphics);
  Write_Gtx_90(temp);
  Write_Ugd_90(temp);
  run.line(msg::kLogExportSupport);
  Write_Att_Settings_90(temp);
  Write_Fac_90(temp);
  Write_Grf_90(temp);
  Write_Ftg_90(temp);
  Write_Img_90(temp);
  Write_Dft_90(temp);
  Write_Nts_90(temp);
  copy_if_there(current + ".prp", temp + ".prp");
  v9_seams().Save_Preview(temp);
  copy_if_there(current + ".tbd", temp + ".tbd");
}

void log_success(const ExportRun& run) {
  if (run.log == 0) return;
  char none[64] = {};
  nv::exchange::Export_Log_Line(msg::kLogSupportDone, "", "", 0);
  nv::exchange::Export_Log_Line(msg::kLogSuccessful + std::to_string(int32_t(GetPdtVal(0, none, 100))) +
                                    msg::kLogPipesAnd + std::to_string(int32_t(GetNdtVal(0, none, 368))) +
                                    msg::kLogNodesCreated,
                                "", "", 0);
}

}  // namespace

std::string Export_Model_90(std::string& target, int16_t log) {
  auto& g = nv::shell::settings_globals();
  const std::string base = Strip_Extension(target);
  target = base;
  // The open model's own files would go to the trash under it.
  if (Same_Model(base, g.Current_Model)) {
    g.Dialog_Result = -1;
    return {};
  }
  nv::shell::Set_Busy_Pointer(-1);
  ExportRun run;
  run.log = log;
  std::string failed, left;
  {
    StagedModelSet stage(base);
    if (!stage.staged_base().empty()) {
      // A writer's own error box is noted on the stage: the one box that
      // says what could not be written comes after.
      StagedModelSet::Writing noting(stage);
      try {
        run_export(run, nv::shell::from_native_path(stage.staged_base()));
      } catch (const std::exception& e) {
        stage.note_failure(e.what());
      }
    }
    // A file of the set this export does not write (no vertices, no valve
    // file, no attribute table), left by an earlier set, would be read with
    // the new one: the same commit sets it aside to its .bak.
    const std::vector<std::string> written = stage.written();
    for (const char* ext : kFileSet90)
      if (std::find(written.begin(), written.end(), ext) == written.end()) stage.set_aside(ext);
    // Every file is written: an earlier set under the name goes to the
    // trash and the new one takes its names. Else the earlier set stands.
    if (!stage.commit(true, false))
      for (const std::string& f : stage.failures()) failed += "\r\n" + f;
    // A take-back that could not put the earlier set back says where its
    // files are instead of calling it kept.
    if (!stage.put_back_whole()) left = stage.replaced_words();
  }
  nv::shell::Set_Busy_Pointer(0);
  if (!failed.empty()) {
    g.Dialog_Result = -1;
    return left.empty() ? msg::export_kept(base, failed) : msg::export_not_put_back(base, failed, left);
  }
  log_success(run);
  g.Dialog_Result = 0;
  return {};
}

}  // namespace nv::model
