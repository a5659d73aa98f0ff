// The fittings of the model's links: reading the model's fitting file,
// copying and deleting one link's fittings for the editing commands, and
// their equivalent length (the extra pipe length that stands for their
// pressure loss), per link, for every link, and for a list the data panel
// or the fitting pop-up shows before anything is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QListWidget;

namespace nv::tables {

// Action 1 reads <model>.fdt by the fitting-file version of the header
// (item 90): "9.0" or "10.0"; any other version reads nothing.
void Fdt_File_IO(int16_t action, const std::string& model);
void Copy_Pipe_Fittings(int32_t source_id, int16_t n, int32_t new_id);
void Delete_Pipe_Fittings(int32_t link_id, int16_t n, int16_t journal, int16_t& new_step);
float Calc_Pipe_Fitting_EqL(int32_t record);
void Recalc_All_Fitting_EqL();
// Every road that sets a pipe's size, unit, equation or fittings stores the
// length at once by the one rule: counted from its stored fittings, 0 with
// none; left as it is while the fitting table cannot be used.
void Recount_Pipe_Fitting_EqL(int32_t record);
// The same for every pipe, when the model has fittings.
void Recount_All_Fitting_EqL();
// The same for the links of a model's files that are not the open model's
// (model: its path without extension): each record of <model>.pdt counted
// from <model>.fdt on the size it holds, by the header and tables in place,
// and the file written again. The open model's records and fittings, or
// none, stay as they were. True when done or there is nothing to count;
// false, the file as it was, when it could not be read or written.
bool Recount_File_Fitting_EqL(const std::string& model);
float Calc_Fitting_List_EqL(const std::string& size, float diameter_factor, int16_t equation,
                            float length_factor, const std::vector<std::string>& names, int16_t n);
// rows: the fitting-table rows the list's entries carry (0 not in the table).
float Calc_Fitting_Rows_EqL(const std::string& size, float diameter_factor, int16_t equation,
                            float length_factor, const std::vector<int16_t>& rows);

// The same in feet at an inside diameter (inches).
float Fitting_Rows_EqL_At(float diameter, int16_t equation, const std::vector<int16_t>& rows);

// The pipe the fitting pop-up edits; set by its caller.
int32_t& Fitting_Pipe();

// True while the fitting table is usable.
bool fitting_table_usable();
// The fitting-table row of a name (0 when it is not there).
int16_t fitting_row(const std::string& name);
// The fitting records a link owns, in record order, at most n.
std::vector<int32_t> owned_fittings(int32_t link_id, int32_t n);

// The pressure-drop method of a fitting-table row when it is no length of
// pipe (a fixed or generic drop, a meter), by its name in the method list;
// empty for a row that has a length, and for no row.
std::string fitting_method_without_length(int16_t row);
// The message that refuses such a fitting on a pipe.
std::string fitting_without_length_message(const std::string& name, const std::string& method);
// True when the row may go on a pipe; otherwise says why and gives false.
bool Fitting_Attachable(int16_t row, const std::string& name);

// The fittings on the model's live pipes whose method has no length (a
// solve counts them as nothing), each name once in record order, with the
// method's name.
struct FittingWithoutLength {
  std::string name, method;
};
std::vector<FittingWithoutLength> fittings_without_length();
// The log line that names one of them.
std::string fitting_not_counted_line(const FittingWithoutLength& f);

}  // namespace nv::tables
