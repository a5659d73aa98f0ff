/*
 * Turns a definition file and the current model's values into sizes in printer pixels and
 * tab-separated label and data strings, and loads the logo. The second overload derives twips per
 * pixel from the resolution, runs the first on a fresh result and copies that into the plot's
 * block. The graphic settings are shared state: they switch the block on or off and receive its
 * font size.
 */
#include "output/titleblock/read_tblock.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/graphic_settings_file.h"
#include "output/plotting/plot_settings.h"
#include "output/titleblock/tb_files.h"
#include "platform/num_text.h"
#include "platform/qt/qt_dc.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"

namespace nv::output {

namespace ps = nv::output::Plot_Settings;

namespace {

// A value the conversion refuses becomes 0.
int16_t to16(double v) {
  int16_t out = 0;
  return nv::platform::to_int16_half_even(v, out) ? out : int16_t(0);
}

// Capped at 32767, since a longer string's size could turn negative in the cast.
int16_t length16(size_t n) { return static_cast<int16_t>(std::min<size_t>(n, 32767)); }

}  // namespace

void Read_TBlock(const std::string& definition, double tpp_x, double tpp_y, TBlockResult& r) {
  r.TB_LBL.clear();
  r.TB_DAT.clear();
  auto& o = nv::model::graphic_settings().Drawing_Options;
  const auto& sg = nv::shell::settings_globals();
  float width_in = r.TB_W, height_in = r.TB_H;
  std::string logo_name;
  bool block = nv::model::File_Exists(definition) != 0 && o[ps::Include_Title_Block] != 0;
  TdfDefinition d;
  if (block) {
    d = read_tdf(definition, "");
    if (d.version != kTdfVersion) {
      nv::platform::msg_box(kTdfNotCurrent, "Norvanta Error...", NV_MB_EXCLAMATION);
      block = false;
    }
  }
  if (block) {
    // The values file in either layout, its identifiers taken in capitals
    // as the values dialog takes them.
    const TbdValues values = read_tbd(sg.Current_Model.empty() ? std::string() : sg.Current_Model + ".tbd");
    r.TB_ORIENT = d.orientation;
    r.TB_SEC = to16(d.sections);
    const double u = nv::shell::Get_Unit_Factor("DUS", nv::shell::Buffer_To_Text(d.units));
    width_in = static_cast<float>(static_cast<float>(d.width) * u);
    height_in = static_cast<float>(static_cast<float>(d.height) * u);
    logo_name = d.logo_name;
    // An inch is 1440 twips, hence 1000 * 1.44. At 600 dots per inch tpp is 2.4, so a 1.5 inch
    // logo gives 1.5 * 1440 / 2.4 = 900 pixels. The clamp keeps huge sizes within int32_t.
    const auto sheet_px = [](double v, double tpp) {
      const double px = tpp > 0 ? v * 1000.0 * 1.44 / tpp : 0;
      return static_cast<int32_t>(std::clamp(std::round(px), -2147483647.0, 2147483647.0));
    };
    r.LOGO_W = sheet_px(static_cast<float>(d.logo_width) * u, tpp_x);
    r.LOGO_H = sheet_px(static_cast<float>(d.logo_height) * u, tpp_y);
    r.IMG_POS = to16(d.logo_position);
    const int16_t font = to16(d.font_size);
    r.TB_SPACING = to16(d.line_spacing);
    r.IMG_LINE_CNT = d.logo_line_count;
    r.IMG_LINE_POS = r.IMG_LINE_CNT >= 1 ? to16(d.logo_text_position) : int16_t(0);
    for (const std::string& l : d.logo_lines) r.TB_DAT += l + "\t";
    // The stated count and the items read can differ: 5 stated with 3 read gives 3, and 0 stated
    // gives 0 although the reader still returns one item.
    const size_t n = d.item_count > 0 ? std::min<size_t>(size_t(d.item_count), d.items.size()) : 0;
    r.TB_CNT = static_cast<int16_t>(n);
    // Items are numbered from 1, so element 0 is a filler.
    r.TB_LINE.assign(n + 1, 0);
    r.TB_LINE_W.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
      const TdfItem& it = d.items[i - 1];
      r.TB_LINE[i] = it.underline;
      r.TB_LINE_W[i] = to16(it.underline_width);
      r.TB_LBL += it.label + "\t";
      std::string data = it.type_line;
      const int16_t type = type_line_code(it.type_line);
      if (type == 2 || type == 3) {
        std::string value;
        tbd_value(values, it.id, value);
        // Type 2 keeps its first five characters, type 3 its first two, and the model's value
        // replaces the rest: "02003" with "Pump" becomes "02003Pump". An identifier without an
        // entry adds nothing.
        data = it.type_line.substr(0, std::min<size_t>(type == 2 ? 5 : 2, it.type_line.size())) + value;
      }
      r.TB_DAT += data + "\t" + std::to_string(it.color) + "\t";
    }
    r.TB_LBL_CNT = length16(r.TB_LBL.size());
    r.TB_DAT_CNT = length16(r.TB_DAT.size());
    // Without an accepted block the stored font size stays as it was.
    o[ps::Title_Block_Font_Size] = font;
  } else {
    r.TB_ORIENT = 0;
    r.TB_CNT = 0;
    r.TB_LINE.assign(1, 0);
    r.TB_LINE_W.assign(1, 0);
  }
  r.TB_W = tpp_x > 0 ? static_cast<float>(width_in * 1000.0f * 1.44f / static_cast<float>(tpp_x)) : 0.0f;
  r.TB_H = tpp_y > 0 ? static_cast<float>(height_in * 1000.0f * 1.44f / static_cast<float>(tpp_y)) : 0.0f;
  r.logo.reset();
  r.IMG_WD = r.IMG_HT = 0;
  r.logo_failed = false;
  if (logo_name.empty()) return;
  const std::string path = sg.Images_Folder + logo_name;
  // An absent logo file is no failure; logo_failed is for a file that exists but cannot be
  // decoded.
  if (nv::model::File_Exists(path) == 0) return;
  QImageReader reader(QString::fromStdString(nv::tables::on_disk(path)));
  QImage image = reader.read();
  if (image.isNull()) {
    r.logo_failed = true;
    return;
  }
  r.logo = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
  r.IMG_WD = r.logo->width();
  r.IMG_HT = r.logo->height();
}

void Read_TBlock(const std::string& definition, int32_t dpi_x, int32_t dpi_y, TitleBlock& block) {
  TBlockResult r;
  // A resolution of 0 or less is passed on as 0, which the other overload answers with zero sizes
  // instead of dividing by it.
  Read_TBlock(definition, dpi_x > 0 ? 1440.0 / dpi_x : 0, dpi_y > 0 ? 1440.0 / dpi_y : 0, r);
  block.width = nv::platform::to_int_rounded(r.TB_W);
  block.height = nv::platform::to_int_rounded(r.TB_H);
  block.orientation = r.TB_ORIENT;
  block.item_count = r.TB_CNT;
  block.section_count = r.TB_SEC;
  block.spacing = r.TB_SPACING;
  block.underline = r.TB_LINE;
  block.labels = r.TB_LBL;
  block.data = r.TB_DAT;
  block.logo = r.logo;
  // The device context gets a bare pointer to the image, and block.logo keeps that image alive
  // once r is gone, so the two must be replaced together.
  block.logo_dc = r.logo ? std::make_shared<nv::platform::QtDc>(r.logo.get()) : nullptr;
  block.logo_picture_w = r.IMG_WD;
  block.logo_picture_h = r.IMG_HT;
  block.logo_w = r.LOGO_W;
  block.logo_h = r.LOGO_H;
  block.logo_position = r.IMG_POS;
  block.logo_lines = r.IMG_LINE_CNT;
  block.logo_lines_position = r.IMG_LINE_POS;
  block.failed = r.logo_failed;
}

}  // namespace nv::output
