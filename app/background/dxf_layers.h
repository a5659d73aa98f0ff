// A background drawing's layer names as its LAYER table gives them, and its
// layer visibility file <drawing>.lyr (one name a line: the layers not
// drawn), written whole by the background settings and appended by the
// editor's layer command.
#pragma once

#include <string>
#include <vector>

namespace nv::background {

struct DxfLayerEntry {
  std::string name;
  bool on = true;  // off: colour below 0, or frozen (flags 1, 2 or 128)
};

// The layers of a DXF text (lines ended by CR LF, LF or CR), read after its
// first line from the table that a line "LAYER" opens to its ENDTAB. A
// group code that is no number ends the table with the layers read so far.
// A drawing whose "ENTITIES" or end comes first (no layer table) gives the
// layers its entities name, each once in the order met; false when none
// does either.
bool scan_dxf_layers(const std::string& text, std::vector<DxfLayerEntry>& layers);
// The same from a file; false also when it does not open.
bool scan_dxf_layer_file(const std::string& path, std::vector<DxfLayerEntry>& layers);

// The entries of a layer visibility text: comma- or line-separated values,
// quotes removed, as the drawing reader takes them.
std::vector<std::string> read_lyr_entries(const std::string& text);
std::vector<std::string> read_lyr_file(const std::string& path);
// Turns off every layer whose name equals an entry exactly (letter case
// counts, as for the drawing reader).
void apply_lyr_entries(std::vector<DxfLayerEntry>& layers, const std::vector<std::string>& entries);

// Replaces the file with the names of the layers that are off, one a line,
// through a temporary file renamed over it. False when it cannot be written.
bool write_lyr_file(const std::string& path, const std::vector<DxfLayerEntry>& layers);
// Adds a name as a new line (the file made when missing) unless a line of
// the file is that name already, exactly: a name listed in other letter
// case does not turn this layer off when the drawing is read again.
// False when it cannot be written.
bool append_lyr_name(const std::string& path, const std::string& name);

}  // namespace nv::background
