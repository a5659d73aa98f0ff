// The attribute files of a release 7.0 model (customers .tvf, links .att,
// their comments .cmt) rebuilt as the new model's linked dBASE IV tables
// <new>.cdb and <new>.pdb from the templates tv_4x_c.ddf and tv_4x_p.ddf.
// Both take the old and the new model's path and base name and give 0 when
// the table was built and is complete, -1 otherwise (a table cancelled part
// way is kept but not complete).
#pragma once

#include <cstdint>
#include <string>

namespace nv::model::v70 {

int16_t Convert_Cust_Att_4x(const std::string& old_model, const std::string& new_model);
int16_t Convert_Pipe_Att_4x(const std::string& old_model, const std::string& new_model);

// The comment text of a 500-character comment record: cut at its first NUL,
// line breaks as blanks, trimmed.
std::string comment_text(const char* record, std::size_t width);

}  // namespace nv::model::v70
