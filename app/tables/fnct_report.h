// The table-view engine: free procedures over any table window (the view
// contract of table_view.h). Row highlight, cell locks, the overlay cell
// editors and their keys; layout, tab switches, virtual scrolling, column
// resets and the layout files <form>.ini (lines 6 to 9) and
// <form>_cl<tab>.ini.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/table_view.h"

class QComboBox;
class QEvent;
class QObject;
class QWidget;

class QWidget;

namespace nv::tables {

// Editor kinds of Place_Grid_Editor.
inline constexpr int16_t kEditorText = 0;
inline constexpr int16_t kEditorList = 1;
inline constexpr int16_t kEditorCombo = 2;

void Hilit_Grid_Row(TableView& view, int32_t& highlighted_row, int16_t mode, int16_t tab, int32_t new_row);
void Hilit_Grid_Row_NoTab(TableView& view, int32_t& highlighted_row, int16_t mode);
// The row a click on a row's fixed cell (its record number) picked, which
// the grid's cursor does not follow; 0 for a click anywhere else, where the
// cursor stands on the clicked row already. The tables' clicks highlight it.
int32_t Clicked_Row(TableView& view, int16_t tab);
bool Grid_Cell_Locked(TableView& view, int16_t tab, int32_t& edit_row);
void Place_Grid_Editor(TableView& view, int16_t tab, int16_t editor_kind, int32_t& edit_row,
                       int16_t& edit_col, int16_t narrow);
int16_t Close_Grid_Edit(TableView& view, int16_t tab, int16_t& save, int32_t edit_row, int16_t edit_col);
void Grid_Edit_Key(TableView& view, int16_t& key, int16_t tab, int32_t edit_row, int16_t edit_col);
void Select_All_Text(QWidget* control);
// The in-place editors' focus rule of the table windows: entering an editor
// selects its text (`combo` for its own line edit; none for `no_select`),
// leaving one closes the edit unless a list's own popup took the focus.
void Grid_Editor_Focus_Event(QObject* o, QEvent* e, QComboBox* combo, QWidget* no_select,
                             const std::function<void()>& lost_focus);
// The view's fixed list leaves the grid's moving keys (Home, End, Page Up,
// Page Down) to the grid of the tab `tab` names: the list closes without
// storing and the grid moves, so such a key never changes a value.
void Pass_Grid_Keys(TableView& view, std::function<int16_t()> tab);
// Escape in one of the view's cell editors leaves the edit (`leave`, the
// cell as it was) and goes no further: the window's own Escape would close
// it, dropping the user's other edits or asking about them.
void Leave_Editors_On_Escape(TableView& view, std::function<void()> leave);
// A cell of two entries (Yes/No, On/Off), which a click flips, takes its
// entry from the keyboard too: the letters typed on it choose the entry
// they begin, flipping the cell as a click on it does (`flip`, handed the
// tab) when it shows the other; letters beginning neither are refused with
// words naming the column. `entries` names a column's two entries by its
// field code, none for every other column. A cell `opens_list` names (by
// its row and field code) is one whose click lays the view's list: letters
// typed on it choose in that list the first entry they begin.
void Take_Typed_Entries(TableView& view, std::function<std::vector<std::string>(int32_t code)> entries,
                        std::function<void(int16_t tab)> flip,
                        std::function<bool(FlexGrid* grid, int32_t row, int32_t code)> opens_list = {});

void Resize_View(TableView& view, int16_t& layout_busy, int16_t& visible_rows);
void Size_View_Max(TableView& view, int16_t& layout_busy, int16_t& visible_rows);
void Size_View_Min(TableView& view, int16_t& layout_busy, int16_t& visible_rows);
void Switch_View_Tab(TableView& view, int32_t scroll_position);
void Switch_View_Tab_Hilit(TableView& view, int32_t scroll_position, int16_t previous_tab,
                           int32_t highlighted_row);
void Set_View_Scroll(TableView& view, int32_t record_count, float& scroll_factor, int32_t& highlighted_row);
// The list's position in view, its bar moved to show it first (or on the
// last page), and its row marked as a click marks it.
void Show_List_Position(TableView& view, QScrollBar* bar, int32_t position, float scroll_factor,
                        int32_t& highlighted_row);
// Each record bar's range and page as its grid's rows and the list's count
// (the bar's "Max") give them: its last place shows the last page whole.
void fit_scroll_range(TableView& view);
void Set_View_Columns(TableView& view, int32_t& highlighted_row);
void Reset_View_Columns(TableView& view, int32_t& highlighted_row, int16_t tab);
void Save_View_Layout(TableView& view);
void Load_View_Layout(TableView& view, int32_t record_count, int32_t saved_position);

// The record-index position a scroll value selects: 1 at value 1, else
// value x factor rounded (halves to even).
int32_t scroll_start_position(int32_t value, float scroll_factor);
// A found record's place in the listed rows, the view (its current tab's
// grid `tab`) scrolled to show it:
// its row highlighted and made current, as a click on it does, and whole in
// view. A place the shown rows do not hold marks nothing.
void Mark_Found_Position(TableView& view, int32_t& highlighted_row, int16_t tab, int32_t position,
                         float scroll_factor);
// The scroll value that shows position p first: the whole part of
// p / factor, kept inside 1 to max.
int32_t scroll_value_for_position(int32_t position, float scroll_factor, int32_t max);
// <Settings_Folder><form name>_cl<tab>.ini
std::string column_width_file(const QWidget* form, int16_t tab);

}  // namespace nv::tables
