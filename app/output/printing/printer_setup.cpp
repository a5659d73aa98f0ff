/*
 * Turns the stored print or plot settings into the current printer, and measures a report page on
 * it. Settings travel through a PrinterChoice: it is read from the model's tables, offered in the
 * dialog, copied to the shared current printer and written back from there. Report_Printer then
 * builds its printer from that current choice, so a choice has to be applied before the printer is
 * fetched. The two page set-ups read margins and font from the same table and leave their measures
 * in the shared page frame.
 */
#include "output/printing/printer_setup.h"

#include <QCoreApplication>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "output/printing/print_state.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

using nv::platform::PrinterChoice;

// Strips blanks only; tabs and other white space stay. A text of nothing but blanks comes back
// empty.
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Raises a to z only, so names with other letters have to match in those letters exactly.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// A value the conversion leaves unwritten comes back as 0.
int32_t whole16(float v) {
  int16_t out = 0;
  nv::platform::to_int16_half_even(v, out);
  return out;
}

// Hands out a reference, so assigning to a slot changes the model's own table.
float& slot(int i) { return nv::shell::model_values().Decimals_Table[static_cast<size_t>(i)]; }

// Factor from stored margin units to inches: with slot 23 set, a margin of 25.4 becomes 1 inch.
float unit_factor() { return slot(23) != 0 ? 1.0f / 25.4f : 1.0f; }

// A blank face name leaves the printer's face as it was. Bold is turned off here, so a caller
// wanting bold sets it afterwards.
void set_report_font(nv::platform::ReportPrinter& p) {
  const std::string& face = nv::model::defaults_state().Print_Font_Name;
  if (!trimmed(face).empty()) p.setFontName(face);
  p.setFontSize(slot(22));
  if (!trimmed(face).empty()) p.setFontName(face);
  p.setFontBold(false);
}

// The six values a device takes, low 16 bits of each.
void set_device_values(PrinterChoice& to, const PrinterChoice& from) {
  // The sign of the low half is kept: 65537 becomes 1 and 40000 becomes -25536.
  auto low = [](int32_t v) { return static_cast<int32_t>(static_cast<int16_t>(v & 0xFFFF)); };
  to.ColorMode = low(from.ColorMode);
  to.Copies = low(from.Copies);
  to.Duplex = low(from.Duplex);
  to.Orientation = low(from.Orientation);
  to.PrintQuality = low(from.PrintQuality);
  to.PaperSize = low(from.PaperSize);
}

}  // namespace

// Returns the list's own spelling, not the caller's, and the first match wins. A blank name ends
// the search before it starts, so it can't match a blank entry.
std::string Installed_Printer(const std::string& name) {
  const std::string want = upper(trimmed(name));
  if (want.empty()) return {};
  for (const std::string& n : nv::model::printer_names())
    if (upper(trimmed(n)) == want) return n;
  return {};
}

PrinterChoice Stored_Printer_Choice(int16_t target) {
  PrinterChoice c;
  if (target != 0) {
    const auto& g = nv::model::graphic_settings();
    const auto& o = g.Drawing_Options;
    c.DeviceName = g.Plot_Printer_Name;
    c.ColorMode = o[39];
    c.Copies = o[40];
    c.Duplex = o[41];
    // The plot options hold the orientation one lower than the printer choice does: a stored 0 is
    // handed on as 1.
    c.Orientation = o[42] + 1;
    c.PrintQuality = o[43];
    c.PaperSize = o[44];
  } else {
    c.DeviceName = nv::model::defaults_state().Printer_Name;
    c.ColorMode = whole16(slot(35));
    // With collate on the program repeats the pages itself.
    c.Copies = slot(34) != 0 ? 1 : whole16(slot(36));
    c.Duplex = whole16(slot(37));
    c.Orientation = whole16(slot(38));
    c.PrintQuality = whole16(slot(39));
    c.PaperSize = whole16(slot(40));
  }
  return c;
}

// The dialog edits a copy, so cancelling leaves the current printer and the stored settings
// untouched.
void Show_Printer_Dialog(QWidget* owner, int16_t target, const std::string& printer_name) {
  nv::shell::Set_Busy_Pointer(-1);
  PrinterChoice& current = nv::platform::current_printer();
  PrinterChoice shown = Stored_Printer_Choice(target);
  shown.DeviceName = Installed_Printer(printer_name);
  // With the named printer not installed, the whole current choice is shown, not just its name,
  // and the stored settings are dropped.
  if (shown.DeviceName.empty()) shown = current;
  nv::shell::Set_Busy_Pointer(0);
  PrinterChoice chosen = shown;
  if (nv::platform::print_setup(owner, chosen)) {
    nv::platform::process_events();
    nv::shell::Set_Busy_Pointer(-1);
    const std::string name = upper(trimmed(chosen.DeviceName));
    // The current name gives way only to an installed one; otherwise it stays, while the other
    // chosen values are still taken below.
    if (upper(trimmed(current.DeviceName)) != name) {
      const std::string installed = Installed_Printer(name);
      if (!installed.empty()) current.DeviceName = installed;
    }
    set_device_values(current, chosen);
    auto& g = nv::model::graphic_settings();
    if (target != 0) {
      auto& o = g.Drawing_Options;
      // Stored from the current printer rather than from the dialog's copy, so the installed
      // spelling and the 16-bit values are what is kept.
      g.Plot_Printer_Name = current.DeviceName;
      o[39] = current.ColorMode;
      o[40] = current.Copies;
      o[41] = current.Duplex;
      o[43] = current.PrintQuality;
      o[44] = current.PaperSize;
    } else {
      nv::model::defaults_state().Printer_Name = current.DeviceName;
      slot(35) = static_cast<float>(current.ColorMode);
      slot(36) = static_cast<float>(current.Copies);
      slot(37) = static_cast<float>(current.Duplex);
      slot(38) = static_cast<float>(current.Orientation);
      slot(39) = static_cast<float>(current.PrintQuality);
      slot(40) = static_cast<float>(current.PaperSize);
    }
  }
  nv::shell::Set_Busy_Pointer(0);
}

// When the stored printer isn't installed, the current one stays and still takes the stored
// copies, paper and other values.
void Apply_Printer_Settings(int16_t target) {
  const PrinterChoice stored = Stored_Printer_Choice(target);
  PrinterChoice& current = nv::platform::current_printer();
  const std::string installed = Installed_Printer(stored.DeviceName);
  if (!installed.empty()) current.DeviceName = installed;
  set_device_values(current, stored);
}

// The printer is kept between calls and remade once the current choice differs from the one it was
// made for. The state owns it, so a pointer from an earlier call dies with that change. A failed
// make leaves null, and the next call tries again.
nv::platform::ReportPrinter* Report_Printer() {
  PrintState& s = print_state();
  if (s.Printer_Override) return s.Printer_Override;
  const PrinterChoice& current = nv::platform::current_printer();
  if (!s.Made || !(s.Made_For == current)) {
    s.Made = nv::platform::make_report_printer(current);
    s.Made_For = current;
  }
  return s.Made.get();
}

// A leading of 3 pixels gives an offset of 5, 6 gives 2, and 10 or more gives 0. A resolution of 0
// gives 0 instead of a division by it.
float Text_Offset_Inches(double d, double dpi) {
  // Text that would start above its rule would print over it: 0 at least.
  const double px = d < 5 ? 5 : d == 5 ? 0 : std::max(0.0, 5 - d / 2);
  return dpi > 0 ? static_cast<float>(px / dpi) : 0.0f;
}

bool Setup_Report_Printer(nv::platform::ReportPrinter& p, ReportPageSetup& page) {
  const float f = unit_factor();
  const float left = f * slot(14), top = f * slot(17);
  set_report_font(p);
  p.ScaleInches(0, 0);
  p.CurrentX = 0;
  p.CurrentY = 0;
  p.Print("");
  // The line height is how far the second empty line moves CurrentY, so the font and the inch
  // scale have to be set before this.
  const double y = p.CurrentY;
  p.Print("");
  page.Line_Height = static_cast<float>(p.CurrentY - y);
  page.Text_Offset = Text_Offset_Inches(std::round(p.internal_leading()), p.resolution());
  page.Cell_Inset = 0.025f;
  page.Left_Margin = left;
  page.Top_Margin = top;
  page.Printable_Height = static_cast<float>(p.page_height()) - f * slot(13) - top;
  page.Printable_Width = static_cast<float>(p.page_width()) - f * slot(19) - left;
  // Five lines' height is held back: 9 inches at 0.2 a line is 45, leaving 40. A line height of 0
  // gives no lines, which is refused below.
  page.Lines_Per_Page =
      page.Line_Height > 0 ? Whole_Part_Value(page.Printable_Height / page.Line_Height - 5) : int16_t(0);
  PageFrame& frame = print_state().Page_Frame;
  frame = {left, top, page.Printable_Width, page.Printable_Height, page.Line_Height};
  // Pages without a line of text would never end the report.
  if (page.Lines_Per_Page <= 0 || page.Printable_Width <= 0) {
    nv::platform::msg_box("The Margins And Font Size Leave No Room For Text On The Page...",
                          nv::shell::msg::kTitleError, NV_MB_EXCLAMATION);
    return false;
  }
  return true;
}

// Updates the shared frame except its line height, which stays as the last report set-up left it.
void Start_Print_Page(nv::platform::ReportPrinter& p, const std::string& title, float& left, float& right,
                      float& top, float& bottom, float& width, float& height) {
  const float f = unit_factor();
  left = f * slot(14);
  right = f * slot(19);
  top = f * slot(17);
  bottom = f * slot(13);
  set_report_font(p);
  p.ScaleInches(0, 0);
  height = static_cast<float>(p.page_height()) - bottom - top;
  width = static_cast<float>(p.page_width()) - right - left;
  PageFrame& frame = print_state().Page_Frame;
  frame.Left = left;
  frame.Top = top;
  frame.Height = height;
  frame.Width = width;
  // Has to follow set_report_font, which turns bold off; it goes off again after the title so
  // later text prints plain.
  p.setFontBold(true);
  p.CurrentX = left;
  p.CurrentY = top;
  p.Print(nv::shell::settings_globals().Current_Model + title);
  p.setFontBold(false);
}

// Rounds by printing, then cuts the decimals and the point from the text. Decimals must be at
// least 1, since one character is always cut for the point.
double Whole_Of_Rounded(double x, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, x);
  std::string t(b);
  t.resize(t.size() - static_cast<size_t>(decimals) - 1);
  return std::strtod(t.c_str(), nullptr);
}

// Rounds to one decimal first, so 39.97 counts as 40 but 39.9 as 39. The clamp precedes the cast
// because a double outside the 16-bit range has no defined conversion: 40000 gives 32767.
int16_t Whole_Part_Value(double x) {
  return static_cast<int16_t>(std::clamp(Whole_Of_Rounded(x, 1), double(INT16_MIN), double(INT16_MAX)));
}

// Both margins come in inches whatever the flag says; millimetres only changes how the border is
// worded.
int16_t Check_Printer_Margins(double left_in, double top_in, bool millimetres) {
  std::unique_ptr<QPrinter> printer = nv::platform::make_qprinter(nv::platform::current_printer());
  if (!printer) {
    nv::platform::msg_box("Unable To Connect To Selected Printer...", nv::shell::msg::kTitleError,
                          NV_MB_CRITICAL);
    return -1;
  }
  // The printable rectangle's left and top are the widths of the border the printer can't reach.
  const QRectF page = printer->pageRect(QPrinter::Inch);
  auto refused = [&](double built_in, double margin, const char* text) {
    // A margin equal to the border passes, and the small allowance keeps floating-point noise from
    // refusing it.
    if (built_in <= margin + 1e-6) return false;
    char value[64];
    // A border of 0.25 inch is told as 6.35 in millimetres.
    std::snprintf(value, sizeof value, "%.2f", millimetres ? built_in / 0.03937 : built_in);
    nv::platform::msg_box(std::string(text) + value + (millimetres ? " Millimetre" : " Inches"),
                          nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return true;
  };
  // The left is tested first and returns at once, so one call shows at most one message.
  if (refused(page.left(), left_in,
              "The Left Margin Is Less Than The Built-in Printer Margin - Please Enter A Value Greater Than "))
    return 1;
  if (refused(page.top(), top_in,
              "The Top Margin Is Less Than The Built-in Printer Margin - Please Reset To A Value Greater Than "))
    return 2;
  return 0;
}

}  // namespace nv::output
