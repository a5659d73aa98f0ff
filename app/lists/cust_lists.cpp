// The customer field vocabulary and the customer choice lists.
#include "lists/item_vocabulary.h"
#include "lists/list_seams.h"

namespace nv::lists {
namespace {

bool cust_att_attached() { return list_seams().Att_Settings(0).attached != 0; }
bool cust_att_not_linked() { return list_seams().Att_Settings(0).Att_File_Type != 6; }

const std::vector<VocabEntry> kItem = {{"Adjust By Design Factor", 427},
                                       {"Branch ID Number", 420},
                                       {"Branch Type", 419},
                                       {"Internal ID Number", 401},
                                       {"Link ID Number", 422},
                                       {"Link To Database", 425},
                                       {"Load Per Unit", 404},
                                       {"Load Units", 405},
                                       {"Matching Attribute Record", 455, cust_att_attached},
                                       {"Node Load Application", 403},
                                       {"Record Number", 438},
                                       {"Service Line XY Coordinates", 423},
                                       {"Status", 426},
                                       {"Unit Count", 421}};

const std::vector<VocabEntry> kGrph = {
    {"Symbol Color", 408},          {"Service Line Type", 418}, {"Symbol Size", 409},
    {"Symbol Style", 410},          {"Tap X-Coordinate", 416},  {"Tap Y-Coordinate", 417},
    {"Text Default Rotation", 424}, {"Text Display", 411},      {"Text Position", 415},
    {"Text Rotation", 414},         {"X-Coordinate", 406},      {"Y-Coordinate", 407}};

const std::vector<VocabEntry> kMupGrph = {{"Symbol Color", 408}, {"Symbol Size", 409},
                                          {"Symbol Style", 410}, {"Text Default Rotation", 424},
                                          {"Text Display", 411}, {"Text Position", 415}};

const std::vector<VocabEntry> kMup = {{"Adjust Load By Design Factor", 427},
                                      {"Link ID Number", 422, cust_att_not_linked},
                                      {"Link ID Number Prefix", 429, cust_att_not_linked},
                                      {"Link ID Number Suffix", 461, cust_att_not_linked},
                                      {"Link To Database", 425},
                                      {"Load Per Unit", 404},
                                      {"Load Units", 405},
                                      {"Node Load Application", 403},
                                      {"Service Line XY Coordinates", 423},
                                      {"Status", 426},
                                      {"Unit Count", 421}};

const std::vector<VocabEntry> kItemSum = {{"Load Per Unit", 404}, {"Unit Count", 421}};

const std::vector<VocabEntry> kText = {{"Internal ID Number", 401},
                                       {"Link ID Number", 422},
                                       {"Load Per Unit", 404},
                                       {"Total Load", 454},
                                       {"Node Load Application", 403},
                                       {"Record Number", 438},
                                       {"Unit Count", 421},
                                       {"Segment Numbers", 428, segment_numbering}};

const std::vector<VocabEntry> kBranch = {{"Branch", 2}, {"None", 0}, {"Trunk", 1}};
const std::vector<VocabEntry> kSearch = {{"Address", 2},
                                         {"Attribute Value", 3},
                                         {"Internal ID Number", 0},
                                         {"Link ID Number", 1},
                                         {"Record Number", 4}};
const std::vector<VocabEntry> kHeatStyle = {{"Non-Central Heat - New Housing", 14},
                                            {"Non-Central Heat - Older Housing", 13},
                                            {"Wet-Central Heat - Pre 1977", 11},
                                            {"Wet-Central Heat - Post 1976", 12}};
const std::vector<VocabEntry> kLoadApp = {{"From Node", 1},
                                          {"To Node", 2},
                                          {"Both Nodes", 3},
                                          {"None", 0},
                                          {"Downstream", 9},
                                          {"Div - Non-Central New", 14},
                                          {"Div - Non-Central Old", 13},
                                          {"Div - Wet-Central Pre 1977", 11},
                                          {"Div - Wet-Central Post 1976", 12}};

const Vocabulary& vocabulary() {
  static const Vocabulary v = [] {
    Vocabulary c;
    c.prefix = "Customer ";
    c.att_kind = 0;
    add_pair(c.lists, "CDT_ITEM", kItem);
    add_pair(c.lists, "CDT_GRPH", kGrph);
    add_pair(c.lists, "CDT_MUP_GRPH", kMupGrph);
    add_pair(c.lists, "CDT_MUP", kMup);
    c.lists.push_back({"CDT_ITEM_SUM", true, &kItemSum});
    c.lists.push_back({"CDT_TEXT", true, &kText});
    c.lists.push_back({"BRANCH", false, &kBranch});
    c.lists.push_back({"C_SEARCH", false, &kSearch});
    c.lists.push_back({"HEATSTYLE", false, &kHeatStyle});
    c.lists.push_back({"LOAD_APP", false, &kLoadApp});
    c.att_keys = {
        {"CDT_CATT", 0, 1}, {"CDT_CATT_PREFIX", 1, 1}, {"CDT_CATT_MUP", 0, 0}, {"CI_CATT_MUP_PREFIX", 1, 0}};
    return c;
  }();
  return v;
}

}  // namespace

void Make_Cust_List(ListControl& control, const std::string& key, int16_t clear) {
  fill_vocabulary(vocabulary(), control, key, clear);
}

}  // namespace nv::lists
