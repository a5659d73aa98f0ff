// The route profile of the shipped District from its source to the node
// farthest from it, in each state of the model's solution: solved, not
// solved, solved but not complete, changed after a solve, and solved with a
// link of the route closed. On screen, in the readout of a click and on
// paper it says when the values are no current solution and names a closed
// link. Screenshots and the printed pages go to the test's output folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "analysis/SetProfile.h"
#include "analysis/ViewProfile.h"
#include "analysis/tests/profile_test_support.h"
#include "analysis/tests/shipped_samples_support.h"
#include "base/shell_helpers.h"
#include "model/header_file.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;

// The links of the shortest route (in links) from the first node of known
// pressure to the node farthest from it, in order from the source.
std::vector<int32_t> route_from_source() {
  char buf[300];
  const int32_t nodes = static_cast<int32_t>(GetNdtVal(0, buf, 368));
  const int32_t links = static_cast<int32_t>(GetPdtVal(0, buf, 100));
  std::multimap<int32_t, std::pair<int32_t, int32_t>> at;  // node -> (link, other end)
  for (int32_t l = 1; l <= links; ++l) {
    if (GetPdtVal(l, buf, 32) < 0) continue;
    const auto a = static_cast<int32_t>(GetPdtVal(l, buf, 81)),
               b = static_cast<int32_t>(GetPdtVal(l, buf, 82));
    at.insert({a, {l, b}});
    at.insert({b, {l, a}});
  }
  int32_t source = 0;
  for (int32_t n = 1; n <= nodes && source == 0; ++n)
    if (GetNdtVal(n, buf, 303) == 0) source = n;
  std::vector<int32_t> via(static_cast<size_t>(nodes) + 1, 0), from(via.size(), 0);
  std::vector<char> seen(via.size(), 0);
  std::deque<int32_t> queue{source};
  seen[static_cast<size_t>(source)] = 1;
  int32_t last = source;
  while (!queue.empty()) {
    const int32_t n = queue.front();
    queue.pop_front();
    last = n;
    auto [lo, hi] = at.equal_range(n);
    for (auto it = lo; it != hi; ++it) {
      const int32_t m = it->second.second;
      if (m < 1 || m > nodes || seen[static_cast<size_t>(m)]) continue;
      seen[static_cast<size_t>(m)] = 1;
      via[static_cast<size_t>(m)] = it->second.first;
      from[static_cast<size_t>(m)] = n;
      queue.push_back(m);
    }
  }
  std::vector<int32_t> route;
  for (int32_t n = last; n != source; n = from[static_cast<size_t>(n)])
    route.insert(route.begin(), via[static_cast<size_t>(n)]);
  return route;
}

void write_profile_ini() {
  std::ofstream out(profile_ini_path(), std::ios::binary | std::ios::trunc);
  out << "5\r\n";
  for (int32_t code : profile_row_codes())
    out << (code == kProfileCombined || code == kProfilePressure || code == kProfileFlow ? 1 : 0) << "\r\n"
        << code << "\r\n";
  out << "1\r\n";
}

class DistrictProfile : public ShippedSamplesSolve {
 protected:
  void TearDown() override {
    Selection_Set() = {0};
    ShippedSamplesSolve::TearDown();
  }
};

TEST_F(DistrictProfile, SaysWhenItsValuesAreNoCurrentSolution) {
  write_profile_ini();
  const auto out = nv::shell::test::test_output("profile_district");
  struct State {
    const char* name;
    const char* note;  // the words the profile shows first, "" none
    bool closed;       // a link of the route closed before the solve
  };
  const State states[] = {
      {"solved", "", false},
      {"not_solved", "*** Not Solved Yet ***", false},
      {"not_complete", "* Solution Not Complete *", false},
      {"changed", "*** Data Was Changed Since Solution", false},
      {"closed_link", "", true},
  };
  std::string table =
      "| state | words on the picture | first line of a click's readout | printed page |\n"
      "|---|---|---|---|\n";
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    const std::vector<int32_t> route = route_from_source();
    ASSERT_GT(route.size(), 3u);
    std::string closed_words;
    if (st.closed) {
      const int32_t l = route[route.size() / 2];
      char buf[300];
      SetPdtVal(l, 6, "", 1);
      auto name = [&](int32_t code) {
        GetNdtVal(static_cast<int32_t>(GetPdtVal(l, buf, code)), buf, 301);
        return nv::shell::Buffer_To_Text(buf);
      };
      const std::string a = name(81);
      closed_words = "Closed Link On Route: " + a + " To " + name(82);
    }
    const std::string name = st.name;
    if (name == "not_complete") nv::model::set_hdr_text(14, "1");
    if (name != "not_solved") {
      close_log_when_done();
      Solve_From_Menu(0);
    }
    if (name == "changed") {
      // An edit of a load, as the editor's commands mark it.
      char buf[300];
      SetNdtVal(2, 305, "", GetNdtVal(2, buf, 305) * 2);
      nv::shell::Set_Solution_State(0);
    }
    // A closed link may leave nodes with no way to a source: whatever the
    // solve made of it, the header says, and the profile with it.
    const std::string solved = nv::model::Get_Hdr_Text(98);
    const std::string note = !st.closed                  ? std::string(st.note)
                             : solved.rfind('*', 0) == 0 ? solved
                                                         : std::string();
    std::string words = note;
    if (!closed_words.empty()) words += (words.empty() ? "" : " - ") + closed_words;
    Selection_Set().assign(1, static_cast<int32_t>(route.size()));
    Selection_Set().insert(Selection_Set().end(), route.begin(), route.end());

    std::string on_picture, readout, printed;
    bool reached = false;
    nv::shell::modal_driver() = [&](QDialog& dialog) {
      reached = true;
      auto& v = static_cast<ViewProfile&>(dialog);
      v.resize(1000, 700);
      v.show();
      QApplication::processEvents();
      v.TB->setCurrentIndex(2);
      QApplication::processEvents();
      // For a person to look at: NV_SHOW_SECONDS=n keeps each state on screen.
      if (const char* seconds = std::getenv("NV_SHOW_SECONDS")) {
        if (QWidget* main = v.parentWidget() ? v.parentWidget()->window() : nullptr) main->show();
        v.raise();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < std::atoi(seconds) * 1000)
          QApplication::processEvents(QEventLoop::AllEvents, 50);
      }
      v.grab().save(QString::fromStdString((out / (name + "_pressure.png")).string()));
      // The words stand on every picture, in red, at the top.
      for (int k : {0, 2, 4}) {
        std::string found;
        for (const auto& t : v.st.PICT[static_cast<size_t>(k)].texts)
          if (t.colour == 0x0000FF && t.text == words) found = t.text;
        if (!words.empty()) {
          EXPECT_EQ(found, words) << k;
        }
        if (k == 2) on_picture = found;
      }
      // A click half way along the second link.
      const double x = v.st.X_Origin + plotted_length(route[0]) + plotted_length(route[1]) / 2;
      readout = Find_Pipe_Text(v.st, 2, x);
      if (!note.empty())
        EXPECT_EQ(readout.rfind(note + "\r\r", 0), 0u) << readout;
      else
        EXPECT_EQ(readout.rfind("Pipe Record Number = ", 0), 0u) << readout;
      if (st.closed) {
        // The closed link's own readout names it closed.
        double at = v.st.X_Origin;
        for (size_t i = 0; i < route.size() / 2; ++i) at += plotted_length(route[i]);
        const std::string closed = Find_Pipe_Text(v.st, 2, at + plotted_length(route[route.size() / 2]) / 2);
        EXPECT_NE(closed.find("Closed Link - No Flow\r"), std::string::npos) << closed;
      }
      auto doc = print_profile_pdf(v, (out / (name + "_pressure.pdf")).string());
      EXPECT_TRUE(doc);
      if (doc) {
        printed = doc->page(0)->text(QRectF()).simplified().toStdString();
        EXPECT_NE(printed.find("Pressure Profile..."), std::string::npos);
        if (!words.empty()) {
          EXPECT_NE(printed.find(QString::fromStdString(words).simplified().toStdString()), std::string::npos)
              << printed;
        }
        doc->page(0)->renderToImage(100, 100).save(
            QString::fromStdString((out / (name + "_pdf.png")).string()));
      }
      v.CMD_Click(0);
    };
    Show_View_Profile();
    nv::shell::modal_driver() = nullptr;
    EXPECT_TRUE(reached);
    std::string first = readout.substr(0, readout.find('\r'));
    std::string page = printed.substr(0, std::min<size_t>(printed.size(), 160));
    table += std::string("| ") + st.name + " | " + (on_picture.empty() ? "(none)" : on_picture) + " | " +
             first + " | " + page + " |\n";
  }
  std::ofstream(out / "states.md") << table;
  std::printf("%s", table.c_str());
}

}  // namespace
}  // namespace nv::analysis::test
