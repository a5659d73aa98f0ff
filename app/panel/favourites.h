// Favourite results: chosen node and pipe values watched on page 98 of the
// data panel, kept with the model in <model>.fav. Slots are filled in order
// and a deleted slot (ID 0) keeps its place, so the list holds at most 100
// additions per opening of a model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace nv::editor {

inline constexpr int16_t kMaxFavorites = 100;

struct FavoriteList {
  int16_t count = 0;                // slots used, deleted ones included
  std::array<int32_t, 101> id{};    // internal ID; 0 a deleted or empty slot
  std::array<int16_t, 101> kind{};  // 2 node, 3 pipe
  std::array<int16_t, 101> code{};  // the watched field
};
FavoriteList& Favorite_List();
// Element 0 the list the options form offers (300 the node values), 1 the
// value chosen last.
std::array<int16_t, 2>& Favorite_Selector();

// One row of page 98: caption, value, row code (the slot number for a
// favourite), indent and row style.
struct FavoriteRow {
  std::string caption, value;
  int16_t code = 0;
  int16_t indent = 0;
  int32_t style = 0;
};
// The page's rows as they read now: title, the live favourites, actions.
std::vector<FavoriteRow> Favorite_Rows();
// The texts of slot k; false when the slot is empty or its item is gone.
bool Favorite_Texts(int16_t k, std::string& caption, std::string& value);

void Grd_Show_Favorites();
// Record 0: the user picks a node or pipe first. Kind 2 asks which node
// value to watch; a pipe always watches its flow.
void Grd_Add_Favorite(int32_t& record, int16_t& kind);
void Grd_Delete_Favorite();

// 0 reads <model>.fav, any other mode writes it; mode -1 on a failure.
void Fav_File_IO(int16_t& mode, const std::string& model);

// The "Favorite Options..." form: the node value to watch, in
// Favorite_Selector element 1; Dialog_Result 0 continued, -1 cancelled.
void SetFavorite();

}  // namespace nv::editor
