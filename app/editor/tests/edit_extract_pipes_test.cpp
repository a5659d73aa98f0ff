// Extracting selected pipes into a model of their own: every file of the
// new set read back in a fresh store with the store's readers (numbering,
// mapped indexes, fittings and vertices of the written items only, the
// header of the open model), the questions and reports word for word, the
// deletion afterwards as one undo step, the name refusals, and a failure
// that leaves no part of the new model behind.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "base/chooser_lists.h"
#include "base/window_seams.h"
#include "editing/undo_restore.h"
#include "editor/extract_pipes.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/file_moves.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class ExtractTest : public EditTest {
 protected:
  fs::path dir;
  std::string open_model, target;
  int32_t pipe_id[7] = {};
  int32_t cust_id[5] = {};
  std::vector<std::string> recycled;

  void SetUp() override {
    EditTest::SetUp();
    dir = fs::temp_directory_path() / ("nv_extract_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    open_model = (dir / "open").string();
    target = (dir / "part").string();
    auto& g = nv::shell::settings_globals();
    g.Current_Model = open_model;
    fs::create_directories(dir / "settings");
    g.Settings_Folder = (dir / "settings").string() + "/";
    nv::shell::window_seams().Recycle_Model_Files = [this](const std::string& base, const std::string&) {
      recycled.push_back(base);
      for (const std::string& name : nv::model::Model_File_Names(base))
        fs::remove(fs::path(base).parent_path() / name);
    };
    // Nodes 1 (0,0), 2 (100,0), 3 (200,0), 4 (300,0), 5 (100,100),
    // 6 (400,0), 7 (500,0). Links: 1 1-2, 2 2-3 (shares node 2), 3 4-4
    // (both ends at one node), 4 3-6 (deleted), 5 5-2 (facility not
    // active), 6 3-7 (a polyline).
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {100, 100}, {400, 0}, {500, 0}},
               {{1, 2}, {2, 3}, {4, 4}, {3, 6}, {5, 2}, {3, 7}}, 4);
    DefaultFac();
    for (int32_t p = 1; p <= 6; ++p) {
      GetPXYAddress()[p].Active = p == 5 ? 0 : 1;
      pipe_id[p] = pdi(p, 1);
      set_pd(p, 12, 10.0 * p);  // a flow, to be read back as written
    }
    for (int32_t c = 1; c <= 4; ++c) cust_id[c] = cdi(c, 401);
    // Customers: 1 on link 1 with a service line, 2 on link 2, 3 on the
    // deleted link 4 with a service line, 4 on link 1 but deleted.
    const int32_t mains[] = {0, 1, 2, 4, 1};
    for (int32_t c = 1; c <= 4; ++c) {
      set_cd(c, 433, mains[c]);
      set_cd(c, 421, 1);
      set_cd(c, 418, c == 1 || c == 3 ? 1 : 0);
    }
    set_pd(1, 22, 1), set_pd(2, 22, 1), set_pd(4, 22, 1);
    DelCust(4);
    DelPipe(4);
    // Fittings: 1, 3 and 4 belong to link 2, which claims two; 2 to link 1.
    ReallocFdt(4);
    const int32_t owners[] = {0, pipe_id[2], pipe_id[1], pipe_id[2], pipe_id[2]};
    for (int32_t f = 1; f <= 4; ++f) {
      SetFdtVal(f, 903, "", owners[f]);
      SetFdtVal(f, 902, "", 10 * f);
    }
    set_pd(1, 18, 1), set_pd(2, 18, 2);
    // Vertices in this record order: link 6, customer 1, customer 3,
    // link 6, customer 1, and one of the deleted link 4.
    struct V {
      int32_t owner, type;
      double x;
    } vs[] = {{pipe_id[6], 0, 300}, {cust_id[1], 1, 11}, {cust_id[3], 1, 33},
              {pipe_id[6], 0, 400}, {cust_id[1], 3, 12}, {pipe_id[4], 0, 250}};
    ReallocVtx(6);
    for (int32_t v = 1; v <= 6; ++v) {
      set_vx(v, 801, vs[v - 1].owner), set_vx(v, 802, vs[v - 1].type);
      set_vx(v, 803, vs[v - 1].x), set_vx(v, 804, 5);
    }
    set_vx(0, 807, 6);
    set_pd(6, 28, 4), set_pd(4, 28, 4);
    // The open model's header, with units a default header would lose.
    nv::model::Load_Default_Header("", open_model + ".hdr");
    nv::model::Hdr_File_IO(4, open_model);
    nv::model::set_hdr_text(1, "KPA");
    nv::model::set_hdr_text(10, "0.72");
    nv::shell::model_values().Design_Method = 102;
    pick_state().Selection_Set = {6, 1, 2, 3, 4, 5, 6};
    start_undo();
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::model::file_op_hook() = nullptr;
    nv::platform::staged_rename_hook() = nullptr;
    nv::shell::reset_window_seams();
    fs::remove_all(dir);
    EditTest::TearDown();
  }
  // Answers the choosers with these paths in turn; an empty one cancels.
  void choose(std::vector<std::string> paths) {
    auto queue = std::make_shared<std::vector<std::string>>(std::move(paths));
    nv::shell::modal_driver() = [queue](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      const std::string p = queue->empty() ? std::string() : queue->front();
      if (!queue->empty()) queue->erase(queue->begin());
      if (p.empty()) return c.Press_Cancel();
      nv::shell::set_combo_text(c.DAT_FILENAME, p);
      c.Press_Continue();
    };
  }
  std::vector<std::string> files_in_dir() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "settings") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The new set in a fresh store, read by the store's own readers.
  void read_back(bool customers, bool vertices) {
    FreeModel();
    FreeFdt();
    EXPECT_GE(ReadNdt(target.c_str(), 0, 10.1f), 0);
    EXPECT_GE(ReadPdt(target.c_str(), 1, "PSIG", 0), 0);
    EXPECT_GE(ReadCdt(target.c_str(), customers ? 0 : 1), 0);
    EXPECT_GE(ReadVtx(target.c_str(), vertices ? 0 : 1), 0);
    EXPECT_GE(ReadFtg(target.c_str(), 0, 0, "10.0"), 0);
  }
};

TEST_F(ExtractTest, WritesTheSelectedLinksWithWhatBelongsToThem) {
  choose({target + ".hdr"});
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO, NV_ID_OK});
  Extract_Selected_Pipes();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Include Attached Customers In Extraction...",
                                                  "Delete Selected Pipes And Customers After Inserting...",
                                                  "6 Pipes Selected - 4 Pipes And 2 Customers Extracted..."}));
  EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"open.hdr", "part.cdt", "part.dft", "part.fac", "part.fdt",
                                                      "part.grf", "part.hdr", "part.ndt", "part.pdt", "part.vtx"}));
  EXPECT_TRUE(recycled.empty());
  // The header is the open model's, marked as not solved.
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(target + ".hdr", 1), "KPA");
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(target + ".hdr", 10), "0.72");
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(target + ".hdr", 92), "102");
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(target + ".hdr", 98), "*** Not Solved Yet ***");
  read_back(true, true);
  // Nodes once each, in the order the links first name them.
  ASSERT_EQ(node_count(), 5);
  const char* names[] = {"1", "2", "3", "4", "7"};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(nd_text(n, 301), names[n - 1]) << n;
  // Links 1, 2, 3 and 6, their ends renumbered, the rest as they were.
  ASSERT_EQ(pipe_count(), 4);
  const struct {
    int32_t from, to, id, customers;
    double flow;
  } links[] = {{1, 2, pipe_id[1], 1, 10}, {2, 3, pipe_id[2], 1, 20}, {4, 4, pipe_id[3], 0, 30},
               {3, 5, pipe_id[6], 0, 60}};
  for (int32_t p = 1; p <= 4; ++p) {
    EXPECT_EQ(pdi(p, 81), links[p - 1].from) << p;
    EXPECT_EQ(pdi(p, 82), links[p - 1].to) << p;
    EXPECT_EQ(pdi(p, 1), links[p - 1].id) << p;
    EXPECT_EQ(pdi(p, 22), links[p - 1].customers) << p;
    EXPECT_EQ(pd(p, 12), links[p - 1].flow) << p;
  }
  // Customers 1 and 2 on their links' new records; 3 and 4 not.
  ASSERT_EQ(cust_count(), 2);
  EXPECT_EQ(cdi(1, 401), cust_id[1]);
  EXPECT_EQ(cdi(1, 433), 1);
  EXPECT_EQ(cdi(2, 401), cust_id[2]);
  EXPECT_EQ(cdi(2, 433), 2);
  // Link 1's fitting, then the first two of link 2's three.
  char b[64] = {};
  ASSERT_EQ(int32_t(GetFdtVal(0, b, 907)), 3);
  const int32_t quantities[] = {20, 10, 30};
  const int32_t fitting_owners[] = {pipe_id[1], pipe_id[2], pipe_id[2]};
  for (int32_t f = 1; f <= 3; ++f) {
    EXPECT_EQ(int32_t(GetFdtVal(f, b, 902)), quantities[f - 1]) << f;
    EXPECT_EQ(int32_t(GetFdtVal(f, b, 903)), fitting_owners[f - 1]) << f;
  }
  // The vertices of link 6 and of customer 1's service line, in the open
  // model's order.
  ASSERT_EQ(int32_t(vx(1, 807)), 4);
  const double xs[] = {300, 11, 400, 12};
  for (int32_t v = 1; v <= 4; ++v) EXPECT_EQ(vx(v, 803), xs[v - 1]) << v;
}

TEST_F(ExtractTest, WithoutCustomersNoCustomerFileAndNoServiceVertices) {
  // No to customers: no .cdt, every link's customer count 0, the link
  // vertices only.
  choose({target + ".hdr"});
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO, NV_ID_OK});
  Extract_Selected_Pipes();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Include Attached Customers In Extraction...",
                                                  "Delete Selected Pipes After Inserting...",
                                                  "6 Pipes Selected - 4 Pipes Extracted..."}));
  EXPECT_FALSE(fs::exists(target + ".cdt"));
  read_back(false, true);
  for (int32_t p = 1; p <= pipe_count(); ++p) EXPECT_EQ(pdi(p, 22), 0) << p;
  ASSERT_EQ(int32_t(vx(1, 807)), 2);
  EXPECT_EQ(vx(1, 803), 300);
  EXPECT_EQ(vx(2, 803), 400);
}

// An extraction that deletes nothing leaves the open model as it was: its
// solution current, its header's solve date in place (a Save As after it
// wrote "*** Data Was Changed Since Solution"); a delete afterwards makes
// the solution stale.
TEST_F(ExtractTest, OnlyADeleteAfterwardsMakesTheOpenModelsSolutionStale) {
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "deleted after" : "kept");
    fs::remove_all(target + ".hdr");
    SetHdrVal(98, "12/31/2026 10:00:00");
    nv::shell::helper_globals().Solution_Current = 1;
    choose({target + ".hdr"});
    nv::platform::script_answers({NV_ID_NO, remove ? NV_ID_YES : NV_ID_NO, NV_ID_OK, NV_ID_YES, NV_ID_OK});
    Extract_Selected_Pipes();
    char solved[258] = {};
    GetHdrVal(98, solved);
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, remove ? 0 : 1);
    EXPECT_EQ(std::string(solved), remove ? "*** Data Was Changed Since Solution" : "12/31/2026 10:00:00");
  }
}

TEST_F(ExtractTest, NoVertexFileWithoutPolylinesOrServiceLinesAndNoQuestionWithoutCustomers) {
  make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 0);
  for (int32_t p = 1; p <= 2; ++p) GetPXYAddress()[p].Active = 1;
  pick_state().Selection_Set = {1, 2};
  choose({target});
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  Extract_Selected_Pipes();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Delete Selected Pipes After Inserting...",
                                                  "1 Pipes Selected - 1 Pipes Extracted..."}));
  EXPECT_FALSE(fs::exists(target + ".vtx"));
  EXPECT_FALSE(fs::exists(target + ".cdt"));
  EXPECT_EQ(fs::file_size(target + ".fdt"), 0u);
  read_back(false, false);
  ASSERT_EQ(pipe_count(), 1);
  EXPECT_EQ(nd_text(1, 301), "2");
  EXPECT_EQ(nd_text(2, 301), "3");
  EXPECT_EQ(pdi(1, 81), 1);
  EXPECT_EQ(pdi(1, 82), 2);
}

TEST_F(ExtractTest, DeletionAfterwardsIsOneUndoStep) {
  const StoreSnapshot before = take_snapshot();
  choose({target + ".hdr"});
  // Customers Yes, delete Yes, the report, then the link deletion's own
  // question about the customers still attached (No) and its report.
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_OK, NV_ID_NO, NV_ID_OK});
  Extract_Selected_Pipes();
  const auto msgs = messages();
  ASSERT_GE(msgs.size(), 4u);
  EXPECT_EQ(msgs[2], "6 Pipes Selected - 4 Pipes And 2 Customers Extracted...");
  EXPECT_EQ(msgs[3], "Delete Any Attached Customers...");
  for (int32_t p : {1, 2, 3, 6}) EXPECT_EQ(GetPdtChanged(p), -1) << p;
  EXPECT_GE(GetPdtChanged(5), 0);  // its facility is not active
  EXPECT_EQ(GetCdtChanged(1), -1);
  EXPECT_EQ(GetCdtChanged(2), -1);
  EXPECT_GE(GetCdtChanged(3), 0);
  ASSERT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ExtractTest, TheOpenModelIsRefusedAndAnExistingModelIsReplacedOnceTheNewSetIsWhole) {
  std::ofstream(target + ".hdr") << "NV10.0\r\n";
  // The open model in other letter case (the chooser's own question about
  // an existing name answered Yes), then the chooser cancelled: nothing
  // written, nothing recycled.
  choose({(dir / "OPEN.hdr").string(), ""});
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  Extract_Selected_Pipes();
  const auto msgs = messages();
  EXPECT_EQ(msgs.back(), "Cannot Insert Into The Current Model...");
  EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"open.hdr", "part.hdr"}));
  EXPECT_TRUE(recycled.empty());
  // The existing model, accepted in the chooser, steps aside as the new set
  // takes its place; a rename that fails at any step of that puts it back
  // as it was, says so, and deletes nothing from the open model.
  std::ofstream(target + ".ndt") << "part's own nodes";
  std::ofstream(target + ".nts") << "part's notes";
  const auto before = files_in_dir();
  static int renames, fail_at;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) { return ++renames != fail_at; };
  for (fail_at = 1;; ++fail_at) {
    SCOPED_TRACE("rename " + std::to_string(fail_at) + " fails");
    renames = 0;
    choose({target + ".hdr"});
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_YES, NV_ID_OK});
    Extract_Selected_Pipes();
    const auto msgs = messages();
    if (renames < fail_at) {
      EXPECT_NE(std::find(msgs.begin(), msgs.end(), "6 Pipes Selected - 4 Pipes And 2 Customers Extracted..."),
                msgs.end());
      break;
    }
    ASSERT_LT(fail_at, 40);
    EXPECT_EQ(msgs.back().rfind("Extract Process Failed...", 0), 0u) << msgs.back();
    EXPECT_NE(msgs.back().find("The Model Already Saved As " + target + " Is Kept As It Was..."), std::string::npos)
        << msgs.back();
    EXPECT_EQ(files_in_dir(), before);
    std::ifstream in(target + ".ndt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "part's own nodes");
    EXPECT_TRUE(recycled.empty());
    for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(GetPdtChanged(p) == -1, p == 4) << p;
  }
  nv::platform::staged_rename_hook() = nullptr;
  // Past the last rename: the set stands, and only then did the old model
  // go to the trash, whole (its notes too, which the new set has not).
  EXPECT_GT(fail_at, 8);
  ASSERT_EQ(recycled.size(), 1u);
  EXPECT_NE(recycled[0].find("/replaced/part"), std::string::npos) << recycled[0];
  EXPECT_FALSE(fs::exists(target + ".nts"));
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(target + ".hdr", 1), "KPA");
  EXPECT_EQ(GetPdtChanged(1), -1);  // deleted after the whole extract
}

// Under a limit on the size of a file written, at each size a file of the
// set has and a few more: the extract either writes every file whole or
// says it failed, leaves nothing under the name and deletes nothing.
TEST_F(ExtractTest, AnExtractThatCannotWriteAFileWholeSaysSoAndDeletesNothing) {
  choose({target + ".hdr"});
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO, NV_ID_OK});
  Extract_Selected_Pipes();
  messages();
  std::map<std::string, std::string> whole;
  std::set<rlim_t> limits = {0, 1, 100};
  for (const auto& n : files_in_dir()) {
    if (n.rfind("part.", 0) != 0) continue;
    std::ifstream in(dir / n, std::ios::binary);
    whole[n] = std::string(std::istreambuf_iterator<char>(in), {});
    if (whole[n].size() > 1) limits.insert(rlim_t(whole[n].size() - 1));
    fs::remove(dir / n);
  }
  ASSERT_GT(whole.size(), 5u);
  int failed = 0;
  for (const rlim_t limit : limits) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    choose({target + ".hdr"});
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_OK, NV_ID_NO, NV_ID_OK});
    {
      nv::test::FileSizeLimit l(limit);
      Extract_Selected_Pipes();
    }
    const auto msgs = messages();
    ASSERT_GE(msgs.size(), 3u);
    if (msgs[2].rfind("Extract Process Failed...", 0) == 0) {
      ++failed;
      EXPECT_EQ(msgs.size(), 3u) << msgs.back();
      EXPECT_EQ(files_in_dir(), std::vector<std::string>{"open.hdr"});
      for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(GetPdtChanged(p) == -1, p == 4) << p;
      continue;
    }
    // Said extracted: every file as a whole extract writes it.
    EXPECT_EQ(msgs[2], "6 Pipes Selected - 4 Pipes And 2 Customers Extracted...");
    for (const auto& [n, bytes] : whole) {
      std::ifstream in(dir / n, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).size(), bytes.size()) << n;
    }
    break;
  }
  EXPECT_GT(failed, 5);
}

TEST_F(ExtractTest, AFailureLeavesNoPartOfTheModelAndDeletesNothing) {
  // A folder that does not exist: nothing can be created.
  const std::string nowhere = (dir / "missing" / "part").string();
  choose({nowhere + ".hdr"});
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_OK});
  Extract_Selected_Pipes();
  auto msgs = messages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0], "Include Attached Customers In Extraction...");
  EXPECT_EQ(msgs[1], "Delete Selected Pipes And Customers After Inserting...");
  EXPECT_EQ(msgs[2].rfind("Extract Process Failed...", 0), 0u) << msgs[2];
  EXPECT_EQ(files_in_dir(), std::vector<std::string>{"open.hdr"});
  // Every file written, then one cannot take its name: neither the
  // staged files nor the renamed ones stay, and nothing is deleted.
  static int moves;
  moves = 0;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) { return ++moves < 3; };
  choose({target + ".hdr"});
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_OK});
  Extract_Selected_Pipes();
  nv::platform::staged_rename_hook() = nullptr;
  EXPECT_EQ(messages().back().rfind("Extract Process Failed...", 0), 0u);
  EXPECT_EQ(files_in_dir(), std::vector<std::string>{"open.hdr"});
  for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(GetPdtChanged(p) == -1, p == 4) << p;
  EXPECT_GE(GetCdtChanged(1), 0);
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

// Extract and Copy onto a disk with no room left (a small memory disk of
// the test's own, in a child process with a mount table of its own, where
// the system lets a test make one): the words say there is no room, from
// the error the system gave, and nothing is left on the disk.
TEST_F(ExtractTest, OntoADiskWithNoRoomTheWordsSaySo) {
  const std::string full = (dir / "full").string();
  fs::create_directories(full);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(2);
    // Every block taken.
    {
      std::ofstream filler(full + "/filler", std::ios::binary);
      const std::string block(4096, 'f');
      for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    ExtractCounts counts;
    std::string words = "extract:";
    std::string said;
    if (!Write_Extracted_Model(full + "/part", true, counts, &said)) words += said;
    nv::platform::recorded_messages().clear();
    nv::model::Copy_Model_Files(open_model, full + "/copy");
    words += "\ncopy:";
    for (const auto& m : nv::platform::recorded_messages()) words += m.text;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(full, ec)) words += "\nleft:" + e.path().filename().string();
    (void)!::write(out[1], words.data(), words.size());
    ::_exit(0);
  }
  ASSERT_GT(pid, 0);
  ::close(out[1]);
  std::string words;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) words.append(buf, size_t(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no memory disk can be mounted here";
  ASSERT_EQ(WEXITSTATUS(status), 0) << words;
  const std::string no_room = "There Is No Room Left On The Disk Of " + full;
  const size_t copy_at = words.find("\ncopy:");
  ASSERT_NE(copy_at, std::string::npos) << words;
  EXPECT_NE(words.substr(0, copy_at).find(no_room), std::string::npos) << words;
  EXPECT_NE(words.find("Error Copying " + full + "/copy - " + no_room + "...", copy_at), std::string::npos)
      << words;
  EXPECT_EQ(words.find("Check For Valid Path And Filename"), std::string::npos) << words;
  // Only the filler stands on the disk.
  EXPECT_EQ(words.find("\nleft:", copy_at), words.find("\nleft:filler", copy_at)) << words;
  EXPECT_EQ(words.find("\nleft:", words.find("\nleft:filler") + 1), std::string::npos) << words;
}

}  // namespace
}  // namespace nv::editor::test
