// Printer choice and report page set-up: the Print Setup dialog over the
// stored print or plot settings, making the stored printer current, and a
// report page in inches from the paper's edge (margins, printable size,
// line height, lines a page holds).
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace nv::platform {
class ReportPrinter;
struct PrinterChoice;
}  // namespace nv::platform

namespace nv::output {

// What a report's set-up hands back, in inches.
struct ReportPageSetup {
  float Cell_Inset = 0.025f, Text_Offset = 0, Line_Height = 0, Left_Margin = 0, Top_Margin = 0,
        Printable_Height = 0, Printable_Width = 0;
  int16_t Lines_Per_Page = 0;
};

// Target 0 the report print settings, any other value the plot settings.
void Show_Printer_Dialog(QWidget* owner, int16_t target, const std::string& printer_name);
void Apply_Printer_Settings(int16_t target);

// The report printer on the current printer; null when it cannot be made.
nv::platform::ReportPrinter* Report_Printer();

// Sets up the printer for a report and fills the page measures and the
// page frame. Returns false, after telling the user, when the margins and
// the font leave no line for the report (nothing is printed then).
bool Setup_Report_Printer(nv::platform::ReportPrinter& p, ReportPageSetup& page);
// A free-form report's page: margins and printable size, and its title.
void Start_Print_Page(nv::platform::ReportPrinter& p, const std::string& title, float& left, float& right,
                      float& top, float& bottom, float& width, float& height);

int16_t Whole_Part_Value(double x);
// The whole part of x written with the decimals (a rounding that carries
// into the whole part counts: 2.996 with two decimals gives 3).
double Whole_Of_Rounded(double x, int decimals);
// Inches between a ruling line and the text of its row, from the font's
// internal leading in device pixels.
float Text_Offset_Inches(double internal_leading_px, double pixels_per_inch);

// The left and top margins (inches) against the current printer's own
// unprintable border, telling the user of the first one inside it with the
// border in the margins' unit. 0 both fine, 1 the left refused, 2 the top
// refused, -1 no printer could be reached (told too).
int16_t Check_Printer_Margins(double left_in, double top_in, bool millimetres);

// The stored settings of a target as a printer choice: name, colour,
// copies (1 when the report's collate is on), duplex, orientation,
// quality and paper.
nv::platform::PrinterChoice Stored_Printer_Choice(int16_t target);
// The installed printer whose trimmed name equals the name without regard
// to case; empty when none does.
std::string Installed_Printer(const std::string& name);

}  // namespace nv::output
