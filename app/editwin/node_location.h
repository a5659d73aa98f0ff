// The location of a pipe end on a node: prompt, resolve the typed or
// clicked point, offer a tap on a pipe for a Ctrl+click, find the node
// there or have one made. And two angle conversions of the editor.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

int16_t Pick_Node_Location(const std::string& prompt, const std::string& default_text, int16_t band_type,
                           int32_t& pipe, int32_t& node, double& x, double& y, float& z, int16_t& node_status,
                           int16_t& tap_flag, int16_t anchor_mode, int16_t command, int32_t extra);
float Convert_Text_Angle(float angle, int16_t mode);
float Line_Angle(double& x1, double& y1, double& x2, double& y2);

}  // namespace nv::editor
