// The UK design method's attribute files of a release 8.x model rebuilt
// as the new model's linked UK attribute tables: the links' .pt1 as
// <new>.pdb from the template ukdm_def_p.ddf, the customers' service lines
// of .ct1 as <new>.cdb from ukdm_def_c.ddf, which also gives each customer
// the load of its record. Both arguments are a
// model's path and base name; 0 when the table was built and is complete,
// -1 otherwise (the caller then resets the kind's attribute settings).
#pragma once

#include <cstdint>
#include <string>

namespace nv::model::v70 {

int16_t Convert_Pipe_Att_UKDM(const std::string& old_model, const std::string& new_model);
int16_t Convert_Cust_Att_UKDM(const std::string& old_model, const std::string& new_model);

}  // namespace nv::model::v70
