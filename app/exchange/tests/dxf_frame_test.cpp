// The frame of an exported drawing: the switches, the plain form's
// sections, a template copied with its handle seed, and symbol blocks.
#include "exchange/dxf/dxf_frame.h"

#include <gtest/gtest.h>

#include "editor/tests/edit_test_support.h"
#include "model/tests/model_test_support.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;
using nv::model::test::write_file;

// Splits at CRLF and leaves out whatever follows the last one, so an "EOF" in back() also proves
// that the final line was terminated.
std::vector<std::string> lines_of(const std::string& t) {
  std::vector<std::string> out;
  std::size_t at = 0, e = 0;
  while ((e = t.find("\r\n", at)) != std::string::npos) out.push_back(t.substr(at, e - at)), at = e + 2;
  return out;
}

class DxfFrame : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  // The base fixture sets up first. The support folder then points at the temporary folder, whose
  // cad subfolder is where a test puts its symbol drawings.
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Support_Folder = tmp.dir();
    // These two texts, joined by a space, form the comment under group 999 that opens the plain
    // form.
    nv::shell::startup_globals().Caption_Base = "Norvanta 10.0";
    nv::shell::startup_globals().Revision_Text = "Revision: 046 - March 16, 2021";
    std::filesystem::create_directories(tmp / "cad");
  }
  // Fills the option slots as four counts in 7 to 10, then the codes back to back from 20. Lists
  // of 3, 3, 1 and 1 codes take slots 20-22, 23-25, 26 and 27. Exactly four lists are needed,
  // since each is indexed even when empty.
  static void codes(DxfExportRun& run, std::vector<std::vector<int>> lists) {
    int k = 20;
    for (int l = 0; l < 4; ++l) {
      run.options[size_t(7 + l)] = std::to_string(lists[size_t(l)].size());
      for (int c : lists[size_t(l)]) run.options[size_t(k++)] = std::to_string(c);
    }
  }
};

TEST_F(DxfFrame, SwitchesFromTheCodes) {
  DxfExportRun run;
  // A stale code in the general list does not silence the codes after it.
  codes(run, {{1008, 4242, 1027}, {1007, 9, 1020}, {301}, {1002}});
  derive_dxf_switches(run);
  EXPECT_EQ(run.general, (std::set<int32_t>{1008, 1027}));
  EXPECT_EQ(run.pipe, (std::set<int32_t>{1007, 9}));  // 1020 only with a template
  EXPECT_TRUE(run.pipe_labels);
  EXPECT_TRUE(run.node_labels);
  EXPECT_FALSE(run.cust_labels);
  EXPECT_EQ(run.cust, (std::set<int32_t>{1002}));
}

TEST_F(DxfFrame, ThePlainForm) {
  nv::editor::test::make_model({{0, 0}, {100, 50}}, {{1, 2}});
  // The circle carries a handle (5), an owner (330) and a padded coordinate, so the copy can show
  // the first two dropped and the third trimmed.
  write_file(
      tmp / "cad/NV_CIRCLE_HOLLOW_r12.dxf",
      "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nCIRCLE\r\n5\r\n2F\r\n330\r\n1F\r\n8\r\n0\r\n10\r\n   0.0\r\n"
      "40\r\n0.5\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
  nv::editor::Set_View_Setting(112, 1);
  DxfExportRun run;
  codes(run, {{1027}, {}, {}, {}});
  derive_dxf_switches(run);
  DxfOut out;
  Write_Dxf_Frame(out, run);
  Finish_Dxf_File(out, run);
  const auto l = lines_of(out.text);
  // Guards the fixed indexes up to l[17] below.
  ASSERT_GE(l.size(), 20u);
  // The four limit values are compared with themselves, so this pins only the lines around them,
  // not the numbers.
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 18),
            (std::vector<std::string>{"999", "Norvanta 10.0 Revision: 046 - March 16, 2021", "  0", "SECTION",
                                      "  2", "HEADER", "  9", "$LIMMAX", " 10", l[9], " 20", l[11], "  9",
                                      "$LIMMIN", " 10", l[15], " 20", l[17]}));
  EXPECT_EQ(l[9].front(), ' ');
  EXPECT_EQ(l[9].back(), ' ');
  const std::string t = out.text;
  EXPECT_NE(t.find("  0\r\nTABLE\r\n  2\r\nSTYLE\r\n 70\r\n    1\r\n  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n"),
            std::string::npos);
  // find returns npos, the largest value, for a missing text, so the order check relies on the
  // layer checks below to prove that LAYER is there.
  EXPECT_LT(t.find("STYLE"), t.find("LAYER"));
  // The line types the entities name are defined, ahead of the layers.
  EXPECT_LT(t.find("  2\r\nLTYPE\r\n"), t.find("STYLE"));
  // Group 73 counts the two dash elements and group 40 is their total length: 0.5 drawn plus 0.25
  // of gap makes 0.75.
  EXPECT_NE(t.find("  0\r\nLTYPE\r\n  2\r\nNV_DASHED\r\n 70\r\n    64\r\n  3\r\nDashed __ __ __\r\n 72\r\n65\r\n"
                   " 73\r\n2\r\n 40\r\n0.75\r\n 49\r\n0.5\r\n 49\r\n-0.25\r\n"),
            std::string::npos);
  EXPECT_NE(
      t.find("  0\r\nLAYER\r\n  2\r\nNV_USER_TABLES\r\n 70\r\n    64\r\n 62\r\n7\r\n  6\r\nCONTINUOUS\r\n"),
      std::string::npos);
  EXPECT_NE(t.find("  2\r\nNV_FITTING\r\n"), std::string::npos);
  // The customer block copied from its file, handles and owners dropped, values trimmed.
  EXPECT_NE(
      t.find(
          "  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\nNV_CIRCLE_HOLLOW\r\n 70\r\n64\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
          " 30\r\n0.0\r\n  3\r\nNV_CIRCLE_HOLLOW\r\n 0 \r\nCIRCLE\r\n 8 \r\n0\r\n 10 \r\n0.0\r\n 40 "
          "\r\n0.5\r\n"
          "  0\r\nENDBLK\r\n  8\r\n0\r\n"),
      std::string::npos);
  EXPECT_EQ(t.find("2F"), std::string::npos);
  // No entity is written between the frame and the finish, so the section closes at once.
  const std::string tail = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
}

TEST_F(DxfFrame, ATemplateWithItsHandleSeed) {
  const std::string tpl =
      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$HANDSEED\r\n  5\r\n2A0\r\n  0\r\nENDSEC\r\n  "
      "0\r\nSECTION\r\n"
      "  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n 70\r\n     1\r\n  0\r\nEOF\r\n";
  DxfExportRun run;
  run.template_form = true;
  run.template_text = tpl;
  DxfOut out;
  Write_Dxf_Frame(out, run);
  // The seed is read as hexadecimal.
  EXPECT_EQ(run.handle, 0x2A0);
  // The handle advances before it is written: 15 calls give 2A1 to 2AF, which leaves 2B0 as the
  // next free one for the seed.
  for (int i = 0; i < 15; ++i) Write_Handle(out, run.handle);
  Finish_Dxf_File(out, run);
  const auto l = lines_of(out.text);
  // Two lines precede the template, so its line n lands at l[n + 2]. Copied group codes come out
  // as " 0 ", while newly written ones look like "  5".
  EXPECT_EQ(l[2], " 0 ");
  EXPECT_EQ(l[7], "$HANDSEED");
  EXPECT_EQ(l[8], " 5 ");
  // Ten characters: three digits and seven blanks.
  EXPECT_EQ(l[9], "2B0       ");  // the seed after 15 handles, the line's length kept
  EXPECT_EQ(l[15], "ENTITIES");
  EXPECT_EQ(l[16], "  5");
  EXPECT_EQ(l[17], "2A1");
  EXPECT_EQ(l.back(), "EOF");
  // Values after the entities keep their leading blanks.
  EXPECT_EQ(l[l.size() - 3], "     1");
  // No seed: handles from 2, nothing rewritten; no ENTITIES: copied whole.
  DxfExportRun bare;
  bare.template_form = true;
  bare.template_text = "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  DxfOut o2;
  Write_Dxf_Frame(o2, bare);
  Write_Handle(o2, bare.handle);
  Finish_Dxf_File(o2, bare);
  EXPECT_EQ(bare.handseed_position, 0u);
  // With no ENTITIES section to stop at, the frame has already copied everything through EOF, so
  // the handle lands behind it.
  EXPECT_NE(o2.text.find(" 0 \r\nEOF\r\n  5\r\n2\r\n"), std::string::npos);
  // Templates cut at every byte: no crash.
  for (std::size_t n = 0; n <= tpl.size(); ++n) {
    // The frame stores the handle and seed position in the run, so each cut needs a fresh one. The
    // loop covers both the empty and the whole template.
    DxfExportRun r;
    r.template_form = true;
    r.template_text = tpl.substr(0, n);
    DxfOut o;
    Write_Dxf_Frame(o, r);
    Finish_Dxf_File(o, r);
  }
}

}  // namespace
}  // namespace nv::exchange::test
