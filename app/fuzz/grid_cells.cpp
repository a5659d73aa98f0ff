// A cell of a printed grid fitted to its room: the input's first byte is
// the room (in characters of one width), the rest the cell's text. What is
// printed fits; a number is printed as its value to the figures it shows
// (or as '#' marks), never as another number; another text is itself, or
// its beginning with the cut mark.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "output/printing/grid_print.h"

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A plain number in the "C" form, as strtod reads the whole of it.
bool number(const std::string& s, double& v) {
  if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v)) return false;
  // Figures below a double's normal range read as fewer figures, or as 0:
  // such a text is no number a double shows, and is cut as text.
  const size_t e = s.find_first_of("eE");
  const bool figures = s.substr(0, e).find_first_of("123456789") != std::string::npos;
  return !(figures && std::fabs(v) < std::numeric_limits<double>::min());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 80) return 0;
  const double room = data[0] % 40 + 0.5;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (text.find('\0') != std::string::npos) return 0;
  const auto width = [](const std::string& t) { return double(t.size()); };
  const std::string out = nv::output::Fit_Cell_Text(text, room, width);
  if (width(out) > room) std::abort();  // past its cell
  if (width(text) <= room) {
    if (out != text) std::abort();  // what fits is printed as it is
    return 0;
  }
  double v = 0;
  if (number(trimmed(text), v)) {
    if (out.find_first_not_of('#') == std::string::npos) return 0;  // marked as not fitting
    double shown = 0;
    if (!number(out, shown)) std::abort();
    const size_t e = out.find_first_of("eE");
    const std::string mantissa = out.substr(0, e);
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(out.c_str() + e + 1);
    // Off by no more than half its last figure: its value to the figures it shows.
    const double half = 0.5 * std::pow(10.0, exponent - decimals);
    if (!(std::fabs(shown - v) <= half * (1 + 1e-9) + std::fabs(v) * 1e-15)) std::abort();
    if (v != 0 && shown == 0) std::abort();
    return 0;
  }
  if (text.find(',') != std::string::npos) return 0;  // grouped figures: either reading
  const std::string mark = nv::output::kCutMark;
  if (out.empty()) return 0;
  if (out.size() < mark.size() || out.compare(out.size() - mark.size(), mark.size(), mark) != 0) std::abort();
  if (text.compare(0, out.size() - mark.size(), out, 0, out.size() - mark.size()) != 0) std::abort();
  return 0;
}
