// Shared set-up of the solve tests: networks written through the store and
// opened as the program opens them, a pipe table fixture, and the solve's
// globals and seams back to their first values.
#pragma once

#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/SolveLog.h"
#include "analysis/analysis_seams.h"
#include "analysis/solve_calls.h"
#include "analysis/solve_state.h"
#include "base/path_text.h"
#include "proptables/property_tables.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/model/records.h"

namespace nv::analysis::test {

struct NodeSpec {
  std::string name;
  double pressure;  // psig, for a source
  double load;      // cfh, for a load node
  bool source;
};
struct PipeSpec {
  int32_t from, to;
  double length;  // ft
};

// The one row of the fixture table: 2-inch pipe, 2.067 in inside.
inline constexpr const char* kPipeCode = "2 STEEL";
inline constexpr double kPipeInside = 2.067;

// A pipe table file with a header record and the given rows (code, inside
// diameter in inches), each a 432-byte record at the table's offsets.
inline void write_pipe_table(const std::string& path, const std::vector<std::pair<std::string, double>>& rows,
                             const std::string& version = "NV.10.2") {
  std::ofstream out(path, std::ios::binary);
  char rec[432];
  std::memset(rec, ' ', sizeof rec);
  std::memset(rec, 0, 10);
  std::memcpy(rec, version.data(), version.size());
  out.write(rec, sizeof rec);
  for (const auto& [code, inside] : rows) {
    std::memset(rec, 0, sizeof rec);
    std::memset(rec, ' ', 40);
    // Text fields as the table window writes them: the text, a NUL, blanks.
    std::memcpy(rec, code.data(), code.size());
    rec[code.size()] = 0;
    auto put_f = [&](int off, float v) { std::memcpy(rec + off, &v, 4); };
    auto put_i16 = [&](int off, int16_t v) { std::memcpy(rec + off, &v, 2); };
    put_f(40, 0.154f);
    put_f(44, 2.375f);
    put_f(48, static_cast<float>(inside));
    put_f(52, 0.0007f);
    put_f(56, 100.0f);  // percent
    put_f(60, 1.0f);
    put_i16(68, 1);
    put_f(70, 1.0f);  // inches per unit
    std::memcpy(rec + 74, "Inches    ", 10);
    put_i16(84, -1);
    put_i16(86, 1);
    std::memcpy(rec + 88, "psi       ", 10);
    int32_t colour = -1;
    std::memcpy(rec + 98, &colour, 4);
    put_i16(406, 0);
    out.write(rec, sizeof rec);
  }
}

// The store's node and link records as bytes.
inline std::string store_bytes() {
  char buf[300];
  const size_t nodes = static_cast<size_t>(GetNdtVal(0, buf, 368)) + 1;
  const size_t links = static_cast<size_t>(GetPdtVal(0, buf, 100)) + 1;
  std::string out(reinterpret_cast<const char*>(GetNdtAddress()), nodes * sizeof(::Ndt));
  out.append(reinterpret_cast<const char*>(GetPdtAddress()), links * sizeof(::Pdt));
  return out;
}

// The log as it stood when the test closed its window (Close empties it).
inline std::string& closed_log() {
  static std::string s;
  return s;
}

// Presses the log's Close as soon as the solve has enabled it.
inline void close_log_when_done() {
  closed_log().clear();
  auto* t = new QTimer();
  t->setInterval(0);
  QObject::connect(t, &QTimer::timeout, t, [t] {
    SolveLog* w = SolveLog::instance();
    if (w && w->cmd[0]->isEnabled()) {
      t->stop();
      t->deleteLater();
      closed_log() = solve_globals().Solve_Log_Text;
      w->cmd[0]->click();
    }
  });
  t->start();
}

class SolveTest : public nv::shell::test::WindowTest {
 protected:
  std::string base;
  void SetUp() override {
    WindowTest::SetUp();
    reset_solve_globals();
    closed_log().clear();
    reset_analysis_seams();
    bind_solve_calls();
  }
  void TearDown() override {
    if (SolveLog* w = SolveLog::instance()) {
      w->unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowTest::TearDown();
  }

  // Writes the network through the store as <models>/<name>, then opens it
  // with its pipe table loaded.
  std::string make_network(const std::string& name, const std::vector<NodeSpec>& nodes,
                           const std::vector<PipeSpec>& pipes, bool open = true) {
    const std::string b = models + name;
    nv::model::Load_Default_Header("", b + ".hdr");
    const std::string native = nv::shell::to_native_path(b);
    const char* m = native.c_str();
    ReadNdt(m, 1, 10.1f);
    ReadVtx(m, 1);
    ReadPdt(m, 1, "PSIG", 1);
    ReadCdt(m, 1);
    SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
    for (int32_t i = 1; i <= static_cast<int32_t>(nodes.size()); ++i) {
      const NodeSpec& n = nodes[static_cast<size_t>(i - 1)];
      ReallocNdt(i);
      ReallocNXY(i);
      GetNextNdtCnt();
      InitNXY(i);
      SetNdtVal(i, 377, "", GetNextNid());
      SetNdtVal(i, 301, n.name.c_str(), 0);
      SetNdtVal(i, 321, "", 100.0 * i);
      SetNdtVal(i, 322, "", 100.0);
      SetNdtVal(i, 304, "PSIG", 0);
      SetNdtVal(i, 309, "CFH", 0);
      SetNdtVal(i, 302, "", n.source ? n.pressure : 0);
      // The solver's flag: 0 a fixed pressure, 1 a pressure to find.
      SetNdtVal(i, 303, "", n.source ? 0 : 1);
      SetNdtVal(i, 305, "", n.source ? 0 : n.load);
      // One gas everywhere, at 60 F (the hand equations' gas).
      SetNdtVal(i, 314, "", 60);
      SetNdtVal(i, 317, "", 7.23e-6);
      SetNdtVal(i, 318, "", 0.6);
      SetNdtVal(i, 319, "", 1.3);
      SetNdtVal(i, 320, "", 1000);
      SetNdtVal(i, 362, "", 1);
      SetNdtVal(i, 363, "", 1);
    }
    for (int32_t i = 1; i <= static_cast<int32_t>(pipes.size()); ++i) {
      const PipeSpec& p = pipes[static_cast<size_t>(i - 1)];
      ReallocPdt(i);
      ReallocPXY(i);
      GetNextPdtCnt();
      InitPXY(i);
      SetPdtVal(i, 1, "", GetNextPid());
      SetPdtVal(i, 81, "", p.from);
      SetPdtVal(i, 82, "", p.to);
      SetPdtVal(i, 4, "", 0);
      SetPdtVal(i, 5, "", 4);
      SetPdtVal(i, 7, kPipeCode, 0);
      SetPdtVal(i, 9, "", p.length);
      SetPdtVal(i, 10, "FT", 0);
      SetPdtVal(i, 11, "", 1);
      SetPdtVal(i, 13, "CFH", 0);
      SetPdtVal(i, 92, "", 1);
      SetPdtVal(i, 94, "", 1);
      SetPdtVal(i, 96, "", 1);
      SetPdtVal(i, 97, "", 1);
    }
    EXPECT_GE(SavePipe(0, m), 0);
    FreeModel();
    write_pipe_table(settings + "pipes.ppf", {{kPipeCode, kPipeInside}});
    if (open) {
      nv::shell::settings_globals().Current_Model = b;
      nv::shell::Open_Model(-1, 1);
      EXPECT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
      nv::model::set_hdr_text(65, "pipes");
      nv::model::set_hdr_text(12, "Cfh");
      // Unit names of the values written above: the efficiencies as
      // decimals and the viscosities in lbm/ft-s, not the shipped percent
      // and centipoise.
      nv::model::set_hdr_text(1, "Psi");
      nv::model::set_hdr_text(2, "60");
      nv::model::set_hdr_text(3, "Fahrenheit");
      nv::model::set_hdr_text(4, "Feet");
      nv::model::set_hdr_text(5, "Lbm/Ft-sec");
      nv::model::set_hdr_text(7, "Decimal");
      nv::model::set_hdr_text(11, "0.01");
      // Only the pipe table is in use.
      for (int16_t item = 121; item <= 125; ++item) nv::model::set_hdr_text(item, "0");
      load_tables();
    }
    base = b;
    return b;
  }

  // The model's tables through the table loader, as an open loads them.
  void load_tables() {
    int16_t recalc = 0, recolour = 0;
    nv::tables::Load_Property_Tables(recalc, recolour);
    take_messages();
  }

  // Log lines without their CR-LF.
  static std::vector<std::string> log_lines() {
    std::vector<std::string> out;
    const std::string& t = closed_log().empty() ? solve_globals().Solve_Log_Text : closed_log();
    size_t start = 0;
    for (size_t p; (p = t.find("\r\n", start)) != std::string::npos; start = p + 2)
      out.push_back(t.substr(start, p - start));
    return out;
  }
};

}  // namespace nv::analysis::test
