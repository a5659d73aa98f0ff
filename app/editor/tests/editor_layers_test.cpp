// Background layers: the layer list's version line, each kind's loader
// result and its message (the loaders faked), a moved file found in the
// other folder, the empty layer list beside a drawing, and fitting
// drawings and KML layers through projection files.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/model_io.h"
#include "display/background_layers.h"
#include "editor/tests/editor_test_support.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

struct LoaderCall {
  std::string loader, path;
};

class LayersTest : public EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  std::vector<LoaderCall> calls;
  int32_t result = 1;
  // Returned for whatever drawing value is asked for, so it acts as the drawing's first x when the
  // load decides about fitting.
  double first_x = 0;

  void SetUp() override {
    EditorTest::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Current_Model = tree.folder("models") + "Town";
    g.Images_Folder = tree.folder("images");
    g.Model_Folder = tree.folder("models");
    FreeImg(1, 100, 1, 1);
    EditorSeams& s = editor_seams();
    auto record = [this](const char* name) {
      return [this, name](int32_t, const std::string& p) {
        calls.push_back({name, p});
        return result;
      };
    };
    s.ReadBMP = [this](int32_t, nv::platform::DrawDC*, const std::string& p) {
      calls.push_back({"bmp", p});
      return result;
    };
    s.LoadDXF = record("dxf");
    s.LoadSHP = record("shp");
    s.LoadKML = record("kml");
    s.Load_PDF_Image = record("pdf");
    s.Load_JPG_Image = record("jpg");
    s.Load_TIF_Image = record("tif");
    // Noted like a loader, so loaders() also shows that fitting came after loading, as in "dxf",
    // "prj".
    s.Project_Image = [this](int32_t, const std::string& p) {
      calls.push_back({"prj", p});
      return 0;
    };
    s.GetDxfVal = [this](int32_t, int32_t, int16_t) { return first_x; };
  }
  // A displayed layer of a kind on a file.
  int32_t layer(int kind, const std::string& file, int georef = 0) {
    // Value 15 of record 0 is the layer count. A negative count is taken as 0, so the first layer
    // is number 1 and a layer added to two becomes number 3.
    const int32_t n = std::max(int32_t(GetImgVal(0, nullptr, 15)), 0) + 1;
    ReallocImg(n);  // the count follows
    SetImgVal(n, 1, file.c_str(), 0);
    SetImgVal(n, 2, "", kind);
    SetImgVal(n, 8, "", 1);
    SetImgVal(n, 20, "", georef);
    return n;
  }
  std::vector<std::string> loaders() const {
    std::vector<std::string> out;
    for (const LoaderCall& c : calls) out.push_back(c.loader);
    return out;
  }
};

TEST_F(LayersTest, OnlyVersionTenListsAreRead) {
  int reads = 0;
  // Replaces the list reader, so only the decision made on the first line is tested. The file
  // "10.1" has no count line and is still passed on.
  editor_seams().ReadImg = [&reads](const std::string&, int16_t, int16_t& service) {
    ++reads;
    service = 0;
    return int16_t(1);
  };
  struct Case {
    const char* first;
    int reads;
  } cases[] = {{"10.0\r\n1\r\n", 1}, {"10.1\r\n", 1}, {"9.1\r\n", 0},
               {"10.2\r\n", 0},      {"", 0},         {"garbage\r\n", 0}};
  for (const Case& c : cases) {
    reads = 0;
    tree.write("models/Town.img", c.first);
    // Switched on before each case, so the 0 checked below must have been written by the read.
    nv::shell::startup_globals().GeoMap_On = 1;
    Read_Image_List(nv::shell::settings_globals().Current_Model, 0);
    EXPECT_EQ(reads, c.reads) << c.first;
    if (c.reads) {
      EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
    }
  }
}

TEST_F(LayersTest, EachLoaderResultGivesItsMessage) {
  // The file has to exist, or the load would report it missing before a loader result could
  // matter.
  tree.write("models/map.bmp", "x");
  const std::string file = tree.path("models/map.bmp");
  struct Case {
    int kind;
    int32_t result;
    const char* message;  // empty: none
  } cases[] = {
      {1, 10, ""},
      {1, -2, "Error Openning The Image File - %..."},
      {1, -3, "Invalid File Type - %..."},
      {1, -4, "Unknown Bitmap Version Type - %..."},
      {1, -8, "% Is Compressed - Compressed Files Are Not Supported..."},
      {1, -5, "Error Loading Image File - %..."},
      {4, 1, ""},
      {4, -1, "Error Opening The PDF File - %..."},
      {4, -2, "Error Opening Page For PDF File - %..."},
      {4, -6, "Error Creating Internal Bitmap - %..."},
      {4, -7, "Unknown Error Loading PDF File - %..."},
      {6, 0, ""},
      {6, -6, "Error Loading Image File - Insufficent Memory Or Unsupported File Format..."},
      {7, 0, ""},
      {7, 3, "Unknown Error Loading TIF File - %..."},
      {9, 0, "Unsupported Image File Format..."},
  };
  for (const Case& c : cases) {
    result = c.result;
    const int32_t n = layer(c.kind, file);
    // The return value is 0 even when the loader fails, so for these kinds a failure shows only in
    // the message.
    EXPECT_EQ(Load_Background_Image(n), 0);
    std::string want = c.message;
    // The % stands for the full path: kind 1 with -3 expects "Invalid File Type - ", the path,
    // then "...". Texts without a % are compared as they are.
    if (auto at = want.find('%'); at != std::string::npos) want.replace(at, 1, file);
    const auto shown = messages();
    if (want.empty())
      EXPECT_TRUE(shown.empty()) << c.kind << " " << c.result;
    else
      EXPECT_EQ(shown, std::vector<std::string>{want}) << c.kind << " " << c.result;
  }
  // A loader that fails inside is caught and reported.
  editor_seams().Load_JPG_Image = [](int32_t, const std::string&) -> int32_t { throw std::bad_alloc(); };
  // The exception must not leave the load; it gives the same text as result -6 for this kind.
  Load_Background_Image(layer(6, file));
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Error Loading Image File - Insufficent Memory Or Unsupported File Format..."});
}

TEST_F(LayersTest, KmlResultsMapService) {
  tree.write("models/roads.kml", "x");
  result = -10;
  // Unlike the picture kinds above, KML failures also come back in the return value: -1 for a
  // failed load, -2 when the fitting is given up.
  EXPECT_EQ(Load_Background_Image(layer(8, tree.path("models/roads.kml"))), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Unable To Open File..."});
  result = 0;
  EXPECT_EQ(Load_Background_Image(layer(8, tree.path("models/roads.kml"))), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Unable To Allocate Array..."});
  // Georeferenced without any projection file: the notice, then the cancelled chooser.
  result = 4;
  EXPECT_EQ(Load_Background_Image(layer(8, tree.path("models/roads.kml"), 1)), -2);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"No Projection File Associated With Model. Please Specify A File..."});
  // The third layer was read before its projection was asked for, and with no file chosen there is
  // no "prj" after it.
  EXPECT_EQ(loaders(), (std::vector<std::string>{"kml", "kml", "kml"}));

  const int32_t map = layer(11, "");
  // Value 7 holds the map service of a kind 11 layer, and the load hands it on to GeoMap_Service.
  // This kind needs no file.
  SetImgVal(map, 7, "", 13);
  Load_Background_Image(map);
  EXPECT_EQ(editor_seams().GeoMap_Service, 13);
  // A hidden layer is not even looked for.
  const int32_t hidden = layer(1, "/nowhere/gone.bmp");
  // layer() marks each layer as displayed, so the mark is taken off before loading.
  SetImgVal(hidden, 8, "", 0);
  Load_Background_Image(hidden);
  // The list was last emptied before the map layer, so this shows that neither the map nor the
  // hidden layer said anything.
  EXPECT_TRUE(messages().empty());
}

TEST_F(LayersTest, AMovedFileIsOfferedFromTheModelFolder) {
  tree.write("models/Map.BMP", "x");
  // Only the file name at the end can match here: the folder does not exist, and map.bmp has to
  // find Map.BMP whatever the case of its letters.
  const std::string stored = "C:\\Survey\\old\\map.bmp";
  const std::string found = tree.path("models/Map.BMP");
  const std::string shown = tree.folder("models") + "map.bmp";
  // Yes and Yes: the layer keeps to the model folder and the model counts as changed.
  const int32_t n = layer(1, stored);
  nv::shell::Drop_Model_Changes();  // the layer as a saved model holds it
  // Answers are used in the order of the questions: first use the other file, then always use it.
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  Load_Background_Image(n);
  const auto asked = messages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0],
            "The Background File - " + stored +
                " Was Not Found.\r\n\r\nA File With A Similar Name Was Found In The Model Directory - Use "
                "The Alternative File...");
  EXPECT_EQ(asked[1], "Always Use The Background File Found In The Model Directory...");
  // Value 13 is the remembered choice; setting it changes the model, which is why Model_Saved
  // drops to 0 next.
  EXPECT_EQ(GetImgVal(n, nullptr, 13), 1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  ASSERT_EQ(calls.size(), 1u);
  // The loader gets the name as it is on disk, not as the layer stores it.
  EXPECT_EQ(calls[0].path, found);
  // The next load finds it without asking.
  Load_Background_Image(n);
  EXPECT_TRUE(messages().empty());

  // Yes then No: loaded, but not remembered; No: not loaded.
  const int32_t once = layer(1, stored);
  // Adding the layer counts as a change, so it is dropped first; Model_Saved staying 1 then shows
  // that a single use changes nothing.
  nv::shell::Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  Load_Background_Image(once);
  EXPECT_EQ(GetImgVal(once, nullptr, 13), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  // Clears the traces of the accepted load, so an empty list after No means that no loader ran.
  calls.clear();
  messages();
  nv::platform::script_answers({NV_ID_NO});
  Load_Background_Image(layer(1, stored));
  EXPECT_TRUE(calls.empty());
  messages();
  // Nowhere at all.
  Load_Background_Image(layer(1, "/Survey/lost.bmp"));
  EXPECT_EQ(messages(), std::vector<std::string>{"Background File - /Survey/lost.bmp Not Found..."});
  (void)shown;
}

TEST_F(LayersTest, ImagesOfUserGraphicsComeFromTheImagesFolder) {
  tree.write("images/valve.jpg", "x");
  Load_Background_Image(layer(16, "valve.bmp"));
  ASSERT_EQ(calls.size(), 1u);
  // The layer names valve.bmp without a folder, yet the .jpg of the same base name is taken. Only
  // the path is checked, not which loader got it.
  EXPECT_EQ(calls[0].path, tree.path("images/valve.jpg"));
}

TEST_F(LayersTest, ADrawingGetsAnEmptyLayerListAndItsProjection) {
  tree.write("models/site.dxf", "x");
  tree.write("models/site.prj", "x");
  tree.write("models/site.shp", "x");
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  // 181 cannot be a longitude, so the drawing is not yet in the model's degrees and has to be
  // fitted, here through the .prj beside it.
  first_x = 181;
  result = 12;
  Load_Background_Image(layer(2, tree.path("models/site.dxf"), 1));
  EXPECT_TRUE(std::filesystem::exists(tree.path("models/site.lyr")));
  // The layer list is created empty beside the drawing, with the drawing's base name.
  EXPECT_EQ(tree.read("models/site.lyr"), "");
  EXPECT_EQ(loaders(), (std::vector<std::string>{"dxf", "prj"}));
  EXPECT_EQ(calls[1].path, tree.path("models/site.prj"));
  EXPECT_TRUE(messages().empty());

  // A projected model without a projection file asks; No leaves it unfitted.
  calls.clear();
  nv::shell::model_values().Coord_Units = "Feet";
  // 20 could be a longitude, so with a model in feet the drawing is taken to need fitting.
  // site.prj is still there but does not help: this direction needs the model's projection file.
  first_x = 20;
  nv::platform::script_answers({NV_ID_NO});
  Load_Background_Image(layer(3, tree.path("models/site.shp"), 1));
  EXPECT_EQ(loaders(), std::vector<std::string>{"shp"});
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "There Is No Projection File Associated With The Model - Specify A File..."});
  // The model's own projection file.
  calls.clear();
  tree.write("models/Town.prj", "x");
  Load_Background_Image(layer(2, tree.path("models/site.dxf"), 1));
  EXPECT_EQ(loaders(), (std::vector<std::string>{"dxf", "prj"}));
  EXPECT_EQ(calls[1].path, tree.path("models/Town.prj"));
  // An empty drawing has nothing to fit and asks nothing.
  calls.clear();
  result = 0;
  // With the model's projection file gone, an attempt to fit would bring back the question, so the
  // silence below shows that result 0 ends the work early.
  std::filesystem::remove(tree.path("models/Town.prj"));
  Load_Background_Image(layer(2, tree.path("models/site.dxf"), 1));
  EXPECT_EQ(loaders(), std::vector<std::string>{"dxf"});
  EXPECT_TRUE(messages().empty());
}

TEST_F(LayersTest, ExtensionsOfTheKinds) {
  const std::pair<int16_t, const char*> cases[] = {{1, ".bmp"}, {2, ".dxf"}, {3, ".shp"}, {4, ".pdf"},
                                                   {5, ""},     {6, ".jpg"}, {7, ""},     {8, ".kml"},
                                                   {11, ""},    {16, ""}};
  // Kinds without a single extension of their own give an empty text rather than an error; kind 7
  // is among them although it has a loader.
  for (auto [kind, ext] : cases) EXPECT_EQ(Background_File_Extension(kind), ext) << kind;
}

}  // namespace
}  // namespace nv::editor::test
