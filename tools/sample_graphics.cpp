#include "sample_graphics.h"

namespace nv::tools {
namespace {

// View settings of one kind's text display (the editor's Text Display
// Settings): how many items it shows and the first item's code, the label
// colour, the size in printer points, the largest view diagonal that shows
// them, and the transparent-font and dimensional-units options (-1 on).
struct LabelSettings {
  int count, first_item, colour, size, limit, transparent, units;
  int32_t item;  // the one item the samples show
};
constexpr LabelSettings kPipeLabels{43, 49, 46, 115, 134, 130, 133, 12};  // the flow rate
constexpr LabelSettings kNodeLabels{44, 69, 47, 6, 3, 39, 42, 302};       // the pressure
constexpr int kCustomerColour = 48;
constexpr int kLabelPoints = 8;

}  // namespace

void Label_Sample_Results(nv::model::GraphicSettings& g, int32_t label_limit) {
  for (int v = 0; v < nv::model::kViews; ++v) {
    g.view(kCustomerColour, v) = 0;
    for (const LabelSettings& k : {kPipeLabels, kNodeLabels}) {
      g.view(k.colour, v) = 0;
      g.view(k.count, v) = 1;
      g.view(k.first_item, v) = k.item;
      g.view(k.size, v) = kLabelPoints;
      g.view(k.limit, v) = label_limit;
      g.view(k.transparent, v) = -1;
      g.view(k.units, v) = -1;
    }
  }
}

}  // namespace nv::tools
