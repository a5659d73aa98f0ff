#include "checks/data_check.h"

namespace nv::checks {

DataCheckRun& data_check_run() {
  static DataCheckRun r;
  return r;
}

void reset_data_check_run() { data_check_run() = DataCheckRun{}; }

void Write_Err(std::ostream& report, const std::string& line, int16_t not_error) {
  report << line << "\r\n";
  if (not_error == 0) data_check_run().Errors_Found = 1;
}

void show_status(const std::string& text) {
  if (data_check_run().Show_Status) data_check_run().Show_Status(text);
}

}  // namespace nv::checks
