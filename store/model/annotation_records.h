// The annotation records of the open model, user texts (Gtx) and user
// graphics (Ugd), and the running layout states of grouped tables. The
// drawing engine of this library reads the records in place, so the layout
// is defined once here.
#pragma once

#include <cstdint>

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

// The drawn position of a grouped text line or graphic: the running layout
// state the drawing engine keeps while it walks the records in order.
struct GroupTextState {
  int32_t group = 0;
  double stored_x = 0, stored_y = 0;  // the group's first line, as stored
  double first_x = 0, first_y = 0;    // and as drawn
  double prev_x = 0, prev_y = 0;      // the previous line as drawn
  double prev_stored_x = 0, prev_stored_y = 0;
};
struct GroupGraphicState {
  int32_t group = 0;
  double sx = 0, sy = 0, ax = 0, ay = 0, ay2 = 0;
};

}  // namespace nv::store
