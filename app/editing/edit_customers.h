// Customer records: a new record with the model's defaults (or a copy),
// a complete customer at a point with its tap on a main, its service-line
// vertices, its loads on the main's end nodes and its attribute record;
// deleting a customer with everything that hangs on it; its link ID text.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void Init_Cust_Record(int32_t record, int32_t copy_source);
int32_t Add_New_Cust(double X, double Y, float Z, double tap_x, double tap_y, int16_t& service_type,
                     int32_t main, int16_t prompt, int16_t journal, int16_t& new_step, int32_t copy_source,
                     int32_t ignored);
void Store_Service_Vtx(int32_t id, int32_t& first, int32_t& last, double tap_x, double tap_y, double X,
                       double Y, double& length);
void Delete_Cust_Rec(int32_t record, int16_t journal, int16_t& new_step);
std::string Get_Cust_Str(int32_t cust, int32_t code);

}  // namespace nv::editor
