// The numbers a user types into the solve settings of the header, one rule
// for every window that takes them (the solve options dialog, Header Data,
// the design factor dialog): the text must be one number, read as every
// table reads a typed number, and the number must lie in the range the
// solve takes for its item. A refused text is told to the user and the
// item keeps what it held.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis {

// The unit names a number is typed in, where its range depends on one;
// empty: the header's own item.
struct HeaderNumberUnits {
  std::string base_pressure;    // item 1
  std::string flow;             // item 12
  std::string system_pressure;  // item 19
};

// Whether `item` takes typed numbers by this rule.
bool Is_Header_Number_Item(int32_t item);
// The typed text's number when the item may hold it; otherwise the user is
// told ("Invalid Number For The <field> - ..." naming the field as the
// window shows it, else the item's caption, or "<Caption> Out Of Range
// (text) - The Model Keeps Its <Caption>...") and false. An item without a
// range takes any number.
bool Header_Item_Number(int32_t item, const std::string& text, double& value,
                        const HeaderNumberUnits& units = {}, const std::string& field = {});
// Whether a number already read lies in the item's range, without a word.
bool Header_Item_In_Range(int32_t item, double value, const HeaderNumberUnits& units = {});

}  // namespace nv::analysis
