// Frame exports of the calculation library: process exit, number parsing,
// trimming, the property folder and the calling-convention test exports.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/exports_gas.h"
#include "calc/frame.h"
#include "platform/ui_hooks.h"

namespace nv::calc {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

struct FrameState {
  std::string prop_path;        // Prop_Path
  char test_message[256] = {};  // Test_Message_Buffer
};
FrameState& frame_state() {
  static FrameState s;
  return s;
}

// The leading number of a text by the standard text-to-number rules
// (leading white space skipped, a sign, a point as the decimal separator),
// never by the process locale.
double leading_double(const char* s) {
  while (is_space(*s)) ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  double v = 0.0;
  const auto r = std::from_chars(s, s + std::strlen(s), v);
  if (r.ec == std::errc::invalid_argument) return 0.0;
  return neg ? -v : v;
}

int32_t leading_long(const char* s) {
  while (is_space(*s)) ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  int64_t v = 0;
  const auto r = std::from_chars(s, s + std::strlen(s), v);
  if (r.ec == std::errc::invalid_argument) return 0;
  if (r.ec == std::errc::result_out_of_range) v = INT64_MAX;
  if (neg) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

char* rtrim(char* s) {
  if (!s) return s;
  std::size_t n = std::strlen(s);
  while (n > 0 && is_space(s[n - 1])) --n;
  s[n] = '\0';
  return s;
}

void trim_left(char* s) {
  if (!s) return;
  std::size_t i = 0;
  while (is_space(s[i])) ++i;
  if (i) std::memmove(s, s + i, std::strlen(s + i) + 1);
}

int upper_case(char* s) {
  if (!s) return 0;
  int n = 0;
  for (; s[n]; ++n)
    if (s[n] >= 'a' && s[n] <= 'z') s[n] = static_cast<char>(s[n] - 'a' + 'A');
  return n;
}

void upper_copy(const char* s, char* out, std::size_t max_chars) {
  std::size_t i = 0;
  if (s)
    for (; i < max_chars && s[i]; ++i)
      out[i] = (s[i] >= 'a' && s[i] <= 'z') ? static_cast<char>(s[i] - 32) : s[i];
  out[i] = '\0';
}

char upper_first(const char* s) {
  if (!s || !*s) return '\0';
  return (*s >= 'a' && *s <= 'z') ? static_cast<char>(*s - 32) : *s;
}

bool starts_with(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

}  // namespace nv::calc

using nv::calc::frame_state;
using nv::calc::leading_double;
using nv::calc::leading_long;

NV_EXPORT void ExitCalc() { std::exit(0); }

NV_EXPORT double CalcDouble(char* text) { return text ? leading_double(nv::calc::rtrim(text)) : 0.0; }
NV_EXPORT float CalcSingle(char* text) { return static_cast<float>(CalcDouble(text)); }
NV_EXPORT int32_t CalcLong(char* text) { return text ? leading_long(nv::calc::rtrim(text)) : 0; }
NV_EXPORT char* MakeStr(char* text) { return nv::calc::rtrim(text); }
NV_EXPORT char* Rtrim(char* text) { return nv::calc::rtrim(text); }

NV_EXPORT char* Rtrim_(char* text) {
  if (!text) return text;
  char work[260];
  std::strncpy(work, text, sizeof work - 1);
  work[sizeof work - 1] = '\0';
  nv::calc::rtrim(work);
  std::memcpy(text, work, std::strlen(work) + 1);
  return text;
}

NV_EXPORT int32_t SetPropPath(char* text) {
  if (!text) return 0;
  nv::calc::rtrim(text);
  std::string& path = frame_state().prop_path;
  path.assign(text, std::min<std::size_t>(std::strlen(text), 1023));
  return static_cast<int32_t>(path.size());
}

// Calling-convention checks: each adds a fixed amount to its inputs.
NV_EXPORT int32_t TestCallAllLessStr(int16_t a, int32_t b, float c, double d, int16_t* a_out, int32_t* b_out,
                                     float* c_out, double* d_out) {
  *a_out = static_cast<int16_t>(a + 1);
  *b_out = b + 1;
  *c_out = c + 1.0f;
  *d_out = d + 1.0;
  return -1;
}

NV_EXPORT int32_t TestCallAll(int16_t a, int32_t b, float c, double d, const char* s, int16_t* a_out,
                              int32_t* b_out, float* c_out, double* d_out, char* buffer) {
  TestCallAllLessStr(a, b, c, d, a_out, b_out, c_out, d_out);
  std::sprintf(buffer, "%s added text", s ? s : "");
  return 1;
}

NV_EXPORT int32_t TestCallAllPassStr(int16_t a, int32_t b, float c, double d, const char* s, int16_t* a_out,
                                     int32_t* b_out, float* c_out, double* d_out) {
  TestCallAllLessStr(a, b, c, d, a_out, b_out, c_out, d_out);
  char& first = frame_state().test_message[0];
  std::snprintf(&first, sizeof frame_state().test_message, "%s added text", s ? s : "");
  return -1;
}

NV_EXPORT int32_t TestCallShort(int16_t a, int16_t* out) {
  *out = static_cast<int16_t>(a + 11);
  return 1;
}
NV_EXPORT int32_t TestCallLong(int32_t a, int32_t* out) {
  *out = a + 1;
  return 1;
}
NV_EXPORT int32_t TestCallFloat(float x, float* out) {
  *out = x + 1.0f;
  return 1;
}
NV_EXPORT int32_t TestCallDouble(double x, double* out) {
  *out = x + 1.0;
  return 1;
}
NV_EXPORT int32_t TestCallLongDouble(int32_t a, double x, int32_t* out, double* out2) {
  *out = a + 1;
  *out2 = x + 1.0;
  return 1;
}

namespace {
void show_test_message(const char* title) {
  nv::platform::msg_box(frame_state().test_message, title, NV_MB_OK | NV_MB_INFORMATION);
}
}  // namespace

NV_EXPORT int32_t TestCallShortMsg(int16_t v, int16_t* out) {
  char* msg = frame_state().test_message;
  std::snprintf(msg, sizeof frame_state().test_message, "Byval Value %i", v);
  show_test_message("");
  *out = static_cast<int16_t>(v + 1);
  std::snprintf(msg, sizeof frame_state().test_message, "Byref Value %i", *out);
  show_test_message("");
  return 1;
}

NV_EXPORT int32_t TestCallStr(const char* s, char* buffer) {
  std::sprintf(buffer, "%s added text", s ? s : "");
  return 1;
}

NV_EXPORT int32_t TestCallStr2(const char* s) {
  std::snprintf(frame_state().test_message, sizeof frame_state().test_message, "%s", s ? s : "");
  show_test_message("");
  return s ? leading_long(s) : 0;
}

NV_EXPORT int32_t TestCallStrPtr(char* buffer) {
  char* msg = frame_state().test_message;
  const std::size_t size = sizeof frame_state().test_message;
  static const char kTitle[] = "TestCallStrPtr";
  std::snprintf(msg, size, "address %lli", static_cast<long long>(reinterpret_cast<intptr_t>(buffer)));
  show_test_message(kTitle);
  std::snprintf(msg, size, "%s", buffer);
  show_test_message(kTitle);
  std::snprintf(msg, size, "%s %i", buffer, static_cast<int>(std::strlen(buffer)));
  show_test_message(kTitle);
  std::memset(buffer, 0, 12);
  std::memcpy(buffer, "1234567890", 10);
  std::snprintf(msg, size, "%s %i", buffer, static_cast<int>(std::strlen(buffer)));
  show_test_message(kTitle);
  return 1234567890;
}
