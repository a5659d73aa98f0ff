#include "cmdline/typed_commands.h"

#include "platform/private_files.h"

#include <QComboBox>
#include <fstream>
#include <unordered_map>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "cmdline/command_list.h"
#include "editwin/GDI.h"
#include "lists/list_control.h"
#include "platform/ansi.h"

namespace nv::editor {

namespace {

// Keywords by command number: a long and a short form as a rule.
const std::vector<CommandKeyword> kKeywords = {
    {0, {"DISPLAYCOLOR", "DISPCOLOR", nullptr}},
    {1, {"ADDP", "ADDPIPE", nullptr}},
    {2, {"TAP", "PIPETAP", nullptr}},
    {3, {"ZOOMIN", "ZI", nullptr}},
    {4, {"ZO", "ZOOMOUT", nullptr}},
    {5, {"ZOOMFIT", "ZF", nullptr}},
    {6, {"REPAINTGDI", "REPAINT", nullptr}},
    {7, {"DELETEPIPE", "DELP", nullptr}},
    {8, {"EDITPIPE", nullptr, nullptr}},
    {9, {"EDITNODE", nullptr, nullptr}},
    {10, {"SETTEXT", nullptr, nullptr}},
    {11, {"COPYT", "COPYTEXT", nullptr}},
    {12, {"PLOT", nullptr, nullptr}},
    {14, {"CANCEL", nullptr, nullptr}},
    {15, {"SETCOLORS", nullptr, nullptr}},
    {16, {"DISPLAYPIPE", "DISPPIPE", nullptr}},
    {17, {"JOINPIPE", nullptr, nullptr}},
    {18, {"MOVEN", "MOVENODE", nullptr}},
    {20, {"DISTANCE", "MEASUREDISTANCE", nullptr}},
    {21, {"FINDNODE", nullptr, nullptr}},
    {22, {"CLEARNFFLAG", "CLEARNODEFINDFLAG", nullptr}},
    {23, {"DISPLAYBACKGROUND", "DISPBACK", nullptr}},
    {24, {"DISPLAYFLOW", "FLOWARROW", nullptr}},
    {25, {"ZS", "ZOOMSCALE", nullptr}},
    {26, {"PANIMAGE", "PAN", nullptr}},
    {27, {"ZOOMNEXT", "ZN", nullptr}},
    {28, {"REGENERATE", nullptr, nullptr}},
    {32, {"CROSSHAIRS", "DISPLAYCROSSHAIRS", nullptr}},
    {33, {"DISPLAYNODE", "DISPNODE", nullptr}},
    {34, {"TRACE", nullptr, nullptr}},
    {35, {"REDO", nullptr, nullptr}},
    {36, {"RESETTOOL", nullptr, nullptr}},
    {38, {"GOTO", "GOTOXY", nullptr}},
    {39, {"VIEWTRACE", nullptr, nullptr}},
    {43, {"ZW", "ZOOMWINDOW", nullptr}},
    {44, {"REASSIGNCUSTOMER", "REASSIGNC", nullptr}},
    {45, {"ADDPOLY", "ADDPOLYLINEPIPE", nullptr}},
    {46, {"ADDARC", "ADDARCPIPE", nullptr}},
    {47, {"MAXWIN", "MAXIMIZEWINDOW", nullptr}},
    {48, {"FINDCUST", "FINDCUSTOMER", nullptr}},
    {49, {"DISPLAYCUSTOMER", "DISPCUST", nullptr}},
    {50, {"SNAP", nullptr, nullptr}},
    {52, {"RESETBRANCH", nullptr, nullptr}},
    {53, {"ADDCUST", "ADDCUSTOMER", nullptr}},
    {54, {"DELC", "DELETECUSTOMER", nullptr}},
    {55, {"DELETENODE", "DELN", nullptr}},
    {56, {"RESIZE", "RESIZEGDI", nullptr}},
    {57, {"CLEARCFFLAG", "CLEARCUSTFINDFLAG", nullptr}},
    {58, {"SOLVE", nullptr, nullptr}},
    {60, {"ZP", "ZOOMPREVIOUS", nullptr}},
    {61, {"ADDT", "ADDUSERTEXT", nullptr}},
    {62, {"DELT", "DELETETEXT", nullptr}},
    {63, {"DISPLAYTEXT", nullptr, nullptr}},
    {65, {"EDITTEXT", "EDITT", nullptr}},
    {66, {"MOVET", "MOVETEXT", nullptr}},
    {67, {"MOVEC", "MOVECUSTOMER", nullptr}},
    {68, {"MOVEPEND", "MOVEPIPEEND", nullptr}},
    {70, {"EDITCUST", "EDITCUSTOMER", nullptr}},
    {72, {"EDITMULTIPIPE", nullptr, nullptr}},
    {73, {"MOVEPVTX", "MOVEPOLYVERTEX", nullptr}},
    {75, {"MOVECTEXT", "MOVECUSTOMERTEXT", nullptr}},
    {76, {"EDITPIPECOUNT", nullptr, nullptr}},
    {77, {"EDITNODELOAD", nullptr, nullptr}},
    {78, {"DELPVTX", "DELETEPOLYVERTEX", nullptr}},
    {79, {"EDITMULTINODE", nullptr, nullptr}},
    {80, {"MOVENTEXT", "MOVENODETEXT", nullptr}},
    {81, {"MOVEPTEXT", "MOVEPIPETEXT", nullptr}},
    {82, {"DELETECOLOR", nullptr, nullptr}},
    {83, {"CONVERTCOLORLEGEND", "CONVERTCL", nullptr}},
    {84, {"MOVECOLOR", nullptr, nullptr}},
    {86, {"SWAPPIPEENDS", "SWAPENDS", nullptr}},
    {87, {"EDITMULTICUST", nullptr, nullptr}},
    {88, {"ADDPVTX", "ADDPIPEVERTEX", nullptr}},
    {89, {"MULTICLOAD", "MULTIPLYCUSTLOAD", nullptr}},
    {90, {"FINDNREC", "FINDNODERECORD", nullptr}},
    {91, {"FINDTEXT", "FINDT", nullptr}},
    {92, {"CLEARTEXTFLAG", "CLEARTFLAG", nullptr}},
    {93, {"PURGEC", "PURGECUSTOMER", nullptr}},
    {94, {"ADDMULTICUST", nullptr, nullptr}},
    {96, {"TABLET", nullptr, nullptr}},
    {98, {"FLAGSUPPLY", nullptr, nullptr}},
    {99, {"CLEARSFLAG", "CLEARSUPPLY", nullptr}},
    {100, {"CLOSE", nullptr, nullptr}},
    {104, {"CALCDP2", "CALCULATEDELTAP2", nullptr}},
    {105, {"CALCDP", "CALCULATEDELTAP", nullptr}},
    {106, {"CALCEFF", "CALCULATEEFFICIENCY", nullptr}},
    {107, {"PROFILE", "ROUTEPROFILE", nullptr}},
    {108, {"MULTINLOAD", "MULTIPLYNODELOAD", nullptr}},
    {110, {"REPORTBADCOORD", "REPORTBADCUST", nullptr}},
    {112, {"FINDCID", "FINDCUSTOMERID", "FINDCUSTID"}},
    {113, {"FINDCUSTADD", "FINDCUSTOMERADDRESS", nullptr}},
    {114, {"ADDCUSTOMERTAP", "ADDTAP", nullptr}},
    {116, {"SUMPIPE", nullptr, nullptr}},
    {117, {"SAVEVIEW", nullptr, nullptr}},
    {118, {"DELSVIEW", "DELETESAVEDVIEW", nullptr}},
    {119, {"HILITP", "HIGHLIGHTPIPE", nullptr}},
    {120, {"ADDDUP", "ADDDUPLICATECUSTOMER", nullptr}},
    {121, {"ZOOMMODEL", "ZM", nullptr}},
    {122, {"REASSIGNSUPPLYNUMBER", nullptr, nullptr}},
    {123, {"FLAGUNASSIGNED", "FLAGUNCUST", nullptr}},
    {125, {"ARC2POLY", "CONVERTARC", nullptr}},
    {126, {"ALLARC2POLY", "CONVERTALLARCS", nullptr}},
    {127, {"TRACEUPDATE", "TRACEUP", nullptr}},
    {128, {"FINDDXF", "FINDDXFTEXT", nullptr}},
    {129, {"UPDATEPIPECOUNT", "UPDPIPE", nullptr}},
    {130, {"ADDSVTX", "ADDSERVICEVERTEX", nullptr}},
    {131, {"MOVESVTX", "MOVESERVICEVERTEX", nullptr}},
    {132, {"DELSVTX", "DELETESERVICEVERTEX", nullptr}},
    {133, {"MOVESTAP", "MOVESERVICETAP", nullptr}},
    {134, {"CREATEBRANCH", "CREATEBRANCHCUST", nullptr}},
    {135, {"MOVEBRANCH", "MOVEBRANCHTAP", nullptr}},
    {136, {"COPYC", "COPYCUSTOMER", nullptr}},
    {137, {"ASSIGNCUSTSERV", "ASSIGNSERVICE", nullptr}},
    {138, {"FLAGUNBROKEN", nullptr, nullptr}},
    {139, {"BREAKFLAGGED", nullptr, nullptr}},
    {140, {"ZV", "ZOOMVIEW", nullptr}},
    {141, {"ADDBRANCH", "ADDBRANCHCUST", nullptr}},
    {142, {"ADDPOLYS", "ADDPOLYSERVICE", nullptr}},
    {143, {"AUTOCUST", "ADDAUTOCUSTOMER", nullptr}},
    {144, {"ADDMULTIAUTO", nullptr, nullptr}},
    {145, {"ADDSATT", "ADDSERVICEATT", nullptr}},
    {146, {"FINDCLINK", "FINDCUSTOMERLINKID", nullptr}},
    {147, {"SHOWCONNECTIVITY", "SHOWCON", nullptr}},
    {148, {"DELETEALLVALVENODES", "DELVNODES", nullptr}},
    {149, {"SHIFTCOORDS", "SHIFT", nullptr}},
    {150, {"ADDS", "ADDSYMBOL", nullptr}},
    {151, {"DELS", "DELETESYMBOL", nullptr}},
    {152, {"MOVES", "MOVESYMBOL", nullptr}},
    {153, {"EDITS", "EDITSYMBOL", nullptr}},
    {154, {"DISPLAYGRAPHICS", nullptr, nullptr}},
    {155, {"CLEARDXF", "CLEARDXFFLAG", nullptr}},
    {156, {"ADDL", "ADDLINE", nullptr}},
    {157, {"EDITL", "EDITLINE", nullptr}},
    {158, {"DELL", "DELETELINE", nullptr}},
    {159, {"MOVELINEEND", "MOVELE", nullptr}},
    {160, {"CONNECT", "CONNECTPIPEENDS", nullptr}},
    {161, {"SNAPPIPES", nullptr, nullptr}},
    {162, {"ADJUSTARC", nullptr, nullptr}},
    {163, {"RESET", "RESETCOLORS", nullptr}},
    {164, {"RESETCCOLOR", "RESETCUSTOMERCOLOR", nullptr}},
    {165, {"RESETNCOLOR", "RESETNODECOLOR", nullptr}},
    {166, {"RESETPCOLOR", "RESETPIPECOLOR", nullptr}},
    {167, {"ADDREG", "ADDREGULATOR", nullptr}},
    {168, {"ADDCOMP", "ADDCOMPRESSOR", nullptr}},
    {169, {"ADDWELL", nullptr, nullptr}},
    {171, {"DELETEALLCUST", nullptr, nullptr}},
    {172, {"ADDV", "ADDVALVE", nullptr}},
    {173, {"DELETEZEROPIPES", nullptr, nullptr}},
    {174, {"INREG", "INSERTREGULATOR", nullptr}},
    {175, {"INCOMP", "INSERTCOMPRESSOR", nullptr}},
    {176, {"INV", "INSERTVALVE", nullptr}},
    {177, {"REDUCENODE", "REDUCE", nullptr}},
    {178, {"NODEERROR", nullptr, nullptr}},
    {179, {"SAVECOLORS", nullptr, nullptr}},
    {180, {"MATCHCG", "MATCHCUSTOMERGRAPHIC", nullptr}},
    {181, {"MATCHNG", "MATCHNODEGRAPHIC", nullptr}},
    {182, {"MATCHPG", "MATCHPIPEGRAPHIC", nullptr}},
    {183, {"MATCHCHYD", "MATCHCUSTOMERHYDRAULIC", nullptr}},
    {184, {"MATCHNHYD", "MATCHNODEHYDRAULIC", nullptr}},
    {185, {"MATCHPHYD", "MATCHPIPEHYDRAULIC", nullptr}},
    {186, {"MATCHL", "MATCHLINEPROP", nullptr}},
    {187, {"MATCHS", "MATCHSYMBOLPROP", nullptr}},
    {188, {"MATCHTEXT", "MATCHT", nullptr}},
    {189, {"MATCHPFAC", "MATCHPIPEFACILITY", nullptr}},
    {190, {"DXFLAYEROFF", "DXFOFF", nullptr}},
    {191, {"FIND", nullptr, nullptr}},
    {192, {"FINDPREC", "FINDPIPERECORD", nullptr}},
    {193, {"FINDPLINK", "FINDPIPELINKID", nullptr}},
    {194, {"FINDPID", "FINDPIPEID", nullptr}},
    {195, {"FINDPADD", "FINDPIPEADDRESS", nullptr}},
    {196, {"FINDPATT", "FINDPIPEATTRIBUTE", nullptr}},
    {197, {"FINDCUSTATT", "FINDCUSTOMERATTRIBUTE", nullptr}},
    {198, {"FINDNNAME", "FINDNODENAME", nullptr}},
    {199, {"FINDSHP", "FINDSHPENTITY", nullptr}},
    {201, {"EDITCUSTBYPIPE", nullptr, nullptr}},
    {202, {"CLEARPFFLAG", "CLEARPIPEFINDFLAG", nullptr}},
    {203, {"MATCHP", "MATCHPIPEPROP", nullptr}},
    {204, {"MATCHN", "MATCHNODEPROP", nullptr}},
    {205, {"MATCHC", "MATCHCUSTOMERPROP", nullptr}},
    {206, {"FLAGNODEITEM", "FLAGNITEM", nullptr}},
    {207, {"CLEARNIFLAG", "CLEARNODEITEMFLAG", nullptr}},
    {208, {"FLAGCUSTITEM", "FLAGCUSTOMERITEM", nullptr}},
    {209, {"CLEARCIFLAG", "CLEARCUSTITEMFLAG", nullptr}},
    {210, {"FLAGPITEM", "FLAGPIPEITEM", nullptr}},
    {211, {"CLEARPIFLAG", "CLEARPIPEITEMFLAG", nullptr}},
    {212, {"FINDPIPE", nullptr, nullptr}},
    {213, {"FINDCREC", "FINDCUSTOMERRECORD", nullptr}},
    {214, {"ADDUNCUST", "ADDUNASSIGNED", nullptr}},
    {215, {"CLEARUNBROKEN", nullptr, nullptr}},
    {216, {"UNSETIFLAG", "UNSETINTERSECTIONFLAG", nullptr}},
    {217, {"CLEARERROR", "CLEARERRORFLAG", nullptr}},
    {218, {"SETIFLAG", "SETINTERSECTIONFLAG", nullptr}},
    {219, {"ANGLE", "MEASUREANGLE", nullptr}},
    {220, {"UNDO", nullptr, nullptr}},
    {221, {"PURGETEXT", "PURGET", nullptr}},
    {222, {"SCALEBACK", "SCALEBACKGROUND", nullptr}},
    {223, {"MOVEBIMG", "MOVEBACKGROUNDIMAGE", nullptr}},
    {224, {"COPYS", "COPYSYMBOL", nullptr}},
    {225, {"EDITNODELOADFIX", nullptr, nullptr}},
    {226, {"STRAIGHTENPIPE", nullptr, nullptr}},
    {228, {"CONVERTSHP", "SHPPIPE", "SHP2PIPE"}},
    {230, {"PASTECID", "PASTECLINK", nullptr}},
    {231, {"PASTECIDAUTO", "PASTECLINKAUTO", nullptr}},
    {232, {"PRORATECLOAD", "PRORATECUSTOMERLOAD", nullptr}},
    {233, {"VIEWTABLE", nullptr, nullptr}},
    {235, {"MOVEL", "MOVELINE", nullptr}},
    {236, {"COPYL", "COPYLINE", nullptr}},
    {238, {"VIEWCUSTCSV", nullptr, nullptr}},
    {239, {"FINDCROSSINGS", "FINDXNG", nullptr}},
    {240, {"CONVERTDXF", "DXF2PIPE", "DXFPIPE"}},
    {241, {"CONVERTDXFOFF", "DXFOFFPIPE", nullptr}},
    {242, {"HILITDXF", "HIGHLIGHTDXF", nullptr}},
    {243, {"DXFLAYER", nullptr, nullptr}},
    {244, {"ADDI", "ADDIMAGE", nullptr}},
    {245, {"DELI", "DELETEIMAGE", nullptr}},
    {246, {"EDITI", "EDITIMAGE", nullptr}},
    {247, {"MOVEI", "MOVEIMAGE", nullptr}},
    {248, {"ATTACHIMAGE", nullptr, nullptr}},
    {249, {"CONVERTSHPOFF", "SHPOFFPIPE", nullptr}},
    {250, {"CALCALLSIZES", "CALCULATEALLSIZES", nullptr}},
    {252, {"SETSERVICELOC", nullptr, nullptr}},
    {253, {"ADDSERVICE", nullptr, nullptr}},
    {254, {"DELSERV", "DELETESERVICE", nullptr}},
    {255, {"MARKVIEW", nullptr, nullptr}},
    {256, {"DELMVIEW", "DELETEMARKEDVIEW", nullptr}},
    {257, {"DELETEALLVIEWS", nullptr, nullptr}},
    {258, {"SETORTHO", "ORTHO", nullptr}},
    {259, {"SETORTHOPLUS", "ORTHOP", nullptr}},
    {260, {"RESETPIPEID", "RESETPIPELINK", nullptr}},
    {261, {"RESETCUSTID", nullptr, nullptr}},
    {262, {"SEGMENTPIPE", nullptr, nullptr}},
    {263, {"SETSERVICEATTRIBUTE", "SETSERVATT", nullptr}},
    {264, {"UNSETSATT", "UNSETSERVICEATT", nullptr}},
    {266, {"SETPIPEATTRIBUTE", "SETPATT", nullptr}},
    {267, {"UNSETPATT", "UNSETPIPEATT", nullptr}},
    {268, {"MATCHCATT", "MATCHCUSTOMERATTRIBUTE", nullptr}},
    {269, {"MATCHPATT", "MATCHPIPEATTRIBUTE", nullptr}},
    {270, {"FLAG2XCID", nullptr, nullptr}},
    {271, {"FLAGBADCID", nullptr, nullptr}},
    {272, {"CLEARALLCFLAG", "CLEARALLCUSTFLAG", nullptr}},
    {273, {"CLEARALLNFLAG", "CLEARALLNODEFLAG", nullptr}},
    {274, {"CLEARALLPFLAG", "CLEARALLPIPEFLAG", nullptr}},
    {275, {"MOVECUSTREASSIGN", nullptr, nullptr}},
    {276, {"CLEARALL", "CLEARALLFLAGS", nullptr}},
    {277, {"EDITPOLYVERTEX", "EDITPVTX", nullptr}},
    {278, {"ADDPT", "ADDPREDEFINEDTEXT", nullptr}},
    {279, {"COPYI", "COPYIMAGE", nullptr}},
    {280, {"CALCRISK", "CALCULATERISK", nullptr}},
    {281, {"COPYVIEWS", "COPYV", nullptr}},
    {282, {"CONVERTSERVICE", "SERVICE2CUST", nullptr}},
    {283, {"COMBINE", "COMBINEPIPES", nullptr}},
    {284, {"CONS2", nullptr, nullptr}},
    {285, {"OFFSETPIPE", "OFFPIPE", nullptr}},
    {286, {"MOVEP", "MOVEPIPE", nullptr}},
    {287, {"COPYP", "COPYPIPE", nullptr}},
    {288, {"QSOLVE", "QUICKSOLVE", nullptr}},
    {293, {"QSIZE", "QUICKSIZE", nullptr}},
    {294, {"SETDATAWIDTH", nullptr, nullptr}},
    {296, {"SETBACKGROUND", nullptr, nullptr}},
    {297, {"HILITGRP", "HIGHLIGHTGROUP", nullptr}},
    {298, {"UNHILITGRP", "UNHIGHLIGHTGROUP", nullptr}},
    {299, {"DELETETABLE", "DELTAB", nullptr}},
    {300, {"ISOMETRICVIEW", "ISO", nullptr}},
    {302, {"PLANVIEW", "PLAN", nullptr}},
    {304, {"SNAPGRID", nullptr, nullptr}},
    {305, {"QUICKTRACE", "QTRACE", nullptr}},
    {306, {"QTEXT", "QUICKTEXT", nullptr}},
    {307, {"ADDFIT", "ADDFITTING", nullptr}},
    {308, {"MATCHPANEL", "MATCHPANELSETTINGS", nullptr}},
    {309, {"TURNOFFIMAGE", "IMGOFF", nullptr}},
    {320, {"EXPORTDXF", "DXFOUT", nullptr}},
    {321, {"EXPORTTEXT", nullptr, nullptr}},
    {322, {"PROJECTCOORDS", "PRJ", nullptr}},
    {323, {"DELETECROSSINGS", "DELXNG", nullptr}},
    {324, {"SCRIB", "SCRIBBLE", nullptr}},
    {325, {"SHOWSCRIBBLE", "SCRIBBLER", nullptr}},
    {330, {"SETTEXTSIZE", nullptr, nullptr}},
    {331, {"SETSYMBOLSIZE", nullptr, nullptr}},
    {332, {"SETLINESIZE", nullptr, nullptr}},
    {333, {"COPYTABLE", nullptr, nullptr}},
    {334, {"CLEARNFLAG", "CLEARNODEFLAG", nullptr}},
    {335, {"ADDAT", nullptr, nullptr}},
    {336, {"UNGROUPALL", "DISSOLVEALL", nullptr}},
    {337, {"FLAGNODE", "FLAGN", nullptr}},
    {338, {"FLAGCUST", "FLAGC", nullptr}},
    {350, {"CREATEBOM", "BOM", nullptr}},
    {353, {"DELBOMT", "DELETEBOMTABLE", nullptr}},
    {354, {"MOVEBOM", nullptr, nullptr}},
    {355, {"CREATELOADSUMMARY", "QSUM", nullptr}},
    {356, {"CREATESYMLEG", "CREATESYMBOLLEGEND", nullptr}},
    {357, {"VIEWBOM", nullptr, nullptr}},
    {358, {"VIEWLOADSUM", nullptr, nullptr}},
    {359, {"EDITTABLE", "EDITTAB:", nullptr}},
    {360, {"ADDUSERTABLE", "ADDTAB", nullptr}},
    {361, {"MOVEGROUP", "MOVEG", nullptr}},
    {362, {"DELETEGROUP", "DELG", nullptr}},
    {363, {"UNGROUP", "DISSOLVEGROUP", nullptr}},
    {364, {"CREATEGROUP", "CREATEGRP", nullptr}},
    {365, {"ADDLEADERTEXT", "ADDLT", nullptr}},
    {366, {"COPYGROUP", "COPYG", nullptr}},
    {367, {"GETGROUPID", "GETGRP", nullptr}},
    {368, {"ADDTOGROUP", "ADDGRP", nullptr}},
    {369, {"REMOVEGROUP", "RMVGRP", nullptr}},
    {370, {"DISTANCEX", "MEASUREX", nullptr}},
    {371, {"DISTANCEY", "MEASUREY", nullptr}},
    {372, {"DISTANCEZ", "MEASUREZ", nullptr}},
    {376, {"SETFLATISO", nullptr, nullptr}},
    {380, {"CREATETABLE", "CREATETAB", nullptr}},
    {381, {"ADDMANIFOLD", "ADDMAN", nullptr}},
    {382, {"REMOVEFITTINGS", "RMVFIT", nullptr}},
    {383, {"MOVETABLE", "MOVETAB", nullptr}},
    {384, {"MOVEMULTIPIPETEXT", "MXPT", nullptr}},
    {385, {"MOVEMULTINODETEXT", "MXNT", nullptr}},
    {386, {"CLEARCFLAG", "CLEARCUSTFLAG", nullptr}},
    {387, {"EDITMULTIUT", "EDITMULTIUSERTEXT", nullptr}},
    {388, {"EDITMULTIUGS", "EDITMULTIUGSYMBOL", nullptr}},
    {389, {"EDITMULTIUGLINE", "EDITMULTIUGL", nullptr}},
    {390, {"LOADSIM", nullptr, nullptr}},
    {392, {"EDITMULTIUGI", "EDITMULTIUGIMAGE", nullptr}},
    {393, {"REDUCEVTX", nullptr, nullptr}},
    {394, {"CALCDF", "CALCULATEDESIGNFACTOR", nullptr}},
    {395, {"RESETZ", nullptr, nullptr}},
    {396, {"COPYCS", "COPYCUSTOMERSERVICE", "COPYSERV"}},
    {397, {"EDITIMG", nullptr, nullptr}},
    {398, {"HILITSHP", "HIGHLIGHTSHP", nullptr}},
    {399, {"UNASSIGNCUST", nullptr, nullptr}},
    {400, {"LISTVERNO", nullptr, nullptr}},
    {401, {"LOGON", nullptr, nullptr}},
    {402, {"LOGOFF", nullptr, nullptr}},
    {403, {"CLEARLOG", nullptr, nullptr}},
    {404, {"VIEWLOG", nullptr, nullptr}},
    {405, {"VIEWGTX", nullptr, nullptr}},
    {410, {"DELETEALLTEXT", nullptr, nullptr}},
    {411, {"COPYALLTEXT", nullptr, nullptr}},
    {412, {"DELETEALLGRAPHICS", nullptr, nullptr}},
    {413, {"COPYALLGRAPHICS", nullptr, nullptr}},
    {414, {"COMPARE", "COMPAREMODEL", nullptr}},
    {415, {"UPDATEFROMMODEL", "UPDDATA", nullptr}},
    {416, {"SHOWSHP", "SHOWSHPINFO", "SHPINFO"}},
    {417, {"STRIPZEROS", nullptr, nullptr}},
    {418, {"DXFSERV", nullptr, nullptr}},
    {420, {"ADDVN", "ADDVALVENODE", nullptr}},
    {421, {"DELETEVALVENODE", "DELVN", nullptr}},
    {422, {"SETVALVENODE", "SETVN", nullptr}},
    {423, {"UNSETVALVENODE", "UNSETVN", nullptr}},
    {424, {"RENUMBER", "RENUMBERNODES", nullptr}},
    {425, {"RESETFACID", nullptr, nullptr}},
    {426, {"FINDSHPTEXT", "SHPTXT", nullptr}},
    {430, {"PRESSURESTATS", "PSTATS", nullptr}},
    {431, {"PRORATIONINFO", "PRORATEINFO", nullptr}},
    {432, {"MILEPOST", "MPNAME", nullptr}},
    {433, {"DIVERSITYSPEC", "DIVSPEC", nullptr}},
    {434, {"SQLUPDATECUST", "SQLUC", nullptr}},
    {435, {"SQLUPDATEPIPE", "SQLUP", nullptr}},
    {440, {"CLEARPFLAG", "CLEARPIPEFLAG", nullptr}},
    {441, {"FLAGPIPE", "FLAGP", nullptr}},
    {450, {"GOTOLOC", "GOTOLOCATION", nullptr}},
    {451, {"ZOOMWORLD", "WORLD", nullptr}},
    {452, {"GEOMAP", nullptr, nullptr}},
    {453, {"GEOFIND", "GEOCODE", "FINDADDRESS"}},
    {454, {"CLEARGEOFIND", "GEOCLEAR", nullptr}},
    {490, {"DEVCMD", "CMDDEV", "DEV"}},
    {498, {"DISPLAYTOOL", "TOOLPALETTE", nullptr}},
};

const std::unordered_map<std::string, int16_t>& keyword_index() {
  static const std::unordered_map<std::string, int16_t> index = [] {
    std::unordered_map<std::string, int16_t> m;
    for (const CommandKeyword& k : kKeywords)
      for (const char* w : k.keywords)
        if (w) m.emplace(w, k.number);
    return m;
  }();
  return index;
}

// One stored alias line: cut at its first NUL, trailing blanks off, upper case.
std::string clean_alias_line(const std::string& line) {
  std::string s = line.substr(0, line.find('\0'));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return nv::platform::ascii_upper(s);
}

}  // namespace

CommandAliasTable& Command_Alias_Table() {
  static CommandAliasTable t;
  return t;
}

const std::vector<CommandKeyword>& Command_Keyword_Table() { return kKeywords; }

int16_t Find_Command_Keyword(const std::string& keyword) {
  const auto& index = keyword_index();
  auto it = index.find(keyword);
  if (it == index.end()) return -1;
  if (it->second == 381 && nv::shell::model_values().Design_Method != 104) return -1;
  return it->second;
}

int16_t Parse_Typed_Command(const std::string& text, nv::lists::ListControl* history) {
  const CommandAliasTable& t = Command_Alias_Table();
  std::string key;
  bool aliased = false;
  if (t.count > 0) {
    const std::string upper = nv::platform::ascii_upper(text);
    for (int16_t i = 1; i <= t.count && i < int16_t(t.aliases.size()); ++i) {
      if (t.aliases[size_t(i)] == upper) {
        // Used as stored: not trimmed, not looked up as an alias again.
        key = t.replacements[size_t(i)];
        aliased = true;
        break;
      }
    }
  }
  if (!aliased) {
    for (char c : text)
      if (c != ' ') key += c;
    key = nv::platform::ascii_upper(key);
  }
  int16_t n = Find_Command_Keyword(key);
  // Every entry of the command list runs by its caption too.
  if (n < 0 && !aliased) n = Find_Cmd_List_Caption(text);
  if (n < 0 || !history) return n;
  for (int i = 0; i < history->count(); ++i)
    if (history->item_data(i) == n) return n;
  history->add_item(text, n, 0);
  return n;
}

int16_t Parse_Typed_Command(const std::string& text) {
  GDI* g = gdi();
  if (!g || !g->CMD_LINE) return Parse_Typed_Command(text, nullptr);
  // The edit text is the user's; adding a history entry must not change it.
  const QString typed = g->CMD_LINE->currentText();
  nv::lists::ComboBoxList history(g->CMD_LINE);
  const int16_t n = Parse_Typed_Command(text, &history);
  if (g->CMD_LINE->currentText() != typed) g->CMD_LINE->setEditText(typed);
  return n;
}

void Load_Command_Aliases(const std::string& path) {
  CommandAliasTable& t = Command_Alias_Table();
  t.count = 0;
  if (nv::model::File_Exists(path, 0) == 0) return;
  t.aliases.assign(kMaxCommandAliases + 1, std::string());
  t.replacements.assign(kMaxCommandAliases + 1, std::string());
  std::string on_disk = nv::model::find_file_on_disk(path);
  if (on_disk.empty()) on_disk = path;
  nv::platform::InputFile in(on_disk, std::ios::binary);
  if (!in) return;
  // Lines end in CR LF, CR or LF (files saved here end in LF). Only whole
  // pairs count: a last alias without its replacement is dropped, and pairs
  // past the 500th are ignored.
  std::string line, alias;
  bool have_alias = false, in_line = false, cut = false;
  auto end_line = [&] {
    if (!have_alias) {
      alias = clean_alias_line(line);
      have_alias = true;
    } else {
      ++t.count;
      t.aliases[size_t(t.count)] = alias;
      t.replacements[size_t(t.count)] = clean_alias_line(line);
      have_alias = false;
    }
    line.clear();
    in_line = cut = false;
  };
  char buf[65536];
  bool after_cr = false;
  while (t.count < kMaxCommandAliases) {
    in.read(buf, sizeof buf);
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    for (std::streamsize i = 0; i < got && t.count < kMaxCommandAliases; ++i) {
      const char c = buf[i];
      if (c == '\n' && after_cr) {
        after_cr = false;
        continue;
      }
      after_cr = c == '\r';
      if (c == '\r' || c == '\n') {
        end_line();
      } else {
        in_line = true;
        // What follows a NUL is cut off anyway.
        if (c == '\0') cut = true;
        if (!cut) line += c;
      }
    }
  }
  if (in_line && t.count < kMaxCommandAliases) end_line();
}

}  // namespace nv::editor
