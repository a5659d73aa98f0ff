// What the default values dialog's parts share: its unit lists by slot of
// Unit_Names, and the texts and codes of its controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nv::analysis {

class SetDefaults;
struct CalculatorSeams;

struct UnitRow {
  QComboBox* combo;
  int slot;                // of Unit_Names
  const char* key;         // its unit list
  const char* fallback;    // shown when no unit names are set; null: the entry of code 0
};
std::vector<UnitRow> unit_rows(SetDefaults& d);

std::string defaults_text(const QComboBox* c);
std::string defaults_text(const QLineEdit* e);
int16_t check_state(const QCheckBox* c);
void set_check_state(QCheckBox* c, int32_t v);
int32_t list_code(QComboBox* c);
void select_code(QComboBox* c, int32_t code);
void select_text(QComboBox* c, const std::string& text);

void fill_default_gas_seams(CalculatorSeams& s);

}  // namespace nv::analysis
