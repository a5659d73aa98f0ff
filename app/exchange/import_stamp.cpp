/*
 * Spells today's date and a file's last change as year-month-day with two-digit parts, then hands
 * that text to Format_Short_Date.
 */
#include "exchange/import_stamp.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {
namespace {

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

std::string import_today() {
  const NvLocalTime t = nv::platform::local_time();
  return nv::shell::Format_Short_Date(std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day));
}

// tm counts years from 1900 and months from 0, hence the additions. A failed stat is treated like
// a file not found, and the time is local, on the 24-hour clock.
std::string import_file_date(const std::string& file) {
  struct stat st {};
  const std::string p = nv::model::find_file_on_disk(file);
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return {};
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  return nv::shell::Format_Short_Date(std::to_string(tm.tm_year + 1900) + "-" + two(tm.tm_mon + 1) + "-" +
                                      two(tm.tm_mday)) +
         " " + two(tm.tm_hour) + ":" + two(tm.tm_min) + ":" + two(tm.tm_sec);
}

}  // namespace nv::exchange
