// The UK design pages of the editor's data panel: a customer's service
// design record (general fields, one group of rows a service segment with
// its fittings, pressures and velocity, the connection fields, the limits
// and a summary) and a main's record (its general fields and one group a
// segment); the storing of the service page's rows, and the two
// calculations that change only the page's texts until it is applied.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// Appends the rows of the current customer (pipe) attribute record.
void Fill_UK_Service_Panel(int16_t& counter, int16_t field_count);
void Fill_UK_Main_Panel(int16_t& counter, int16_t field_count);
// One row of the applied service page stored at the record position (the
// panel's, from 1); an attached fitting takes the next fitting number.
// code ends as the index of the field last written.
void Add_UK_Service_Fitting(int16_t row, const std::string& text, int32_t position, int16_t& code,
                            int16_t& fittings);
// Into the page's HOURLY_Q row, from the page's own load rows.
void Calc_Service_Hourly_Load();
// Into the page's LENGTH_n rows, measured along the service line.
void Refresh_Service_Seg_Lengths();

}  // namespace nv::analysis::design
