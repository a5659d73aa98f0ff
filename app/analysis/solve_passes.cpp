// Loading a model into the solver, one solution's iterations, the diversity
// pass between solutions and the pipe sizing run.
#include <algorithm>
#include <map>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "analysis/SolveLog.h"
#include "analysis/analysis_seams.h"
#include "analysis/solve_calls.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_items.h"
#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "solver/nv10calc.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editing/fittings.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/kept_files.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"

namespace nv::analysis {

namespace {

using nv::model::Get_Hdr_Text;
using nv::shell::Text_To_Num;

std::string native(const std::string& path) { return nv::shell::to_native_path(path); }
void log_line(int16_t show, const std::string& text) {
  Add_Solve_Log_Line(show, solve_globals().Log_Indent + text);
}
int32_t file_records(const std::string& path, int32_t size) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(nv::model::find_file_on_disk(path), ec);
  return ec || size <= 0 ? 0 : static_cast<int32_t>(bytes / static_cast<uintmax_t>(size));
}
void info(const std::string& text) {
  solve_globals().Info_Text = text;
  if (SolveLog* w = SolveLog::instance()) w->set_info(text);
}
int32_t seconds_now() {
  const NvLocalTime t = nv::platform::local_time();
  return t.hour * 3600 + t.minute * 60 + t.second;
}
bool ask_save() {
  return nv::platform::msg_box("Save Before Ending...", "Norvanta Message...",
                               NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
}

// The pipes solved on a size the tables do not give them as they stand:
// those of a row of no bore, named under their row, and in a sizing from
// the present sizes each pipe whose size is no candidate, with the one it
// was solved and is saved on.
void log_size_notices(const SolveCalls& c, int16_t show) {
  const int32_t count = c.GetSizeNotice ? c.GetSizeNotice(0, nullptr, nullptr, nullptr, nullptr) : 0;
  if (count <= 0) return;
  constexpr size_t kNamed = 50;
  char buf[300] = {};
  auto row_code = [&](int32_t row) {
    std::fill(std::begin(buf), std::end(buf), 0);
    if (c.GetPLutVal) c.GetPLutVal(int16_t(row), buf, 6);
    return nv::shell::Buffer_To_Text(buf, 0);
  };
  auto pipe_code = [&](int32_t link) {
    std::fill(std::begin(buf), std::end(buf), 0);
    if (c.GetPdtVal) c.GetPdtVal(link, buf, 7);
    return nv::shell::Buffer_To_Text(buf, 0);
  };
  std::map<int32_t, std::vector<int32_t>> boreless;  // row -> pipe records
  size_t sizing_named = 0, sizing_more = 0;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t kind = 0, link = 0, row = 0, taken = 0;
    c.GetSizeNotice(k, &kind, &link, &row, &taken);
    if (kind == NV_CALC_SIZE_NOTICE_NO_BORE) {
      boreless[row].push_back(link);
      continue;
    }
    if (sizing_named == kNamed) {
      ++sizing_more;
      continue;
    }
    ++sizing_named;
    const std::string size = pipe_code(link);
    const std::string in_row = " (Pipe Table Row " + std::to_string(row) + ")";
    std::string why;
    if (kind == NV_CALC_SIZE_NOTICE_NOT_SIZABLE)
      why = in_row + " May Not Be Picked By The Sizing";
    else if (kind == NV_CALC_SIZE_NOTICE_BORELESS_SIZE)
      why = in_row + " Has No Inside Diameter Above Zero";
    else if (kind == NV_CALC_SIZE_NOTICE_NOT_IN_TABLE)
      why = " Is In No Row Of The Pipe Table";
    else
      why = in_row + " Is No Candidate Of Its Sizing Group";
    log_line(show, "Pipe Record " + std::to_string(link) + ": Its Size " + size + why + " - Sized From " +
                       row_code(taken) + " (Pipe Table Row " + std::to_string(taken) + ")");
  }
  if (sizing_more > 0)
    log_line(show, "... And " + std::to_string(sizing_more) + " More Pipes Sized From Another Size Than Their Own");
  for (const auto& [row, pipes] : boreless) {
    std::string named;
    for (size_t i = 0; i < pipes.size() && i < kNamed; ++i) named += (i ? ", " : "") + std::to_string(pipes[i]);
    if (pipes.size() > kNamed) named += " And " + std::to_string(pipes.size() - kNamed) + " More";
    log_line(show, "Pipe Table Row " + std::to_string(row) + " (" + row_code(row) +
                       ") Has No Inside Diameter Above Zero - Its Code's Number Is Taken As The Inside Diameter Of " +
                       std::to_string(pipes.size()) + (pipes.size() == 1 ? " Pipe: Pipe Record " : " Pipes: Pipe Records ") +
                       named);
  }
}

// What the solver took in that the user did not give it: gauge pressures
// with no atmosphere to add, and pipe codes the pipe table lacks.
void log_input_notices(const SolveCalls& c, int16_t show) {
  constexpr int32_t kListed = 50;
  auto text = [](const char* b, size_t n) { return std::string(b, strnlen(b, n)); };
  const int32_t nodes = c.GetZeroPatmNode ? c.GetZeroPatmNode(0, nullptr) : 0;
  for (int32_t k = 1; k <= std::min(nodes, kListed); ++k) {
    char name[41] = {};
    c.GetZeroPatmNode(k, name);
    log_line(show, "Atmospheric Pressure Of 0 At Node - " + text(name, sizeof name) +
                       " - Gauge Pressure Taken As Absolute");
  }
  if (nodes > kListed)
    log_line(show, "... And " + std::to_string(nodes - kListed) + " More Nodes With No Atmospheric Pressure");
  const int32_t codes = c.GetUnlistedSizeCode ? c.GetUnlistedSizeCode(0, nullptr) : 0;
  for (int32_t k = 1; k <= codes; ++k) {
    char code[21] = {};
    c.GetUnlistedSizeCode(k, code);
    log_line(show, "Size/Type Code " + text(code, sizeof code) +
                       " Not In The Pipe Table - Its Number Taken As The Inside Diameter");
  }
  log_size_notices(c, show);
  // A drop or a meter on a pipe adds no length to it: its loss is lost.
  for (const auto& f : nv::tables::fittings_without_length())
    log_line(show, nv::tables::fitting_not_counted_line(f));
}

// The solver's word that a record holds a value past its field's range.
constexpr int32_t kNodeFieldOutOfRange = -27, kLinkFieldOutOfRange = -37, kCustomerFieldOutOfRange = -2;
std::string refused_field_line(const SolveCalls& c) {
  char name[64] = {};
  int32_t record = 0, not_a_number = 0;
  const int32_t kind = c.GetRefusedField ? c.GetRefusedField(name, &record, &not_a_number) : 0;
  return refused_field_text(kind, name, record, not_a_number != 0);
}

}  // namespace

void Prepare_Solve_Data(int16_t run_mode, const std::string& source, const std::string& output,
                        int16_t no_sizing, int16_t first_read, int16_t show, PreparedKinds& kinds) {
  (void)output;
  SolveGlobals& g = solve_globals();
  const SolveCalls& c = solve_calls();
  g.Reset_Colours_Flag = 0;
  g.Solve_Status = 0;
  char buf[nv::model::kHeaderSlot] = {};
  auto fail = [&](const std::string& text, bool beep) {
    if (beep) nv::platform::beep();
    log_line(show, text);
    g.Solve_Status = -1;
  };
  int32_t nodes = 0, pipes = 0;
  if (run_mode != 0) {
    if (nv::model::File_Exists(source + ".ndt") == 0) return fail("Node File Not Found...", true);
    nodes = file_records(source + ".ndt", static_cast<int32_t>(c.GetNdtVal(0, buf, 397)));
  } else {
    nodes = static_cast<int32_t>(c.GetNdtVal(0, buf, 368));
  }
  if (nodes <= 0) return fail("Node File Is Empty...", false);
  if (run_mode != 0) {
    if (nv::model::File_Exists(source + ".pdt") == 0) return fail("Pipe File Not Found...", false);
    pipes = file_records(source + ".pdt", static_cast<int32_t>(c.GetPdtVal(0, buf, 108)));
  } else {
    pipes = static_cast<int32_t>(c.GetPdtVal(0, buf, 100));
  }
  if (pipes <= 0) return fail("Pipe File Is Empty...", true);
  nv::platform::process_events();
  if (g.Solve_Status != 0) return;

  g.Solve_Status = nv::model::Send_Header_To_Solver(no_sizing);
  if (g.Solve_Status != 0) {
    nv::platform::beep();
    log_line(show, "Error Reading Header Data - " + header_error_text(g.Solve_Status));
    return;
  }
  const bool single = run_mode == 0;
  const std::string src = native(source);
  const std::string folder = native(nv::model::Get_Dir_Part(source));
  int32_t record = 0;
  g.Unknown_Count = c.ReadNodeData(
      src.c_str(), folder.c_str(), nodes, &record, single ? c.GetNdtAddress() : nullptr,
      single && c.GetRdxAddress ? c.GetRdxAddress() : nullptr, single ? analysis_seams().Rdx_Count() : 0,
      nv::model::header_globals().Patm_Method, "NV10.0", first_read);
  if (g.Unknown_Count <= 0) {
    g.Solve_Status = -1;
    nv::platform::process_events();
    nv::platform::beep();
    std::string m = node_error_text(g.Unknown_Count);
    if (m.back() == ':') m += " " + std::to_string(record) + "...";
    if (g.Unknown_Count == kNodeFieldOutOfRange) m = refused_field_line(c);
    log_line(show, m);
    return;
  }
  int32_t regs = 0, valves = 0, comps = 0;
  const int32_t equation = nv::tables::Default_Flow_Equation();
  const int32_t p = c.ReadPipeData(pipes, &record, single ? c.GetPdtAddress() : nullptr,
                                   single && c.GetPXYAddress ? c.GetPXYAddress() : nullptr, equation, &regs,
                                   &valves, &comps);
  kinds = PreparedKinds{regs, valves, comps};
  if (p == -28) {
    g.Reset_Colours_Flag = 1;
  } else if (p == -3) {
    g.Solve_Status = -3;
    return;
  } else if (p != 0) {
    std::string m = pipe_error_text(p);
    if (m.back() == ':') m += " " + std::to_string(record) + "...";
    if (p == kLinkFieldOutOfRange) m = refused_field_line(c);
    log_line(show, m);
    g.Solve_Status = static_cast<int16_t>(p < -32768 || p > 0 ? -1 : p);
    if (m == "Unknown Error Reading Pipe File...") g.Solve_Status = -1;
    return;
  }
  if (first_read != 0) log_input_notices(c, show);
  g.Solve_Status = 0;
  nv::platform::process_events();
  if (g.Solve_Status != 0) return;
  if (nv::model::Get_Hdr_Whole(kDiversity) != 0) {
    log_line(show, "Initializing Diversity...");
    int32_t read = 0;
    if (single) {
      const int32_t customers = static_cast<int32_t>(c.GetCdtVal ? c.GetCdtVal(1, buf, 448) : 0);
      read = c.ReadCustDivData(customers, native(nv::shell::settings_globals().Current_Model).c_str(),
                               c.GetCdtAddress ? c.GetCdtAddress() : nullptr);
    } else {
      const int32_t customers =
          file_records(source + ".cdt", static_cast<int32_t>(c.GetCdtVal ? c.GetCdtVal(0, buf, 497) : 214));
      read = c.ReadCustDivData(customers, src.c_str(), nullptr);
    }
    if (read == kCustomerFieldOutOfRange) return fail(refused_field_line(c), true);
    c.InitDiversity();
  }
  c.CalcTrace(&g.Unknown_Count);
  nv::platform::process_events();
  if (g.Solve_Status != 0) return;
  g.Solve_Status = static_cast<int16_t>(c.CalcColumns());
  if (g.Solve_Status < 0) {
    nv::platform::beep();
    log_line(show, "Error Creating Solution Matrix...");
  }
}

int16_t Iterate_Solution(const std::string& model, int16_t show, int16_t first) {
  SolveGlobals& g = solve_globals();
  const SolveCalls& c = solve_calls();
  if (Text_To_Num(Get_Hdr_Text(kNodeErrorReport)) != 0 && first != 0) {
    nv::platform::KeptFile err(native(model + ".err"));
    const NvLocalTime t = nv::platform::local_time();
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", t.month, t.day, t.year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    err << "Node Error Report For, " << model << "...\r\n\r\n"
        << nv::shell::Format_Short_Date(date) << " at " << time << "\r\n";
    // The solver adds its lines to the report as it goes: one that cannot
    // even take its heading is said, not left to look empty.
    err.close();
    if (!err) log_line(show, nv::shell::msg::handed_file_not_written(model + ".err"));
  }
  log_line(show, "Performing First Iteration...");
  // As many iterations as the limit the user set (at least one), each
  // numbered as the user counts it: a limit of 3 logs no "Iteration 4".
  const int32_t limit = std::max(1, nv::model::Get_Hdr_Whole(kIterationLimit));
  const std::string unit = nv::shell::Buffer_To_Text(Get_Hdr_Text(kToleranceUnit));
  int32_t first_flag = -1;
  double elapsed = 0;
  int16_t result = 0;
  // One error for the whole solution: the solver compares each iteration's
  // error with the one it is handed, the last iteration's, to count stalls.
  float error = 0;
  int32_t node = 0, unbalanced = 0;
  for (int32_t i = 1; i <= limit; ++i) {
    const int32_t before = seconds_now();
    const int32_t status = c.CalcRows(first_flag, i, &error, &node, &unbalanced);
    const int32_t after = seconds_now();
    if (after > before) elapsed += after - before;
    const std::string head =
        "Iteration " + std::to_string(i) + ": Max Error = " + log_number(error, 3) + " " + unit;
    info("Solving - Iteration " + std::to_string(i) + " Of " + std::to_string(limit) + " - Max Error " +
         log_number(error, 3) + " " + unit);
    bool stop = false;
    switch (status) {
      case 1:
        log_line(show, head + " - " + std::to_string(unbalanced) + " Nodes Unbalanced");
        result = 2;
        break;
      case 4:
        log_line(show, head);
        log_line(show, "Average Iteration Time = " + log_number(elapsed / i, 2) + " Seconds");
        result = 1;
        stop = true;
        break;
      case 2:
        result = 1;
        stop = true;
        break;
      case 3:
        nv::platform::beep();
        log_line(show, "Solution Is Diverging Or Stalled...");
        result = 3;
        stop = true;
        break;
      default:
        nv::platform::beep();
        log_line(show, "Error: Allocating Flag Array...");
        result = 0;
        stop = true;
        break;
    }
    nv::platform::process_events();
    if (g.Solve_Status != 0) return g.Solve_Status;
    if (stop || result == 0) break;
    first_flag = 0;
  }
  return result;
}

int16_t Run_Diversity_Pass(int16_t show, int32_t pass_limit, int32_t& pass_count) {
  log_line(show, "Calculating Diversity...");
  const int16_t r = solve_calls().CalcDiversity();
  if (r < 0) {
    solve_globals().Solve_Status = -1;
    if (show == 0) return -1;
    return nv::platform::msg_box("Error Creating Diversity Arrays - Save Before Ending...",
                                 "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES
               ? 0
               : -1;
  }
  if (r > 0) return -6;
  if (pass_count < pass_limit) {
    ++pass_count;
    return -2;
  }
  return -5;
}

namespace {

int16_t Size_Pipes_Long_Run(const std::string& model, int16_t show) {
  const SolveCalls& c = solve_calls();
  SolveGlobals& g = solve_globals();
  log_line(show, "Calculating Pipe Sizes...");
  const int16_t r = c.OptiLongRun();
  // The log the user reads afterwards is whole, or said not to be.
  if (c.GetSizingLogCut && c.GetSizingLogCut() != 0)
    log_line(show, nv::shell::msg::handed_file_not_written(model + ".plg"));
  c.FreeSolveArrays();
  if (r == 0) {
    log_line(show, "Calculating Final Solution...");
    if (c.SetSolveArrays() == 0) {
      c.FreeSolveArrays();
      g.Solve_Status = -1;
      return 0;
    }
    g.Solve_Status = 0;
    const int16_t s = Iterate_Solution(model, show, 1);
    c.FreeSolveArrays();
    g.Solve_Status = s;
    log_line(show, s == 0 || s == 2 || s == 3
                       ? "Error Calculating Final Solution - Optimization Not Complete."
                       : "Optimization Complete.");
    return r;
  }
  switch (r) {
    case -4:
      log_line(show, "Error Calculating Pipe Sizes - Unable To Achieve Pressure Requirements.");
      break;
    case -5:
      log_line(show, "Error Calculating Pipe Sizes - No Pipe Runs Found For Sizing.");
      break;
    case -6:
      log_line(show, "Error Calculating Pipe Sizes - Initial Solution Below Pressure Requirements.");
      break;
    default:
      log_line(show, "Error Calculating Pipe Sizes - Optimization Not Complete.");
      break;
  }
  return r;
}

}  // namespace

int16_t Size_Pipes(const std::string& model, int16_t diversity, int16_t show, bool* short_of_limits) {
  const SolveCalls& c = solve_calls();
  // Counters are 32-bit: pipes times rows can pass a 16-bit pass count.
  using nv::model::Get_Hdr_Whole;
  const int32_t pass_limit = Get_Hdr_Whole(kPassLimit), method = Get_Hdr_Whole(kPathStyle),
                retry_limit = Get_Hdr_Whole(kDivergenceLimit),
                iteration_limit = Get_Hdr_Whole(kIterationLimit);
  int32_t passes = 0, retries = 0, extra = 0;
  bool no_change = false, use_check = true;
  int16_t first = 1, result = 1, s = 0;
  c.OptiInitVel();
  if (short_of_limits) *short_of_limits = false;
  // A termination of the optimiser comes of a limit no size it may choose
  // meets; the run still ends with the final solution of what it chose.
  auto end = [&]() -> int16_t {
    if (result < 0 && ask_save()) result = -6;
    return result;
  };
  auto short_end = [&](const char* line) -> int16_t {
    log_line(show, line);
    if (short_of_limits) *short_of_limits = true;
    return end();
  };
  for (;;) {
    c.ResetPs();
    int32_t diversity_count = 0;
    bool reattempt = false, to_pass = false;
    for (;;) {  // solution
      if (c.SetSolveArrays() == 0) {
        c.FreeSolveArrays();
        result = -1;
        return end();
      }
      s = Iterate_Solution(model, show, first);
      first = 0;
      reattempt = false;
      if (s < 0 || s == 0) {
        c.FreeSolveArrays();
        nv::platform::msg_box(
            s < 0 ? "Optimize Ended - Solution Canceled..." : "Optimize Ended - Solution Error...",
            "Norvanta Error...", NV_MB_CRITICAL);
        result = -1;
        return end();
      }
      if (s == 2 || s == 3) {
        if (retries < retry_limit) {
          reattempt = true;
          ++retries;
        } else if (extra < iteration_limit) {
          ++extra;
          c.FreeSolveArrays();
          to_pass = true;
          break;
        } else {
          c.FreeSolveArrays();
          nv::platform::msg_box("Optimize Ended - Solution Is Unstable...", "Norvanta Error...",
                                NV_MB_CRITICAL);
          result = -1;
          return end();
        }
      } else {
        retries = extra = 0;
      }
      if (diversity != 0) {
        log_line(show, "Calculating Intermediate Diversity...");
        ++diversity_count;
        const int16_t r = c.CalcDiversity();
        if (r < 0 || (r == 0 && diversity_count >= iteration_limit)) {
          c.FreeSolveArrays();
          result = -1;
          return end();
        }
        if (r == 0) {
          c.FreeSolveArrays();
          continue;
        }
      }
      break;
    }
    if (!to_pass) {
      if (method == 7 || method == 8) {
        result = Size_Pipes_Long_Run(model, show);
        return end();
      }
      c.FreeSolveArrays();
      if (reattempt) {
        log_line(show, "Reattempting Solution - " + std::to_string(retries));
        continue;
      }
    }
    ++passes;
    log_line(show, "Adjusting Pipes Pass: " + std::to_string(passes));
    const int16_t ch = use_check ? c.OptiCheck() : -1;
    if (ch == -4) return short_end("Optimization Terminated - All Pipes Sizes Set To Largest Size...");
    if (ch == -3) return short_end("Optimization Terminated - Error Finding Lowest Pressure Node...");
    if (ch == -2) {
      if (no_change || s != 3)
        return short_end("Optimization Terminated - No Pipes Allowed For Sizing Along Flow Path...");
      no_change = true;
      log_line(show, "No Pipes Changed This Pass - Trying Again...");
    } else if (ch == -1) {
      use_check = false;
      const int16_t o = static_cast<int16_t>(c.OptiOverCheck() & 0xFFFF);
      if (o >= -3 && o <= -1) {
        log_line(show, "Optimization Complete.");
        return end();
      }
    } else {
      no_change = false;
    }
    if (passes > pass_limit) {
      nv::platform::beep();
      // Still enlarging, the limits did not yet hold.
      if (use_check) return short_end("Optimization Pass Limit Exceeded...");
      log_line(show, "Optimization Pass Limit Exceeded...");
      return end();
    }
  }
}

}  // namespace nv::analysis
