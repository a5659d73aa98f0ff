#include "editor/plot/plot_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "base/window_front.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/saved_views.h"
#include "editwin/store_counts.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "output/output_seams.h"
#include "output/plotting/Plot_Preview.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_scale.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/printer_setup.h"
#include "platform/ansi.h"
#include "platform/qt/printer.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "store/draw/plot.h"

namespace nv::editor {
namespace {

namespace ps = nv::output::Plot_Settings;
using nv::shell::msg::kTitleError;

auto& options() { return nv::model::graphic_settings().Drawing_Options; }
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
int16_t design_method() { return nv::shell::model_values().Design_Method; }
bool millimetres() { return nv::shell::model_values().Decimals_Table[ps::kMarginUnitSlot] != 0; }
bool geographic() {
  const std::string& u = nv::shell::model_values().Coord_Units;
  return u == "Degrees L/L" || u == "Web L/L";
}

std::string today() {
  const NvLocalTime t = nv::platform::local_time();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.year, t.month, t.day);
  return nv::shell::Format_Short_Date(b);
}

// A printer and its context kept over the sheets of one job.
struct SheetJob {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<nv::platform::QtDc> dc;
};
std::unique_ptr<SheetJob>& sheet_job() {
  static std::unique_ptr<SheetJob> j;
  return j;
}

// The preview of the run under way; loaded by the first preview sheet.
std::unique_ptr<nv::output::Plot_Preview>& preview_form() {
  static std::unique_ptr<nv::output::Plot_Preview> p;
  return p;
}

bool pick_corner(const std::string& prompt, int16_t band, double& x, double& y) {
  if (Transparent_Pick(band, 2, prompt) != 0) return false;
  x = wait_state().Click_Point.X;
  y = wait_state().Click_Point.Y;
  return true;
}

// The saved view or plot window of the list's name, exactly as written.
bool saved_window(int16_t type, QComboBox* list, int32_t choice, const char* none, const char* missing,
                  PlotWindow& w) {
  if (choice < 0) {
    nv::platform::msg_box(none, kTitleError, NV_MB_CRITICAL);
    return false;
  }
  const std::string name =
      nv::shell::Buffer_To_Text(nv::platform::utf8_to_ansi(list->currentText().toStdString()), 0);
  const auto& views = Saved_Views();
  for (size_t i = 1; i < views.size(); ++i) {
    if (views[i].type != type || nv::shell::Buffer_To_Text(views[i].name, 0) != name) continue;
    // A box past what a view keeps would be plotted at a scale no single
    // holds (its caption's included): refused as the view command does.
    if (!View_Box_Kept(current_view(), views[i].left, views[i].top, views[i].right, views[i].bottom)) {
      nv::platform::msg_box(Unshowable_View_Text(name), kTitleError, NV_MB_CRITICAL);
      return false;
    }
    w = {views[i].left, views[i].top, views[i].right, views[i].bottom};
    return true;
  }
  nv::platform::msg_box(missing, kTitleError, NV_MB_CRITICAL);
  return false;
}

// The printer, or the file a file job names, refused the document or did
// not take it whole: said, and the run stops.
void say_refused(const nv::platform::QtDc& dc) {
  const std::string file = dc.refused_file().toStdString();
  nv::platform::msg_box(file.empty() ? std::string("Unable To Connect To Selected Printer...")
                                     : "Unable To Write The Plot File (" + nv::platform::utf8_to_ansi(file) +
                                           ")...",
                        kTitleError, NV_MB_CRITICAL);
  dialog_result() = -1;
}

}  // namespace

PlotMarginPixels Plot_Margin_Pixels(const QPaintDevice& device) {
  auto& o = options();
  const bool mm = millimetres();
  const double tpp_x = 1440.0 / device.logicalDpiX(), tpp_y = 1440.0 / device.logicalDpiY();
  PlotMarginPixels m;
  m.left = nv::output::Plot_Pixels(o[ps::Left_Margin], mm, tpp_x);
  m.right = nv::output::Plot_Pixels(o[ps::Right_Margin], mm, tpp_x);
  m.top = nv::output::Plot_Pixels(o[ps::Top_Margin], mm, tpp_y);
  m.bottom = nv::output::Plot_Pixels(o[ps::Bottom_Margin], mm, tpp_y);
  return m;
}

void Plot(nv::output::SetPlot& d, const PlotWindow& window, int16_t to_preview, int16_t omit_network) {
  auto& o = options();
  nv::shell::Set_Busy_Pointer(-1);
  nv::platform::PrinterChoice& choice = nv::platform::current_printer();
  choice.ColorMode = o[ps::Black_And_White] != 0 ? 1 : 2;
  choice.Copies = static_cast<int16_t>(o[ps::Plot_Copies] & 0xFFFF);
  // Sheets of one job print on its printer, into one document.
  SheetJob local;
  SheetJob& job = !to_preview && sheet_job() ? *sheet_job() : local;
  if (!job.printer) job.printer = nv::platform::make_qprinter(choice);
  QPrinter* printer = job.printer.get();
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    Cmd_Active() = 0;
  };
  if (!printer) {
    // Nothing was drawn: the run stops instead of going on to print.
    nv::platform::msg_box("Plot Error - Plot Canceled...", kTitleError, NV_MB_CRITICAL);
    dialog_result() = -1;
    return finish();
  }
  const QRectF paper = printer->paperRect(QPrinter::Inch);
  if (to_preview) {
    if (!preview_form()) {
      preview_form() = std::make_unique<nv::output::Plot_Preview>(&d);
      preview_form()->Form_Load();
    }
    preview_form()->Size_Picture(paper.width(), paper.height());
    nv::platform::process_events();
  }
  const double dpi_x = printer->logicalDpiX(), tpp = 1440.0 / dpi_x;
  const bool mm = millimetres();
  const PlotMarginPixels margins = Plot_Margin_Pixels(*printer);
  int32_t left = margins.left, top = margins.top, right = margins.right, bottom = margins.bottom;
  int32_t area_w = 0, area_h = 0, area_x = 0, area_y = 0;
  double S = 0;
  if (!d.CK_SCALE->isChecked()) {
    const int i = d.LST_SCALE->currentIndex();
    if (i >= 0 && i < d.LST_SCALE->count() && d.LST_SCALE->itemText(i) == d.LST_SCALE->currentText())
      S = d.LST_SCALE->itemData(i).toInt() / 100.0;
    else if (const std::optional<double> typed =
                 nv::shell::Box_Value(d.LST_SCALE, nv::shell::Above_Zero("Plot Scale", "Plot")))
      S = *typed;  // checked when the settings were stored, and here again as read
    else {
      dialog_result() = -1;
      return finish();
    }
  }
  const bool ratio = design_method() == 100 || design_method() == 101;
  const double coord_in = nv::shell::Get_Unit_Factor("DUS", nv::shell::model_values().Coord_Units);
  const double print_in = nv::shell::Get_Unit_Factor(
      "DUS", nv::platform::utf8_to_ansi(d.UNITS_MARGIN->currentText().toStdString()));
  const float scale = nv::output::Plot_Scale_Argument(S, mm, tpp, ratio, coord_in, print_in);
  if (S > 0) o[ps::Ratio_Scale] = ratio ? 1 : 0;
  const std::string paper_name =
      ratio ? nv::output::GetPaperSize(static_cast<int16_t>(choice.PaperSize)) : std::string();
  nv::output::TitleBlock tb;
  const auto& g = nv::model::graphic_settings();
  const std::string definition = nv::shell::settings_globals().Definitions_Folder + g.Title_Block_Definition +
                                 (design_method() == 101 && omit_network ? "_aslaid" : "") + ".tdf";
  if (!g.Title_Block_Definition.empty() && std::filesystem::exists(definition))
    nv::output::output_seams().Read_TBlock(definition, static_cast<int32_t>(dpi_x),
                                           static_cast<int32_t>(printer->logicalDpiY()), tb);
  if (tb.failed) {
    // The logo named by the definition is no picture: the sheet is not drawn.
    nv::platform::msg_box("Plot Error - Plot Canceled...", kTitleError, NV_MB_CRITICAL);
    dialog_result() = -1;
    return finish();
  }
  switch (tb.orientation) {
    case 1:
      left += tb.width;
      break;
    case 2:
      right += tb.width;
      break;
    case 3:
      top += tb.height;
      break;
    case 4:
      bottom += tb.height;
      break;
  }
  if (dialog_result() != 0) return finish();
  if (!job.dc) {
    job.dc = std::make_unique<nv::platform::QtDc>(printer);
    job.dc->hold_document(&job != &local);
  }
  nv::platform::QtDc& printer_dc = *job.dc;
  std::unique_ptr<nv::platform::QtDc> preview_dc;
  if (to_preview) preview_dc = std::make_unique<nv::platform::QtDc>(&preview_form()->image);
  nv::platform::DrawDC* dc = to_preview ? static_cast<nv::platform::DrawDC*>(preview_dc.get()) : &printer_dc;
  PaintTarget& t = paint_target();
  const auto held_printer = t.printer_dc, held_preview = t.preview_dc;
  // A repaint asked while the sheet is drawn (the map's wait for its tiles
  // lets timers run) would put the engine back on the view half way: it
  // waits for the sheet's end.
  PaintState& painting = paint_state();
  const int16_t was_painting = painting.Painting;
  painting.Painting = 1;
  t.printer_dc = [&printer_dc] { return static_cast<nv::platform::DrawDC*>(&printer_dc); };
  t.preview_dc = [&preview_dc] { return static_cast<nv::platform::DrawDC*>(preview_dc.get()); };
  Set_Draw_Context(to_preview ? 2 : 1, 0);
  if (dialog_result() == 0) {
    const int32_t pw = to_preview ? preview_form()->image.width() : 1;
    const int32_t ph = to_preview ? preview_form()->image.height() : 1;
    const float ratio_px = to_preview ? 0.0f : static_cast<float>(nv::platform::twips_per_pixel_x() / tpp);
    const auto& units = nv::shell::model_values().Unit_Names;
    const std::string unit = geographic() ? units[2] : units[5];
    std::string font = g.Plot_Font_Name;
    const std::string model = nv::shell::settings_globals().Current_Model, date = today();
    const int32_t r = StartPlot(
        dc, &printer_dc, left, top, right, bottom, window.Left, window.Top, window.Right, window.Bottom,
        font.c_str(), scale, pw, ph, tb.width, tb.height, tb.logo_dc.get(), tb.logo_picture_w,
        tb.logo_picture_h, tb.logo_w, tb.logo_h, tb.logo_position, tb.logo_lines, tb.logo_lines_position,
        tb.orientation, tb.item_count, tb.underline.data(), tb.labels.c_str(),
        static_cast<int16_t>(tb.labels.size()), tb.data.c_str(), static_cast<int16_t>(tb.data.size()),
        tb.section_count, tb.spacing, paper_name.c_str(), model.c_str(), date.c_str(), ratio_px, unit.c_str(),
        &area_w, &area_h, &area_x, &area_y, paint_state().Web_Map_Zoom_Level, geographic() ? 1 : 0);
    if (r == -2 || r == -1) {
      nv::platform::msg_box(r == -2 ? "Invalid Top Or Bottom Margin..." : "Invalid Left Or Right Margin...",
                            kTitleError, NV_MB_CRITICAL);
      dialog_result() = -1;
    } else if (r == -3) {
      // The printer, or the file a file job names, refused the document.
      say_refused(printer_dc);
    } else if (r == -4) {
      dialog_result() = -1;
    }
    if (dialog_result() == 0 && Get_View_Setting(27) != 0 && o[ps::Include_Background] != 0) {
      // The online map first, while it is on, then the layers over it.
      const int16_t service = editor_seams().GeoMap_Service;
      if ((service == 9 || service == 10) && nv::shell::startup_globals().GeoMap_On != 0) {
        // The scale on the sheet's device: the preview is the page made smaller.
        double ppu = scale;
        const int32_t page_w = printer_dc.GetDeviceCaps(nv::platform::PHYSICALWIDTH);
        if (to_preview && ppu > 0 && page_w > 0) ppu *= double(pw) / page_w;
        call_method(service == 9 ? "Plot_Google_Map" : "Plot_Bing_Map",
                    {to_preview ? 1.0 : 0.0, ppu, window.Left, window.Top, window.Right, window.Bottom,
                     double(area_w), double(area_h), double(area_x), double(area_y)});
      }
      drawing_calls().DrawBackGround(nullptr, nullptr, 0, paint_state().Web_Map_Zoom_Level);
    }
    if (dialog_result() == 0 && omit_network == 0) {
      int16_t node_flag = 0, cust_flag = 0;
      for (int attempt = 1; attempt <= kItemDrawAttempts; ++attempt) {
        try {
          drawing_calls().DrawPict(1, pipe_count(), 1, node_count(), 1, cust_count(), 1, gtx_count(), 1,
                                   ugd_count(), 1, &paint_state().Color_Reset_Flags[0], &node_flag,
                                   &cust_flag, 0);
          break;
        } catch (const DrawOverflow&) {
          continue;
        } catch (...) {
          break;
        }
      }
    }
  }
  EndPlot(dc);
  // A sheet the printer did not take, or whose file was not written whole,
  // is said; the run goes no further.
  if (!to_preview && printer_dc.document_failed() && dialog_result() == 0) say_refused(printer_dc);
  t.printer_dc = held_printer;
  t.preview_dc = held_preview;
  // The engine draws on the view again: left on the sheet, it would measure
  // labels and grips by paper rules and keep a device that goes with this run.
  Set_Draw_Context(0, 1);
  painting.Painting = was_painting;
  if (was_painting == 0 && painting.Paint_Again != 0) {
    const int16_t mode = painting.Paint_Again_Mode;
    painting.Paint_Again = 0;
    painting.Paint_Again_Mode = 0;
    Paint_Image(mode, 0);
  }
  if (to_preview) preview_form()->show_image();
  finish();
}

void Plot_Process(nv::output::SetPlot& d, const PlotWindow& w) {
  if (dialog_result() != 0) return;
  auto& o = options();
  const int16_t m = design_method();
  if ((m == 100 || m == 102 || m == 104) && o[ps::Include_Title_Block] != 0) {
    nv::output::output_seams().SetTBlock();
    if (dialog_result() != 0) return;
  }
  o[ps::Preview] = 1;
  const int16_t omit =
      m == 101 ? (o[ps::As_Designed_Sheet] == 0 ? 1 : 0) : (o[ps::Background_Only] != 0 ? 1 : 0);
  Plot(d, w, 1, omit);
  if (dialog_result() != 0) {
    preview_form().reset();
    return;
  }
  nv::output::Show_Plot_Preview(*preview_form());
  preview_form().reset();
  if (dialog_result() != 0) return;
  if (m != 101) {
    Plot(d, w, 0, omit);
    return;
  }
  // Both sheets are one job: one document of two pages.
  sheet_job() = std::make_unique<SheetJob>();
  if (o[ps::As_Designed_Sheet] != 0) Plot(d, w, 0, 0);
  if (dialog_result() == 0 && o[ps::As_Laid_Sheet] != 0) Plot(d, w, 0, 1);
  if (sheet_job()->dc) {
    sheet_job()->dc->hold_document(false);
    if (sheet_job()->dc->document_failed() && dialog_result() == 0) say_refused(*sheet_job()->dc);
  }
  sheet_job().reset();
}

void Plot_Run(nv::output::SetPlot& d) {
  auto& o = options();
  const int16_t v = current_view();
  PlotWindow w;
  const int32_t area = o[ps::Plot_Area];
  switch (area) {
    case 0: {
      const ViewExtents& e = view_state().View_Extents[static_cast<size_t>(v)];
      w = {e.Left, e.Top, e.Right, e.Bottom};
      break;
    }
    case 1: {
      d.hide();
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      bool picked = pick_corner("Select First Corner Of Plot Window...", 0, x1, y1);
      if (picked) {
        wait_state().Drag_Start.X = wait_state().Click_Point.PX;
        wait_state().Drag_Start.Y = wait_state().Click_Point.PY;
        picked = pick_corner("Select Opposite Corner Of Plot Window...", 6, x2, y2);
      }
      GDI_Clear_CMD_Line();
      if (!picked) {
        dialog_result() = -1;
        d.Unload_Form();
        return;
      }
      w.Left = std::min(x1, x2), w.Right = std::max(x1, x2);
      const double half = (std::max(y1, y2) - std::min(y1, y2)) / 2;
      const double centre = editor_seams().Web_LL_Coord((y1 + y2) / 2, v);
      w.Top = centre + half, w.Bottom = centre - half;
      if (nv::platform::msg_box("Save Selected Plot Window...", nv::shell::msg::kTitleMessage,
                                NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
        auto& views = Saved_Views();
        views.push_back(
            {"Plot Window - " + std::to_string(views.size()), w.Left, w.Top, w.Right, w.Bottom, 2});
      }
      d.show();
      nv::shell::Bring_Window_Forward(&d);
      nv::platform::process_events();
      break;
    }
    case 2: {
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      Calc_Model_Extents(0, x0, y0, x1, y1, 0);
      const double margin = static_cast<float>(0.075 * std::max(x1 - x0, y1 - y0));
      w = {x0 - margin, y1 + margin, x1 + margin, y0 - margin};
      break;
    }
    case 3:
      if (!saved_window(1 + (Get_View_Setting(122) != 0 ? 2 : 0), d.LST[2], o[ps::Saved_View_Choice],
                        "No View Selected To Plot...", "Selected View Not Found...", w))
        return;
      break;
    case 4:
      if (!saved_window(2, d.LST[4], o[ps::Plot_Window_Choice], "No Plot Window Selected...",
                        "Selected Plot Window Not Found...", w))
        return;
      break;
    default:
      break;
  }
  Plot_Process(d, w);
  if (!(dialog_result() != 0 && area != 1)) d.Unload_Form();
}

}  // namespace nv::editor
