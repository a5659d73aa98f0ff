// What the plot asks of the title-block parts that come later: reading a
// sheet's title block from its definition and the per-model values dialog.
// Until they exist a sheet has no title block and the dialog continues.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPixmap;
class QWidget;

namespace nv::platform {
class DrawDC;
class FlexGrid;
}  // namespace nv::platform

namespace nv::output {

class SetPlot;

// A sheet's title block, in printer pixels; orientation 0 draws none.
struct TitleBlock {
  int32_t width = 0, height = 0;
  int16_t orientation = 0, item_count = 0, section_count = 0, spacing = 100;
  std::vector<int16_t> underline = std::vector<int16_t>(1);
  std::string labels, data;
  // The logo: its picture and the device context the engine copies it
  // from (none without a logo), its size on the sheet, its place and the
  // logo text lines' count and place.
  std::shared_ptr<QImage> logo;
  std::shared_ptr<nv::platform::DrawDC> logo_dc;
  int32_t logo_picture_w = 0, logo_picture_h = 0, logo_w = 0, logo_h = 0;
  int16_t logo_position = 0, logo_lines = 0, logo_lines_position = 0;
  // A logo that could not be loaded: the sheet is not drawn.
  bool failed = false;
};

struct OutputSeams {
  // Fills the title block from a definition file (path) for a printer of
  // the given pixels per inch.
  std::function<void(const std::string& definition, int32_t dpi_x, int32_t dpi_y, TitleBlock& block)>
      Read_TBlock = [](const std::string&, int32_t, int32_t, TitleBlock&) {};
  // The title-block values dialog, modal; leaves Dialog_Result.
  std::function<void()> SetTBlock = [] {};
  // A form's grid printed as a grid report (the table windows' report);
  // number_column 1 when the grid's first column numbers its rows.
  std::function<int16_t(QWidget* form, nv::platform::FlexGrid* grid, const std::string& title,
                        int16_t check_width, int16_t kind, int16_t number_column)>
      Print_Grid_Report = [](QWidget*, nv::platform::FlexGrid*, const std::string&, int16_t, int16_t,
                             int16_t) -> int16_t { return 0; };
  // The editor's numeric display setting of its current view.
  std::function<double(int16_t setting)> Get_View_Setting = [](int16_t) { return 0.0; };
  // The plot run after the settings are stored, the plot printer made
  // current and the margins checked.
  std::function<void(SetPlot& dialog)> Plot_Run = [](SetPlot&) {};
  // Shows a written bill of materials in the CSV viewer, modal, as a table
  // not yet placed in the drawing.
  std::function<void(const std::string& path)> Show_BOM_Table = [](const std::string&) {};
  // The service-line segment of a customer's governor marker and of its
  // branch tap marker (0: none), from the design methods.
  std::function<int16_t(int32_t customer)> Governor_Segment = [](int32_t) -> int16_t { return 0; };
  std::function<int16_t(int32_t customer)> Branch_Tap_Segment = [](int32_t) -> int16_t { return 0; };
  // The failure code of a service's latest sizing by its link ID (0: sized
  // or never tried), from the design methods.
  std::function<int16_t(const std::string& link)> Service_Failure = [](const std::string&) -> int16_t {
    return 0;
  };
  // The picture of a tool image by its name ("IMG_PRINT"), drawn as the
  // editor draws its own, `side` pixels square at a device pixel ratio;
  // unset until the editor binds it.
  std::function<QPixmap(const std::string& name, int side, double dpr)> Tool_Picture;
};

OutputSeams& output_seams();
void reset_output_seams();

}  // namespace nv::output
