// The busy pointer, the solution state, two path helpers and the Tab key.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

// Mouse pointers as the forms runtime numbers them.
inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerArrow = 1;
inline constexpr int16_t kPointerHourglass = 11;

int16_t Set_Busy_Pointer(int16_t mode);
void Set_Solution_State(int16_t state);
std::string Get_Path_Folder(const std::string& path);
std::string Get_Name_Upper(const std::string& path);
void Send_Tab_Key();

}  // namespace nv::shell
