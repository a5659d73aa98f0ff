// A drawing's layer table as the background settings list it (GDAL's DXF
// writer and a hand-made table with the flags that turn a layer off), and
// the layer visibility file written, read and appended.
#include "background/dxf_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/tests/model_test_support.h"

namespace nv::background {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string layers_text(const std::vector<DxfLayerEntry>& v) {
  std::string s;
  for (const auto& l : v) s += l.name + (l.on ? "+" : "-") + " ";
  return s;
}

TEST(DxfLayers, TheTablesOfGdalsWriterAndOfAHandMadeDrawing) {
  std::vector<DxfLayerEntry> v;
  ASSERT_TRUE(
      scan_dxf_layer_file(std::string(NV_SOURCE_DIR) + "/app/background/tests/data/ogr_layers.dxf", v));
  EXPECT_EQ(layers_text(v), "0+ MAINS+ SERVICES+ ");
  // Colour -7 and flags 1, 2 and 128 turn a layer off; 4 (locked) and 64 do
  // not; a colour ends the layer's flags; the table ends at ENDTAB.
  const std::string hand =
      "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n5\r\n"
      "  0\r\nLAYER\r\n  2\r\n0\r\n 62\r\n-7\r\n"
      "  0\r\nLAYER\r\n  2\r\nFROZEN\r\n 70\r\n1\r\n 62\r\n3\r\n"
      "  0\r\nLAYER\r\n  2\r\nLOCKED\r\n 70\r\n4\r\n"
      "  0\r\nLAYER\r\n  2\r\nREF\r\n 70\r\n64\r\n"
      "  0\r\nLAYER\r\n  2\r\nNEWVP\r\n 70\r\n     2\r\n"
      "  0\r\nLAYER\r\n  2\r\nOLDOFF\r\n 70\r\n128\r\n"
      "  0\r\nLAYER\r\n  2\r\nLATE\r\n 62\r\n5\r\n 70\r\n1\r\n"
      "  0\r\nENDTAB\r\n  0\r\nLAYER\r\n  2\r\nAFTER\r\n";
  ASSERT_TRUE(scan_dxf_layers(hand, v));
  EXPECT_EQ(layers_text(v), "0- FROZEN- LOCKED+ REF+ NEWVP- OLDOFF- LATE+ ");
  // No table before the entities, or none at all.
  EXPECT_FALSE(scan_dxf_layers("  0\nSECTION\n  2\nENTITIES\n  0\nLAYER\n", v));
  EXPECT_FALSE(scan_dxf_layers("LAYER", v));  // the first line is never the table
  EXPECT_FALSE(scan_dxf_layers("", v));
  EXPECT_TRUE(v.empty());
  // A drawing of only its entities (LF line ends, as many programs write
  // it) names its layers there, each once, in the order met; one whose
  // entities name none has no layers.
  ASSERT_TRUE(scan_dxf_layers("  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n2\n"
                              "  0\nLWPOLYLINE\n  8\nMains\n  0\nLINE\n  8\n0\n  0\nENDSEC\n  0\nEOF\n",
                              v));
  EXPECT_EQ(layers_text(v), "0+ Mains+ ");
  // A group code that is no number ends the table with what was read.
  ASSERT_TRUE(scan_dxf_layers("x\nLAYER\n  2\nA\nbad\nB\n  2\nC\n", v));
  EXPECT_EQ(layers_text(v), "A+ ");
}

TEST(DxfLayers, TheVisibilityFileKeepsLetterCaseAndAppendsOnce) {
  const nv::model::test::TempFolder folder;
  const std::string dir = folder.dir();
  const std::string lyr = dir + "plan.lyr";
  std::filesystem::remove(lyr);
  std::vector<DxfLayerEntry> v = {{"0", true}, {"Mains, old", false}, {"TEXT", false}};
  ASSERT_TRUE(write_lyr_file(lyr, v));
  EXPECT_EQ(slurp(lyr), "Mains, old\r\nTEXT\r\n");
  EXPECT_FALSE(std::filesystem::exists(lyr + ".tmp"));
  // Read back as the drawing reader reads it: a comma splits a name.
  EXPECT_EQ(read_lyr_file(lyr), (std::vector<std::string>{"Mains", "old", "TEXT"}));
  EXPECT_EQ(read_lyr_entries("\"A, B\",c\r\nd"), (std::vector<std::string>{"A, B", "c", "d"}));
  std::vector<DxfLayerEntry> w = {{"text", true}, {"TEXT", true}, {"old", true}};
  apply_lyr_entries(w, read_lyr_file(lyr));
  EXPECT_EQ(layers_text(w), "text+ TEXT- old- ");
  // Appending: a name in other letter case is a name of its own.
  ASSERT_TRUE(append_lyr_name(lyr, "TEXT"));
  ASSERT_TRUE(append_lyr_name(lyr, "Text"));
  EXPECT_EQ(slurp(lyr), "Mains, old\r\nTEXT\r\nText\r\n");
  // A missing file is made; a last line without its end gets one first.
  std::filesystem::remove(lyr);
  ASSERT_TRUE(append_lyr_name(lyr, "A"));
  std::ofstream(lyr, std::ios::binary | std::ios::app) << "B";
  ASSERT_TRUE(append_lyr_name(lyr, "C"));
  EXPECT_EQ(slurp(lyr), "A\r\nB\r\nC\r\n");
  EXPECT_FALSE(append_lyr_name(dir + "no/such/folder/x.lyr", "A"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nv::background
