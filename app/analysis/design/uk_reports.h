// The UK assumption and authorisation reports: the services files
// <model>.cas.csv (assumptions) and <model>.car.csv (results), one row
// per customer and per service segment, written from the customers'
// design records.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// mode 0 the assumptions, 1 the results; 0, or -1 when the file could
// not be made (the old file is kept).
int16_t Write_UK_Services_Report(const std::string& model, int16_t mode);
// The mains files <model>.mas.csv and <model>.mar.csv, one row per pipe
// and per segment.
int16_t Write_UK_Mains_Report(const std::string& model, int16_t mode);
// All four files of the open model, then the report window shown or
// refreshed; only with linked UK customer and pipe tables.
void Make_UK_Reports();

// Cells of the report files: a text as it is, quoted only when a comma or
// quote would split it; a number quoted, with the report's decimals for
// its quantity and always a point.
std::string report_text_cell(const std::string& text);
std::string report_number_cell(double v, int16_t quantity);
// The rows (CR LF after each) written whole over the file, which a held
// or read-only file keeps; 0, or -1 with the message when asked to tell.
int16_t write_report_file(const std::string& path, const std::string& rows);
// Before any row is built: -1 (and the message) when the file is held.
int16_t check_report_file(const std::string& path);

}  // namespace nv::analysis::design
