// Where the item labels of one picture go. The passes note what they draw
// that a label must keep clear of (lines, symbols) and hand their labels
// over instead of writing them; when the item passes are done, each label
// is tried at its own place and then at the places around its item, in
// device units of the target, and written at the first place clear of the
// symbols, lines and labels drawn before it, or left out where there is
// none. The screen, the plot and its preview use the same rule, each at its
// own scale. A label the user moved is written where it was put.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace nv::store {

// What an obstacle or label belongs to: kind 0 link, 300 node, 400 customer.
struct LabelOwner {
  int16_t kind = -1;
  int32_t index = 0;
  bool operator==(const LabelOwner&) const = default;
};

// A label as its drawer composed it: its lines at their device anchors, and
// the item it labels (device units).
struct QueuedLabel {
  enum class Around { kStored, kPoint, kPiece };
  LabelOwner owner;
  nv::platform::LogFont font;  // the escapement is the label's turn
  uint32_t align = 0;
  nv::platform::COLORREF colour = 0, back = 0;
  bool transparent = true;
  struct Line {
    std::string text;
    double x = 0, y = 0;
  };
  std::vector<Line> lines;
  Around around = Around::kStored;
  // kPoint: the item's centre and the clearance round it; kPiece: the ends
  // of the piece of line the label sits beside.
  double ax = 0, ay = 0, bx = 0, by = 0, clearance = 0;
};

class LabelLayout {
 public:
  // A picture starts on dc; a whole picture (every item drawn) places its
  // labels anew, a partial one (a few items drawn again) puts each label
  // where the last whole picture on the screen put it. Paper is always
  // drawn whole and leaves the screen's places alone.
  void begin(nv::platform::DrawDC* dc, bool whole, bool screen = true);
  bool active() const { return dc_ != nullptr; }
  void add_segment(LabelOwner owner, double x1, double y1, double x2, double y2, double half_width);
  void add_disc(LabelOwner owner, double x, double y, double radius);
  void add_label(QueuedLabel label);
  // Places and writes the labels; the context's text state is kept.
  void finish();

 private:
  struct Box {
    double cx, cy, ux, uy, hw, hh;  // centre, baseline direction, half extents
  };
  struct Obstacle {
    enum class Type { kSegment, kDisc, kBox } type;
    LabelOwner owner;
    double x1, y1, x2, y2, r;  // segment ends and half width, or disc centre and radius
    Box box;
  };
  struct Memo {
    LabelOwner owner;
    double dx, dy;
    bool shown;
  };

  struct Bounds {
    double x0, y0, x1, y1;
  };
  static Bounds extent(const Obstacle& o);
  // Noted, and entered in the cells it covers.
  void insert(Obstacle o);
  bool clear(const std::vector<Box>& boxes, const LabelOwner& owner) const;
  void write(const QueuedLabel& label, double dx, double dy);

  nv::platform::DrawDC* dc_ = nullptr;
  bool whole_ = true, screen_ = true;
  std::vector<Obstacle> obstacles_;
  std::vector<std::vector<int32_t>> cells_;  // obstacle numbers by grid cell
  int32_t cols_ = 0, rows_ = 0;
  double left_ = 0, top_ = 0;
  double cell_ = 0;            // device units a side
  nv::platform::DcRect clip_;  // a label placed by the rule stays inside it
  std::vector<QueuedLabel> labels_;
  std::vector<Memo> memo_;  // the last whole picture's places
  std::vector<Memo> next_memo_;
};

LabelLayout& label_layout();

}  // namespace nv::store
