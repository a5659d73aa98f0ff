// Bringing a background layer of drawing entities (DXF, shapefile, KML)
// into the model's coordinates through a projection file, in place, with
// the layer's new extent.
#pragma once

#include <cstdint>
#include <string>

namespace nv::background {

// Results of Project_Image.
enum ProjectImageResult : int16_t {
  kImageConverted = 0,       // or a class that names no converter: nothing converted
  kImageUnknownMethod = -1,  // class 1 or 3 with neither Lambert nor Mercator
  kImageBadParallel = -2,    // a Lambert standard parallel of 90, or two equal ones
  kImageNoFile = -3,         // the projection file does not exist
  kImageUnreadable = -4,     // the reader refused the file
  kImageNoLinearUnit = -10,  // no linear unit was read (another extension reads nothing)
  kImageNoFlattening = -11,  // no inverse flattening was read
};

int16_t Project_Image(int32_t layer, const std::string& path);

}  // namespace nv::background
