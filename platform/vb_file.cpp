#include "platform/vb_file.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"

namespace nv::platform {

bool VbTextReader::open(const std::string& path) {
  close();
  // A device or a FIFO named in a file is no settings file: /dev/zero would
  // never end and a FIFO would wait for a writer.
  std::FILE* f = open_regular_file(path);
  if (!f) return false;
  std::string data;
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    data.append(buf, n);
    if (data.size() > kMaxBytes) ok = false;
    if (n < sizeof buf || !ok) break;
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  data_ = std::move(data);
  path_ = path;
  open_ = true;
  return true;
}

void VbTextReader::open_text(std::string text) {
  close();
  data_ = std::move(text);
  pos_ = 0;
  open_ = true;
}

void VbTextReader::close() {
  const int n = std::exchange(refused_, 0);
  if (n > 0 && !path_.empty())
    msg_box("The Settings File " + path_ + " Holds " + std::to_string(n) +
                (n == 1 ? " Value That Cannot Be Read" : " Values That Cannot Be Read") +
                " - The Program's Defaults Are Kept For Them...",
            "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
  path_.clear();
  data_.clear();
  pos_ = 0;
  open_ = false;
}

bool VbTextReader::refuse() {
  ++refused_;
  return false;
}

bool VbTextReader::line_input(std::string& line) {
  if (eof()) return false;
  std::size_t end = data_.find('\n', pos_);
  std::size_t next = end == std::string::npos ? data_.size() : end + 1;
  if (end == std::string::npos) end = data_.size();
  std::size_t stop = end;
  if (stop > pos_ && data_[stop - 1] == '\r') --stop;
  line.assign(data_, pos_, stop - pos_);
  pos_ = next;
  return true;
}

bool VbTextReader::read_field(std::string& out, bool& quoted) {
  quoted = false;
  if (eof()) return false;
  // Blanks and empty line ends before a field belong to no field.
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  std::size_t line_end = data_.find('\n', pos_);
  if (line_end == std::string::npos) line_end = data_.size();
  std::size_t content_end = line_end;
  if (content_end > pos_ && data_[content_end - 1] == '\r') --content_end;
  if (pos_ < content_end && data_[pos_] == '"') {
    quoted = true;
    std::size_t close_q = data_.find('"', pos_ + 1);
    if (close_q == std::string::npos || close_q > content_end) close_q = content_end;
    out.assign(data_, pos_ + 1, close_q - pos_ - 1);
    pos_ = close_q < content_end ? close_q + 1 : content_end;
    // Whatever follows the closing quote up to the delimiter is dropped.
    std::size_t comma = data_.find(',', pos_);
    if (comma != std::string::npos && comma < content_end) {
      pos_ = comma + 1;
    } else {
      pos_ = line_end < data_.size() ? line_end + 1 : line_end;
    }
    return true;
  }
  std::size_t comma = data_.find(',', pos_);
  std::size_t field_end = (comma != std::string::npos && comma < content_end) ? comma : content_end;
  std::size_t trim = field_end;
  while (trim > pos_ && (data_[trim - 1] == ' ' || data_[trim - 1] == '\t')) --trim;
  out.assign(data_, pos_, trim - pos_);
  if (field_end == comma) {
    pos_ = comma + 1;
  } else {
    pos_ = line_end < data_.size() ? line_end + 1 : line_end;
  }
  return true;
}

bool VbTextReader::input_text(std::string& out) {
  bool quoted = false;
  return read_field(out, quoted);
}

bool VbTextReader::input_number(double& out) {
  std::string field;
  bool quoted = false;
  if (!read_field(field, quoted)) return false;
  return file_number(field, out) || refuse();
}

bool VbTextReader::input_int16(int16_t& out) {
  double v = 0;
  return input_number(v) && (to_int16_half_even(v, out) || refuse());
}

bool VbTextReader::input_int32(int32_t& out) {
  double v = 0;
  return input_number(v) && (to_int32_half_even(v, out) || refuse());
}

bool VbTextReader::input_float(float& out) {
  double v = 0;
  if (!input_number(v)) return false;
  if (std::fabs(v) > std::numeric_limits<float>::max()) return refuse();
  out = float(v);
  return true;
}

bool VbTextWriter::open_replace(const std::string& path) {
  close();
  const std::string tmp = path + ".tmp";
  std::FILE* f = create_temp_for(tmp, path);
  if (!f) return false;
  std::fclose(f);
  path_ = path;
  buf_.clear();
  open_ = true;
  line_has_field_ = false;
  return true;
}

bool VbTextWriter::close() {
  if (!open_) return true;
  open_ = false;
  return replace_file_contents(path_, buf_);
}

bool replace_file_contents(const std::string& path, std::string_view data) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = create_temp_for(tmp, path);
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) ok = replace_with(tmp, path);
  if (!ok) {
    // The caller says why from errno: the clean-up's own error is none of it.
    const int err = errno;
    std::remove(tmp.c_str());
    errno = err;
  }
  return ok;
}

void VbTextWriter::print_line(std::string_view text) {
  buf_.append(text);
  buf_ += "\r\n";
}

std::string print_form(double v) { return vb_str(v); }
std::string print_form_single(float v) { return vb_str_single(v); }

void VbTextWriter::print_number(double v) { print_line(print_form(v)); }
void VbTextWriter::print_single(float v) { print_line(print_form_single(v)); }
void VbTextWriter::print_integer(int64_t v) { print_line((v >= 0 ? " " : "") + std::to_string(v)); }

void VbTextWriter::field_separator() {
  if (line_has_field_) buf_ += ',';
  line_has_field_ = true;
}

void VbTextWriter::write_text(std::string_view text) {
  field_separator();
  buf_ += '"';
  buf_.append(text);
  buf_ += '"';
}

void VbTextWriter::write_number(double v) {
  field_separator();
  buf_ += vb_cstr(v);
}

void VbTextWriter::write_single(float v) {
  field_separator();
  buf_ += vb_cstr_single(v);
}

void VbTextWriter::end_line() {
  buf_ += "\r\n";
  line_has_field_ = false;
}

}  // namespace nv::platform
