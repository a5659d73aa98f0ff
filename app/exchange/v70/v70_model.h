// Release 7.0 and 8.x models read into the open (new, empty) model, and
// the File > Open road that converts one into a new current model.
#pragma once

#include <cstdint>
#include <string>

namespace nv::model::v70 {

// header_path: the old model's .hdr; Dialog_Result 0 after a complete
// import, -1 after a failure. The old model's files are only read.
void Import_Model_70(const std::string& header_path, int16_t log);
// The same for a release 8.x model (header tagged "NV82"), with the UK
// design method's attribute files.
void Import_Model_80(const std::string& header_path, int16_t log);
// path: the old model without extension; comes back as the proposed new
// name (path + "_10"). -1 when no model was created, else 0.
int16_t Convert_Model_70(std::string& path);
// The same for a release 8.x model, through that release's reader.
void Convert_Model_80(std::string& path);

}  // namespace nv::model::v70
