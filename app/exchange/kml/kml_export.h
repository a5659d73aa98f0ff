// The model as a KML 2.2 document: pipes as coloured line strings in one
// folder per listed size, nodes and customers as icon points, service
// lines as line strings, as the KML export settings choose.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange {

// Writes nothing, and says so through the dispatcher, when the settings
// choose no kind of item the model holds.
void Export_KML(const std::string& path);
// True when a live node or customer lies outside longitudes and latitudes:
// plane coordinates, which no KML reader places.
bool KML_Plane_Coordinates();
// One description line of an item: label, value and units.
std::string KML_Field_Text(int32_t record, int32_t code);
std::string KML_Pipe_Coords(int32_t pipe);
std::string KML_Arc_Coords(int32_t pipe);
// A coordinate in its written form: general, no leading zero (".5").
std::string kml_number(double v);

}  // namespace nv::exchange
