// What the report tests share: a file's bytes and its lines as the report
// window reads them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/reports/report_text.h"

namespace nv::output::test {

inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> out;
  split_report_lines(read_all(path), out);
  return out;
}

// Two reports line by line: the first line that differs says more than two
// long lists.
inline ::testing::AssertionResult same_lines(const std::vector<std::string>& got,
                                             const std::vector<std::string>& want) {
  for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    if (got[i] != want[i])
      return ::testing::AssertionFailure()
             << "line " << i << ": \"" << got[i] << "\" instead of \"" << want[i] << "\"";
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " lines instead of " << want.size();
  return ::testing::AssertionSuccess();
}

}  // namespace nv::output::test
