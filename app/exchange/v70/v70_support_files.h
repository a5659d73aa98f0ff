// The support files of a release 7.0 model, converted into the open
// model's settings and records: defaults (.dft), graphic settings (.grf),
// background layers (.img) and user text (.gtx). Each takes the old model's
// path and base name and does nothing when its file is missing; a field
// that cannot be read leaves its target as it was.
#pragma once

#include <string>

namespace nv::model::v70 {

void Convert_Dft_70(const std::string& path);
void Convert_Grf_70(const std::string& path);
void Convert_Img_70(const std::string& path);
void Convert_Gtx_70(const std::string& path);

}  // namespace nv::model::v70
