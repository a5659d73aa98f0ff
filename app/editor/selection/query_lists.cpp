#include "editor/selection/query_lists.h"

#include <algorithm>
#include <initializer_list>

#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"

namespace nv::editor {
namespace {

bool in(int16_t f, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), f) != codes.end();
}

}  // namespace

const char* Relation_List_Key(int16_t f) {
  if (f >= 0 && f <= 199) {
    if (in(f, {2, 3, 7, 10, 13, 15, 36, 43, 46, 49, 53, 54, 55, 56, 57})) return "SEARCH_OP_STR";
    if (in(f, {4, 5, 6, 8, 17, 18, 26, 27, 28, 30, 32, 34, 37, 47, 58, 72, 75, 84, 115, 116, 122}))
      return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 300 && f <= 399) {
    if (in(f, {301, 304, 309, 336, 337, 338, 398})) return "SEARCH_OP_STR";
    if (in(f, {303, 306, 307, 308, 311, 312, 315, 326, 327, 328, 330, 331, 332, 333, 342, 367, 371, 373}))
      return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 400 && f <= 499) {
    if (in(f, {405, 420, 422})) return "SEARCH_OP_STR";
    if (in(f, {408, 410, 415, 418, 419, 423, 424, 425, 427, 432, 455})) return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 600 && f <= 699) {
    if (f == 601) return "SEARCH_OP_STR";
    if (in(f, {605, 606, 607, 608, 610, 611, 623, 624, 634})) return "SEARCH_OP_BOL";
    if (f == 631) return "SEARCH_OP_EQ";
    return "SEARCH_OP_NUM";
  }
  return "";
}

void Fill_Operator_List(int16_t field, nv::lists::ListControl& box) {
  std::string key = Relation_List_Key(field);
  const bool cust_att = field >= 1000 && field <= 1999, pipe_att = field >= 2000 && field <= 2999;
  if (cust_att || pipe_att) {
    // By the attribute field's data type; a type that cannot be read
    // leaves the box as it was.
    const int16_t kind = cust_att ? 0 : 1;
    const int16_t file_type = query_seams().Att_File_Type(kind);
    const int16_t type = query_seams().Att_Field_Type(kind, field - (cust_att ? 1000 : 2000));
    if (cust_att && file_type == 11)
      key = "SEARCH_OP_STR";
    else if (type >= 0)
      key = type == 8 || type == 10 || type == 18 ? "SEARCH_OP_STR" : "SEARCH_OP_NUM";
  }
  if (!key.empty()) nv::lists::Make_List(box, key, 1);
  const int16_t part = Last_Query_Part(field);
  const int16_t code = part >= 0 ? query_memory().Last_Query[size_t(part)].relation : 0;
  if (box.count() > 0) nv::lists::Select_List_Code(box, code);
}

}  // namespace nv::editor
