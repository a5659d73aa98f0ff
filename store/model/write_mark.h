// The mark of a model changed in memory: every writer of a record that is
// saved with the model (nodes, pipes, customers, vertices, fittings, facility
// rows, user texts and graphics) tells it here when it left the record other
// than it found it, so that no road that writes a record, journal or none,
// leaves the model unmarked. The program's hook turns it into its own
// saved flag. Slot 0 is the scratch record and marks nothing, nor does a
// write of what a record already holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace nv::store {

void note_record_written();
// Whether a ReadingScope stands.
bool reading_records();

// While one lives, nothing marks: a reader that fills in or normalises what
// it reads (a link's facility settings as a file is read) changes nothing
// that was saved.
class ReadingScope {
 public:
  ReadingScope();
  ~ReadingScope();
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;
};

// A field of a saved record written outside its record's accessor (bulk
// writers: groups, deletes by kind, items of several kinds), or a count
// that decides how many records a save writes: the value put in, the model
// marked when it changes.
template <class F, class V>
void put_marked(F& field, V value) {
  const F v = static_cast<F>(value);
  if (field == v) return;
  field = v;
  note_record_written();
}

// Watches one record through one writer: marks the model on leaving scope
// when the record's bytes differ from those it found.
template <class T>
class RecordWatch {
 public:
  RecordWatch(const T* record, int32_t index) : record_(index > 0 ? record : nullptr) {
    if (record_) std::memcpy(before_, record_, sizeof(T));
  }
  ~RecordWatch() {
    if (record_ && std::memcmp(before_, record_, sizeof(T)) != 0) note_record_written();
  }
  RecordWatch(const RecordWatch&) = delete;
  RecordWatch& operator=(const RecordWatch&) = delete;

 private:
  const T* record_;
  unsigned char before_[sizeof(T)];
};

// The same for a user text or graphic: its highlight and the drawing
// engine's marker are no part of the model, and a text is compared by what
// it says, not where it is held.
template <class T>
class AnnotationWatch {
 public:
  AnnotationWatch(T* record, int32_t index) : record_(index > 0 ? record : nullptr) {
    if (record_) before_ = comparable(*record_, text_);
  }
  ~AnnotationWatch() {
    if (!record_) return;
    std::string text;
    const T now = comparable(*record_, text);
    if (text != text_ || std::memcmp(&now, &before_, sizeof(T)) != 0) note_record_written();
  }
  AnnotationWatch(const AnnotationWatch&) = delete;
  AnnotationWatch& operator=(const AnnotationWatch&) = delete;

 private:
  static T comparable(const T& r, std::string& text) {
    T c;
    std::memcpy(static_cast<void*>(&c), &r, sizeof(T));
    c.Highlight = 0;
    c.MarkerDrawn = 0;
    if constexpr (requires { c.Value; }) {
      text = r.Value ? r.Value : "";
      c.Value = nullptr;
    }
    return c;
  }
  T* record_;
  T before_;
  std::string text_;
};

}  // namespace nv::store
