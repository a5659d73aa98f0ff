// What the attribute dialogs read, chosen by NV_FUZZ_READER at build time:
//   sql_statement  a typed statement tail, built and run on a small table
//                  through the one route of typed SQL (nothing outside the
//                  table may change, and a failure leaves it whole)
//   dbupdate_ini   the database update dialog's settings file
#include <cstring>
#include <string>
#include <string_view>

#include "data/attributes/user_sql.h"
#include "platform/dbtable/sql.h"
#include "platform/dbtable/table.h"
#include "tables/attribute_windows/SetDBUpdate.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

void run_statement(std::string_view bytes) {
  nv::dbtable::Table t;
  t.name = "T";
  t.set_fields(
      {{"LINK_ID", nv::dbtable::kTypeText, 20}, {"ZONE", nv::dbtable::kTypeText, 4}, {"LOAD", 7, 0}});
  t.add_row({"A", "X", "1"});
  t.add_row({"A_*", "Y", "2"});
  const nv::dbtable::Table before = t;
  int32_t affected = 0;
  nv::dbtable::SqlEngine sql;
  const std::string statement = nv::data::Build_User_SQL("T", std::string(bytes), ',');
  const bool ok = sql.execute(t, statement, affected, nullptr,
                              [](const nv::dbtable::Row& r) { return r.values[0] == "A_*"; });
  // The shadow row is never copied, so nothing may reach it; a failure
  // changes nothing at all.
  if (t.row_count() < 2 || t.row(1).values != before.row(1).values) __builtin_trap();
  if (!ok && t.row(0).values != before.row(0).values) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (is("sql_statement")) run_statement(bytes);
  if (is("dbupdate_ini")) {
    if (auto s = nv::tables::read_dbupdate_settings(bytes))
      (void)nv::tables::read_dbupdate_settings(nv::tables::dbupdate_settings_text(*s));
  }
  return 0;
}
