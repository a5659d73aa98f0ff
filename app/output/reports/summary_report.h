// The system summary report <model>.sum: its nine sections in a fixed
// order, the ticks kept in SumReport.ini, the driver that writes the file,
// and the number patterns the sections write with.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb_file.h"

namespace nv::output {

inline constexpr int kSummaryRows = 9;
struct SummaryRow {
  const char* caption;
  int16_t item;  // selects the section writer
};
// The rows in the order of the dialog's list, which is the file's order.
const std::array<SummaryRow, kSummaryRows>& summary_rows();
using SummaryTicks = std::array<bool, kSummaryRows>;

inline constexpr const char* kSummaryFirstLine =
    "(Unless Otherwise Noted All Summaries Are Of Reportable Facility Types Only)";

// The open report file each section appends its lines to.
using SummaryFile = nv::platform::VbTextWriter;
// The section of an item number; an item without a section writes nothing.
void Write_Summary_Section(int16_t item, SummaryFile& out);
void Write_System_Summary(SummaryFile& out);
void Write_Pipe_Summary(SummaryFile& out);
void Write_Fitting_Summary(SummaryFile& out);
void Write_Node_Summary(SummaryFile& out);
void Write_Regulator_Data(SummaryFile& out);
void Write_Supply_Node_Summary(SummaryFile& out);
void Write_Compressor_Data(SummaryFile& out);
void Write_Customer_Summary(SummaryFile& out);
void Write_Graphics_Summary(SummaryFile& out);
// The model's extents (minimum X, minimum Y, maximum X, maximum Y) as the
// editor keeps them; the editor binds it.
std::function<std::array<double, 4>()>& summary_model_extents();

// <Settings_Folder>SumReport.ini: mode 0 reads the ticks, 1 writes them.
std::string summary_options_path();
void Summary_Options_IO(int16_t mode, SummaryTicks& ticks);

// Writes <model>.sum with the ticked sections. False, with the message
// shown, when the old file is read-only or in use; nothing is written then.
bool Write_Summary_Report(const std::string& model, const SummaryTicks& ticks);

// A number by one of the forms runtime's patterns: "0" a digit always
// shown, "#" one shown only when significant, "." the point; "." always.
std::string format_pattern(double v, std::string_view pattern);

}  // namespace nv::output
