#include "background/dxf_layers.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/path_text.h"
#include "base/text_conversion.h"
#include "platform/vb_file.h"

namespace nv::background {
namespace {

// A line without its line end (files from either system).
bool next_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool whole_number(const std::string& text, long long& v) {
  const std::string t = trimmed(text);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool scan(std::istream& in, std::vector<DxfLayerEntry>& layers) {
  layers.clear();
  std::string line;
  if (!next_line(in, line)) return false;
  bool found = false;
  while (next_line(in, line)) {
    if (line == "LAYER" || line == "layer") {
      found = true;
      break;
    }
    if (line == "ENTITIES" || line == "entities") return false;
  }
  if (!found) return false;
  int current = -1;  // the layer whose flags are being read
  std::string code_line, value;
  while (next_line(in, code_line) && next_line(in, value)) {
    long long code = 0;
    if (!whole_number(code_line, code)) break;
    if (code == 2) {
      layers.push_back({nv::shell::Buffer_To_Text(value), true});
      current = int(layers.size()) - 1;
    } else if (code == 62 && current >= 0) {
      long long colour = 0;
      if (whole_number(value, colour) && colour < 0) layers[size_t(current)].on = false;
      current = -1;
    } else if (code == 70 && current >= 0) {
      long long flags = 0;
      // Frozen, frozen in new views, or the old "off" bit.
      if (whole_number(value, flags) && (flags & (1 | 2 | 128)) != 0) layers[size_t(current)].on = false;
    } else if (code == 0) {
      current = -1;
    }
    if (upper(trimmed(value)) == "ENDTAB") break;
  }
  return true;
}

}  // namespace

bool scan_dxf_layers(const std::string& text, std::vector<DxfLayerEntry>& layers) {
  std::istringstream in(text);
  return scan(in, layers);
}

bool scan_dxf_layer_file(const std::string& path, std::vector<DxfLayerEntry>& layers) {
  std::ifstream in(nv::shell::to_native_path(path), std::ios::binary);
  if (!in) {
    layers.clear();
    return false;
  }
  return scan(in, layers);
}

std::vector<std::string> read_lyr_entries(const std::string& text) {
  nv::platform::VbTextReader in;
  in.open_text(text);
  std::vector<std::string> out;
  std::string item;
  while (!in.eof() && in.input_text(item)) out.push_back(item);
  return out;
}

std::vector<std::string> read_lyr_file(const std::string& path) {
  nv::platform::VbTextReader in(nv::shell::to_native_path(path));
  std::vector<std::string> out;
  std::string item;
  while (in.is_open() && !in.eof() && in.input_text(item)) out.push_back(item);
  return out;
}

void apply_lyr_entries(std::vector<DxfLayerEntry>& layers, const std::vector<std::string>& entries) {
  for (DxfLayerEntry& l : layers)
    for (const std::string& e : entries)
      if (l.name == e) l.on = false;
}

bool write_lyr_file(const std::string& path, const std::vector<DxfLayerEntry>& layers) {
  const std::string target = nv::shell::to_native_path(path), tmp = target + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const DxfLayerEntry& l : layers)
      if (!l.on) out << l.name << "\r\n";
    if (!out.flush()) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool append_lyr_name(const std::string& path, const std::string& name) {
  const std::string target = nv::shell::to_native_path(path);
  std::string text;
  {
    std::ifstream in(target, std::ios::binary);
    if (in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
  }
  std::istringstream lines(text);
  std::string line;
  while (next_line(lines, line))
    if (line == name) return true;
  std::ofstream out(target, std::ios::binary | std::ios::app);
  if (!out) return false;
  if (!text.empty() && text.back() != '\n') out << "\r\n";
  out << name << "\r\n";
  return bool(out.flush());
}

}  // namespace nv::background
