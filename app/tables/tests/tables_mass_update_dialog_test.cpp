// The mass update dialog: the types a model offers, every update and search
// type pair through a recording engine and then through the real one, an
// update as one undo step that Restore takes back (records and node loads)
// and only while it is the newest, the settings file and the saved searches
// read back into a fresh dialog, and the item summary's saved queries.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "lists/list_control.h"
#include "platform/desktop_hooks.h"
#include "tables/SetItemSum.h"
#include "base/shell_messages.h"
#include "tables/SetMassUpdate.h"
#include "tables/fnct_calc.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

namespace fs = std::filesystem;
using Set = std::vector<int32_t>;

int index_of(const QComboBox* c, int32_t code) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toInt() == code) return i;
  return -1;
}

std::vector<int32_t> codes(const QComboBox* c) {
  std::vector<int32_t> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(c->itemData(i).toInt());
  return out;
}

int32_t code(const QComboBox* c) { return c->currentIndex() >= 0 ? c->currentData().toInt() : -1; }

std::string read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class MassUpdateDialogTest : public nv::editor::test::EditorTest {
 protected:
  fs::path dir;
  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::reset_query_memory();
    nv::editor::reset_query_state();
    nv::editor::reset_query_seams();
    reset_mass_update_engine();
    nv::editor::editor_seams().Query_Caller = 0;
    auto& g = nv::shell::settings_globals();
    g.Preferences[4] = 1;  // undo on
    g.Preferences[8] = 0;
    dir = fs::temp_directory_path() / ("nv_mup_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    g.Settings_Folder = dir.string() + "/";
    build_model(true);
    nv::editor::Undo_Init();
    messages();
  }
  void TearDown() override {
    reset_mass_update_engine();
    nv::editor::editor_seams().Query_Caller = 0;
    nv::editor::reset_query_seams();
    nv::platform::unfix_clock();
    fs::remove_all(dir);
    EditorTest::TearDown();
  }

  // Nodes 1-5 in a row joined by pipes 1-4, pipe 5 joining 1 and 3; pipe
  // lengths 100..500, node base loads 10..50; customers 1 and 2 on pipe 1,
  // 3 on pipe 2, 4 on none, loads per unit 100..400, half to each end
  // node; with `annotation` two user texts, two symbols and a line.
  static void build_model(bool annotation, int32_t customers = 4) {
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}},
                                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 3}}, customers);
    for (int32_t p = 1; p <= 5; ++p) {
      SetPdtVal(p, 9, "", 100.0f * p);
      SetPdtVal(p, 11, "", 1);
    }
    DefaultFac();
    ResetPipeFacSettings(1, 5, 0, "PSIG", 0);
    for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 305, "", 10.0f * n);
    const int32_t mains[] = {1, 1, 2, 0};
    int16_t step = 0;
    for (int32_t c = 1; c <= customers; ++c) {
      SetCdtVal(c, 403, "", 3);
      SetCdtVal(c, 404, "", 100 * c);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 421, "", 1);
      SetCdtVal(c, 426, "", 1);
      if (mains[c - 1] != 0) {
        SetCdtVal(c, 433, "", mains[c - 1]);
        nv::editor::Attach_Cust_To_Pipe(c, mains[c - 1], step);
      }
    }
    if (!annotation) return;
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    for (const char* text : {"Alpha", "Beta"}) {
      ReallocTXY(nv::editor::gtx_count() + 1);
      UpdateTXY(GetNextGtxCnt(), 100, 250, 5, 0, 0, 0, 0, 0, 0, text);
    }
    add_ugd(0, 600, 200, 600, 200);
    add_ugd(0, 650, 200, 650, 200);
    add_ugd(1, 600, 300, 650, 300);
    ResetFacSettings();
  }
  static void add_ugd(int16_t type, double x1, double y1, double x2, double y2) {
    ReallocUgd(nv::editor::ugd_count() + 1);
    const int32_t r = GetNextUgdCnt();
    UpdateUGDXY(r, type, x1, y1, 0, x2, y2, 0, 0, 0, 0, 1, 0);
    SetUgdVal(r, 701, GetNextUgdId());
    SetUgdVal(r, 702, type);
  }
  // Linked attribute tables (one editable field each) attached to every kind.
  static void attach_attributes(int16_t file_type = 6) {
    for (int16_t k : {nv::data::kAttCust, nv::data::kAttPipe, nv::data::kAttNode}) {
      auto& s = nv::data::att_state().kinds[size_t(k)];
      s.settings.File_Type = file_type;
      s.settings.Attached = 1;
      s.settings.Field_Count = 1;
      s.Field_Defs.resize(2);
      s.Field_Defs[1].Field_Name = "ROOMS";
      s.Field_Defs[1].Display_Text = "Rooms";
      s.Field_Defs[1].Field_Type = 4;
      s.Field_Defs[1].Edit_Flag = 1;
    }
  }

  // Close deletes the window once the event loop comes round.
  static void close(std::unique_ptr<SetMassUpdate> d) {
    d.release()->CMD_CLOSE_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static std::unique_ptr<SetMassUpdate> open() {
    auto d = std::make_unique<SetMassUpdate>();
    d->Form_Load();
    return d;
  }
  // A choice as the user makes it: the entry, then its click.
  template <class Handler>
  static void pick(SetMassUpdate& d, QComboBox* c, int32_t entry, Handler handler) {
    const int i = index_of(c, entry);
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " " << entry;
    c->setCurrentIndex(i);
    (d.*handler)();
  }
  static void update_type(SetMassUpdate& d, int16_t t) {
    pick(d, d.LST_MUP_TYPE, t, &SetMassUpdate::LST_MUP_TYPE_Click);
  }
  static void search_type(SetMassUpdate& d, int16_t t) {
    pick(d, d.LST_SEL_TYPE, t, &SetMassUpdate::LST_SEL_TYPE_Click);
  }
  static void where_only(SetMassUpdate& d) {
    d.OPT_WHERE->setChecked(true);
    d.OPT_WHERE_Click();
  }
  // Update `field` to `value` where `where` `relation` `to`.
  static void condition(SetMassUpdate& d, int16_t field, const std::string& value, int16_t where,
                        int16_t relation, const std::string& to) {
    pick(d, d.LST_SET, field, &SetMassUpdate::LST_SET_Click);
    d.LST_EQUAL->setEditText(QString::fromStdString(value));
    where_only(d);
    pick(d, d.LST_WHERE, where, &SetMassUpdate::LST_WHERE_Click);
    d.LST_IS->setCurrentIndex(index_of(d.LST_IS, relation));
    d.LST_TO->setEditText(QString::fromStdString(to));
  }
  static Set changed(double (*get)(int32_t, char*, int32_t), int16_t field, int32_t count, double was_of_1,
                     double step) {
    Set out;
    for (int32_t r = 1; r <= count; ++r)
      if (std::abs(get(r, nullptr, field) - (was_of_1 + step * (r - 1))) > 1e-3) out.push_back(r);
    return out;
  }
};

TEST_F(MassUpdateDialogTest, TypesOfferedByWhatTheModelHolds) {
  auto d = open();
  EXPECT_EQ(d->windowTitle().toStdString(), "Mass Update Specifications...");
  EXPECT_EQ(codes(d->LST_MUP_TYPE), (std::vector<int32_t>{4, 2, 3, 1, 8, 9}));  // by caption
  attach_attributes();
  d = open();
  EXPECT_EQ(codes(d->LST_MUP_TYPE), (std::vector<int32_t>{20, 4, 26, 2, 22, 3, 1, 8, 9}));
  // An Excel table is searched but never updated.
  attach_attributes(8);
  d = open();
  EXPECT_EQ(codes(d->LST_MUP_TYPE), (std::vector<int32_t>{4, 2, 3, 1, 8, 9}));
  update_type(*d, 3);
  EXPECT_EQ(codes(d->LST_SEL_TYPE), (std::vector<int32_t>{2, 22, 3}));
  nv::data::reset_att_state();
  build_model(false, 0);
  d = open();
  EXPECT_EQ(codes(d->LST_MUP_TYPE), (std::vector<int32_t>{2, 3}));
  nv::editor::test::make_model({}, {}, 0);
  d = open();
  EXPECT_EQ(d->LST_MUP_TYPE->count(), 0);
  EXPECT_EQ(d->LST_SET->count(), 0);
}

TEST_F(MassUpdateDialogTest, EveryPairPassesItsSearchModeToTheEngine) {
  attach_attributes();
  struct Call {
    int16_t target, field, relation, mode;
  };
  std::vector<Call> calls;
  mass_update_engine().Run_Item_Search = [&](int16_t target, int16_t field, int16_t& relation,
                                             const std::string&, int32_t, int16_t& mode) {
    calls.push_back({target, field, relation, mode});
  };
  int applied = 0;
  mass_update_engine().Apply_Field_Update = [&](int16_t, const std::string&, int16_t, std::optional<int32_t>,
                                                const std::string&) { ++applied; };
  // Update type: its search types, the default first, with each one's mode.
  const std::map<int16_t, std::vector<std::pair<int16_t, int16_t>>> pairs = {
      {1, {{1, 1}}},
      {2, {{2, 2}, {3, 14}}},
      {3, {{3, 3}, {22, 21}, {2, 15}}},
      {4, {{4, 4}, {20, 12}, {3, 16}}},
      {8, {{8, 8}}},
      {9, {{9, 9}}},
      {20, {{4, 13}, {20, 17}, {3, 23}}},
      {22, {{3, 19}, {22, 18}, {2, 24}}},
      {26, {{2, 2}}},  // node attributes through the nodes' model data
  };
  auto d = open();
  for (const auto& [type, searches] : pairs) {
    update_type(*d, type);
    std::set<int32_t> want;
    for (const auto& s : searches) want.insert(s.first);
    const auto got = codes(d->LST_SEL_TYPE);
    EXPECT_EQ(std::set<int32_t>(got.begin(), got.end()), want) << type;
    EXPECT_EQ(code(d->LST_SEL_TYPE), searches.front().first) << type;
    for (const auto& [search, mode] : searches) {
      EXPECT_EQ(Mass_Update_Search_Mode(type, search), mode);
      search_type(*d, search);
      where_only(*d);
      // A number, which a numeric field's search value must be; a coded
      // field's first entry, the only values it is searched by.
      if (nv::lists::ComboBoxList(d->LST_TO).tag() == "3" && d->LST_TO->count() > 0)
        d->LST_TO->setCurrentIndex(0);
      else if (d->LST_TO->isEditable())
        d->LST_TO->setEditText("1");
      calls.clear();
      d->CMD_APPLY_Click();
      ASSERT_EQ(calls.size(), 1u) << type << " by " << search << ": " << ::testing::PrintToString(messages())
                                  << " " << d->LST_TO->currentText().toStdString() << " "
                                  << nv::lists::ComboBoxList(d->LST_TO).tag();
      EXPECT_EQ(calls[0].mode, mode) << type << " by " << search;
      EXPECT_EQ(calls[0].target, code(d->LST_SET)) << type;
      EXPECT_EQ(calls[0].field, code(d->LST_WHERE)) << type << " by " << search;
      EXPECT_EQ(calls[0].relation, code(d->LST_IS)) << type << " by " << search;
      EXPECT_EQ(nv::editor::editor_seams().Query_Caller, 69);
    }
    // Every record: relation 12, the search lists disabled yet passed on.
    d->OPT_ALL->setChecked(true);
    d->OPT_ALL_Click();
    EXPECT_FALSE(d->LST_WHERE->isEnabled());
    EXPECT_FALSE(d->CMD_SAVE_SPEC->isEnabled());
    EXPECT_TRUE(d->LST_SPEC->isEnabled());
    calls.clear();
    d->CMD_APPLY_Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].relation, 12) << type;
  }
  EXPECT_GT(applied, 20);
  EXPECT_EQ(Mass_Update_Search_Mode(1, 2), 0);
  EXPECT_EQ(Mass_Update_Search_Mode(26, 3), 0);
}

TEST_F(MassUpdateDialogTest, RealEngineUpdatesWhatEachPairFinds) {
  // Pipe lengths 100..500, node loads 10..50, customer loads 100..400.
  const struct {
    int16_t type, search, field;
    const char* value;
    int16_t where, relation;
    const char* to;
    Set nodes, pipes, custs;
  } cases[] = {
      {2, 2, 305, "77", 305, 2, "25", {3, 4, 5}, {}, {}},
      {2, 3, 305, "77", 9, 1, "250", {1, 2, 3}, {}, {}},  // both end nodes of pipes 1, 2
      {3, 3, 11, "0.5", 9, 2, "250", {}, {3, 4, 5}, {}},
      {3, 2, 11, "0.5", 305, 0, "10", {}, {1, 5}, {}},  // the pipes at node 1
      {4, 4, 404, "7", 404, 2, "150", {}, {}, {2, 3, 4}},
      {4, 3, 404, "7", 9, 1, "150", {}, {}, {1, 2}},  // the customers of pipe 1
  };
  for (const auto& c : cases) {
    build_model(true);
    nv::editor::Undo_Init();
    auto d = open();
    update_type(*d, c.type);
    search_type(*d, c.search);
    condition(*d, c.field, c.value, c.where, c.relation, c.to);
    d->CMD_APPLY_Click();
    const std::string what = std::to_string(c.type) + " by " + std::to_string(c.search);
    EXPECT_EQ(changed(GetNdtVal, 305, 5, 10, 10), c.nodes) << what;
    EXPECT_EQ(changed(GetPdtVal, 11, 5, 1, 0), c.pipes) << what;
    EXPECT_EQ(changed(GetCdtVal, 404, 4, 100, 100), c.custs) << what;
    const size_t n = c.nodes.size() + c.pipes.size() + c.custs.size();
    EXPECT_EQ(messages(), (std::vector<std::string>{std::to_string(n) + " Records Were Updated..."})) << what;
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
    EXPECT_TRUE(d->data_changed());
  }
  // User text, symbols and lines, each through its own kind.
  build_model(true);
  auto d = open();
  update_type(*d, 9);
  condition(*d, 603, "7.5", 601, 0, "BETA");
  d->CMD_APPLY_Click();
  EXPECT_EQ(GetGtxVal(1, nullptr, 603), 5);
  EXPECT_EQ(GetGtxVal(2, nullptr, 603), 7.5);
  update_type(*d, 8);
  pick(*d, d->LST_SET, 709, &SetMassUpdate::LST_SET_Click);
  d->LST_EQUAL->setEditText("30");
  d->OPT_ALL->setChecked(true);
  d->OPT_ALL_Click();
  d->CMD_APPLY_Click();
  EXPECT_EQ(GetUgdVal(1, 709), 30);
  EXPECT_EQ(GetUgdVal(2, 709), 30);
  EXPECT_EQ(GetUgdVal(3, 709), 0);  // the line is no symbol
  messages();
}

// A text typed into a list of coded entries (a pipe's flow equation) names
// no entry: refused in one box, no record written, where it once wrote the
// code of no entry into every pipe.
TEST_F(MassUpdateDialogTest, ATextThatIsNoEntryOfACodedListIsRefused) {
  build_model(true);
  nv::editor::Undo_Init();
  auto d = open();
  update_type(*d, 3);
  pick(*d, d->LST_SET, 5, &SetMassUpdate::LST_SET_Click);
  ASSERT_EQ(nv::lists::ComboBoxList(d->LST_EQUAL).tag(), "3");
  std::vector<double> before;
  for (int32_t p = 1; p <= 5; ++p) before.push_back(GetPdtVal(p, nullptr, 5));
  d->LST_EQUAL->setEditText("+abc");
  d->OPT_ALL->setChecked(true);
  d->OPT_ALL_Click();
  messages();
  d->CMD_APPLY_Click();
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Value \"+abc\" Is Not An Entry Of Its List - No Records Were Updated..."),
            std::string::npos)
      << said[0];
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, 5), before[size_t(p - 1)]) << p;
}

// Every coded field of the nodes, pipes and customers given a value that
// names no entry, typed or the box emptied: refused in one box naming the
// field and the text, the walk never begun, nothing written. An emptied box
// once went to the update as the code -1, which three fields hold as a real
// entry (a pipe's "Facility Table" flow equation, its size group "None", a
// node's "No Intersection"): written into every record under "N Records
// Were Updated...".
TEST_F(MassUpdateDialogTest, EveryCodedFieldRefusesAValueThatNamesNoEntry) {
  int coded = 0;
  for (const int16_t type : {kMupNodes, kMupPipes, kMupCusts}) {
    auto probe = open();
    update_type(*probe, type);
    const std::vector<int32_t> fields = codes(probe->LST_SET);
    probe.reset();
    for (const int32_t field : fields) {
      for (const char* typed : {"", "No Such Entry"}) {
        auto d = open();
        update_type(*d, type);
        pick(*d, d->LST_SET, field, &SetMassUpdate::LST_SET_Click);
        const nv::lists::ComboBoxList equal(d->LST_EQUAL);
        if (equal.tag() != "3" || equal.count() == 0) break;
        if (*typed) ++coded;
        SCOPED_TRACE(std::to_string(field) + " \"" + typed + "\"");
        const std::string caption = d->LST_SET->currentText().toStdString();
        d->LST_EQUAL->setEditText(typed);
        d->OPT_ALL->setChecked(true);
        d->OPT_ALL_Click();
        messages();
        const int16_t cursor = nv::editor::undo_state().Undo_Cursor;
        // The field of every record as it stood, its text too.
        auto values = [&] {
          std::vector<std::string> out;
          for (int32_t r = 1; r <= 5; ++r) {
            char b[257] = {};
            const double v = type == kMupNodes  ? GetNdtVal(r, b, int16_t(field))
                             : type == kMupPipes ? GetPdtVal(r, b, int16_t(field))
                                                 : (r <= 4 ? GetCdtVal(r, b, int16_t(field)) : 0);
            out.push_back(std::to_string(v) + "|" + b);
          }
          return out;
        };
        const std::vector<std::string> before = values();
        messages();  // what reading the records said (a store's recording hook) is no word of the update's
        d->CMD_APPLY_Click();
        const std::vector<std::string> said = messages();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_NE(said[0].find("Value \"" + std::string(typed) +
                               "\" Is Not An Entry Of Its List - No Records Were Updated..."),
                  std::string::npos)
            << said[0];
        EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, cursor);
        EXPECT_EQ(values(), before);
        messages();
      }
    }
  }
  EXPECT_GT(coded, 20);
}

// A condition on a coded field whose text names no entry finds none:
// refused, no record written. It searched the code -1, which is the pipe
// flow equation's "Facility Table", and updated every pipe that entry holds.
TEST_F(MassUpdateDialogTest, AConditionNamingNoEntryOfACodedFieldIsRefused) {
  for (int32_t p = 1; p <= 5; ++p) SetPdtVal(p, 5, "", p <= 2 ? -1 : 1);
  auto d = open();
  update_type(*d, kMupPipes);
  condition(*d, 9, "777", 5, nv::editor::kRelEqual, "No Such Entry");
  ASSERT_EQ(nv::lists::ComboBoxList(d->LST_TO).tag(), "3");
  messages();
  d->CMD_APPLY_Click();
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find("Value \"No Such Entry\" Is Not An Entry Of Its List - No Records Were Updated..."),
            std::string::npos)
      << said[0];
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, 9), 100.0 * p) << p;
}

// The value box hands the update its whole text: a line end or NUL inside
// it is refused in the one-line words and nothing written, where "5<LF>7"
// was cut to 5 and written into every record; blanks around a number are
// none of it. The table of what each field takes is written beside the
// test's output.
TEST_F(MassUpdateDialogTest, TheValueBoxIsReadWholeALineEndInsideRefused) {
  const std::string kLine = nv::shell::msg::kMoreThanOneLine;
  const std::vector<std::string> texts = {"5\n7", "5\r7", std::string("5\0" "7", 3), "5\t7", " 12 "};
  std::string table = "| Field | Typed | Said | Pipe 1 holds |\n|---|---|---|---|\n";
  for (const int16_t field : {int16_t(9), int16_t(43)}) {
    for (const std::string& typed : texts) {
      std::string shown;
      for (char ch : typed) shown += ch == '\n' ? "<LF>" : ch == '\r' ? "<CR>" : ch == '\0' ? "<NUL>" : ch == '\t' ? "<TAB>" : std::string(1, ch);
      SCOPED_TRACE(std::to_string(field) + " " + shown);
      auto d = open();
      update_type(*d, kMupPipes);
      pick(*d, d->LST_SET, field, &SetMassUpdate::LST_SET_Click);
      d->LST_EQUAL->setEditText(QString::fromLatin1(typed.data(), int(typed.size())));
      d->OPT_ALL->setChecked(true);
      d->OPT_ALL_Click();
      messages();
      char b[257] = {};
      std::vector<std::string> before;
      for (int32_t p = 1; p <= 5; ++p) {
        std::memset(b, 0, sizeof b);
        before.push_back(std::to_string(GetPdtVal(p, b, field)) + "|" + b);
      }
      d->CMD_APPLY_Click();
      const std::vector<std::string> said = messages();
      std::vector<std::string> after;
      for (int32_t p = 1; p <= 5; ++p) {
        std::memset(b, 0, sizeof b);
        after.push_back(std::to_string(GetPdtVal(p, b, field)) + "|" + b);
      }
      const bool lines = typed.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
      if (lines) {
        EXPECT_EQ(said, std::vector<std::string>{kLine});
        EXPECT_EQ(after, before);
      }
      if (typed == " 12 " && field == 9) {
        EXPECT_EQ(GetPdtVal(1, nullptr, 9), 12);
      }
      std::memset(b, 0, sizeof b);
      const double held = GetPdtVal(1, b, field);
      table += "| " + std::to_string(field) + " | `" + shown + "` | " + (said.empty() ? std::string("-") : said[0]) +
               " | " + (field == 43 ? "\"" + std::string(b) + "\"" : std::to_string(held)) + " |\n";
      if (after != before) nv::editor::CMD_Undo();
      messages();
    }
  }
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/tables_mass_update";
  fs::create_directories(out);
  std::ofstream(out + "/whole_value_box.md") << table;
}

// The search value of a numeric field as typed: one number or refused,
// nothing updated. "12abc" updated the pipe of length 12 and "5<LF>7" the
// one of 57, read by their leading digits.
TEST_F(MassUpdateDialogTest, ASearchValueThatIsNoNumberIsRefusedAndNothingUpdated) {
  const struct {
    const char* to;
    Set pipes;  // updated; none: refused
  } cases[] = {{"+-1", {}}, {"5\n7", {}}, {"12abc", {}}, {"1e400", {}}, {"1,5", {}}, {" 12 ", {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    build_model(true);
    SetPdtVal(1, 9, "", 12);
    SetPdtVal(2, 9, "", 57);
    nv::editor::Undo_Init();
    auto d = open();
    update_type(*d, 3);
    search_type(*d, 3);
    condition(*d, 11, "0.5", 9, nv::editor::kRelEqual, c.to);
    d->CMD_APPLY_Click();
    Set updated;
    for (int32_t p = 1; p <= 5; ++p)
      if (GetPdtVal(p, nullptr, 11) != 1) updated.push_back(p);
    EXPECT_EQ(updated, c.pipes);
    EXPECT_EQ(messages(),
              std::vector<std::string>{c.pipes.empty()
                                           ? "Invalid Number For The Search Value - Enter A Numeric Value..."
                                           : "1 Records Were Updated..."});
  }
}

TEST_F(MassUpdateDialogTest, OneUpdateIsOneStepThatRestoreTakesBackWithTheNodeLoads) {
  auto node_load = [](int32_t n) { return GetNdtVal(n, nullptr, 341); };
  // Pipe 1 (nodes 1-2) carries customers 1 and 2, pipe 2 (nodes 2-3)
  // customer 3, half of each load to each end.
  const double before[] = {150, 150 + 150, 150, 0, 0};
  for (int32_t n = 1; n <= 5; ++n) ASSERT_NEAR(node_load(n), before[n - 1], 1e-3) << n;
  auto d = open();
  update_type(*d, 4);
  pick(*d, d->LST_SET, 404, &SetMassUpdate::LST_SET_Click);
  d->LST_EQUAL->setEditText("*2");
  d->OPT_ALL->setChecked(true);
  d->OPT_ALL_Click();
  const int16_t cursor = nv::editor::undo_state().Undo_Cursor;
  d->CMD_APPLY_Click();
  EXPECT_EQ(messages(), (std::vector<std::string>{"4 Records Were Updated..."}));
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, cursor + 1);
  const double after[] = {300, 300 + 300, 300, 0, 0};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(node_load(n), after[n - 1], 1e-3) << n;
  // Restore after a save puts records back: a change to save again.
  nv::shell::Drop_Model_Changes();
  d->CMD_RESTORE_Click();
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(node_load(n), before[n - 1], 1e-3) << n;
  for (int32_t c = 1; c <= 4; ++c) EXPECT_EQ(GetCdtVal(c, nullptr, 404), 100 * c) << c;
  EXPECT_TRUE(messages().empty());
  // Its step is gone: a second Restore has nothing of its own.
  d->CMD_RESTORE_Click();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Nothing To Restore..."}));
  // Undo off: Restore is off for the whole opening.
  nv::shell::settings_globals().Preferences[4] = 0;
  EXPECT_FALSE(open()->CMD_RESTORE->isEnabled());
}

TEST_F(MassUpdateDialogTest, RestoreLeavesAnEditMadeElsewhere) {
  auto d = open();
  update_type(*d, 3);
  pick(*d, d->LST_SET, 11, &SetMassUpdate::LST_SET_Click);
  d->LST_EQUAL->setEditText("0.5");
  d->OPT_ALL->setChecked(true);
  d->OPT_ALL_Click();
  d->CMD_APPLY_Click();
  messages();
  // An edit in another window after the update.
  int16_t step = 1;
  nv::editor::Undo_Save_Node(1, step, 0);
  SetNdtVal(1, 305, "", 999);
  d->CMD_RESTORE_Click();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Nothing To Restore..."}));
  EXPECT_EQ(GetNdtVal(1, nullptr, 305), 999);
  EXPECT_EQ(GetPdtVal(2, nullptr, 11), 0.5f);
  // Once that edit is undone where it was made, the update is the newest
  // step again.
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(GetNdtVal(1, nullptr, 305), 10);
  d->CMD_RESTORE_Click();
  EXPECT_TRUE(messages().empty());
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, 11), 1) << p;
}

TEST_F(MassUpdateDialogTest, SettingsFileReadBackIntoAFreshDialog) {
  auto d = open();
  update_type(*d, 4);
  search_type(*d, 3);
  condition(*d, 404, "+5", 9, 2, "150");
  close(std::move(d));
  const fs::path ini = dir / "SetMassUpdate.ini";
  EXPECT_EQ(read(ini), " 4 \r\n 404 \r\n+5\r\n 3 \r\n 9 \r\n 2 \r\n150\r\n 0 \r\n-2147483643 \r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_EQ(nv::editor::query_memory().Last_Search_Field, 9);

  auto back = open();
  EXPECT_EQ(code(back->LST_MUP_TYPE), 4);
  EXPECT_EQ(code(back->LST_SET), 404);
  EXPECT_EQ(back->LST_EQUAL->currentText().toStdString(), "+5");
  EXPECT_EQ(code(back->LST_SEL_TYPE), 3);
  EXPECT_EQ(code(back->LST_WHERE), 9);
  EXPECT_EQ(code(back->LST_IS), 2);
  EXPECT_EQ(back->LST_TO->currentText().toStdString(), "150");
  EXPECT_TRUE(back->OPT_WHERE->isChecked());
  EXPECT_TRUE(back->LST_WHERE->isEnabled());

  // A picked colour comes back as the value box's background; every
  // record, the search lists disabled.
  update_type(*back, 2);
  pick(*back, back->LST_SET, 328, &SetMassUpdate::LST_SET_Click);
  back->show();
  back->LST_SET_Click();  // the colour chooser answers only a visible dialog
  nv::platform::script_colors({0x00336699});
  pick(*back, back->LST_EQUAL, 0, &SetMassUpdate::LST_EQUAL_Click);
  EXPECT_EQ(nv::lists::ComboBoxList(back->LST_EQUAL).back_color(), 0x00336699);
  back->OPT_ALL->setChecked(true);
  back->OPT_ALL_Click();
  close(std::move(back));
  auto colour = open();
  EXPECT_EQ(code(colour->LST_SET), 328);
  EXPECT_EQ(nv::lists::ComboBoxList(colour->LST_EQUAL).back_color(), 0x00336699);
  EXPECT_EQ(colour->LST_EQUAL->currentIndex(), -1);
  EXPECT_TRUE(colour->OPT_ALL->isChecked());
  EXPECT_FALSE(colour->LST_WHERE->isEnabled());
}

TEST_F(MassUpdateDialogTest, MissingOrDamagedSettingsFileOpensOnFirstEntries) {
  const fs::path ini = dir / "SetMassUpdate.ini";
  for (const std::string& bytes :
       {std::string(), std::string("\r\n\r\n"), std::string("x\r\n99999\r\n\0\0\r\n-1\r\n", 18),
        std::string(" 3 \r\n 9999 \r\n"), std::string(100000, '7'), std::string("1e400\r\n-40000\r\n")}) {
    std::ofstream(ini, std::ios::binary) << bytes;
    auto d = open();
    EXPECT_EQ(d->LST_MUP_TYPE->currentIndex(), bytes.rfind(" 3 ", 0) == 0 ? index_of(d->LST_MUP_TYPE, 3) : 0);
    EXPECT_GE(d->LST_SET->currentIndex(), 0);
    EXPECT_GE(d->LST_WHERE->currentIndex(), 0);
  }
  fs::remove(ini);
  auto d = open();
  EXPECT_EQ(d->LST_MUP_TYPE->currentIndex(), 0);
  EXPECT_TRUE(d->OPT_WHERE->isChecked());  // the all-records line reads as 0
  EXPECT_TRUE(d->LST_EQUAL->currentText().isEmpty());
}

TEST_F(MassUpdateDialogTest, SavedSearchComesBackWithItsItemType) {
  nv::platform::fix_clock({2026, 3, 4, 1, 2, 3});
  auto d = open();
  update_type(*d, 4);
  search_type(*d, 3);
  condition(*d, 404, "7", 9, 2, "150");
  const std::string field = d->LST_WHERE->currentText().toStdString();
  const std::string relation = d->LST_IS->currentText().toStdString();
  d->CMD_SAVE_SPEC_Click();
  d->CMD_SAVE_SPEC_Click();  // the same second: a name of its own
  EXPECT_EQ(read(dir / "372300.qry"),
            "Pipe Model Data: " + field + " " + relation + " 150\r\n 3 \r\n" + field + "\r\n 2 \r\n150\r\n");
  EXPECT_TRUE(fs::exists(dir / "372301.qry"));
  ASSERT_EQ(d->LST_SPEC->count(), 2);
  EXPECT_EQ(d->LST_SPEC->currentIndex(), -1);

  // A fresh dialog on customers searched by their own data: choosing the
  // saved search selects the pipe search again, its field, relation and
  // value, and leaves the update part alone.
  auto back = open();
  update_type(*back, 4);
  pick(*back, back->LST_SET, 421, &SetMassUpdate::LST_SET_Click);
  search_type(*back, 4);
  back->LST_SPEC->setCurrentIndex(0);
  back->LST_SPEC_Click();
  EXPECT_EQ(code(back->LST_SEL_TYPE), 3);
  EXPECT_EQ(code(back->LST_WHERE), 9);
  EXPECT_EQ(code(back->LST_IS), 2);
  EXPECT_EQ(back->LST_TO->currentText().toStdString(), "150");
  EXPECT_EQ(code(back->LST_MUP_TYPE), 4);
  EXPECT_EQ(code(back->LST_SET), 421);

  // Deleting the shown one keeps the other.
  nv::platform::script_answers({NV_ID_YES});
  const std::string caption = back->LST_SPEC->currentText().toStdString();
  back->CMD_DEL_SPEC_Click();
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Really Delete " + caption + "...", caption + " Deleted..."}));
  EXPECT_EQ(back->LST_SPEC->count(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // An entry whose file has gone: a beep, nothing changes.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  back->LST_SPEC->setCurrentIndex(0);
  const int32_t beeps = nv::platform::desktop_record().beeps;
  back->LST_SPEC_Click();
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  EXPECT_EQ(code(back->LST_WHERE), 9);
}

TEST_F(MassUpdateDialogTest, ColourSearchValueIsNotSaved) {
  auto d = open();
  update_type(*d, 3);
  where_only(*d);
  pick(*d, d->LST_WHERE, 27, &SetMassUpdate::LST_WHERE_Click);
  const int chooser = index_of(d->LST_TO, 0);
  ASSERT_GE(chooser, 0);
  d->LST_TO->setCurrentIndex(chooser);
  d->CMD_SAVE_SPEC_Click();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Cannot Save A Specification With A Color Value..."}));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(MassUpdateDialogTest, ItemSummarySavedQueryReadBackIntoAFreshDialog) {
  nv::platform::fix_clock({2026, 3, 4, 0, 0, 1});
  std::string field, relation;
  {
    SetItemSum d;
    d.Form_Load();
    state_item_sum_search(d, 9, 9, nv::editor::kRelGreater, "150");
    field = d.LST[2]->currentText().toStdString();
    relation = d.LST[3]->currentText().toStdString();
    d.CMD_Click(2);
    EXPECT_EQ(d.LST[5]->count(), 1);
    d.CMD_Click(0);  // Calculate remembers the search
  }
  EXPECT_EQ(read(dir / "100.qry"), field + " " + relation + " 150\r\n" + field + "\r\n 2 \r\n150\r\n");
  item_sum_memory().item = 9;  // as its Close leaves it
  SetItemSum back;
  back.Form_Load();
  // The remembered search is put back when it opens.
  EXPECT_EQ(code(back.LST[2]), 9);
  EXPECT_EQ(code(back.LST[3]), 2);
  EXPECT_EQ(back.LST[4]->currentText().toStdString(), "150");
  back.LST[2]->setCurrentIndex(0);
  back.LST_Click(2);
  back.LST[5]->setCurrentIndex(0);
  back.LST_Click(5);
  EXPECT_EQ(code(back.LST[2]), 9);
  EXPECT_EQ(code(back.LST[3]), 2);
  EXPECT_EQ(back.LST[4]->currentText().toStdString(), "150");
  // The query layout means nothing to the mass update dialog.
  auto d = open();
  update_type(*d, 3);
  const int32_t where = code(d->LST_WHERE);
  d->LST_SPEC->setCurrentIndex(0);
  d->LST_SPEC_Click();
  EXPECT_EQ(code(d->LST_SEL_TYPE), 3);
  EXPECT_EQ(code(d->LST_WHERE), where);
}

TEST_F(MassUpdateDialogTest, Screenshot) {
  const QString out = QString(NV_SOURCE_DIR) + "/build/test-output/tables_mass_update";
  QDir().mkpath(out);
  auto d = open();
  update_type(*d, 4);
  search_type(*d, 3);
  condition(*d, 404, "*1.5", 9, 2, "150");
  d->CMD_SAVE_SPEC_Click();
  d->show();
  QApplication::processEvents();
  EXPECT_TRUE(d->grab().save(out + "/mass_update_where.png"));
  d->OPT_ALL->setChecked(true);
  d->OPT_ALL_Click();
  QApplication::processEvents();
  EXPECT_TRUE(d->grab().save(out + "/mass_update_all.png"));
  d->hide();
}

}  // namespace
}  // namespace nv::tables::test
