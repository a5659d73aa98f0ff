// Writes the attribute definition files of the service-line design
// methods (UK, its WYL variant and US; customer and pipe) and the data
// lists they name, into <folder>/Definitions and <folder>/Datalists, with
// the size groups of the UK pipe table.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum Type { kShort = 3, kLong = 4, kSingle = 6, kDouble = 7, kText = 10 };

struct Field {
  std::string name;
  int type;
  int width;
  std::string caption;
  int shown = 1, edit = 1;
  std::string list = {};
};

using List = std::vector<std::pair<std::string, int>>;

Field text(const std::string& n, int w, const std::string& c, int shown = 1) {
  return {n, kText, w, c, shown, 1};
}
Field num(const std::string& n, int type, const std::string& c, int shown = 1, int edit = 1) {
  return {n, type, 0, c, shown, edit};
}
Field listed(const std::string& n, const std::string& c, const std::string& list) {
  return {n, kShort, 0, c, 1, 1, list};
}
Field listed_text(const std::string& n, int w, const std::string& c, const std::string& list) {
  return {n, kText, w, c, 1, 1, list};
}
std::string set(const std::string& stem, int n) { return stem + "_" + std::to_string(n); }
std::string cap(const std::string& text, int n) { return text + " - " + std::to_string(n); }

void per_segment_attributes(std::vector<Field>& f, int n, bool us) {
  if (us) {
    f.push_back(listed(set("CONST", n), cap("Construction", n), "CONST"));
    f.push_back(listed(set("INSTALL", n), cap("Installation", n), "INSTALL"));
  } else {
    f.push_back(listed(set("SURFACE", n), cap("Surface", n), "SURFACE"));
    f.push_back(listed(set("ORIENT", n), cap("Orientation", n), "ORIENT"));
  }
  f.push_back(listed(set("OWNER", n), cap("Ownership", n), "OWNER"));
  f.push_back(listed(set("JOINT", n), cap("Jointing", n), "JOINT"));
  f.push_back(listed(set("PACKAGE", n), cap("Package", n), "PACKAGE"));
  f.push_back(listed(set("RESTATE", n), cap("Reinstatement", n), "RESTATE"));
}

std::vector<Field> customer(bool us) {
  std::vector<Field> f{
      text("LINK_ID", 20, "Link ID Number", 0),         text("ADDRESS", 40, "Address"),
      text("ADD_NUMBER", 10, "House Number"),           text("ALIAS", 40, "Alias"),
      listed("SERV_TYPE", "Service Type", "SERV_TYPE"), listed("PROD_TYPE", "Product Type", "PROD_TYPE")};
  if (us) {
    f.push_back(listed_text("CONNECT", 30, "Connection", "US_FITTING"));
    f.push_back(listed_text("TERM", 30, "Termination", "US_FITTING"));
  } else {
    f.push_back(listed("CONNECT", "Connection", "UK_CONNECT"));
    f.push_back(listed("TERM", "Termination", "UK_TERM"));
  }
  f.push_back(listed("METER", "Meter", "METER"));
  f.push_back(listed("HOUSING", "Housing", "HOUSING"));
  if (us) {
    f.push_back(listed("REG", "Service Regulator", "REG"));
    f.push_back(num("REG_P", kSingle, "Regulator Set Pressure"));
    f.push_back(text("REG_PUS", 10, "Regulator Pressure Units"));
    f.push_back(listed("METER_REG", "Meter Regulator", "REG"));
    f.push_back(num("METER_P", kSingle, "Meter Set Pressure"));
    f.push_back(text("METER_PUS", 10, "Meter Pressure Units"));
  } else {
    f.push_back(listed("GOVERNOR", "Service Governor", "GOVERNOR"));
    f.push_back(num("GOV_SET_P", kSingle, "Governor Set Pressure"));
  }
  f.push_back(num("DP_MAX_1", kSingle, "Allowable Pressure Drop"));
  f.push_back(num("P_MIN_1", kSingle, "Allowable Minimum Pressure"));
  f.push_back(num("DP_MAX_2", kSingle, "Allowable Drop After Governor"));
  if (us) f.push_back(num("P_MIN_2", kSingle, "Allowable Minimum After Regulator"));
  f.push_back(num("HOURLY_Q", kDouble, "Hourly Load"));
  f.push_back(text("HOURLY_QUS", 10, "Hourly Load Units"));
  f.push_back(listed("ALLOW_CALC", "Sizing Mode", "ALLOW_CALC"));
  f.push_back(num("BOM_OK", kShort, "Include In Bill Of Materials", 0));
  f.push_back(num("P1", kSingle, "Inlet Pressure", 0, 0));
  for (int n = 1; n <= 10; ++n) {
    f.push_back(num(set("SEG_IDX", n), kShort, cap("Segment Number", n), 0, 0));
    f.push_back(num(set("LENGTH", n), kSingle, cap("Service Length", n), 1, 0));
    f.push_back(text(set("SIZE", n), 20, cap("Pipe Size", n)));
    f.push_back(listed(set("SIZE_GP", n), cap("Size Group", n), "SIZE_GROUP"));
    per_segment_attributes(f, n, us);
    f.push_back(num(set("P1", n), kSingle, cap("Inlet Pressure", n), 1, 0));
    f.push_back(num(set("P2", n), kSingle, cap("Outlet Pressure", n), 1, 0));
    f.push_back(num(set("VEL", n), kSingle, cap("Velocity", n), 1, 0));
    f.push_back(num(set("FTG_CNT", n), kShort, cap("Fitting Count", n), 0, 0));
  }
  for (int k = 1; k <= 10; ++k) {
    f.push_back(num(set("FTG_SEG", k), kShort, cap("Fitting Segment", k), 0));
    f.push_back(us ? listed_text(set("FITTING", k), 30, cap("Attached Fitting", k), "US_FITTING")
                   : listed(set("FITTING", k), cap("Attached Fitting", k), "UK_FITTING"));
  }
  for (int r = 1; r <= 2; ++r) {
    const std::string d = "COMP_D" + std::to_string(r), l = "COMP_L" + std::to_string(r);
    f.push_back(num(set("COMP_SEG", r), kShort, cap("Composite Segment", r), 0, 0));
    f.push_back(text(d + "_1", 20, cap("Composite Larger Size", r), 0));
    f.push_back(text(d + "_2", 20, cap("Composite Smaller Size", r), 0));
    f.push_back(num(l + "_1", kSingle, cap("Composite Change Distance", r), 0, 0));
    f.push_back(num(l + "_2", kSingle, cap("Composite Smaller Length", r), 0, 0));
    f.push_back(num(set("COMP_DEL", r), kSingle, cap("Composite Segment Offset", r), 0, 0));
  }
  return f;
}

std::vector<Field> pipe(bool us) {
  std::vector<Field> f{text("LINK_ID", 20, "Link ID Number", 0)};
  if (!us) {
    f.push_back(text("ADDRESS", 40, "Address"));
    f.push_back(text("ADD_NUMBER", 10, "Number"));
    f.push_back(text("ALIAS", 40, "Alias"));
  }
  f.push_back(num("BOM_OK", kShort, "Include In Bill Of Materials", 0));
  f.push_back(listed("PROD_TYPE", "Product Type", "PROD_TYPE"));
  f.push_back(listed("CON_TYPE", "Connection Type", "CON_TYPE"));
  f.push_back(listed("CON_SIZE", "Connection Size", "CON_SIZE"));
  for (int n = 1; n <= 5; ++n) {
    // Each SEG_IDX_n directly followed by the rest of its field set.
    f.push_back(num(set("SEG_IDX", n), kShort, cap("Segment Number", n), 0, 0));
    f.push_back(num(set("LENGTH", n), kSingle, cap("Pipe Length", n), 1, 0));
    per_segment_attributes(f, n, us);
  }
  return f;
}

const std::vector<std::pair<std::string, List>>& lists() {
  static const std::vector<std::pair<std::string, List>> l = {
      {"UK_CONNECT",
       {{"None", 0},
        {"Tapping Tee - Small", 1},
        {"Tapping Tee - Large", 2},
        {"Under-Pressure Tee", 3},
        {"Branch Saddle", 4},
        {"Reducing Tee", 5},
        {"Equal Tee", 6},
        {"Flanged Branch", 7},
        {"Service Tee - Small", 21},
        {"Service Tee - Large", 22}}},
      {"UK_TERM",
       {{"None", 0},
        {"Meter Control Valve", 10},
        {"Meter Control Valve - Large", 11},
        {"Entry Elbow", 12},
        {"External Riser", 13},
        {"Service Valve", 14},
        {"Meter Box Entry", 15},
        {"Built-In Box Entry", 16},
        {"Stopcock", 17},
        {"Insulating Joint", 18},
        {"Riser With Elbow", 19}}},
      // Looked up as the code plus 100.
      {"UK_FITTING",
       {{"None", 0},
        {"Tee - Straight Through", 3},
        {"Valve", 4},
        {"Bend - Long Radius", 5},
        {"Bend - Short Radius", 6},
        {"Elbow - 90 Degree", 7},
        {"Reducer", 8},
        {"Tee - Run", 10},
        {"Elbow - 45 Degree", 11},
        {"Elbow - Street", 12}}},
      {"US_FITTING",
       {{"TEE", 1}, {"TEE, BRANCH", 2}, {"ELBOW", 3}, {"VALVE", 4}, {"METER", 5}, {"RISER", 6}}},
      {"SERV_TYPE", {{"New", 1}, {"Relay", 2}, {"Transfer", 3}, {"Renew", 4}}},
      {"PROD_TYPE", {{"Polyethylene", 1}, {"Steel", 2}, {"Copper", 3}, {"Cast Iron", 4}}},
      {"ALLOW_CALC", {{"Calculate Only", 0}, {"Size", 1}, {"Size With Composite", 2}}},
      {"METER", {{"None", 0}, {"Domestic", 1}, {"Industrial", 2}, {"Prepayment", 3}}},
      {"HOUSING",
       {{"None", 0}, {"Surface Box", 1}, {"Built-In Box", 2}, {"Semi-Concealed", 3}, {"Internal", 4}}},
      {"GOVERNOR", {{"None", 0}, {"Service Governor", 1}, {"Medium Pressure Governor", 2}}},
      {"REG", {{"None", 0}, {"Service Regulator", 1}, {"Meter Regulator", 2}}},
      {"SIZE_GROUP", {{"Fixed", -1}, {"Group 1", 1}, {"Group 2", 2}, {"Group 3", 3}}},
      {"SURFACE", {{"Footway", 1}, {"Carriageway", 2}, {"Verge", 3}, {"Garden", 4}}},
      {"ORIENT", {{"Horizontal", 1}, {"Vertical", 2}}},
      {"OWNER", {{"Public", 1}, {"Private", 2}}},
      {"JOINT", {{"Fusion", 1}, {"Compression", 2}, {"Welded", 3}, {"Screwed", 4}}},
      {"PACKAGE", {{"Standard", 1}, {"Insertion", 2}, {"Moling", 3}}},
      {"RESTATE", {{"Permanent", 1}, {"Temporary", 2}, {"None", 3}}},
      {"CONST", {{"Open Cut", 1}, {"Bored", 2}, {"Inserted", 3}}},
      {"INSTALL", {{"Contractor", 1}, {"Company", 2}}},
      {"CON_TYPE", {{"None", 0}, {"Tee", 1}, {"Valve", 2}, {"Flange", 3}}},
      {"CON_SIZE", {{"None", 0}, {"Small", 1}, {"Medium", 2}, {"Large", 3}}},
  };
  return l;
}

bool write_ddf(const std::filesystem::path& path, const std::vector<Field>& fields) {
  std::ofstream out(path, std::ios::binary);
  out << "9.0\r\n" << fields.size() << " \r\n";
  for (const Field& f : fields)
    out << f.name << "\r\n"
        << f.type << "\r\n"
        << (f.width ? std::to_string(f.width) : "") << "\r\n"
        << f.caption << "\r\n"
        << f.shown << "\r\n"
        << f.edit << "\r\n"
        << f.list << "\r\n";
  return bool(out);
}

bool write_list(const std::filesystem::path& path, const List& entries) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& [text, code] : entries) out << text << "\r\n" << code << "\r\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_design_defs <folder>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto defs = root / "Definitions", data = root / "Datalists";
  std::filesystem::create_directories(defs);
  std::filesystem::create_directories(data);
  bool ok = true;
  for (const char* uk : {"ukdm_def_", "wyl_def_"}) {
    ok &= write_ddf(defs / (std::string(uk) + "c.ddf"), customer(false));
    ok &= write_ddf(defs / (std::string(uk) + "p.ddf"), pipe(false));
  }
  ok &= write_ddf(defs / "usdm_def_c.ddf", customer(true));
  ok &= write_ddf(defs / "usdm_def_p.ddf", pipe(true));
  for (const auto& [name, entries] : lists()) ok &= write_list(data / (name + ".lst"), entries);
  // The UK pipe table's sizing groups are the services' size groups, under
  // both names a UK model's header gives the list.
  for (const auto& [name, entries] : lists())
    if (name == "SIZE_GROUP")
      for (const char* table_list : {"pipe_size_grp_ukdm", "pipe_size_group_ukdm"})
        ok &= write_list(data / (std::string(table_list) + ".lst"), entries);
  if (!ok) std::cerr << "make_design_defs: could not write into " << root << "\n";
  return ok ? 0 : 1;
}
