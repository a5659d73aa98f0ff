// The frame the customer, node and pipe field vocabularies share: clear
// first, upper-case the key, fill a list of (caption, field code) entries
// with or without the kind's prefix, hand attribute keys to the attribute
// field list and every other key to the enumerations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lists/list_control.h"

namespace nv::lists {

struct VocabEntry {
  std::string caption;
  int32_t code;
  bool (*when)() = nullptr;  // appended only while this holds; null: always
};

struct VocabList {
  std::string key;
  bool prefixed;  // the kind's prefix before every caption
  const std::vector<VocabEntry>* entries;
};

struct AttKey {
  std::string key;
  int16_t prefix, external;
};

struct Vocabulary {
  std::string prefix;  // "Customer ", "Node ", "Pipe "
  int16_t att_kind;    // 0 customer, 1 pipe, 2 node
  std::vector<VocabList> lists;
  std::vector<AttKey> att_keys;
  // Keys built by code (facility types, models of the folder); true when served.
  std::function<bool(ListControl&, const std::string& key)> special;
};

void fill_vocabulary(const Vocabulary& v, ListControl& control, const std::string& key, int16_t clear);

// A list key and its _NOPREFIX twin over the same entries.
void add_pair(std::vector<VocabList>& lists, const std::string& key, const std::vector<VocabEntry>& entries);

void Make_Cust_List(ListControl& control, const std::string& key, int16_t clear);
void Make_Node_List(ListControl& control, const std::string& key, int16_t clear);
void Make_Pipe_List(ListControl& control, const std::string& key, int16_t clear);

// Design methods that number pipe and customer segments.
bool segment_numbering();

}  // namespace nv::lists
