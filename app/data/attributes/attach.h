// Attaching and detaching attribute tables. A table is never opened in
// place: the data file (the user's table or the model's linked table) is
// copied to a working copy in the settings folder, which is read into
// memory and edited there; saving writes the linked table back beside the
// model, without its undo shadow rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/attributes/att_types.h"

namespace nv::data {

// The kind's data file for its settings and the model.
std::string att_data_file(int16_t kind, const Att_Settings& s, const std::string& model);

void Open_Att_DB(int16_t kind, int16_t ask, int16_t new_copy, const std::string& model);
// Closes the table; delete_copy also removes the working copy.
void Close_Att_DB(int16_t kind, int16_t delete_copy);
// Forgets the links of the model that was open: every table still open is
// closed with its working copy removed, and the three kinds take a new
// model's settings (no table, connection on, no definitions). Each way a
// model comes to be open runs it before the model's own settings are
// read, so that no model meets another's links or definitions.
void Reset_Att_Links();
// Writes the attached linked table to <model> + the kind's extension.
// False (with a message; the working copy and its edits kept) when the
// file could not be written.
bool Save_Att_DB_As(int16_t kind, const std::string& model);
// The seek index of a dBASE III or IV table: named from the table name
// with its first character "X", upper-cased; empty without a key field.
void Create_Key_Index(int16_t kind, const std::string& table);
// The definitions of an external table from its open fields.
int16_t Make_Att_Defs_From_Table(int16_t kind);

// The service-line design methods' checks of a customer table of type 7
// or 9 once it is attached (the last step of Open_Att_DB): the UK
// table's version (with the data file) and the composite-size change
// points of every service line. Do nothing until the design methods bind
// them.
struct AttDesignCalls {
  std::function<void(const std::string& data_file)> Check_UK_Cust_Att_Version;
  std::function<void()> Mark_All_Composite_Changes;
  // A design method's table (type 7 or 9) just made for a model with
  // items: each item's row made a new record of the method.
  std::function<void(int16_t kind)> Init_Design_Records;
};
AttDesignCalls& att_design_calls();
void reset_att_design_calls();

// Whether a row is an undo shadow an older release left in its table: its
// LINK_ID ends in "_*".
bool is_shadow_key(const std::string& link);

}  // namespace nv::data
