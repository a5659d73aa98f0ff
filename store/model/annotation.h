// The annotation records of the open model: user texts (Gtx) and user
// graphics (Ugd). The drawing engine of this library reads them in place,
// so the layout is defined once here.
#pragma once

#include <cstdint>
#include <string>

#include "store/model/records_state.h"

#pragma pack(push, 8)

// User text; the text itself is a separate allocation the record owns.
struct Gtx {
  char* Value;               // 601: null means empty; may hold line feeds
  double X;                  // 617
  double Y;                  // 618
  float Z;                   // 619
  int16_t Rotation;          // 602: tenths of a degree counter-clockwise
  float TextHeight;          // 603
  int32_t TextColor;         // 608
  int16_t Bold;              // 605
  int16_t Italic;            // 606
  int16_t Underline;         // 607
  int16_t OpaqueBackground;  // 624
  float Width;               // 604
  float LineSpacing;         // 616
  int16_t FacilityType;      // 609
  int32_t GroupID;           // 610
  int16_t GroupType;         // 611
  int16_t TextOption;        // 623
  int16_t LinkedItemKind;    // 613: 0 free, 199 link, 399 node, 499 customer
  int16_t LinkedFieldCode;   // 632
  int32_t LinkedItemID;      // 614
  int32_t LinkedItemRecord;  // 633
  int16_t Display;           // 627
  int16_t Active;            // 626
  int16_t Deleted;           // 625
  uint8_t Highlight;
  uint8_t MarkerDrawn;  // set by the drawing engine's text pass
  uint8_t TextFlag;     // 634
};

// One user-graphic record: a symbol, a segment of a line, a marked view, a
// table line or an image.
struct Ugd {
  int32_t GraphicID;     // 701
  int16_t GraphicType;   // 702: 0 symbol, 1 line, 3 marked view, 4 table line, 5 image
  double X1;             // 703
  double Y1;             // 704
  float Z1;              // 705
  double X2;             // 706: an image's background layer identifier
  double Y2;             // 707
  float Z2;              // 708
  float Rotation;        // 709
  int16_t SymbolStyle;   // 710
  int32_t LineColor;     // 711
  float LineWidth;       // 712
  int16_t FacilityType;  // 713
  int32_t GroupID;       // 714
  int16_t GroupType;     // 715
  int16_t IsoHandling;   // 720
  int16_t Deleted;       // 724
  int16_t Display;       // the facility's Display flag, kept with the record
  int16_t Active;        // the facility's Active flag, likewise
  uint8_t Highlight;     // 730
  uint8_t MarkerDrawn;   // set by the drawing engine's graphics pass
  int32_t ImageLayer;    // 725
};

#pragma pack(pop)

namespace nv::store {

struct AnnotationStore {
  RecordArray<Gtx> gtx;
  RecordArray<Ugd> ugd;
  int32_t max_graphic_id = 0;
};

AnnotationStore& annotation();

// The grouped-table types that lay out as tables (30003 is a leader).
inline bool is_table_group(int32_t group_id, int16_t group_type) {
  return group_id != 0 && group_type >= 30001 && group_type <= 30006 && group_type != 30003;
}

// Display and Active of an annotation item from its facility: the
// bill-of-material texts are always shown and active.
void text_facility_flags(Gtx& t);
void graphic_facility_flags(Ugd& g);

// Record i of the arrays when 0 <= i <= count, else null.
Ugd* graphic_at(int32_t i);
// First and last record of the graphic of record i (records just before and
// after it that carry its Graphic ID without a gap).
void graphic_run(int32_t i, int32_t& first, int32_t& last);

// One value a line of the annotation files: "%f" and "%i", whatever the
// process locale.
void append_fixed(std::string& out, double v);
void append_int(std::string& out, int64_t v);

// Releases the texts of records from..to (inclusive) and clears them.
void release_texts(int32_t from, int32_t to);
// Frees both arrays with every owned text.
void free_annotation();

// The ID offsets the last ModelAppend gave nodes, links and customers, so
// that the user texts appended after it bind to the appended items.
struct AppendOffsets {
  bool valid = false;
  int32_t node_id = 0, link_id = 0, cust_id = 0;
};
AppendOffsets& append_offsets();

// View transforms of the position searches.
inline void iso_point(double x, double y, float z, double& ox, double& oy) {
  ox = (x + y) * 0.8660254;
  oy = (y - x) * 0.5 + z;
}

// The drawn position of a grouped text line or graphic: the running layout
// state the drawing engine keeps while it walks the records in order.
struct GroupTextState {
  int32_t group = 0;
  double stored_x = 0, stored_y = 0;  // the group's first line, as stored
  double first_x = 0, first_y = 0;    // and as drawn
  double prev_x = 0, prev_y = 0;      // the previous line as drawn
  double prev_stored_x = 0, prev_stored_y = 0;
};
// (x, y) in: the text's position as seen; out: where its line is drawn.
void group_text_pos(GroupTextState& s, const Gtx& t, double& x, double& y);

struct GroupGraphicState {
  int32_t group = 0;
  double sx = 0, sy = 0, ax = 0, ay = 0, ay2 = 0;
};
// Drawn points of record i of a grouped graphic; false when the record is
// not laid out (its points stay as given).
bool group_graphic_pos(GroupGraphicState& s, int32_t i, double& x1, double& y1, double& x2, double& y2);

}  // namespace nv::store
