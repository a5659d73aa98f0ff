#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <fstream>
#include <map>
#include <regex>

#include "base/menu_seams.h"
#include "base/shell_menu_messages.h"
#include "platform/tests/file_size_limit.h"
#include "shell/SetProject.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

class WindowProject : public test::WindowTest {
 protected:
  std::string support, defs;
  std::vector<std::string> log;
  void SetUp() override {
    WindowTest::SetUp();
    reset_menu_seams();
    reset_menu_state();
    drive();
    support = tree.folder("support/settings");
    defs = tree.folder("support/definitions");
    auto& g = settings_globals();
    g.Support_Settings_Folder = support;
    g.Definitions_Folder = defs;
    g.Property_Folder = tree.folder("props");
    for (const char* f : {"pipe.ppf", "plastic.ppf"}) put(g.Property_Folder + f, "");
    put(support + "metric.dfs", "");
    put(support + "gas.fac", "10.1\r\n");
    put(support + "office.pfs", "");
    put(defs + "cust.ddf", "");
    put(defs + "mains.ddf", "");
    MenuSeams& m = menu_seams();
    m.Set_Att_Link = [this](int16_t k, int16_t t, const std::string& f) {
      log.push_back("link:" + std::to_string(k) + ":" + std::to_string(t) + ":" + f);
    };
    m.Make_Att_DB = [this](const std::string& b, int16_t k, const std::string& d) {
      log.push_back("table:" + taken_name(b) + ":" + std::to_string(k) + ":" + d);
    };
    m.Write_Att_Settings = [this](const std::string& b) { log.push_back("aat:" + taken_name(b)); };
    m.Apply_Default_Settings = [this](const std::string& p) { log.push_back("defaults:" + p); };
    m.Load_Background_Image = [this](int32_t i) { log.push_back("layer:" + std::to_string(i)); };
    m.CMD__Router = [this](int32_t c) { log.push_back("command:" + std::to_string(c)); };
    window_seams().Show_Editor = [this] { log.push_back("editor"); };
    neighbour_seams().Load_Fac_Table = [this](const std::string& p) { log.push_back("fac:" + p); };
  }
  // The new model's files are written in a stage beside it ("<folder>/.
  // <name>.nvsave-XXXXXX/<name>") and take its name whole: logged by that.
  static std::string taken_name(const std::string& written) {
    return std::regex_replace(written, std::regex("/\\.[^/]*\\.nvsave-[^/]*/"), "/");
  }
  void put(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static void pick(QComboBox* c, const char* text) {
    int i = c->findText(text);
    ASSERT_GE(i, 0) << text;
    c->setCurrentIndex(i);
  }
  // The entries after the fixed first ones, in name order (the folder's
  // listing order is the file system's).
  static std::vector<std::string> items(const QComboBox* c, size_t fixed = 1) {
    std::vector<std::string> v = combo_items(c);
    std::sort(v.begin() + static_cast<std::ptrdiff_t>(std::min(fixed, v.size())), v.end());
    return v;
  }
  std::string hdr(int16_t item) {
    char buf[260] = {};
    GetHdrVal(item, buf);
    return buf;
  }
};

TEST_F(WindowProject, ListsAndTheFourteenLineFile) {
  ASSERT_TRUE(Write_Sample_Model(models + "Town", {3, 0, true}));
  put(support + "Template A.hdr", "NV10.0\r\n");
  SetProject p;
  EXPECT_EQ(items(p.LST_MODEL), (std::vector<std::string>{"Default", "...Town", "Template A"}));
  EXPECT_EQ(items(p.LST_DEFAULT), (std::vector<std::string>{"Default", "metric"}));
  EXPECT_EQ(items(p.LST_PIPE_LUT, 0), (std::vector<std::string>{"pipe", "plastic"}));
  EXPECT_EQ(items(p.LST_CATT), (std::vector<std::string>{"", "cust", "mains"}));
  EXPECT_EQ(p.DAT[0]->text().toStdString(), models + "NewProject.hdr");
  // No last-choices file: Default and the pipe table everywhere.
  EXPECT_EQ(combo_text(p.LST_MODEL), "Default");
  EXPECT_EQ(combo_text(p.LST_PIPE_LUT), "pipe");
  EXPECT_FALSE(p.LST_CATT->isEnabled());
  pick(p.LST_DEFAULT, "metric");
  pick(p.LST_SERV_LUT, "plastic");
  pick(p.LST_PREF, "office");
  pick(p.LST_CATT, "cust");
  pick(p.LST_PATT, "mains");
  pick(p.LST_NATT, "cust");
  p.CK[0]->setChecked(true);
  p.CK_NATT->setChecked(true);
  const std::string gpj = support + "mine.gpj";
  p.Ini_IO(0, gpj);
  EXPECT_EQ(tree.read("support/settings/mine.gpj"),
            test::crlf_lines({"Default", "metric", "plastic", "Default", "pipe", "office", "cust", "mains",
                              " 1", " 0", " 1", "cust", "mains", "cust"}));
  SetProject q;
  q.Ini_IO(1, gpj);
  EXPECT_EQ(combo_text(q.LST_DEFAULT), "metric");
  EXPECT_EQ(combo_text(q.LST_SERV_LUT), "plastic");
  EXPECT_EQ(combo_text(q.LST_PREF), "office");
  EXPECT_EQ(combo_text(q.LST_NATT), "cust");
  EXPECT_TRUE(q.CK[0]->isChecked());
  EXPECT_FALSE(q.CK[1]->isChecked());
  EXPECT_TRUE(q.CK_NATT->isChecked());
  EXPECT_EQ(q.Cust_Def_Name, "cust");
  EXPECT_EQ(q.Pipe_Def_Name, "mains");
  // A text a list does not hold leaves it; a short file stops where it ends.
  put(support + "short.gpj", "Nothing Like This\r\nmetric\r\n");
  SetProject r;
  r.Ini_IO(1, support + "short.gpj");
  EXPECT_EQ(combo_text(r.LST_MODEL), "Default");
  EXPECT_EQ(combo_text(r.LST_DEFAULT), "metric");
  // Saved through the chooser under .txt: written as .gpj.
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<ChooserDialog&>(d);
    set_combo_text(c.DAT_FILENAME, support + "other.txt");
    c.Press_Continue();
  });
  int16_t save = 5;
  r.CMD_Click(save);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(std::filesystem::exists(support + "other.gpj"));
  EXPECT_FALSE(std::filesystem::exists(support + "other.txt"));
  // A template disables the settings it brings itself.
  pick(r.LST_MODEL, "...Town");
  r.LST_MODEL_Click();
  EXPECT_FALSE(r.LST_DEFAULT->isEnabled());
  EXPECT_FALSE(r.LST_PIPE_LUT->isEnabled());
  pick(r.LST_MODEL, "Default");
  r.LST_MODEL_Click();
  EXPECT_TRUE(r.LST_FAC->isEnabled());
}

TEST_F(WindowProject, FromTheDefaults) {
  put(settings + "dft_gcfg.ini", "graphics\r\n");
  SetProject p;
  const std::string base = models + "Main Street";
  p.DAT[0]->setText(QString::fromStdString(base + ".hdr"));
  pick(p.LST_PIPE_LUT, "plastic");
  pick(p.LST_DEFAULT, "metric");
  pick(p.LST_FAC, "gas");
  p.CK[0]->setChecked(true);
  p.CK_Click(0);
  pick(p.LST_CATT, "cust");
  for (const char* d : {"a.dxf", "b.dxf", "c.dxf"}) p.BACK_LST->addItem(QString::fromStdString(models + d));
  p.Make_Project();
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(settings_globals().Dialog_Result, 0);
  EXPECT_EQ(tree.read("models/Main Street.grf"), "graphics\r\n");
  EXPECT_EQ(hdr(48), "plastic");
  EXPECT_EQ(hdr(33), "0");
  EXPECT_TRUE(std::filesystem::exists(base + ".fac"));
  std::vector<std::string> expected = {"link:0:0:",
                                       "link:0:6:" + base + ".cdb",
                                       "table:" + base + ":0:" + defs + "cust.ddf",
                                       "link:1:0:",
                                       "link:2:0:",
                                       "aat:" + base,
                                       "fac:" + base + ".fac",
                                       "defaults:" + support + "metric.dfs",
                                       "layer:1",
                                       "layer:2",
                                       "layer:3",
                                       "editor",
                                       "command:5"};
  EXPECT_EQ(log, expected);
  // Three drawings, layers 1 to 3 in list order, each a DXF layer.
  ASSERT_EQ(GetImgVal(0, nullptr, 15), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    char buf[300] = {};
    GetImgVal(i, buf, 1);
    EXPECT_EQ(std::string(buf), models + std::string(1, char('a' + i - 1)) + ".dxf");
    EXPECT_EQ(GetImgVal(i, nullptr, 2), 2);
    EXPECT_EQ(GetImgVal(i, nullptr, 9), 10);
    EXPECT_EQ(GetImgVal(i, nullptr, 10), -2);
  }
}

TEST_F(WindowProject, FromATemplateAndWhatStopsIt) {
  ASSERT_TRUE(Write_Sample_Model(models + "Town", {3, 0, false}));
  put(models + "Town.dft", "town defaults\r\n");
  put(support + "Grid.hdr", "NV10.0\r\n");
  SetProject p;
  const std::string base = models + "From Town";
  p.DAT[0]->setText(QString::fromStdString(base + ".hdr"));
  // A template named without its folder that is not there changes nothing.
  p.LST_MODEL->addItem("Gone");
  pick(p.LST_MODEL, "Gone");
  p.Make_Project();
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kTemplateMissing});
  EXPECT_FALSE(std::filesystem::exists(base + ".hdr"));
  // "..." takes the model folder's model: its support files and header;
  // the lists the template covers are not applied.
  pick(p.LST_MODEL, "...Town");
  pick(p.LST_DEFAULT, "metric");
  pick(p.LST_PIPE_LUT, "plastic");
  p.Make_Project();
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(tree.read("models/From Town.dft"), "town defaults\r\n");
  EXPECT_NE(hdr(48), "plastic");
  for (const auto& l : log) EXPECT_EQ(l.rfind("defaults:", 0), std::string::npos) << l;
  // A cancelled save question of the open model stops before any file,
  // with the normal pointer back.
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_CANCEL});
  p.DAT[0]->setText(QString::fromStdString(models + "Third.hdr"));
  take_messages();
  p.Make_Project();
  EXPECT_FALSE(std::filesystem::exists(models + "Third.hdr"));
  EXPECT_EQ(helper_globals().Busy_Flag, 0);
  EXPECT_EQ(helper_globals().Mouse_Pointer, 0);
  Drop_Model_Changes();
}

TEST_F(WindowProject, ContinueChecksTheNameAndDesignMethods) {
  SetProject p;
  p.BACK_LST->addItem("x.dxf");
  // A folder that does not exist.
  p.DAT[0]->setText(QString::fromStdString(models + "nowhere/New.hdr"));
  p.CMD_CONTINUE_Click();
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kBadModelPath});
  EXPECT_TRUE(settings_globals().Current_Model.empty());
  // An existing model, not to be overwritten.
  put(models + "Old.hdr", "NV10.0\r\n");
  p.DAT[0]->setText(QString::fromStdString(models + "Old.hdr"));
  nv::platform::script_answers({NV_ID_NO});
  p.CMD_CONTINUE_Click();
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kModelExists});
  EXPECT_EQ(tree.read("models/Old.hdr"), "NV10.0\r\n");
  // The last choices are kept at every Continue.
  EXPECT_TRUE(std::filesystem::exists(settings + "SetProject.ini"));
  // Design method 101: both links always, type 7, the boxes hidden.
  model_values().Design_Method = 101;
  menu_seams().Find_DM_Def_Files = [](int16_t) {
    return std::pair<std::string, std::string>("cust", "mains");
  };
  SetProject uk;
  EXPECT_TRUE(uk.CK[0]->isChecked());
  EXPECT_TRUE(uk.CK[0]->isHidden());
  EXPECT_EQ(combo_text(uk.LST_PATT), "mains");
  uk.DAT[0]->setText(QString::fromStdString(models + "UK.hdr"));
  log.clear();
  uk.Make_Project();
  EXPECT_EQ(log[1], "link:0:7:" + models + "UK.cdb");
  EXPECT_EQ(log[3], "link:1:0:");
  EXPECT_EQ(log[4], "link:1:7:" + models + "UK.pdb");
  EXPECT_EQ(log[5], "table:" + models + "UK:1:" + defs + "mains.ddf");
  // Design method 100 with the node box: the table is made, the link keeps
  // file type 0.
  model_values().Design_Method = 100;
  Drop_Model_Changes();
  SetProject dm;
  dm.CK[0]->setChecked(false);
  dm.CK[1]->setChecked(false);
  dm.CK_NATT->setChecked(true);
  pick(dm.LST_NATT, "cust");
  dm.DAT[0]->setText(QString::fromStdString(models + "Nodes.hdr"));
  log.clear();
  dm.Make_Project();
  EXPECT_EQ(log[2], "link:2:0:");
  EXPECT_EQ(log[3], "link:2:0:" + models + "Nodes.ndb");
  EXPECT_EQ(log[4], "table:" + models + "Nodes:2:" + defs + "cust.ddf");
}

// A new project over a saved model's name (the question answered Yes),
// with its header's write failing: the model standing there is kept, every
// file as it was and none in the trash, one box says so, and nothing is
// open. Without the limit the project takes the name whole: none of the
// old model's files (its settings and reports among them) stays beside it.
TEST_F(WindowProject, OverASavedModelItIsKeptUntilTheProjectsFilesStand) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string base = models + "Main Street";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 1, false}));
  for (const char* ext : {".chk", ".nts", ".gtx", ".clg", ".sum", ".ndt.bak"})
    put(base + ext, std::string("standing ") + ext);
  auto files = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(models))
      if (e.is_regular_file())
        out[e.path().string()] = tree.read("models/" + e.path().lexically_relative(models).string());
    return out;
  };
  const auto before = files();
  SetProject p;
  p.DAT[0]->setText(QString::fromStdString(base + ".hdr"));
  take_messages();
  {
    nv::test::FileSizeLimit l(100);
    p.Make_Project();
  }
  const auto said = take_messages();
  EXPECT_EQ(files(), before);
  EXPECT_FALSE(std::filesystem::exists(data + "Trash/files"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("The Model " + base + " Could Not Be Created", 0), 0u) << said[0];
  EXPECT_NE(said[0].find("The Model Already Saved As " + base + " Is Kept As It Was..."), std::string::npos)
      << said[0];
  EXPECT_EQ(startup_globals().Model_Loaded, 0);
  EXPECT_TRUE(settings_globals().Current_Model.empty());
  p.Make_Project();
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  for (const auto& [path, bytes] : files()) EXPECT_EQ(bytes.rfind("standing ", 0), std::string::npos) << path;
  size_t trashed = 0;
  for (const auto& e : std::filesystem::directory_iterator(data + "Trash/files"))
    trashed += e.is_regular_file();
  EXPECT_EQ(trashed, before.size());
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace nv::shell
