// Sequential text files in the forms of the old forms runtime, which every
// settings file of the program uses: one value a line, read back in the same
// order. Lines are written with CR LF and read up to LF (a CR before it is
// dropped). Bytes are kept as they are (ANSI).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace nv::platform {

// Reads the whole file at open; settings files are small.
class VbTextReader {
 public:
  // Files above this size are refused rather than read into memory.
  static constexpr std::size_t kMaxBytes = 64u << 20;

  VbTextReader() = default;
  explicit VbTextReader(const std::string& path) { open(path); }
  VbTextReader(const VbTextReader&) = delete;
  VbTextReader& operator=(const VbTextReader&) = delete;
  // The moved-to reader says what the file refused.
  VbTextReader(VbTextReader&& o) noexcept { take(o); }
  VbTextReader& operator=(VbTextReader&& o) noexcept {
    if (this != &o) {
      close();
      take(o);
    }
    return *this;
  }
  // Says what close says.
  ~VbTextReader() { close(); }
  // False when the file cannot be opened or is too large.
  bool open(const std::string& path);
  // Reads from a text already in memory (tests, and files read by others).
  void open_text(std::string text);
  bool is_open() const { return open_; }
  // Of a file opened by name whose number fields refused a value: says once,
  // naming the file, how many values it could not read.
  void close();
  // Number fields refused since the file was opened.
  int refused() const { return refused_; }
  // True when nothing is left to read.
  bool eof() const { return !open_ || pos_ >= data_.size(); }

  // Line Input #: the next whole line. False at the end of the file.
  bool line_input(std::string& line);
  // Input # of a text: blanks before the field are skipped; a field that
  // opens with a double quote runs to the closing quote, any other ends at a
  // comma or the line end with its trailing blanks dropped. The delimiter is
  // consumed. False at the end of the file.
  bool input_text(std::string& out);
  // A number field: the field as for a text, one number as a whole
  // (file_number). False at the end of the file, and false (out unchanged,
  // the field consumed and counted as refused) for a field that is no
  // number: "12abc" is not 12, nor an empty field 0.
  bool input_number(double& out);
  // As input_number, converted with halves to even; refused as well when the
  // value does not fit.
  bool input_int16(int16_t& out);
  bool input_int32(int32_t& out);
  // As input_number, stored through a 32-bit float; refused past its range.
  bool input_float(float& out);

 private:
  bool read_field(std::string& out, bool& quoted);
  bool refuse();
  void take(VbTextReader& o) noexcept {
    data_ = std::move(o.data_);
    path_ = std::move(o.path_);
    o.path_.clear();
    pos_ = std::exchange(o.pos_, 0);
    refused_ = std::exchange(o.refused_, 0);
    open_ = std::exchange(o.open_, false);
  }
  std::string data_;
  std::string path_;
  std::size_t pos_ = 0;
  int refused_ = 0;
  bool open_ = false;
};

// Buffers what is written and puts it on disk at close (or destruction),
// whole: there is no writing a file where it stands, so no file of the
// program's text forms is ever left cut.
class VbTextWriter {
 public:
  VbTextWriter() = default;
  explicit VbTextWriter(const std::string& path) { open_replace(path); }
  ~VbTextWriter() { close(); }
  VbTextWriter(const VbTextWriter&) = delete;
  VbTextWriter& operator=(const VbTextWriter&) = delete;

  // Leaves the old file as it is until close, which writes a temporary file
  // beside it and renames it over the old one: a failed write keeps the old
  // file. False when the temporary file cannot be created.
  bool open_replace(const std::string& path);
  bool is_open() const { return open_; }
  const std::string& path() const { return path_; }
  // Writes the file; false when writing failed (the old file kept).
  bool close();

  // Print # of a text: the text as it is, then CR LF.
  void print_line(std::string_view text);
  // Print # of a number: a blank in the sign place of a value >= 0, up to 15
  // significant digits for a double and 7 for a single, then CR LF.
  void print_number(double v);
  void print_single(float v);
  void print_integer(int64_t v);

  // Write # fields, comma-separated on one line: texts in double quotes,
  // numbers without the sign blank. end_line() closes the line with CR LF.
  void write_text(std::string_view text);
  void write_number(double v);
  void write_single(float v);
  void end_line();

  // What has been written so far (tests).
  const std::string& text() const { return buf_; }

 private:
  void field_separator();
  std::string path_;
  std::string buf_;
  bool open_ = false;
  bool line_has_field_ = false;
};

// Writes data to a temporary file beside path and renames it over path, so
// a failed write leaves the old file whole. False on failure.
[[nodiscard]] bool replace_file_contents(const std::string& path, std::string_view data);

// The text of a Print # number line without its CR LF (" 5", "-2.5", " .5").
std::string print_form(double v);
std::string print_form_single(float v);

}  // namespace nv::platform
