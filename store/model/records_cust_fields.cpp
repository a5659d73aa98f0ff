// Customer fields by code, the customers of a link, and customer drawing data.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/records_state.h"
#include "store/model/saved_stamps.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// Status works as a multiplier as well as a switch: with Status 2 and LoadPerUnit 0.5 the load is
// 1.0, and a nonzero AdjustLoadByDF then scales that by the design factor. UnitCount plays no part
// here, so callers wanting the customer's total multiply by it themselves.
double effective_load(const Cdt& c) {
  if (c.Status == 0) return 0;
  double q = static_cast<double>(c.Status) * c.LoadPerUnit;
  if (c.AdjustLoadByDF != 0) q *= design_factor();
  return q;
}

// The load with the customer-load decimals, a blank and the units.
void write_load(char* buf, double value, const char* units) {
  // A null buffer is accepted so that codes 454 and 456 can be asked for their number alone.
  if (!buf) return;
  char number_format[16], pattern[24];
  int dec = decimals_of(kCustomerLoadDecimals);
  if (dec == 0)
    std::snprintf(number_format, sizeof number_format, "%%0.0f");
  else
    std::snprintf(number_format, sizeof number_format, "%%0.%if", dec);
  // The format is built in two passes, which is why the percent signs are doubled: with 2 decimals
  // number_format becomes "%0.2f", pattern becomes "%0.2f %s", and 12.5 is written as "12.50", a
  // blank and the units.
  std::snprintf(pattern, sizeof pattern, "%s %%s", number_format);
  // Callers size the buffer for a load text (40 characters and more).
  std::snprintf(buf, 40, pattern, value, units);
}

}  // namespace

// Numbers come back as the result and texts through `text`, with 1 returned for most text codes. A
// result of -1 covers a missing customer, an unknown code and the link text of 402, and a numeric
// field may hold -1 itself.
NV_EXPORT double GetCdtVal(int32_t index, char* text, int32_t code) {
  // The record file's record size, with a model in the store or none.
  if (code == 497) return 214;
  auto& r = records();
  // Above the count there is no customer: same answer as below 0.
  if (index < 0 || index > r.cdt.count) return -1;
  Cdt* cp = r.cdt.at(index);
  if (!cp) return -1;
  const Cdt& c = *cp;
  const CXY* d = r.cxy.at(index);
  switch (code) {
    case 401:
      return c.InternalID;
    case 402: {
      // PipeRecord is a stored number that need not match a link, so it is checked against the
      // link count first; a customer without a link record gives an empty text.
      const Pdt* p = (c.PipeRecord >= 0 && c.PipeRecord <= r.pdt.count) ? r.pdt.at(c.PipeRecord) : nullptr;
      copy_out(text, p ? p->LinkID : "");
      return -1;
    }
    case 403:
      return c.NodeLoadApplication;
    case 404:
      return c.LoadPerUnit;
    case 405:
      copy_out(text, c.LoadUnits);
      return 1;
    case 406:
      return c.X;
    case 407:
      return c.Y;
    case 408:
      return c.SymbolColor;
    case 409:
      return c.SymbolSize;
    case 410:
      return c.SymbolStyle;
    case 411:
      return c.TextDisplay;
    case 412:
      return c.TextOffsetX;
    case 413:
      return c.TextOffsetY;
    case 414:
      return c.TextRotation;
    case 416:
      return c.TapX;
    case 417:
      return c.TapY;
    case 418:
      return c.ServiceLineType;
    case 419:
      return c.BranchType;
    case 420:
      return c.BranchID;
    case 421:
      return c.UnitCount;
    case 422:
      copy_out(text, c.LinkID);
      return 1;
    case 425:
      return c.LinkToDatabase;
    case 426:
      return c.Status;
    case 427:
      return c.AdjustLoadByDF;
    case 431:
      return c.CustomerOption2;
    case 433:
      return c.PipeRecord;
    case 435:
      return c.Z;
    case 436:
      return c.CustomerResultFlag;
    case 437:
      return c.CustomerOption1;
    case 442:
      format_date(c.DateChanged, text);
      return 1;
    case 443:
      return c.DataChanged;
    case 444:
      return c.LoadUnitsFactor;
    case 445:
      // Widening before the multiplication keeps the product in double precision.
      return static_cast<double>(c.LoadPerUnit) * c.LoadUnitsFactor;
    case 446:
      return c.Flag;
    // Codes 447, 448 and 450 describe the whole store, yet they are reached only after the index
    // checks, so an index without a record gives -1 for them too.
    case 447:
      return r.max_cust_id;
    case 448:
      return r.cdt.count;
    case 450:
      return live_customers();
    case 451:
      // The drawing record is looked up separately from the customer and may be absent, in which
      // case its fields read as 0.
      return d ? d->FirstVertex : 0;
    case 452:
      return d ? d->LastVertex : 0;
    // Text and result differ here: with UnitCount 3 and an effective load of 1.5, the text shows
    // 4.5 while 1.5 is returned. Code 456 gives the single-unit load in both.
    case 454: {
      double e = effective_load(c);
      write_load(text, c.UnitCount * e, c.LoadUnits);
      return e;
    }
    case 456: {
      double e = effective_load(c);
      write_load(text, e, c.LoadUnits);
      return e;
    }
    case 458:
      return d ? d->DisplayMark : 0;
    case 459:
      return d ? d->Color : 0;
    case 460:
      // BranchID is looked up only when BranchType is nonzero; the result is a record index, or 0
      // when no customer has that ID.
      return c.BranchType == 0 ? 0 : FindCustByID(c.BranchID);
    case 497:
      return 214;
    default:
      field_code_error("getcdt", code);
      return -1;
  }
}

NV_EXPORT int32_t SetCdtVal(int32_t index, int32_t code, const char* text, double v) {
  auto& r = records();
  if (index < 0) return 0;
  switch (code) {
    // These two change store-wide values and are handled before the record lookup, so they work
    // with an index that has no customer, provided it is not negative.
    case 447:
      r.max_cust_id = to_i32(v);
      return 0;
    case 448:
      put_marked(r.cdt.count, std::max(0, to_i32(v)));  // no array holds fewer than none
      return 0;
    default:
      break;
  }
  Cdt* cp = r.cdt.at(index);
  if (!cp) return 0;
  Cdt& c = *cp;
  // The check comes ahead of every field write, so a refused value leaves the customer and its
  // date as they were.
  if (FieldRefusal why; !customer_value_fits(c, index, code, v, why))
    return refuse_value(FieldRecord::Customer, index, code, v, why);
  // Declared before the switch so that its lifetime spans the field change and the stamping at the
  // end.
  const RecordWatch<Cdt> watch(cp, index);
  CXY* d = r.cxy.at(index);
  // Cleared only by code 442, whose date would otherwise be overwritten by the stamping below.
  bool stamp = true;
  switch (code) {
    case 401:
      c.InternalID = to_i32(v);
      break;
    case 403:
      c.NodeLoadApplication = to_i16(v);
      break;
    case 404:
      c.LoadPerUnit = to_f32(v);
      break;
    case 405:
      put_text(c.LoadUnits, text);
      break;
    case 406:
      c.X = v;
      break;
    case 407:
      c.Y = v;
      break;
    case 408:
      c.SymbolColor = to_i32(v);
      break;
    case 409:
      c.SymbolSize = to_i16(v);
      break;
    case 410:
      c.SymbolStyle = to_i16(v);
      break;
    case 411:
      c.TextDisplay = to_i16(v);
      break;
    case 412:
      c.TextOffsetX = v;
      break;
    case 413:
      c.TextOffsetY = v;
      break;
    case 414:
      c.TextRotation = to_f32(v);
      break;
    case 416:
      c.TapX = v;
      break;
    case 417:
      c.TapY = v;
      break;
    case 418:
      c.ServiceLineType = to_i16(v);
      break;
    case 419:
      c.BranchType = to_i16(v);
      break;
    case 420:
      c.BranchID = to_i32(v);
      break;
    case 421:
      c.UnitCount = to_i16(v);
      break;
    case 422:
      put_text(c.LinkID, text);
      break;
    case 425:
      c.LinkToDatabase = to_i16(v);
      break;
    case 426:
      // Status is a float in the record but is set here through a 16-bit integer, so a fractional
      // multiplier cannot be stored by this code.
      c.Status = static_cast<float>(to_i16(v));
      break;
    case 427:
      c.AdjustLoadByDF = to_i16(v);
      break;
    case 431:
      c.CustomerOption2 = to_i16(v);
      break;
    case 433:
      c.PipeRecord = to_i32(v);
      break;
    case 435:
      c.Z = to_f32(v);
      break;
    case 436:
      c.CustomerResultFlag = to_i16(v);
      break;
    case 437:
      c.CustomerOption1 = to_i16(v);
      break;
    case 442:
      // strncpy adds no terminator when the text has 8 or more characters, so the field is zeroed
      // first. A null text clears the date.
      std::memset(c.DateChanged, 0, sizeof c.DateChanged);
      if (text) std::strncpy(c.DateChanged, text, 8);
      stamp = false;
      break;
    case 443:
      c.DataChanged = to_i16(v);
      break;
    case 444:
      c.LoadUnitsFactor = to_f32(v);
      break;
    case 446:
      c.Flag = to_i16(v);
      break;
    case 449:
      // Resets the result together with its flag; `v` is not used.
      c.CustomerResult = 0;
      c.CustomerResultFlag = 0;
      break;
    case 451:
      if (d) d->FirstVertex = to_i32(v);
      break;
    case 452:
      if (d) d->LastVertex = to_i32(v);
      break;
    case 458:
      if (d) d->DisplayMark = to_u8(v);
      break;
    default:
      field_code_error("setcdt", code);
      break;
  }
  // DataChanged is read after the switch, so setting it to 1 through code 443 dates the record in
  // the same call, while setting it to 0 leaves the date alone. The saved stamp is settled last,
  // when the date is final.
  if (stamp && c.DataChanged > 0) stamp_date(c.DateChanged);
  if (stamp) settle_saved_stamp(c, index);
  return 0;
}

// Fills `list` from element 1, leaving element 0 untouched, so the array needs one element more
// than the customers listed. With a null list it only counts.
NV_EXPORT int32_t GetAttachedCustomers(int32_t link, int32_t* list) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const int32_t wanted = p ? p->CustomerCount : 0;
  int32_t listed = 0, with_units = 0;
  // Records start at 1, and the slot limit keeps the scan inside the array should the count exceed
  // it.
  for (int32_t i = 1; i <= r.cdt.count && i < r.cdt.slots; ++i) {
    const Cdt& c = r.cdt.data[i];
    if (c.DataChanged < 0 || c.PipeRecord != link) continue;
    ++listed;
    if (list) list[listed] = i;
    // Customers without units are listed but not counted towards the link's CustomerCount. With a
    // count of 2 and unit counts 3, 0, 1, the scan lists all three and stops at the third. A count
    // of 0 is never matched, so the scan then runs to the end.
    if (c.UnitCount > 0 && ++with_units == wanted) break;
  }
  return listed;
}

// Counts by scanning the customers rather than reading the link's CustomerCount, and leaves out
// those without units, so it can be lower than the number GetAttachedCustomers lists.
NV_EXPORT int32_t GetCustomerCount(int32_t link) {
  auto& r = records();
  int32_t k = 0;
  for (int32_t i = 1; i <= r.cdt.count && i < r.cdt.slots; ++i) {
    const Cdt& c = r.cdt.data[i];
    if (c.DataChanged >= 0 && c.PipeRecord == link && c.UnitCount > 0) ++k;
  }
  return k;
}

// Each output is optional, and those of an absent record are left unwritten. The result is -1
// either way, so callers must preset the variables to recognise a missing record.
NV_EXPORT int32_t GetCXY(int32_t index, double* x, double* y, double* tap_x, double* tap_y,
                         int32_t* first_vertex, int32_t* last_vertex) {
  auto& r = records();
  const Cdt* c = r.cdt.at(index);
  const CXY* d = r.cxy.at(index);
  if (c) {
    if (x) *x = c->X;
    if (y) *y = c->Y;
    if (tap_x) *tap_x = c->TapX;
    if (tap_y) *tap_y = c->TapY;
  }
  if (d) {
    if (first_vertex) *first_vertex = d->FirstVertex;
    if (last_vertex) *last_vertex = d->LastVertex;
  }
  return -1;
}

// Returns 1 whether or not the drawing record exists, and leaves the customer's DataChanged and
// date alone.
NV_EXPORT int32_t SetCXYChange(int32_t index, int32_t a, float b, int32_t c, float d) {
  if (CXY* x = records().cxy.at(index)) {
    x->ServiceI1 = a;
    x->ServiceF1 = b;
    x->ServiceI2 = c;
    x->ServiceF2 = d;
  }
  return 1;
}

// Linear search in record order: when IDs repeat, the lowest index wins, and records with negative
// DataChanged are passed over. Since records start at 1, 0 can stand for not found.
NV_EXPORT int32_t FindCustByID(int32_t internal_id) {
  auto& r = records();
  for (int32_t i = 1; i <= r.cdt.count && i < r.cdt.slots; ++i) {
    const Cdt& c = r.cdt.data[i];
    if (c.DataChanged >= 0 && c.InternalID == internal_id) return i;
  }
  return 0;
}
