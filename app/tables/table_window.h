// The parts every record table window (pipes, nodes) builds the same way:
// its row of tool images, a tab with its grid and virtual scroll bar, the
// three overlay editors, and the opening from the reports menu.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "base/main_window_hooks.h"
#include "base/neighbour_seams.h"
#include "platform/ui_hooks.h"
#include "tables/table_view.h"

namespace nv::tables {

struct ToolImage {
  const char* name;
  const char* label;
  const char* tooltip;
};

// The images left to right from x = 6 on the window's top edge; a click
// hands the image's name on. Returns the right end of the row.
int add_tool_images(QWidget* form, const ToolImage* images, size_t count, int height,
                    std::map<std::string, QToolButton*>& out,
                    const std::function<void(const std::string&)>& click);

// Tab t of the tab control: a page with its grid GRD<t> and its bar VSCRL<t>.
void add_record_tab(QTabWidget* tb, int16_t t, const char* caption, const char* tip, FlexGrid*& grid,
                    QScrollBar*& bar);
// Page Up and Down, Down on the last row, Up on the first, Ctrl+Home and
// Ctrl+End on a record grid move its bar, as the bar's own arrows and page
// areas do.
void page_records_by_keys(FlexGrid* grid, QScrollBar* bar);

// GRD_DAT, GRD_LST and GRD_COMBO, hidden, watched by the filter, their
// keys handed to key_press.
void add_overlay_editors(QWidget* form, QObject* filter, QLineEdit*& dat, QComboBox*& list, QComboBox*& combo,
                         const std::function<void(int16_t&)>& key_press);

// The caption of column c in header row 0, the cell left-aligned when asked.
void set_header_cell(FlexGrid* g, int32_t c, const std::string& text, bool left);

// A modeless dialog loaded and shown in the main window's MDI area (alone
// when there is none).
void show_mdi_dialog(QWidget* form, const std::function<void()>& load);
// Closes such a dialog from its own handler: hidden now, deleted once the
// handler has returned.
void close_mdi_dialog(QWidget* form);

// An open window of the kind is closed first; the new one is loaded and
// shown modeless in front, in the main window's MDI area when there is one.
template <class View>
View* show_table_window(QPointer<View>& open) {
  if (View* old = open.data()) {
    old->CMD_CLOSE_Click();
    nv::platform::process_events();
  }
  QMdiArea* area = nv::shell::main_window_hooks().Mdi_Area();
  auto* view = new View;
  open = view;
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
  }
  view->Form_Load();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
    sub->show();
  else
    view->show();
  view->Paint_Rows();
  view->raise();
  // The keys go to the grid of the tab in front, so the arrows move in it
  // rather than switching tabs, however the window was opened.
  auto* tb = view->template findChild<QTabWidget*>("TB");
  FlexGrid* grid = view->GRD(tb ? int16_t(tb->currentIndex()) : int16_t(-1));
  if (!grid && tb) grid = view->GRD(0);
  if (grid) grid->setFocus(Qt::OtherFocusReason);
  return view;
}

}  // namespace nv::tables
