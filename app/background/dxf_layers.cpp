/*
 * Reads the layer names and their on/off state from DXF text, and reads and writes the .lyr list
 * of layers that are off. A scan first copies its stream into a string, because the text may be
 * walked twice: once for a LAYER table and, when there is none, again for the names in the
 * entities. Both walks take group code and value as a pair of lines from the same line splitter.
 * Entries read from a .lyr file take effect only when they are applied to a scanned list. Nothing
 * is kept between calls.
 */
#include "background/dxf_layers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/path_text.h"
#include "base/text_conversion.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/vb_file.h"

namespace nv::background {
namespace {

// Lines ended by LF, CR LF or CR alone (files from any system).
class Lines {
 public:
  explicit Lines(std::istream& in) : in_(in) {}
  // Takes the text up to an LF and hands it out piece by piece at each CR. From "A\rB\r\n" the
  // first call gives A and leaves at_ at 2; the second gives B, and at_ reaches 4, the end of the
  // text, so the CR before the LF adds no empty line.
  bool next(std::string& line) {
    if (!open_) {
      if (!std::getline(in_, text_)) return false;
      at_ = 0;
      open_ = true;
    }
    const size_t cr = text_.find('\r', at_);
    if (cr == std::string::npos) {
      line.assign(text_, at_);
      open_ = false;
      return true;
    }
    line.assign(text_, at_, cr - at_);
    at_ = cr + 1;
    open_ = at_ < text_.size();  // a CR before the LF ends this line only
    return true;
  }

 private:
  std::istream& in_;
  std::string text_;
  size_t at_ = 0;
  bool open_ = false;
};

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// from_chars takes neither blanks nor a plus sign, so both are passed over first, and the number
// must reach the end of the text: " 62" gives 62, while "62.0" and an empty line give false. v may
// have been changed even then.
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

// A drawing without a layer table (only its ENTITIES section, as many
// programs write) names its layers in its entities: each name once, in the
// order first met, every layer on.
bool entity_layers(std::istream& stream, std::vector<DxfLayerEntry>& layers) {
  layers.clear();
  Lines in(stream);
  std::string code_line, value;
  bool entities = false;
  // Pairs are counted from the first line on, so code and value stay in step; a code without a
  // value line ends the walk.
  while (in.next(code_line) && in.next(value)) {
    long long code = 0;
    if (!whole_number(code_line, code)) break;
    const std::string v = trimmed(value);
    if (code == 2 && upper(v) == "ENTITIES") entities = true;
    // Layer names outside the ENTITIES section, such as those in block definitions, are not
    // collected.
    if (code == 0 && upper(v) == "ENDSEC") entities = false;
    if (!entities || code != 8) continue;
    const std::string name = nv::shell::Buffer_To_Text(value);
    if (std::none_of(layers.begin(), layers.end(), [&](const DxfLayerEntry& l) { return l.name == name; }))
      layers.push_back({name, true});
  }
  return !layers.empty();
}

bool scan_table(std::istream& stream, std::vector<DxfLayerEntry>& layers) {
  layers.clear();
  Lines in(stream);
  std::string line;
  if (!in.next(line)) return false;
  bool found = false;
  // This search looks at single lines, not pairs. Pairing starts after the line LAYER, which is
  // itself a value, so the next line is a group code.
  while (in.next(line)) {
    if (line == "LAYER" || line == "layer") {
      found = true;
      break;
    }
    if (line == "ENTITIES" || line == "entities") return false;
  }
  if (!found) return false;
  int current = -1;  // the layer whose flags are being read
  std::string code_line, value;
  while (in.next(code_line) && in.next(value)) {
    long long code = 0;
    if (!whole_number(code_line, code)) break;
    // A name opens a new layer, and the flags and colour that follow belong to it. The 70 at the
    // head of the table comes before a name, while current is still -1, and is passed over.
    if (code == 2) {
      layers.push_back({nv::shell::Buffer_To_Text(value), true});
      current = int(layers.size()) - 1;
    } else if (code == 62 && current >= 0) {
      long long colour = 0;
      if (whole_number(value, colour) && colour < 0) layers[size_t(current)].on = false;
      // The colour closes the layer: a further 62 or 70 changes nothing until the next name.
      current = -1;
    } else if (code == 70 && current >= 0) {
      // The mask is 131: flags of 65 share bit 1 with it and turn the layer off, while 64 leaves
      // it on.
      long long flags = 0;
      // Frozen, frozen in new views, or the old "off" bit.
      if (whole_number(value, flags) && (flags & (1 | 2 | 128)) != 0) layers[size_t(current)].on = false;
    } else if (code == 0) {
      current = -1;
    }
    if (upper(trimmed(value)) == "ENDTAB") break;
  }
  // True even for a table without names, so the entities are not searched then.
  return true;
}

bool scan(std::istream& stream, std::vector<DxfLayerEntry>& layers) {
  std::ostringstream all;
  all << stream.rdbuf();
  const std::string text = all.str();
  std::istringstream table(text);
  if (scan_table(table, layers)) return true;
  std::istringstream entities(text);
  return entity_layers(entities, layers);
}

}  // namespace

bool scan_dxf_layers(const std::string& text, std::vector<DxfLayerEntry>& layers) {
  std::istringstream in(text);
  return scan(in, layers);
}

bool scan_dxf_layer_file(const std::string& path, std::vector<DxfLayerEntry>& layers) {
  nv::platform::InputFile in(nv::shell::to_native_path(path), std::ios::binary);
  if (!in) {
    // An earlier list must not pass for this file's layers.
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

// Only turns layers off; one that is off already stays off without an entry.
void apply_lyr_entries(std::vector<DxfLayerEntry>& layers, const std::vector<std::string>& entries) {
  for (DxfLayerEntry& l : layers)
    for (const std::string& e : entries)
      if (l.name == e) l.on = false;
}

// With every layer on, the result is an empty file.
bool write_lyr_file(const std::string& path, const std::vector<DxfLayerEntry>& layers) {
  nv::platform::ReplacingFile out(nv::shell::to_native_path(path));
  for (const DxfLayerEntry& l : layers)
    if (!l.on) out << l.name << "\r\n";
  return out.commit();
}

bool append_lyr_name(const std::string& path, const std::string& name) {
  const std::string target = nv::shell::to_native_path(path);
  std::string text;
  {
    // The inner block closes the file before it is opened again below for appending.
    nv::platform::InputFile in(target, std::ios::binary);
    if (in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
  }
  std::istringstream stream(text);
  Lines lines(stream);
  std::string line;
  while (lines.next(line))
    if (line == name) return true;
  nv::platform::KeptFile out(target, std::ios::binary | std::ios::app);
  if (!out) return false;
  // A last line without its LF is ended first, or the new name would run on from it as one word.
  if (!text.empty() && text.back() != '\n') out << "\r\n";
  out << name << "\r\n";
  return bool(out.flush());
}

}  // namespace nv::background
