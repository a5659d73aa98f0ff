// The command router and the command table: every row against the table
// as written down here, the count checks, numbers without a row, and the
// router's behaviour around a waiting command.
#include <set>
#include <sstream>

#include "base/form_placement.h"
#include "data/attributes/att_types.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/command_table.h"
#include "editwin/side_column.h"

namespace nv::editor::test {
namespace {

using nv::model::graphic_settings;

// No. | count check | After codes | the work the dispatch runs.
const char* const kTable[] = {
    "0|||",
    "1||R Z O|CMD_Add_Pipe(0,1)",
    "2|P|R|CMD_Tap_Pipe(0,0,1,0,0,0,0)",
    "3||K|CMD_Zoom_In(-1)",
    "4||K|CMD_Zoom_Out(0)",
    "5||K|CMD_Zoom_All",
    // A repaint asked by another window (a table closing) moves no focus:
    // the editor given it came in front of the windows the user was in.
    "6||F|Paint_Image(1,0)",
    "7|P|R O|CMD_Del_Pipe",
    "8|P|K|CMD_Edit_Pipe(1,0)",
    "9|N|K|CMD_Edit_Node(1,0)",
    "10||F|CMD_Text_Settings",
    "11||R F Z|CMD_Copy_Gtx",
    "12||R K|CMD_Plot",
    "14|||CMD_CANCEL",
    "15|||CMD_Color_Settings",
    "16|P|R|",
    "17|P|R|CMD_Join_Pipe(0,0,1)",
    "18|N|R|CMD_Move_Node(0)",
    "20||R Z|CMD_Measure_Distance(0)",
    "21|N|K|CMD_Find_Node(-1,0)[]",
    "22|||",
    "23||R|CMD_Display_Background",
    "24||R|",
    "25||K|CMD_Zoom_Scale",
    "26|||CMD_Pan",
    "27||K|CMD_Zoom_Next",
    "28||R|CMD_Regenerate",
    "32|||CMD_Display_Crosshairs",
    "33|N|R|",
    "34||F O|CMD_TRACE(0)",
    "35||R|CMD_Redo",
    "36|||CMD_Reset_TP",
    "38|||CMD_Goto_XY",
    "39||F|CMD_Trace_Report[]",
    "43||K|CMD_Zoom_W(0,0,0,0)",
    "44|C|R|CMD_Reassign_Cust",
    "45||R O|CMD_Add_Poly_Pipe(1,1)",
    "46||R O|CMD_Add_Arc_Pipe",
    "47|||Maximize_Window",
    "48||K|CMD_Find_Cust(-1,0)",
    "49|C|R|CMD_Display_Customers",
    "50|||CMD_Feature_Snap",
    "51|||CMD_Feature_Snap",
    "52||R|CMD_Reset_Branch",
    "53|P||CMD_Add_Cust(1,1,0,1,1,0,0)",
    "54|C|R|CMD_Del_Cust",
    "55|N|R|CMD_Del_Node",
    "56|||Resize_Window",
    "57|||",
    "58|||SetSolve",
    "59|||SetSolve",
    "60||K|CMD_Zoom_Previous",
    "61|||CMD_Add_Gtx(0,1)",
    "62||R|CMD_Del_Gtx(0)",
    "63||R|",
    "65||K|CMD_Edit_User_Text(1,0)",
    "66||R|CMD_Move_Gtx(0)",
    "67|C||CMD_Move_Cust(0)",
    "68|P|R|CMD_Move_Pipe_End(0,0)",
    "70|C|K|CMD_Edit_Cust(1,0)",
    "72|P|R|CMD_Edit_Multi_Pipe",
    "73|||CMD_Move_Vtx(0,0)",
    "75|C|R|CMD_Move_Cust_Text(0,0,0,0)",
    "76|P||CMD_Edit_Pipe_Cust_Count",
    "77|N||CMD_Edit_Node_Load",
    "78||R|CMD_Del_Vtx",
    "79|N|R|CMD_Edit_Multi_Node",
    "80|N|R|CMD_Move_Node_Text(0,0,0,0)",
    "81|P|R|CMD_Move_Pipe_Text(0,0,0,0)",
    "82||R|CMD_Del_Color_Legend",
    "83||R|CMD_Convert_Color_Legend",
    "84||R|CMD_Move_Color_Legend",
    "86|P||CMD_Swap_Pipe_Ends(0)",
    "87|C|R|CMD_Edit_Multi_Cust",
    "88|P|R|CMD_Add_Vtx",
    "89|C||CMD_Multiply_Cust_Q",
    "90|N|K|CMD_Find_Node(4,0)[]",
    "91||K|CMD_Find_Gtx(0)",
    "92||R|CMD_Clear_Gtx_Flags",
    "93|C|R|CMD_Purge_C",
    "94|P|R|CMD_Add_Multi_C(1)",
    "95|||CMD_Tab_Calibrate_2PT",
    "96|||CMD_Tab_Calibrate_2PT",  // the headless box answers Yes
    "98|N|R|",
    "99||R|",
    "100|||",
    "101||R O|CMD_Add_Multi_2Pt",
    "102||R O|CMD_Add_Multi_Poly",
    "104|N|R|CMD_Calc_DP(104)",
    "105|N|R|CMD_Calc_DP(105)",
    "106|N|R|CMD_Calc_E",
    "107||R|CMD_Show_Profile",
    "108|N||CMD_Multiply_Node_Q",
    "109|||CMD_Tab_Calibrate_XPoint",
    "110|C|F|Cust_XY_Error_Report",
    "112|C|K|CMD_Find_Cust(0,0)",
    "113|C|K|CMD_Find_Cust(2,0)",
    "114|P||CMD_Add_Cust(1,1,0,1,1,1,0)",
    "115||R|",
    "116|||CMD_Sum_Pipe_Length",
    "117|||CMD_Save_View",
    "118|||CMD_Del_Saved_View",
    "119|P||CMD_Hilit_Pipe",
    "120|C||CMD_Add_Dup_Cust(0,0)",
    "121||K|CMD_Zoom_All_Model",
    "122|C||CMD_Reassign_Pno",
    "123|C|R|CMD_Flag_BadPID",
    "124||R O|CMD_Lat_Long",
    "125||R|CMD_ArcToPoly",
    "126|||CMD_ArcsToPolys(1)",
    "127||O|CMD_Trace_Update",
    "128|||CMD_Find_DXF_Text(2)",
    "129|C||CMD_Update_Customer_Count",
    "130|C|R|CMD_Add_Service_Vtx(0)",
    "131|C|R|CMD_Move_Service_Vtx(0,0)",
    "132|C|R|CMD_Del_Service_Vtx",
    "133|C|R|CMD_Move_Tap(0,0)",
    "134|C|R|CMD_Branch_Service(0)",
    "135|C|R|CMD_Branch_Service(1)",
    "136|C|R|CMD_Copy_Cust(0)",
    "137|C|R|CMD_Assign_Services(0)",
    "138|||CMD_Flag_Intersections(0)",
    "139||R|CMD_Break_Intersects",
    "140||K|CMD_Zoom_Saved_View",
    "141|C|R|CMD_Branch_Service(2)",
    "142|P|R|CMD_Add_Poly_Service_Cust",
    "143|P||CMD_Add_Cust(0,1,0,1,1,0,0)",
    "144|P|R|CMD_Add_Multi_C_Auto",
    "145|C||",
    "146|C|K|CMD_Find_Cust(1,0)",
    "147|||CMD_Show_Conn",
    "148||R|CMD_Del_Valve_Nodes",
    "149||R|SetXYShift",
    "150||R|CMD_Add_UGD_Symbol",
    "151|||CMD_Del_UGD(0)",
    "152|||CMD_Move_UGD(0,0)",
    "153||K|CMD_Edit_UGD(0,1,0)",
    "154|||",
    "155||R|CMD_Clear_DXF_Flag",
    "156||R|CMD_Add_UGD_Line(0,1,0)",
    "157||K|CMD_Edit_UGD(1,1,0)",
    "158|||CMD_Del_UGD(1)",
    "159|||CMD_Move_UGD(0,1)",
    "160|P|R Z|CMD_Connect_Pipe_Ends",
    "161|P|R|CMD_Snap_Pipes",
    "162||O|CMD_Adjust_Arc(0)",
    "163||R|CMD_ResetColorAll",
    "164|C|R|CMD_ResetColor(400,1,1)",
    "165|N|R|CMD_ResetColor(300,1,1)",
    "166|P|R O|CMD_ResetColor(0,1,1)",
    "167||R|CMD_Add_Pipe(1,1)",
    "168||R|CMD_Add_Pipe(2,1)",
    "169||R|CMD_Add_Pipe(4,1)",
    "171|C|R|CMD_Del_All_Cust",
    "172||R|CMD_Add_Pipe(3,1)",
    "173|P|R|CMD_Del_Zero_Pipes",
    "174|P|R|CMD_Insert_Facility(1)",
    "175|P|R|CMD_Insert_Facility(2)",
    "176|P|R|CMD_Insert_Facility(3)",
    "177|N||SetReduceNodes",
    "178|||CMD_Node_Errors",
    "179|||CMD_Save_Colors",
    "180|C|R|CMD_Match_Cust(1)",
    "181|N|R|CMD_Match_Node(1)",
    "182|P|R O|CMD_Match_Pipe(1)",
    "183|C|R|CMD_Match_Cust(2)",
    "184|N|R|CMD_Match_Node(2)",
    "185|P|R|CMD_Match_Pipe(2)",
    "186||R|CMD_Match_UGD_Line",
    "187||R|CMD_Match_UGD_Symbol",
    "188||R|CMD_Match_Gtx",
    "189|P|R O|CMD_Match_Pipe_Facility",
    "190||R|CMD_DXF_Layer(0)",
    "191|||CMD_Find_General",
    "192|P|K|CMD_Find_Pipe(4,0)",
    "193|P|K|CMD_Find_Pipe(1,0)",
    "194|P|K|CMD_Find_Pipe(0,0)",
    "195|P|K|CMD_Find_Pipe(2,0)",
    "196|P|K|CMD_Find_Pipe(3,0)",
    "197|C|K|CMD_Find_Cust(3,0)",
    "198|N|K|CMD_Find_Node(0,0)[]",
    "199|||CMD_Find_SHP_Entity",
    "201|C||CMD_Edit_Cust_By_Pipe(1)",
    "202|||",
    "203|P|R|CMD_Match_Pipe(0)",
    "204|N|R|CMD_Match_Node(0)",
    "205|C|R|CMD_Match_Cust(0)",
    "206|N|R|CMD_Flag_Node_Item",
    "207||R|CMD_Clear_Node_Item_Flags",
    "208|C|R|CMD_Flag_Cust_Item",
    "209||R|CMD_Clear_Cust_Item_Flags",
    "210|P|R|CMD_Flag_Pipe_Item",
    "211||R|CMD_Clear_Pipe_Item_Flags",
    "212|P|K|CMD_Find_Pipe(-1,0)",
    "213|C|K|CMD_Find_Cust(4,0)",
    "214|||CMD_Add_Unassigned_Cust",
    "215||R|CMD_Clear_Intersect_Flags(0)",
    "216||R|CMD_Flag_Node(0)",
    "217||R|CMD_Clear_Error_Flags(4)",
    "218|N|R|CMD_Flag_Node(1)",
    "219||R|CMD_Measure_Angle",
    "220||R|CMD_Undo",
    "221||R|CMD_Purge_Gtx",
    "222||R|CMD_Scale_Image",
    "223||R|CMD_Move_Image",
    "224||R|CMD_Copy_UGD_Symbol",
    "225|N||CMD_Edit_Node_Fixed_Load",
    "226||R|CMD_Straighten_Pipe",
    "228||R O|CMD_Convert_Lines_To_Pipes(0,3)",
    "230|||CMD_Paste_CID(1)",
    "231|||CMD_Paste_CID(0)",
    "232|C|R|CMD_Prorate_Cust_Q",
    "233||F|CMD_ViewCSV[]",
    "234|||CMD_Add_Dup_Cust(1,3)",
    "235|||CMD_Move_UGD_Line",
    "236||R|CMD_Copy_UGD_Line",
    "238||F|CMD_ViewCustCSV[]",
    "239||K|CMD_Flag_Crossings(0)",
    "240||R|CMD_Convert_Lines_To_Pipes(0,2)",
    "241||R|CMD_Convert_Lines_To_Pipes(1,2)",
    "242||R|CMD_Hilit_Entity(2,1)",
    "243|||CMD_DXF_Layer(1)",
    "244||R|CMD_Add_UGD_Image",
    "245||R|CMD_Del_UGD(5)",
    "246||K|CMD_Edit_UGD(5,1,0)",
    "247||R|CMD_Move_UGD(0,5)",
    "248||R|CMD_Attach_Image",
    "249||R O|CMD_Convert_Lines_To_Pipes(1,3)",
    "250|C||",
    "251|||",
    "252|C||",
    "253|C||",
    "254|C||",
    "255||R|CMD_Mark_View",
    "256||R|CMD_Del_Marked_View",
    "257||R|CMD_Del_Marked_Views",
    "258|||CMD_Set_Ortho",
    "259|||CMD_Set_Ortho_Plus",
    "262|P|R|CMD_Segment_Pipe(1)",
    "263|C||",
    "264|||",
    "266|P||",
    "267|||",
    "268|||",
    "269|P|O|",
    "270||R F|CMD_Flag_Cust_2X_LinkID",
    "271||R F|CMD_Flag_Cust_Bad_LinkID",
    "272||R|CMD_Clear_Cust_Flags(0)",
    "273||R|CMD_Clear_Node_Flags(0)",
    "274||R|CMD_Clear_Pipe_Flags(0)",
    "275|C|R|CMD_Move_Cust_Reassign",
    "276||R|CMD_Clear_All_Flags",
    "277||K|CMD_Edit_Vtx(1,0)",
    "278|||",
    "279||R|CMD_Copy_UGD_Image",
    "281|||CMD_Copy_View_From_Model",
    "282||R|CMD_Convert_Service_Lines",
    "283|P||SetShortPipes",
    "284||R|CMD_Convert_Service_Lines_2(0)",
    "285|P|O|",
    "286|P|R|CMD_Move_Pipe",
    "287|P|R Z O|CMD_Copy_Pipe",
    "288|||CMD_Qwk_Solve",
    "289|||CMD_Qwk_Size(0)",
    "293|||CMD_Qwk_Size(1)",
    "294|||CMD_Set_Panel_Width",
    "295|||CMD_Graphics_Settings",
    "296|||CMD_Background_Settings(0)",
    "297|||CMD_Hilit_Group",
    "298||R|",
    "299||R|CMD_Del_Group(0,1,1)",
    "300|||CMD_ISO(1)",
    "302|||CMD_ISO(0)",
    "304|||CMD_Grid_Snap",
    "305||F O|CMD_TRACE(1)",
    "306|||CMD_Add_Gtx(4,1)",
    "307||R|CMD_Add_Pipe(5,1)",
    "308||R|CMD_Match_Tab_Settings",
    "309||R|CMD_Image_Off",
    "320|||CMD_DXF_Out(0)",
    "321|||CMD_Export_Gtx",
    "322||R|SetProjectCoords",
    "323||R|CMD_Del_Crossings",
    "324|||CMD_Scribble",
    "325|||CMD_Show_Scribble",
    "330||R|CMD_Set_Gtx(-1)",
    "331||R|CMD_Set_User_Graphics(-1,0)",
    "332||R|CMD_Set_User_Graphics(-1,1)",
    "333||R|CMD_Copy_Group(0,1)",
    "334||R|CMD_Flag_Node(0)",
    "335||R|CMD_Add_Gtx_Assoc",
    "336||R|CMD_Dissolve_All_Groups",
    "337|N|R|CMD_Flag_Node(2)",
    "338|C|R|CMD_Flag_Cust(2)",
    "350||F|",  // refused under the design method "None": the focus goes back
    "353|||",
    "354|||",
    "355|||",
    "356|||CMD_Add_Table_Sym(1)",
    "357|||",
    "358|||",
    "359||F|CMD_Edit_CSV_Table(0,9)",
    "360|||CMD_Add_Table_Text(1)",
    "361||R Z|CMD_Move_Group(0,0)",
    "362||R|CMD_Del_Group(0,1,0)",
    "363||R|CMD_Dissolve_Group(0)",
    "364||R3|CMD_Add_To_Group(0)",
    "365||R|CMD_Add_Gtx_Leader",
    "366||R Z|CMD_Copy_Group(0,0)",
    "367|||CMD_Get_Group_ID(0)",
    "368||R3|CMD_Add_To_Group(1)",
    "369||R|CMD_Remove_From_Group",
    "370||R|CMD_Measure_Distance(1)",
    "371||R|CMD_Measure_Distance(2)",
    "372||R|CMD_Measure_Distance(3)",
    "373||K|CMD_Zoom_In(0)",
    "380||F|CMD_Create_CSV_Table",
    "381|||",
    "382||R|CMD_Remove_Fittings",
    "383||R|CMD_Move_Group(0,0)",
    "384|P|R|CMD_Move_Pipe_Text_Multi",
    "385|N|R|CMD_Move_Node_Text_Multi",
    "386||R|CMD_Clear_Cust_Flag",
    "387||R|CMD_Edit_Multi_Gtx",
    "388||R|CMD_Edit_Multi_UGD_Symbol",
    "389||R|CMD_Edit_Multi_UGD_Line",
    "390|||CMD_Load_Sim",
    "391||F|CMD_Fac_Settings",
    "392||R|CMD_Edit_Multi_UGD_Image",
    "393||R|SetReduceVtx",
    "394||R|CMD_CALC_DF",
    "395||R|CMD_ResetZ(1,1)",
    "396|C|R|CMD_Copy_Cust(1)",
    "397||R K|CMD_Edit_Image",
    "398||R|CMD_Hilit_Entity(3,1)",
    "399||R|CMD_Unassign_Cust",
    "400|||CMD_List_Ver_No",
    "401|||Log_Start_Session",
    "402|||Log_End_Session(1)",
    "403|||Log_Clear",
    "404||F|Log_View",
    "405||F|CMD_ViewGTX",
    "410||R|CMD_Del_All_Gtx",
    "411||R|CMD_Copy_GTX_From_Model",
    "412||R|CMD_Del_All_Ugd",
    "413||R|CMD_Copy_UGD_From_Model",
    "414||F|CMD_Compare_Model",
    "415||F|CMD_Update_From_Model",
    "416||K|CMD_Show_SHP_Info",
    "417|||CMD_Strip_Leading_Zeros",
    "418||R|CMD_Convert_Lines_To_Services(2)",
    "420|P|R|CMD_Tap_Pipe(0,0,1,1,0,0,0)",
    "421||R|CMD_Del_Valve_Node",
    "422|N|R|CMD_Set_Valve_Node(1)",
    "423||R|CMD_Set_Valve_Node(0)",
    "424|N|R|CMD_Renumber",
    "425|||CMD_Reset_Fac_Id",
    "426|||CMD_Find_DXF_Text(3)",
    "440||R|CMD_Flag_Pipe(0)",
    "441|P|R|CMD_Flag_Pipe(2)",
    "451||K|CMD_Zoom_World(0,1)",
    "452||R|CMD_Geomap_On",
    "453|||",
    "454||R|GeoMap_Clear_Marker",
    "455||R|CMD_Geomap_On",
    "490|||CMD_DEV",
    "498|||GDI_GRD_CMD_TP_Toggle(83)",
};

struct Row {
  int16_t n;
  std::string check, after, work;
};
std::vector<Row> table_rows() {
  std::vector<Row> out;
  for (const char* line : kTable) {
    std::stringstream ss(line);
    Row r;
    std::string n;
    std::getline(ss, n, '|');
    std::getline(ss, r.check, '|');
    std::getline(ss, r.after, '|');
    std::getline(ss, r.work);
    r.n = int16_t(std::stoi(n));
    out.push_back(r);
  }
  return out;
}
bool has(const std::string& after, const std::string& code) {
  std::stringstream ss(after);
  std::string c;
  while (ss >> c)
    if (c == code) return true;
  return false;
}

std::string call_text(const MethodCall& c) {
  std::string s = c.name;
  if (!c.args.empty()) {
    s += "(";
    for (size_t i = 0; i < c.args.size(); ++i) {
      if (i) s += ",";
      std::ostringstream o;
      o << c.args[i];
      s += o.str();
    }
    s += ")";
  }
  return s;
}

class RouterTest : public EditorTest {
 protected:
  std::vector<std::string> calls;
  std::vector<int16_t> ask_z;
  int paints = 0, settings_pages = 0, focus_steps = 0;
  void SetUp() override {
    EditorTest::SetUp();
    set_pictures(200, 100);
    set_view(0, 0, 100, 200, 0);
    make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
    EditorSeams& s = editor_seams();
    // The routed design commands are recorded, not run: they would prompt.
    for (const char* m :
         {"Set_Att_Marker", "Add_Service_Governor", "Assign_Service_Governor", "Delete_Service_Governor"})
      s.methods.erase(m);
    s.on_call = [this](const MethodCall& c) {
      calls.push_back(call_text(c) + (text_methods().count(c.name) ? "[" + c.text + "]" : ""));
      ask_z.push_back(wait_state().Ask_Z_On_Click);
    };
    s.Grd_Show_Settings_Page = [this](int16_t state) {
      if (state == 0) ++settings_pages;
      command_state().Panel_Entry_Lock = 0;
    };
    drawing_calls().DrawPict = [this](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t) {
      ++paints;
      return -1;
    };
    router_window().focus_view = [] {};
    router_window().page_code = [] { return int32_t(99); };
    static RouterTest* self = nullptr;
    self = this;
    router_window().focus_view = [] { ++self->focus_steps; };
  }
  void TearDown() override {
    router_window() = RouterWindow{};
    // The seams above hold this fixture: none is left for a later test.
    reset_editor_seams();
    reset_drawing_calls();
    EditorTest::TearDown();
  }
  static const std::set<std::string>& text_methods() {
    static const std::set<std::string> t = {"CMD_Trace_Report", "CMD_ViewCSV",  "CMD_ViewCustCSV",
                                            "CMD_ViewBOM",      "CMD_ViewQSUM", "CMD_Find_Node"};
    return t;
  }
  void clear() {
    calls.clear();
    ask_z.clear();
    paints = settings_pages = focus_steps = 0;
  }
};

TEST_F(RouterTest, TheTableHasItsRows) {
  const auto rows = table_rows();
  ASSERT_EQ(rows.size(), 367u);
  // And the routines offered by typed command only.
  EXPECT_EQ(command_rows().size(), 367u + typed_only_commands().size());
  for (const auto& [n, keyword] : typed_only_commands()) EXPECT_NE(find_row(n), nullptr) << keyword;
  for (const Row& r : rows) {
    const CommandRow* c = find_row(r.n);
    ASSERT_NE(c, nullptr) << r.n;
    EXPECT_EQ(c->check ? std::string(1, c->check) : std::string(), r.check) << r.n;
  }
  // Transparency by the router's list.
  const std::set<int16_t> transparent = {0,  3,  4,  5,  6,  14, 16, 22, 23, 24, 27, 32,  33, 43,
                                         47, 49, 50, 51, 56, 57, 60, 63, 92, 98, 99, 140, 498};
  for (int16_t n = -5; n < 520; ++n) EXPECT_EQ(is_transparent(n), transparent.count(n) == 1) << n;
}

TEST_F(RouterTest, EveryRowRunsItsWorkWithItsAfterCodes) {
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 with repaints on request only (R3 then paints nothing and the
    // overview flag is dropped); pass 1 with automatic repaints.
    for (const Row& r : table_rows()) {
      if (r.n == 100) continue;  // closes the window: below
      reset_editor_state();
      set_pictures(200, 100);
      set_view(0, 0, 100, 200, 0);
      graphic_settings().Drawing_Options[30] = pass;
      clear();
      CMD__Router(r.n, 0);
      std::string got;
      for (const auto& c : calls) got += (got.empty() ? "" : ";") + c;
      EXPECT_EQ(got, r.work) << "command " << r.n;
      // Rows whose own work repaints: zoom to fit, repaint, the toggles
      // that repaint at once.
      const bool direct_paint = r.n == 5 || r.n == 6 || r.n == 154 || r.n == 155 || r.n == 177;
      int want =
          (has(r.after, "R") ? 1 : 0) + (has(r.after, "R3") && pass == 1 ? 1 : 0) + (direct_paint ? 1 : 0);
      EXPECT_EQ(paints, want) << "command " << r.n << " pass " << pass;
      if (r.n == 490) continue;                            // returns at once: no panel, no focus
      const bool before_steps = r.n == 258 || r.n == 259;  // run before the router's steps
      // Cancel rebuilds the settings page itself as well.
      EXPECT_EQ(settings_pages, has(r.after, "K") || before_steps ? 0
                                : r.n == 14                       ? 2
                                                                  : 1)
          << "command " << r.n;
      const bool refused = r.work.empty() && r.n == 350;  // its work is a service design's
      EXPECT_EQ(focus_steps, (has(r.after, "F") && !refused) || before_steps ? 0 : 1) << "command " << r.n;
      if (has(r.after, "Z")) {
        ASSERT_FALSE(ask_z.empty()) << r.n;
        EXPECT_EQ(ask_z[0], 1) << "command " << r.n;
      }
      if (pass == 1) {
        EXPECT_EQ(paint_state().Overview_Refresh, has(r.after, "O") || r.n == 15 ? 1 : 0)
            << "command " << r.n;
      }
      // Every row leaves the router idle.
      EXPECT_EQ(Cmd_Active(), 0) << r.n;
      EXPECT_EQ(command_state().Running_Cmd, 0) << r.n;
      const bool keeps_last = r.n == 50 || r.n == 51 || r.n == 220 || r.n == 258 || r.n == 259;
      EXPECT_EQ(command_state().Last_Cmd, keeps_last ? -1 : r.n) << r.n;
    }
  }
}

TEST_F(RouterTest, CountChecksRefuseWithTheirWarning) {
  make_model({}, {});
  for (const Row& r : table_rows()) {
    if (r.check.empty()) continue;
    command_state().Last_Cmd = 77;
    command_state().Running_Cmd = 0;
    nv::shell::Drop_Model_Changes();
    clear();
    CMD__Router(r.n, 0);
    const std::string want = r.check == "P" ? kNoPipes : r.check == "N" ? kNoNodes : kNoCusts;
    EXPECT_EQ(messages(), std::vector<std::string>{want}) << r.n;
    EXPECT_TRUE(calls.empty()) << r.n;
    EXPECT_EQ(command_state().Last_Cmd, 77);
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1) << r.n;
  }
  // Rows that add customers need pipes but check customers: no message,
  // idle again, the focus and panel steps run, no reset.
  make_model({{0, 0}}, {}, 1);
  command_state().Last_Cmd = 77;
  clear();
  CMD__Router(141, 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Cmd_Active(), 0);
  EXPECT_EQ(command_state().Running_Cmd, 0);
  EXPECT_EQ(command_state().Last_Cmd, 77);
  EXPECT_EQ(focus_steps, 1);
}

TEST_F(RouterTest, NumbersWithoutARowRunAnEmptyDispatch) {
  for (int16_t n : {13, 19, 497, 499, 500, 32767, -1, -2, -32768}) {
    nv::shell::Drop_Model_Changes();
    clear();
    CMD__Router(n, 0);
    EXPECT_TRUE(calls.empty()) << n;
    // Nothing ran, nothing changed.
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1) << n;
    EXPECT_EQ(command_state().Last_Cmd, n);
    EXPECT_EQ(Cmd_Active(), 0);
    EXPECT_EQ(settings_pages, 1);
  }
}

TEST_F(RouterTest, LocksAndTogglesBeforeTheSteps) {
  command_state().Panel_Entry_Lock = 1;
  CMD__Router(1, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(command_state().Running_Cmd, 0);
  command_state().Panel_Entry_Lock = 0;
  // The ortho toggle runs at once, also during a wait, and nothing else.
  Cmd_Active() = -1;
  command_state().Running_Cmd = 1;
  CMD__Router(258, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"CMD_Set_Ortho"});
  EXPECT_EQ(command_state().Running_Cmd, 1);
  EXPECT_EQ(Cmd_Active(), -1);
}

TEST_F(RouterTest, ARowThatFailsIsStillReset) {
  editor_seams().methods["CMD_Del_Pipe"] = [](MethodCall&) { throw std::runtime_error("x"); };
  CMD__Router(7, 0);
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(Cmd_Active(), 0);
  EXPECT_EQ(command_state().Running_Cmd, 0);
  EXPECT_EQ(command_state().Last_Cmd, 7);
}

TEST_F(RouterTest, FeatureSnapEndsWithTheReset) {
  command_state().Last_Cmd = 1;
  CMD__Router(50, 0);
  // Idle picks and drags test Running_Cmd for 0; the command to repeat
  // stays the last real one.
  EXPECT_EQ(command_state().Running_Cmd, 0);
  EXPECT_EQ(command_state().Last_Cmd, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"CMD_Feature_Snap"});
}

TEST_F(RouterTest, DesignMethodRows) {
  struct {
    int16_t method;
    int16_t n;
    std::string work;
  } cases[] = {{100, 250, "Calc_All_Services"},
               {102, 251, "Calc_All_Services"},
               {101, 250, ""},
               {100, 253, "Add_Service_Governor(253)"},
               {104, 353, "CMD_Del_BOM_Table"},
               {104, 355, "Write_Load_Summary[]"},
               {100, 355, ""},
               {102, 263, "Set_Att_Marker(1,0,0,0,3,1)"},
               {100, 285, "CMD_Offset_Pipe"},
               {104, 381, "CMD_Add_Manifold"},
               {100, 278, "CMD_Add_Gtx(1,1)"},
               {104, 357, "CMD_ViewBOM[]"},
               {100, 350, "CMD_Create_Bom(0)"},
               {104, 350, ""},
               {0, 350, ""}};
  // A row refused by the design method says why on the prompt line.
  std::string status;
  const auto kept_status = paint_target().set_status;
  paint_target().set_status = [&](const std::string& t) { status = t; };
  for (const auto& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    clear();
    CMD__Router(c.n, 0);
    std::string got;
    for (const auto& s : calls) got += s;
    if (c.work == "Write_Load_Summary[]") got += calls.empty() ? "" : "[]";
    EXPECT_EQ(got, c.work) << c.method << " " << c.n;
    EXPECT_EQ(status.empty(), !c.work.empty()) << c.method << " " << c.n << ": " << status;
  }
  nv::shell::model_values().Design_Method = 0;  // a first start's setting
  CMD__Router(250, 0);
  EXPECT_EQ(status, " This Command Is Not Available Under The Current Design Method (See Preferences)");
  paint_target().set_status = kept_status;
  // Pipe links of file type 7 or 9 refuse reduce and combine with a beep.
  nv::shell::model_values().Design_Method = 0;
  nv::data::att_state().kinds[1].settings.File_Type = 9;
  command_state().Last_Cmd = 5;
  clear();
  CMD__Router(177, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(command_state().Last_Cmd, 5);
  EXPECT_EQ(Cmd_Active(), 0);
  nv::data::att_state().kinds[0].settings.File_Type = 7;
  clear();
  CMD__Router(230, 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace nv::editor::test
