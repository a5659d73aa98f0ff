// Text reports of the meter calculations: label line, value line, then a unit
// or blank line per item. Built as a string and copied out once, so a report
// never reads the buffer it is writing.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/exports_meters.h"

namespace nv::calc::meter {

// printf("%.<decimals>f") without the process locale.
inline std::string fixed_text(double v, int decimals = 6) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

class Report {
 public:
  // One item: label, value and a unit line (blank when unit is empty).
  void item(std::string_view label, double value, std::string_view unit = {}, int decimals = 6) {
    item_text(label, fixed_text(value, decimals), unit);
  }
  void item_text(std::string_view label, std::string_view value, std::string_view unit = {}) {
    line(label);
    line(value);
    line(unit);
    ++items_;
  }
  // A bare value line inside an item that item_text finishes.
  void line(std::string_view s) {
    text_.append(s);
    text_.push_back('\n');
  }
  int items() const { return items_; }
  const std::string& text() const { return text_; }

  // Copies the text with its NUL into the caller's buffer, cut to its size.
  void copy_to(char* out, int capacity = kMeterReportBytes) const {
    if (!out || capacity <= 0) return;
    size_t n = std::min(text_.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(out, text_.data(), n);
    out[n] = '\0';
  }

 private:
  std::string text_;
  int items_ = 0;
};

}  // namespace nv::calc::meter
