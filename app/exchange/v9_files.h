// The files of a version 9 model (the previous release), read when such a
// model is imported and written when the open model is exported to it:
// user text, user graphics and fittings; facility types and background
// layers; graphic settings; attribute settings; defaults, notes and unit
// spellings. Each takes the model path and base name without extension.
// The readers leave the store as it was when their file is missing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nv::model {

// A failure that ends a version 9 read or write; the import and export
// catch it and report their own way.
struct V9Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// User text (.gtx), user graphics (.ugd), fittings (.ftg).
void Read_Gtx_90(const std::string& path, const std::string& version = {});
void Write_Gtx_90(const std::string& path);
void Read_Ugd_90(const std::string& path, const std::string& version = {});
void Write_Ugd_90(const std::string& path);
void Read_Ftg_90(const std::string& path);
void Write_Ftg_90(const std::string& path);

// Facility types (.fac, "9.4") and background layers (.img, "9.2").
inline constexpr int32_t kFacShift90 = 29903;
void Read_Fac_90(const std::string& path);
void Write_Fac_90(const std::string& path);
void Read_Img_90(const std::string& path);
void Write_Img_90(const std::string& path);

// Graphic settings (.grf, "9.4", 622 lines) and the coordinate unit code.
inline constexpr int kGraphicSettingsLines90 = 622;
void Read_Grf_90(const std::string& path);
void Write_Grf_90(const std::string& path);
int16_t Length_Unit_Code_90(std::string_view unit);
void Set_Old_Coord_Unit(int16_t code);

// Attribute settings of customers (.cat) and pipes (.pat).
void Read_Att_Settings_90(const std::string& path);
void Write_Att_Settings_90(const std::string& path);

// Unit spellings both ways, the defaults file ("9.2", 143 lines), notes.
std::string Map_Unit_Spelling(std::string_view name);
std::string Map_Unit_Name_90(std::string_view key, std::string_view name);
void Write_Dft_90(const std::string& path);
void Write_Nts_90(const std::string& path);

}  // namespace nv::model
