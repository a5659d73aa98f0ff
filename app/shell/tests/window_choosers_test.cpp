#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <fstream>

#include "base/form_placement.h"
#include "shell/tests/window_test_support.h"
#include "shell/wiring.h"

namespace nv::shell {
namespace {

class WindowFileChooser : public test::WindowTest {
 protected:
  // Opens the file chooser and runs `step` in it; returns the start path
  // as Choose_File hands it back.
  std::string choose(std::string start, int16_t mode, std::string pattern,
                     const std::function<void(GetFileShort&)>& step) {
    modal_driver() = [&](QDialog& d) {
      d.show();
      step(dynamic_cast<GetFileShort&>(d));
    };
    int16_t& result = settings_globals().Dialog_Result;
    Choose_File(start, "Pick...", mode, result, 1, pattern);
    last_pattern = pattern;
    return start;
  }
  std::string last_pattern;
};

void type(GetFileShort& d, const std::string& text) { set_combo_text(d.DAT_FILENAME, text); }

TEST_F(WindowFileChooser, PatternAndFolderFromTheStartPath) {
  std::string specs = tree.folder("Specs");
  tree.write("Specs/a.dxi", "x");
  tree.write("Specs/b.txt", "x");
  std::vector<std::string> msgs;
  choose(specs + "*.dxi", 3, "", [&](GetFileShort& d) {
    EXPECT_EQ(d.FILE_LST->pattern(), "*.dxi");
    EXPECT_EQ(d.DIR_LST->path(), specs);
    EXPECT_EQ(d.FILE_LST->names(), std::vector<std::string>{"a.dxi"});
    type(d, specs + "missing.dxi");
    d.CMD_CONTINUE_Click();
    msgs = take_messages();
    EXPECT_TRUE(d.isVisible());  // stays open
    d.CMD_CANCEL_Click();
  });
  EXPECT_EQ(msgs, std::vector<std::string>{"File Not Found..."});
  EXPECT_EQ(nv::platform::recorded_messages().size(), 0u);
  EXPECT_EQ(settings_globals().Dialog_Result, -1);

  // No folder: the current directory and every file.
  choose("report", 0, "", [&](GetFileShort& d) {
    EXPECT_EQ(d.DIR_LST->path(), startup_options().current_folder);
    EXPECT_EQ(d.FILE_LST->pattern(), "*.*");
    d.CMD_CANCEL_Click();
  });
  EXPECT_EQ(last_pattern, "*.*");
  // A folder that is not there: the model folder.
  choose(tree.path("gone/x.csv"), 0, "", [&](GetFileShort& d) {
    EXPECT_EQ(d.DIR_LST->path(), models);
    d.CMD_CANCEL_Click();
  });
  EXPECT_EQ(last_pattern, "*.csv");
}

TEST_F(WindowFileChooser, SaveModeSuffixRules) {
  std::string out = tree.folder("out");
  struct Case {
    const char* typed;
    const char* chosen;
  } cases[] = {{"view", "view.bmp"}, {"view.jpg", "view.bmp"}, {"net.hdr", "net.hdr"}};
  for (const auto& c : cases) {
    std::string got = choose(out + "start.bmp", 2, "*.bmp", [&](GetFileShort& d) {
      type(d, c.typed);
      d.CMD_CONTINUE_Click();
    });
    EXPECT_EQ(got, out + c.chosen) << c.typed;
    EXPECT_EQ(settings_globals().Dialog_Result, 0);
  }
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(WindowFileChooser, OverwriteNoStaysOpenInTheFilesFolder) {
  std::string a = tree.folder("a"), b = tree.folder("b");
  tree.write("b/plan.dxf", "x");
  std::string got = choose(a + "x.dxf", 2, "", [&](GetFileShort& d) {
    nv::platform::script_answers({NV_ID_NO});
    type(d, b + "plan.dxf");
    d.CMD_CONTINUE_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.DIR_LST->path(), b);
    EXPECT_EQ(d.FILE_LST->pattern(), "*.dxf");
    nv::platform::script_answers({NV_ID_YES});
    d.CMD_CONTINUE_Click();
  });
  EXPECT_EQ(got, b + "plan.dxf");
  auto msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].text, "File Already Exists - Overwrite It?");
  EXPECT_EQ(msgs[0].flags, NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
}

TEST_F(WindowFileChooser, PrintToFileAsksOnlyBeforeOverwriting) {
  // The PDF is about to be written: a new name is taken without a question,
  // an existing one is asked about.
  auto print_to = [&](const std::string& typed) {
    modal_driver() = [&](QDialog& d) {
      d.show();
      auto& c = dynamic_cast<GetFileShort&>(d);
      type(c, typed);
      c.CMD_CONTINUE_Click();
      if (c.isVisible()) c.CMD_CANCEL_Click();
    };
    return Ask_Print_File("District.pdf");
  };
  EXPECT_EQ(print_to(models + "new.pdf"), models + "new.pdf");
  EXPECT_TRUE(take_messages().empty());
  tree.write("models/old.pdf", "an earlier print");
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(print_to(models + "old.pdf"), "");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"File Already Exists - Overwrite It?"});
  EXPECT_EQ(tree.read("models/old.pdf"), "an earlier print");
}

// The file offered for a print job is the job's name once, in the model's
// folder, however the job is named: a plot by the model's whole path, a
// report by its title and the model.
TEST_F(WindowFileChooser, PrintToFileOffersTheModelsFolderOnce) {
  const struct {
    std::string job, offered;
  } cases[] = {
      {"District.pdf", models + "District.pdf"},
      {models + "District.pdf", models + "District.pdf"},
      {"Pipe Model Data Report - " + models + "District.pdf", models + "District.pdf"},
      {"C:\\Models\\District.pdf", models + "District.pdf"},
  };
  for (const auto& c : cases) {
    std::string offered;
    modal_driver() = [&](QDialog& d) {
      d.show();
      auto& chooser = dynamic_cast<GetFileShort&>(d);
      offered = combo_text(chooser.DAT_FILENAME);
      chooser.CMD_CANCEL_Click();
    };
    EXPECT_EQ(Ask_Print_File(c.job), "") << c.job;
    EXPECT_EQ(offered, c.offered) << c.job;
  }
}

TEST_F(WindowFileChooser, TypedPatternFiltersAndStaysOpen) {
  std::string d1 = tree.folder("d1");
  tree.write("d1/a.csv", "1");
  tree.write("d1/b.txt", "1");
  choose(d1 + "b.txt", 0, "", [&](GetFileShort& d) {
    type(d, "*.csv");
    d.CMD_CONTINUE_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.FILE_LST->names(), std::vector<std::string>{"a.csv"});
    d.CMD_CANCEL_Click();
  });
}

TEST_F(WindowFileChooser, DeleteKeyMovesTheNamedFileToTheTrash) {
  std::string d1 = tree.folder("d2");
  tree.write("d2/old.csv", "1");
  tree.write("d2/keep.csv", "1");
  test::TempTree trash_home;
  ::setenv("XDG_DATA_HOME", trash_home.root.c_str(), 1);
  choose(d1 + "old.csv", 0, "", [&](GetFileShort& d) {
    EXPECT_EQ(combo_text(d.DAT_FILENAME), d1 + "old.csv");  // the start file is selected
    nv::platform::script_answers({NV_ID_NO});
    d.FILE_LST_KeyUp(Qt::Key_Delete);
    EXPECT_TRUE(std::filesystem::exists(d1 + "old.csv"));
    nv::platform::script_answers({NV_ID_YES});
    d.FILE_LST_KeyUp(Qt::Key_Delete);
    EXPECT_FALSE(std::filesystem::exists(d1 + "old.csv"));
    EXPECT_EQ(d.FILE_LST->names(), std::vector<std::string>{"keep.csv"});
    EXPECT_EQ(combo_text(d.DAT_FILENAME), d1 + "*.*");
    d.CMD_CANCEL_Click();
  });
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{"Delete The Selected File...", "Delete The Selected File..."}));
}

TEST_F(WindowFileChooser, KeepsItsSizeOverOpenings) {
  std::vector<QSize> sizes;
  auto open = [&](const QSize& resize_to = QSize()) {
    // Each time another window was measured last, with a frame that is not
    // the chooser's (a fixed dialog's, without a resize handle; offscreen
    // the chooser's own frame differs again).
    known_window_frame() = QMargins(1, 24, 1, 5);
    choose(models + "x.txt", 0, "", [&](GetFileShort& d) {
      sizes.push_back(d.size());
      if (resize_to.isValid()) d.resize(resize_to);
      d.CMD_CANCEL_Click();
    });
  };
  open();  // the first opening sizes it to its controls and saves its place
  for (int i = 0; i < 4; ++i) open();
  ASSERT_EQ(sizes.size(), 5u);
  for (size_t i = 2; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], sizes[1]) << "opening " << i + 1;
  // A size the user gave it is kept, and then kept again.
  const QSize wider = sizes[1] + QSize(60, 40);
  open(wider);
  open();
  open();
  EXPECT_EQ(sizes[6], wider);
  EXPECT_EQ(sizes[7], wider);
}

TEST_F(WindowFileChooser, HistoryKeepsNineExistingFilesAndCancelWritesNone) {
  std::string lines;
  for (int i = 0; i < 11; ++i) {
    std::string f = tree.path("h" + std::to_string(i) + ".txt");
    if (i != 2 && i != 5) tree.write("h" + std::to_string(i) + ".txt", "x");
    lines += f + "\r\n";
  }
  tree.write("settings/nvfiles.ini", lines);
  choose(tree.path("h0.txt"), 0, "", [&](GetFileShort& d) {
    auto items = combo_items(d.DAT_FILENAME);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[2], tree.path("h3.txt"));
    EXPECT_EQ(items[8], tree.path("h10.txt"));
    d.CMD_CANCEL_Click();
  });
  EXPECT_EQ(tree.read("settings/nvfiles.ini"), lines);

  // An accepted name goes first; names without an extension are dropped.
  choose(tree.path("h4.txt"), 0, "", [&](GetFileShort& d) {
    type(d, tree.path("h4.txt"));
    d.CMD_CONTINUE_Click();
  });
  std::string now = tree.read("settings/nvfiles.ini");
  EXPECT_EQ(now.substr(0, now.find("\r\n")), tree.path("h4.txt"));
  EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 9);  // h4 once, the 8 others
}

// ------------------------------------------------------------------ model chooser

class WindowModelChooser : public test::WindowTest {
 protected:
  std::string choose(std::string start, int16_t mode, const std::function<void(GetModel&)>& step) {
    modal_driver() = [&](QDialog& d) {
      d.show();
      step(dynamic_cast<GetModel&>(d));
    };
    Choose_File(start, "Norvanta Model Name...", mode, settings_globals().Dialog_Result, kModelChooser);
    return start;
  }
  void header(const std::string& rel, const std::string& tag = "NV10.0") { tree.write(rel, tag + "\r\n"); }
};

TEST_F(WindowModelChooser, RecentModelsSkipMissingAndCancelWritesNone) {
  std::string lines;
  for (int i = 0; i < 14; ++i) {
    std::string rel = "models/m" + std::to_string(i) + ".hdr";
    if (i != 1 && i != 3) header(rel);
    lines += tree.path(rel) + "\r\n";
  }
  tree.write("settings/nvmodels.ini", lines);
  choose(models + "*.hdr", 0, [&](GetModel& d) {
    auto items = combo_items(d.DAT_FILENAME);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], tree.path("models/m0.hdr"));
    EXPECT_EQ(items[1], tree.path("models/m2.hdr"));
    EXPECT_EQ(items[8], tree.path("models/m10.hdr"));
    d.CMD_Click(1);
  });
  EXPECT_EQ(settings_globals().Dialog_Result, -1);
  EXPECT_EQ(tree.read("settings/nvmodels.ini"), lines) << "the pattern it opened with pushed out no model";
}

TEST_F(WindowModelChooser, ChosenPathRecordedOnceOtherKindsDropped) {
  header("models/a.hdr");
  header("models/b.hdr");
  tree.write("models/c.txt", "x");
  tree.write("settings/nvmodels.ini", models + "b.hdr\r\n" + models + "c.txt\r\n" + models + "a.hdr\r\n");
  std::string got = choose(models + "*.hdr", 0, [&](GetModel& d) {
    set_combo_text(d.DAT_FILENAME, models + "a.hdr");
    d.CMD_Click(0);
  });
  EXPECT_EQ(got, models + "a.hdr");
  EXPECT_EQ(tree.read("settings/nvmodels.ini"), models + "a.hdr\r\n" + models + "b.hdr\r\n");
}

// File > Open takes a model by its name as the box asks for it, with or
// without the header's extension; a missing one is still not found.
TEST_F(WindowModelChooser, AModelOpensByItsNameWithOrWithoutTheExtension) {
  header("models/District.hdr");
  for (const std::string& typed : std::vector<std::string>{"District", "District.hdr", models + "District"}) {
    std::string got = choose(models + "*.hdr", 0, [&](GetModel& d) {
      set_combo_text(d.DAT_FILENAME, typed);
      d.CMD_Click(0);
    });
    EXPECT_EQ(settings_globals().Dialog_Result, 0) << typed;
    EXPECT_EQ(got, models + "District.hdr") << typed;
    const auto said = take_messages();
    EXPECT_TRUE(said.empty()) << typed << ": " << (said.empty() ? "" : said[0]);
  }
  choose(models + "*.hdr", 0, [&](GetModel& d) {
    set_combo_text(d.DAT_FILENAME, "Gone");
    d.CMD_Click(0);
    EXPECT_TRUE(d.isVisible());
    d.CMD_Click(1);
  });
  EXPECT_EQ(take_messages(), std::vector<std::string>{"File Not Found..."});
}

TEST_F(WindowModelChooser, ContinueRules) {
  header("models/Net1.hdr");
  header("models/Net2.hdr");
  header("models/Other.hdr");
  // Mode 2 onto an existing model: the overwrite question, then the name
  // without the extension it was typed without.
  nv::platform::script_answers({NV_ID_YES});
  std::string got = choose(models + "x.hdr", 2, [&](GetModel& d) {
    set_combo_text(d.DAT_FILENAME, "Net1");
    d.CMD_Click(0);
  });
  EXPECT_EQ(got, models + "Net1");
  auto msgs = take_messages();
  EXPECT_EQ(msgs, std::vector<std::string>{"File Already Exists - Overwrite It?"});
  // A name with "*" filters the grid and keeps the dialog open; mode 0 of
  // a missing model says so and stays; mode 1 asks.
  choose(models + "*.hdr", 0, [&](GetModel& d) {
    EXPECT_EQ(d.FILE_GRD->rowCount(), 4);
    set_combo_text(d.DAT_FILENAME, "net*");
    d.CMD_Click(0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.FILE_LST->pattern(), "net*.hdr");
    set_combo_text(d.DAT_FILENAME, "Net*.x");
    d.CMD_Click(0);
    EXPECT_EQ(d.FILE_LST->pattern(), "Net*.hdr");
    ASSERT_EQ(d.FILE_GRD->rowCount(), 3);
    EXPECT_EQ(d.FILE_GRD->item(1, 0)->text().toStdString(), "Net1.hdr");
    set_combo_text(d.DAT_FILENAME, "Gone.hdr");
    d.CMD_Click(0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(take_messages(), std::vector<std::string>{"File Not Found..."});
    d.Tag = "1";
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_Click(0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(take_messages(), std::vector<std::string>{"File Does Not Exist - Create It?"});
    d.CMD_Click(1);
  });
  // A drive-relative entry gets its separator.
  ChosenName c = split_chosen_text("D:Net1.hdr", models);
  EXPECT_EQ(c.folder, "D:\\");
  EXPECT_EQ(c.name, "Net1.hdr");
}

TEST_F(WindowModelChooser, StatisticsCountRecordsByVersion) {
  header("models/ten.hdr");
  tree.write("models/ten.ndt", std::string(2200, '\0'));
  tree.write("models/ten.pdt", std::string(280 * 3 + 100, '\0'));  // 3.36 records: 3
  tree.write("models/ten.nts", "first\r\nsecond\r\n");
  header("models/nine.hdr", "NV9.0");
  tree.write("models/nine.ndt", std::string(1940, '\0'));
  tree.write("models/nine.cdt", std::string(162 * 4, '\0'));
  header("models/old.hdr", "NV40");
  ModelStatistics ten = Model_Statistics(models + "ten.hdr");
  EXPECT_EQ(ten.text.substr(0, ten.text.find("Nodes")), "Last Modified With Norvanta Version:  10.0\r\n\r\n");
  EXPECT_NE(ten.text.find("Nodes: 10 Items\r\n   Modified: "), std::string::npos);
  EXPECT_NE(ten.text.find("Pipes: 3 Items\r\n"), std::string::npos);
  EXPECT_EQ(ten.text.find("Customers"), std::string::npos);
  EXPECT_NE(ten.text.find("\r\nNotes: \r\nfirst\r\nsecond\r\n"), std::string::npos);
  ModelStatistics nine = Model_Statistics(models + "nine.hdr");
  EXPECT_NE(nine.text.find("Version:  9.0"), std::string::npos);
  EXPECT_NE(nine.text.find("Nodes: 10 Items"), std::string::npos);
  EXPECT_NE(nine.text.find("Pipes: None Found!\r\n"), std::string::npos);
  EXPECT_NE(nine.text.find("Customers: 4 Items"), std::string::npos);
  EXPECT_EQ(Model_Statistics(models + "old.hdr").text,
            "Vintage Or Unknown File Format.\r\n\r\nUnable To Display Statistics Or Preview.");
  EXPECT_EQ(Model_Statistics(models + "new model.hdr").text, "");  // a name File > New is given
  // Files that are no models: their size.
  tree.write("models/big.bin", std::string(2500000, 'x'));
  tree.write("models/mid.bin", std::string(1499, 'x'));
  tree.write("models/small.bin", std::string(999, 'x'));
  EXPECT_EQ(Model_Statistics(models + "big.bin").text.substr(0, 25), " Size: 2.5 MBytes - Modif");
  EXPECT_EQ(Model_Statistics(models + "mid.bin").text.substr(0, 25), " Size: 1.5 KBytes - Modif");
  EXPECT_EQ(Model_Statistics(models + "small.bin").text.substr(0, 24), " Size: 999 Bytes - Modif");
  EXPECT_EQ(Model_Statistics(models + "none.bin").text, " Not Found!");
  // A pattern, as the box shows on opening and after a folder change.
  for (const char* pattern : {"*.hdr", "Net?.hdr", "*"}) {
    const ModelStatistics st = Model_Statistics(models + pattern);
    EXPECT_TRUE(st.changes) << pattern;
    EXPECT_EQ(st.text, "") << pattern;
  }
}

// The name box follows the folder list: opened on the model folder's
// pattern (as File > Open opens it), the box shows the pattern of each folder
// the user enters, the grid that folder's models, and a model picked there
// is the one chosen.
TEST_F(WindowModelChooser, NameBoxShowsThePatternOfTheFolderNowChosen) {
  const std::string to = "/srv/models/";
  const struct {
    const char* text;
    std::string shown;
  } cases[] = {
      {"/opt/nv/bin/*.hdr", to + "*.hdr"},  // a pattern of another folder
      {"/a/b/Net1.hdr", to + "Net1.hdr"},   // a path: its name, in the new folder
      {"C:\\old\\Net2.hdr", to + "Net2.hdr"},
      {"net*", to + "net*"},  // a bare pattern
      {"/a/b/", to},
      {"Net1.hdr", "Net1.hdr"},  // a bare name is read in the lists' folder anyway
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text_in_folder(c.text, to), c.shown) << c.text;
  EXPECT_EQ(text_in_folder("/a/*.hdr", "/srv/m"), "/srv/m/*.hdr");

  header("models/Start.hdr");
  header("samples/District.hdr");
  header("samples/deeper/Inner.hdr");
  const std::string samples = tree.folder("samples");
  auto enter = [](GetModel& d, const char* name) {
    const auto found = d.DIR_LST->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    emit d.DIR_LST->itemActivated(found[0]);  // as a double click
  };
  std::string got = choose(models + "*.hdr", 0, [&](GetModel& d) {
    EXPECT_EQ(combo_text(d.DAT_FILENAME), models + "*.hdr");
    enter(d, "[..]");
    EXPECT_EQ(combo_text(d.DAT_FILENAME), tree.folder() + "*.hdr");
    enter(d, "samples");
    EXPECT_EQ(combo_text(d.DAT_FILENAME), samples + "*.hdr");
    EXPECT_EQ(d.PNL->toPlainText(), "");
    ASSERT_EQ(d.FILE_GRD->rowCount(), 2);
    EXPECT_EQ(d.FILE_GRD->item(1, 0)->text(), "District.hdr");
    enter(d, "deeper");
    EXPECT_EQ(combo_text(d.DAT_FILENAME), samples + "deeper/*.hdr");
    enter(d, "[..]");
    d.FILE_GRD_Click(1, 0);
    EXPECT_EQ(combo_text(d.DAT_FILENAME), samples + "District.hdr");
    EXPECT_NE(d.PNL->toPlainText().toStdString().find("Version:  10.0"), std::string::npos);
    // A picked model's name moves with the lists; Continue takes the folder shown.
    enter(d, "deeper");
    EXPECT_EQ(combo_text(d.DAT_FILENAME), samples + "deeper/District.hdr");
    enter(d, "[..]");
    d.CMD_Click(0);
  });
  EXPECT_EQ(settings_globals().Dialog_Result, 0);
  EXPECT_EQ(got, samples + "District.hdr");
  EXPECT_TRUE(take_messages().empty());
}

// The file chooser's name box follows its folder list the same way.
TEST_F(WindowFileChooser, NameBoxShowsThePatternOfTheFolderNowChosen) {
  const std::string specs = tree.folder("specs");
  tree.write("specs/a.pfs", "x");
  tree.folder("specs/old");
  choose(specs + "old/*.pfs", 0, "", [&](GetFileShort& d) {
    EXPECT_EQ(combo_text(d.DAT_FILENAME), specs + "old/*.pfs");
    const auto up = d.DIR_LST->findItems("[..]", Qt::MatchExactly);
    ASSERT_EQ(up.size(), 1);
    emit d.DIR_LST->itemActivated(up[0]);
    EXPECT_EQ(combo_text(d.DAT_FILENAME), specs + "*.pfs");
    EXPECT_EQ(d.FILE_LST->names(), std::vector<std::string>{"a.pfs"});
    d.CMD_CANCEL_Click();
  });
}

TEST_F(WindowModelChooser, GridSortsAndDeleteKeyKeepsTheOpenModel) {
  header("models/b.hdr");
  header("models/a.hdr");
  header("models/c.hdr");
  tree.write("models/a.ndt", std::string(440, '\0'));
  settings_globals().Current_Model = models + "b";
  choose(models + "*.hdr", 0, [&](GetModel& d) {
    ASSERT_EQ(d.FILE_GRD->rowCount(), 4);
    auto name = [&](int r) { return d.FILE_GRD->item(r, 0)->text().toStdString(); };
    d.FILE_GRD_Click(0, 0);  // descending first
    EXPECT_EQ(name(1) + name(2) + name(3), "c.hdrb.hdra.hdr");
    d.FILE_GRD_Click(0, 0);
    EXPECT_EQ(name(1) + name(2) + name(3), "a.hdrb.hdrc.hdr");
    // A click on a row names it and shows its statistics.
    d.FILE_GRD_Click(1, 0);
    EXPECT_EQ(combo_text(d.DAT_FILENAME), models + "a.hdr");
    EXPECT_NE(d.PNL->toPlainText().toStdString().find("Nodes: 2 Items"), std::string::npos);
    EXPECT_EQ(d.FILE_GRD->item(1, 0)->background().color(), QColor(223, 223, 255));
    // The open model's row: a beep, nothing deleted.
    d.FILE_GRD_Click(2, 0);
    d.FILE_GRD_KeyUp(46);
    EXPECT_TRUE(std::filesystem::exists(models + "b.hdr"));
    EXPECT_EQ(d.FILE_GRD->rowCount(), 4);
    EXPECT_TRUE(take_messages().empty());
    // Another row: asked, then moved to the trash.
    test::TempTree trash_home;
    ::setenv("XDG_DATA_HOME", trash_home.root.c_str(), 1);
    d.FILE_GRD_Click(1, 0);
    nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
    d.FILE_GRD_KeyUp(46);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(std::filesystem::exists(models + "a.hdr"));
    EXPECT_FALSE(std::filesystem::exists(models + "a.ndt"));
    EXPECT_EQ(d.FILE_GRD->rowCount(), 3);
    EXPECT_EQ(combo_text(d.DAT_FILENAME), models + "*.hdr");
    d.CMD_Click(1);
  });
  settings_globals().Current_Model.clear();
}

// Esc where a person presses it, in the name box that has the focus when
// a chooser opens: the box does not use the key, so it goes to the dialog.
void press_escape(ChooserDialog& d) {
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(d.DAT_FILENAME->lineEdit(), &e);
}

TEST_F(WindowModelChooser, EscapeIsCancelInBothChoosersAndEveryMode) {
  header("models/Old.hdr");
  tree.write("models/old.csv", "x");
  struct Case {
    int16_t kind, mode;
    const char* start;
  } cases[] = {{kModelChooser, 0, "Old.hdr"},      {kModelChooser, 1, "Old.hdr"},
               {kModelChooser, 2, "NewModel.hdr"}, {kFileChooser, 0, "old.csv"},
               {kFileChooser, 1, "old.csv"},       {kFileChooser, 2, "new.csv"}};
  for (const Case& c : cases) {
    const std::string start = models + c.start;
    bool open_after = true;
    modal_driver() = [&](QDialog& d) {
      d.show();
      auto& chooser = dynamic_cast<ChooserDialog&>(d);
      // A name typed but not taken: Esc drops it with the rest.
      set_combo_text(chooser.DAT_FILENAME, models + "Typed.hdr");
      press_escape(chooser);
      open_after = d.isVisible();
    };
    std::string path = start;
    settings_globals().Dialog_Result = 0;
    int16_t result = 0;
    Choose_File(path, "Pick...", c.mode, result, c.kind);
    EXPECT_FALSE(open_after) << c.start << " mode " << c.mode;
    EXPECT_EQ(result, -1) << c.start << " mode " << c.mode;
    EXPECT_EQ(settings_globals().Dialog_Result, -1);
    EXPECT_EQ(path, start) << "the caller's path stays";
  }
  EXPECT_TRUE(take_messages().empty());
  EXPECT_FALSE(std::filesystem::exists(models + "Typed.hdr"));
  EXPECT_FALSE(std::filesystem::exists(models + "NewModel.hdr"));
  EXPECT_FALSE(std::filesystem::exists(models + "new.csv"));
  EXPECT_FALSE(std::filesystem::exists(settings + "nvfiles.ini")) << "Esc remembers no file";
  EXPECT_FALSE(std::filesystem::exists(settings + "nvmodels.ini")) << "nor a model";
}

}  // namespace
}  // namespace nv::shell
