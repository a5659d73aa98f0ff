// What the results workbook's three writers share: one kind's records as
// the sheet of its name in an Excel 8.0 workbook, its fixed columns then,
// for a kind with a linked attribute table, the table's fields; a new
// workbook or the kind's sheet replaced in the old one; progress and
// cancel every tenth record, the completion line, and -1 on a failure
// with the earlier workbook kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbtable/xls_writer.h"

namespace nv::data {

struct SheetColumn {
  std::string name;
  int16_t type = 10;  // 3, 4, 6, 7 numbers; 10 and 18 texts
  int16_t size = 0;   // characters of a text
};

struct SheetKind {
  std::string table;  // the sheet: "Pipe", "Customer", "Node"
  std::vector<SheetColumn> columns;
  int32_t count = 0;  // records, deleted ones included
  std::function<bool(int32_t)> deleted;
  // The fixed columns' values of record i, in column order.
  std::function<void(int32_t, std::vector<nv::dbtable::XlsCell>&)> values;
  // The attribute kind whose linked table gives the further columns (-1
  // none), their name prefix, whether record i is linked and its key.
  int16_t att_kind = -1;
  std::string att_prefix;
  std::function<bool(int32_t)> linked;
  std::function<std::string(int32_t)> key;
};

// A store field of a record read with the kind's getter (GetPdtVal,
// GetCdtVal, GetNdtVal): as a number, or as a text of at most size
// characters cut as a text field is (Buffer_To_Text).
using StoreGetter = double (*)(int32_t, char*, int32_t);
double store_value(StoreGetter get, int32_t record, int32_t code);
std::string store_text(StoreGetter get, int32_t record, int32_t code, int16_t size);

// What the writers tell the export dialog (set by the exchange room): the
// record count in its status box, its log line, and a time to repaint.
struct ResultsHooks {
  std::function<void(int32_t)> Record_Status;
  std::function<void(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent)>
      Export_Log_Line;
  std::function<void()> Pump;
};
ResultsHooks& results_hooks();

// Writes the kind's sheet into target_path + ".xls": keep 0 starts a new
// workbook, otherwise the other sheets stay (a sheet of the kind's name,
// in any letter case, is replaced). attribute_flag is cleared when the
// kind's linked table gives no fields. Dialog_Result: -1 on a failure; a
// nonzero value at a tenth record stops the rows, the ones before kept.
// While a ResultsWorkbook of that target stands, the sheet goes into it
// instead, and its completion line waits for the workbook.
void Export_Sheet_DB(const SheetKind& kind, const std::string& target_path, int16_t keep, int16_t& attribute_flag);

// A workbook of several sheets written once, whole: the sheets the
// writers make for target_path + ".xls" while it stands are gathered (the
// other sheets an earlier workbook holds read back for the first that
// keeps them), and finish() writes the workbook beside the target and
// renames it over the old one, then says each sheet's completion line.
// When a sheet failed (Dialog_Result -1), or finish() is never reached,
// nothing is written: an earlier workbook stays as it was and none is
// left where none stood.
class ResultsWorkbook {
 public:
  explicit ResultsWorkbook(const std::string& target_path);
  ~ResultsWorkbook();
  ResultsWorkbook(const ResultsWorkbook&) = delete;
  ResultsWorkbook& operator=(const ResultsWorkbook&) = delete;
  // False, with the failure said, when a sheet failed or the workbook
  // could not be written whole.
  bool finish();
  // The words of a workbook that could not be written, with the reason the
  // system gave; empty when it was, or when a sheet failed (said already).
  const std::string& failure() const;

  struct Book;  // what it gathers

 private:
  std::unique_ptr<Book> book_;
};

}  // namespace nv::data
