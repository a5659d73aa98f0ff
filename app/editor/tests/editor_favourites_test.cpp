// Favourite results: adding (given, picked, through the options form),
// the cap, deleting, page 98's texts, a click moving the view, and the
// <model>.fav file through model save and open and with bad contents.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "editor/tests/editor_window_support.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"
#include "panel/favourites.h"
#include "platform/qt/flex_grid.h"
#include "shell/model_files.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;
using A = ScriptedAnswer;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string two_decimals(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

class FavouritesTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  // The options form's answer: the entry with this code, or cancel (-1).
  int16_t choose = 302;
  int forms = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
    Favorite_List() = {};
    Favorite_Selector() = {300, 0};
    make_model({{0, 0}, {100, 0}, {100, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    SetNdtVal(1, 301, "N-One", 0);
    SetNdtVal(2, 301, "N-Two", 0);
    SetNdtVal(3, 301, "N-Three", 0);
    SetNdtVal(4, 301, "N-Four", 0);
    g = open_editor();
    nv::shell::modal_driver() = [this](QDialog& d) {
      ++forms;
      auto* list = d.findChild<QComboBox*>("LST_FAV");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(d.windowTitle().toStdString(), "Favorite Options...");
      EXPECT_EQ(list->count(), 11);
      for (auto* b : d.findChildren<QPushButton*>()) {
        const bool cont = b->text() == "&Continue...";
        if (choose < 0 && b->text() == "Ca&ncel") b->click();
        if (choose >= 0 && cont) {
          list->setCurrentIndex(list->findData(int(choose)));
          b->click();
        }
      }
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    Favorite_List() = {};
    EditorWindowTest::TearDown();
  }
  static int32_t nid(int32_t r) {
    char none[2] = {};
    return int32_t(GetNdtVal(r, none, 377));
  }
  static int32_t pid(int32_t r) {
    char none[2] = {};
    return int32_t(GetPdtVal(r, none, 1));
  }
  void add(int32_t record, int16_t kind) { Grd_Add_Favorite(record, kind); }
  std::vector<std::string> page() {
    std::vector<std::string> out;
    for (int32_t r = 0; r < g->GRD->Rows(); ++r)
      out.push_back(g->GRD->TextMatrix(r, 0) + "|" + g->GRD->TextMatrix(r, 1) + "|" +
                    std::to_string(g->GRD->RowData(r)));
    return out;
  }
};

TEST_F(FavouritesTest, AddGivenPickedAndTheCap) {
  // A node given by the caller asks for its value; a pipe never does.
  nv::platform::recorded_messages().clear();
  add(1, 2);
  EXPECT_EQ(forms, 1);
  add(2, 3);
  EXPECT_EQ(forms, 1);
  const FavoriteList& f = Favorite_List();
  ASSERT_EQ(f.count, 2);
  EXPECT_EQ(f.id[1], nid(1));
  EXPECT_EQ(f.kind[1], 2);
  EXPECT_EQ(f.code[1], 302);
  EXPECT_EQ(f.id[2], pid(2));
  EXPECT_EQ(f.code[2], 12);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Record Added To Favorite Results...",
                                                       "Record Added To Favorite Results..."}));
  // The form opens on the last choice; cancelling adds nothing.
  choose = -1;
  add(3, 2);
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(Favorite_Selector()[1], 302);
  // Picking cancelled: nothing. Picked: the question, then page 98.
  push(A::esc());
  add(0, 0);
  EXPECT_EQ(f.count, 2);
  choose = 383;
  nv::platform::script_answers({NV_ID_YES});
  push(A::click(300, 300));
  add(0, 0);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Add Node N-Four To Favorite Results List..."}));
  ASSERT_EQ(f.count, 3);
  EXPECT_EQ(f.id[3], nid(4));
  EXPECT_EQ(f.code[3], 383);
  EXPECT_EQ(g->GRD_HDR->currentData().toInt(), 98);
  // A pipe picked, answered No: nothing added.
  nv::platform::script_answers({NV_ID_NO});
  push(A::click(50, 0));
  add(0, 0);
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{"Add Pipe From N-One To N-Two To Favorite Results List..."}));
  EXPECT_EQ(f.count, 3);
  // Deleted slots still count: the 101st addition is refused.
  for (int i = f.count; i < 100; ++i) add(2, 3);
  EXPECT_EQ(f.count, 100);
  Favorite_List().id[5] = 0;
  add(2, 3);
  EXPECT_EQ(f.count, 100);
  take_messages();
}

TEST_F(FavouritesTest, PageTextsDeleteAndClick) {
  auto& fmt = nv::shell::model_values().Decimals_Table;
  fmt[7] = 2;   // pressure
  fmt[8] = 1;   // load
  fmt[4] = 3;   // flow
  fmt[5] = 2;   // drop
  fmt[11] = 1;  // velocity
  nv::model::header_globals().Velocity_Unit_Name = "FPS";
  SetNdtVal(1, 302, "", 45.678);
  SetNdtVal(1, 304, "PSIG", 0);
  SetNdtVal(1, 305, "", 12.25);
  SetNdtVal(1, 306, "", 1);
  SetNdtVal(1, 309, "MCFH", 0);
  SetNdtVal(1, 310, "", 30);
  SetNdtVal(1, 311, "", 0);
  SetNdtVal(1, 341, "", 5);
  SetNdtVal(1, 363, "", 2);
  // A pressure calibration: the store works out the differences.
  SetNdtVal(1, 381, "", 1);
  SetNdtVal(1, 380, "", 40);
  SetNdtVal(1, 318, "", 0.6);
  SetPdtVal(1, 12, "", 123.4567);
  SetPdtVal(1, 13, "MCFH", 0);
  SetPdtVal(1, 14, "", 1.5);
  SetPdtVal(1, 15, "PSI", 0);
  SetPdtVal(1, 33, "", 7.77);
  // Text fields named where a number is expected: the whole field's text,
  // a 30-character size cut to its field.
  const std::string size(30, 'S');
  SetPdtVal(1, 7, size.c_str(), 0);
  struct Case {
    int16_t kind, code;
    std::string caption, value;
  };
  const std::vector<Case> cases = {
      {2, 302, "Node: N-One", "P = 45.68 PSIG"},
      {2, 305, "Node: N-One", "Q = 12.3 MCFH"},  // 12.25 to one decimal, halves away from zero
      {2, 310, "Node: N-One", "Q = 15.0 MCFH"},  // the chosen load, in the node's units
      {2, 341, "Node: N-One", "Q = 2.5 MCFH"},
      {2, 335, "Node: N-One", "Q = 29.8 MCFH"},  // 12.25 + (30 + 5) / 2
      {2, 383, "Node: N-One", "Cal % = " + two_decimals([] {
                                char b[2] = {};
                                return GetNdtVal(1, b, 383);
                              }())},
      {2, 318, "Node: N-One", "0.6"},
      {3, 12, "Pipe: N-One To N-Two", "Q = 123.457 MCFH"},
      {3, 14, "Pipe: N-One To N-Two", "DP = 1.50 PSI"},
      {3, 33, "Pipe: N-One To N-Two", "Velocity = 7.8 FPS"},
      {2, 301, "Node: N-One", "N-One"},
      {3, 7, "Pipe: N-One To N-Two", std::string(20, 'S')},  // the size field's width
  };
  for (const Case& c : cases) {
    Favorite_List() = {};
    auto& f = Favorite_List();
    f.count = 1;
    f.id[1] = c.kind == 2 ? nid(1) : pid(1);
    f.kind[1] = c.kind;
    f.code[1] = c.code;
    std::string caption, value;
    ASSERT_TRUE(Favorite_Texts(1, caption, value)) << c.code;
    EXPECT_EQ(caption, c.caption) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
  // Slots 1 and 3 live, 2 deleted: two rows with codes 1 and 3.
  Favorite_List() = {};
  auto& f = Favorite_List();
  f.count = 3;
  f.id = {0, nid(1), 0, pid(2)};
  f.kind = {0, 2, 2, 3};
  f.code = {0, 302, 302, 12};
  Grd_Show_Favorites();
  const auto rows = page();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "Favorite Results...|Favorite Results...|0");
  EXPECT_EQ(rows[1].substr(0, 17), "   Node: N-One|P ");
  EXPECT_EQ(rows[2].substr(rows[2].size() - 2), "|3");
  EXPECT_EQ(rows[3], "[-] Actions - Select One...|[-] Actions - Select One...|-10099");
  EXPECT_EQ(rows[4], "   Add A Favorite..|   Add A Favorite..|10495");
  EXPECT_EQ(rows[5], "   Print Favorites..|   Print Favorites..|10013");
  // A click on the second favourite moves the view to slot 3's pipe.
  editor_seams().methods["CMD_Find_Pipe"] = [](MethodCall&) {};
  std::vector<MethodCall> calls;
  editor_seams().on_call = [&](const MethodCall& c) { calls.push_back(c); };
  editor_seams().Grd_Click_Row(2, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "CMD_Find_Pipe");
  EXPECT_EQ(calls[0].args, (std::vector<double>{4, 2}));
  // Delete asks about that favourite, No the default; Yes removes the row.
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_YES});
  g->GRD->setRow(2);
  editor_seams().Grd_Delete_Favorite();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Really Delete Favorite - Pipe: N-Two To N-Three...");
  EXPECT_TRUE(nv::platform::recorded_messages()[0].flags & NV_MB_DEFBUTTON2);
  EXPECT_EQ(f.id[3], 0);
  EXPECT_EQ(g->GRD->Rows(), 5);
  // A row that is no favourite: nothing.
  g->GRD->setRow(3);
  editor_seams().Grd_Delete_Favorite();
  EXPECT_EQ(g->GRD->Rows(), 5);
}

// Pictures for a person to look at (NV_SHOT_DIR, under a display): page 98,
// the options form and the command list.
TEST_F(FavouritesTest, Screens) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  SetNdtVal(1, 302, "", 45.678);
  SetNdtVal(1, 304, "PSIG", 0);
  SetPdtVal(1, 12, "", 123.4567);
  SetPdtVal(1, 13, "MCFH", 0);
  add(1, 2);
  add(1, 3);
  add(2, 3);
  take_messages();
  g->Maximize_Window();
  Grd_Show_Favorites();
  QApplication::processEvents();
  g->grab().save(QString("%1/favourites_page.png").arg(dir));
  nv::shell::modal_driver() = [dir](QDialog& d) {
    d.show();
    QApplication::processEvents();
    d.grab().save(QString("%1/set_favorite.png").arg(dir));
    d.reject();
  };
  SetFavorite();
  call_method("GDI_GRD_CMD_TP_Toggle", {82});
  QApplication::processEvents();
  g->GDI_CMD_TXT->setText("zoom i");
  QApplication::processEvents();
  g->grab().save(QString("%1/command_list.png").arg(dir));
}

class FavouriteFileTest : public FavouritesTest {};

TEST_F(FavouriteFileTest, SavedAndReopenedWithTheModel) {
  open_sample();
  char none[2] = {};
  const int32_t nodes = int32_t(GetNdtVal(0, none, 368));
  ASSERT_GE(nodes, 3);
  add(1, 3);
  add(2, 3);
  add(3, 3);
  Favorite_List().id[2] = 0;  // deleted
  ASSERT_EQ(nv::shell::window_seams().Favourites_Count(), 3);
  const std::string m = nv::shell::settings_globals().Current_Model;
  nv::shell::Save_Model(m, 0);
  // The live favourites only, and their count.
  const std::string text = read_all(m + ".fav");
  EXPECT_EQ(text, "10.0\r\n 2 \r\n " + std::to_string(pid(1)) + " \r\n 3 \r\n 12 \r\n " +
                      std::to_string(pid(3)) + " \r\n 3 \r\n 12 \r\n");
  EXPECT_FALSE(fs::exists(m + ".fav.tmp"));
  Favorite_List().count = 77;
  nv::shell::Open_Model(-1, 1);
  take_messages();
  const FavoriteList& f = Favorite_List();
  ASSERT_EQ(f.count, 2);
  EXPECT_EQ(f.id[1], pid(1));
  EXPECT_EQ(f.id[2], pid(3));
  // A model without a file opens with none.
  fs::remove(m + ".fav");
  Favorite_List().count = 5;
  nv::shell::Open_Model(-1, 1);
  take_messages();
  EXPECT_EQ(Favorite_List().count, 0);
}

TEST_F(FavouriteFileTest, BadFiles) {
  const std::string m = (fs::temp_directory_path() / ("nv_fav_" + std::to_string(::getpid()))).string();
  struct Case {
    std::string name, bytes;
    int16_t mode;   // after reading
    int16_t count;  // slots read
    bool message;
  };
  const std::string two = " " + std::to_string(nid(1)) + " \r\n 2 \r\n 302 \r\n";
  const Case cases[] = {
      {"good", "10.0\r\n 1 \r\n" + two, 0, 1, false},
      {"wrong version", "9.0\r\n 1 \r\n" + two, -1, 0, false},
      {"empty", "", -1, 0, true},
      {"no count", "10.0\r\n", -1, 0, true},
      {"truncated", "10.0\r\n 3 \r\n" + two + " 17 \r\n", 0, 3, false},
      {"huge count", "10.0\r\n 30000 \r\n" + two, 0, 100, false},
      {"negative count", "10.0\r\n-5 \r\n" + two, 0, 0, false},
      {"garbage", std::string("\x01\xff\x00garbage\r\n\r\n", 13), -1, 0, false},
  };
  for (const Case& c : cases) {
    Favorite_List() = {};
    { std::ofstream(m + ".fav", std::ios::binary) << c.bytes; }
    nv::platform::recorded_messages().clear();
    int16_t mode = 0;
    Fav_File_IO(mode, m);
    EXPECT_EQ(mode, c.mode) << c.name;
    EXPECT_EQ(Favorite_List().count, c.count) << c.name;
    const auto& msgs = nv::platform::recorded_messages();
    EXPECT_EQ(msgs.size(), c.message ? 1u : 0u) << c.name;
    if (c.message && !msgs.empty()) {
      EXPECT_EQ(msgs[0].text, "Error Reading Or Writing Favorite Results File...");
    }
  }
  Favorite_List() = {};
  // A folder where the new file should go: the write fails, the message
  // shows and nothing is left behind.
  fs::remove(m + ".fav");
  fs::create_directories(m + ".fav/x");
  add(1, 3);
  nv::platform::recorded_messages().clear();
  int16_t mode = 1;
  Fav_File_IO(mode, m);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Error Reading Or Writing Favorite Results File..."}));
  EXPECT_FALSE(fs::exists(m + ".fav.tmp"));
  fs::remove_all(m + ".fav");
}

// A favourites file naming value codes the store reads for no node or
// pipe: those entries are passed over, said once for the file, and the
// page shows the rest with no store box and no "-1".
TEST_F(FavouriteFileTest, ValueCodesNoRecordHoldsArePassedOver) {
  const std::string m = models + "Codes";
  auto entry = [](int32_t id, int kind, int code) {
    return " " + std::to_string(id) + " \r\n " + std::to_string(kind) + " \r\n " + std::to_string(code) +
           " \r\n";
  };
  {
    std::ofstream(m + ".fav", std::ios::binary) << "10.0\r\n 4 \r\n" + entry(nid(1), 2, 999) +
                                                       entry(nid(2), 2, 302) + entry(pid(1), 3, 998) +
                                                       entry(nid(3), 2, 335);
  }
  int16_t mode = 0;
  Fav_File_IO(mode, m);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Favorite Results File Names 2 Values No Node Or Pipe "
                                     "Holds (Codes 999, 998) - Passed Over..."});
  Grd_Show_Favorites();
  std::vector<std::string> shown;
  for (int32_t r = 1; r < g->GRD->Rows() && g->GRD->RowData(r) > 0 && g->GRD->RowData(r) < 100; ++r) {
    shown.push_back(g->GRD->TextMatrix(r, 0));
    EXPECT_NE(g->GRD->TextMatrix(r, 1), "-1");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"   Node: N-Two", "   Node: N-Three"}));
  EXPECT_TRUE(take_messages().empty()) << "no store box";
  fs::remove(m + ".fav");
}

}  // namespace
}  // namespace nv::editor::test
