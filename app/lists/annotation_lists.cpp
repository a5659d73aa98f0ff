#include "lists/annotation_lists.h"

#include <map>
#include <vector>

#include "lists/enumerations.h"
#include "platform/ansi.h"

namespace nv::lists {
namespace {

const std::map<std::string, std::vector<EnumRow>>& annotation_lists() {
  static const std::map<std::string, std::vector<EnumRow>> m = {
      {"GTX_TVAL_REPLACE", {{"Existing Text Value", 631}}},
      {"GTX_ITEM",
       {{"Value", 601},
        {"Rotation", 602},
        {"Width", 604},
        {"Bold", 605},
        {"Italic", 606},
        {"Underline", 607},
        {"Text Color", 608},
        {"Text Height", 603},
        {"Facility Type", 609},
        {"Group ID", 610},
        {"Group Type", 611},
        {"Line Spacing", 616},
        {"X-Coordinate", 617},
        {"Y-Coordinate", 618},
        {"Record Number", 620},
        {"Transparent Font", 624},
        {"Existing Text Value", 631}}},
      {"GTX_MUP",
       {{"Replacement Text Value", 631},
        {"Rotation", 602},
        {"Bold", 605},
        {"Italic", 606},
        {"Underline", 607},
        {"Text Color", 608},
        {"Text Height", 603},
        {"Facility Type", 609},
        {"Transparent Font", 624}}},
      {"UGD_LINE_ITEM",
       {{"Record Number", 719},
        {"Line Style", 733},
        {"Pattern Spacing", 734},
        {"Line Width", 712},
        {"Line Color", 711},
        {"Facility Type", 713},
        {"Arrowhead Size", 732},
        {"Group Type", 715}}},
      {"UGD_LINE_MUP",
       {{"Line Style", 733},
        {"Pattern Spacing", 734},
        {"Line Width", 712},
        {"Line Color", 711},
        {"Facility Type", 713},
        {"Arrowhead Size", 732}}},
      {"UGD_SYM_ITEM",
       {{"ISO Handling", 720},
        {"Record Number", 719},
        {"Rotation", 709},
        {"Symbol Style", 710},
        {"Symbol Size", 712},
        {"Symbol Size Style", 717},
        {"Symbol Color", 711},
        {"Facility Type", 713},
        {"Group Type", 715}}},
      {"UGD_SYM_MUP",
       {{"ISO Handling", 720},
        {"Rotation", 709},
        {"Symbol Style", 710},
        {"Symbol Size", 712},
        {"Symbol Size Style", 717},
        {"Symbol Color", 711},
        {"Facility Type", 713}}},
      {"UGD_IMG_ITEM",
       {{"ISO Handling", 720},
        {"Record Number", 719},
        {"Width", 712},
        {"Facility Type", 713},
        {"Group Type", 715}}},
      {"UGD_IMG_MUP", {{"Width", 712}, {"Facility Type", 713}}},
  };
  return m;
}

}  // namespace

void Make_Annotation_List(ListControl& combo, const std::string& key, int16_t clear) {
  if (clear) combo.clear();
  auto it = annotation_lists().find(nv::platform::ascii_upper(key));
  if (it != annotation_lists().end()) add_rows(combo, it->second);
}

}  // namespace nv::lists
