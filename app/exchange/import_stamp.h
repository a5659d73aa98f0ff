// The dates an import writes into the model's notes: today's, and the
// source file's last change, in the user's short date form.
#pragma once

#include <string>

namespace nv::exchange {

std::string import_today();
// "<short date> hh:mm:ss", empty when the file is not there.
std::string import_file_date(const std::string& file);

}  // namespace nv::exchange
