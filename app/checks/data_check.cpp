/*
 * Keeps one run state for the whole process, which the report writer marks on a finding and the
 * status text reads for its callback.
 */
#include "checks/data_check.h"

#include <algorithm>

#include "store/nv10gdi.h"

namespace nv::checks {

DataCheckRun& data_check_run() {
  static DataCheckRun r;
  return r;
}

// Also drops the Show_Status callback, so status texts go nowhere until it is set again.
void reset_data_check_run() { data_check_run() = DataCheckRun{}; }

void Write_Err(std::ostream& report, const std::string& line, int16_t not_error) {
  report << line << "\r\n";
  if (not_error == 0) data_check_run().Errors_Found = 1;
}

void show_status(const std::string& text) {
  if (data_check_run().Show_Status) data_check_run().Show_Status(text);
}

void say_fields_past_range(int32_t kind, int32_t index, const std::vector<int32_t>& named,
                           const std::function<void(const std::string&)>& say) {
  // Position 0 with null outputs serves only to get the count; fields are then fetched from 1.
  const int32_t count = GetRecordFieldPastRange(kind, index, 0, nullptr, nullptr, nullptr);
  for (int32_t k = 1; k <= count; ++k) {
    char field[64] = {};
    int32_t code = 0, not_a_number = 0;
    GetRecordFieldPastRange(kind, index, k, &code, field, &not_a_number);
    // With code 9 in named, a length already called invalid is not reported twice.
    if (std::find(named.begin(), named.end(), code) != named.end()) continue;
    say(std::string(field) + (not_a_number ? " Is Not A Number" : " Out Of Range"));
  }
}

}  // namespace nv::checks
