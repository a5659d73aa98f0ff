// The selection set that every multi-item command reads, and the ways of
// filling it by hand: picks, a W+click window, a P+click polygon and the
// typed word ALL, each toggling items of one kind; the question whether
// the previous set is to be used again; the data panel's pre-selected item.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editwin/editor_seams.h"

namespace nv::editor {

struct PolygonVertex {
  double X = 0, Y = 0;
  float Z = 0;
};

struct SelectionState {
  // The polygon being drawn: vertex 0 the click that started it; closing
  // appends a copy of vertex 0. Reused by each polygon.
  std::vector<PolygonVertex> Polygon_Vertices;
};
SelectionState& selection_state();
void reset_selection_state();

// The working selection of one run: a flag per record, the count and the
// widest record range flagged.
struct WorkingSelection {
  std::vector<int32_t> flags;
  int32_t n = 0;
  int32_t lowest = 1000000, highest = 0;
};

struct PolygonBox {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The scans behind a W+click window (toggling every candidate inside it,
// redrawn once) and the typed ALL (taking every candidate), on a working
// selection of count + 1 flags.
void Select_Window(int16_t kind, int16_t pipes_only, int32_t count, WorkingSelection& sel, double x1,
                   double y1, double x2, double y2);
void Select_All(int16_t kind, int16_t pipes_only, int32_t count, WorkingSelection& sel);

int32_t Select_Features(int16_t preselect, int16_t kind, int16_t pipes_only);
int16_t Ask_Use_Previous_Selection(int16_t kind);
int32_t Get_Panel_Item(int16_t kind);
int16_t Select_By_Polygon(double x, double y, int16_t kind, int16_t pipes_only, int32_t count,
                          WorkingSelection& sel);
// 1 when the point is inside the polygon vertex list's first `edges` edges.
int16_t Point_In_Polygon(double x, double y, const PolygonBox& box, int32_t edges);

// Binds Select_Features and Ask_Use_Previous_Selection by name.
void bind_selection_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
