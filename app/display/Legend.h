// The colour legend: a small tool window over the main window that shows
// the current view's eight range colours with their value ranges, keeps
// its place in legend.ini and lays its rows out in one, two, four or eight
// columns to fit the width it is given.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "editor/annotation/legend_commands.h"

class QLineEdit;
class QPushButton;

namespace nv::editor {

// The eight labels of a definition's limit texts (stored, not reformatted).
std::array<std::string, 8> legend_labels(const std::array<std::string, 7>& limits);

class Legend : public QWidget {
  Q_OBJECT
 public:
  explicit Legend(QWidget* owner = nullptr);

  std::array<QLineEdit*, 8> TXT{};  // colour boxes
  std::array<QLineEdit*, 8> PNL{};  // labels
  QPushButton* CMD_APPLY = nullptr;

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void CMD_APPLY_Click();
  // Inside the editor's current picture, above it.
  void keep_in_picture();

  // What the legend texts of the model are written from.
  std::string caption_text() const;
  int32_t box_colour(int16_t k) const;
  std::string label_text(int16_t k) const;

  // The arrangement last chosen: columns and lines.
  int16_t columns() const { return columns_; }
  int16_t lines() const { return lines_; }
  // The labels' width before a title widens them: what their texts need.
  double label_width_twips() const { return label_twips_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool guard_ = false;    // the place from legend.ini is being applied
  bool placing_ = false;  // our own resize of the window
  bool unloaded_ = false;
  QPointer<QWidget> watched_;        // the picture it keeps inside
  QPointer<QWidget> watched_frame_;  // its frame, which a drag moves
  int16_t columns_ = 0, lines_ = 0;
  double label_twips_ = 0;  // the labels' width their texts need
};

// The editor's picture in the coordinates of what holds the legend's
// frame; invalid when the legend is not inside the editor.
QRect picture_room(const QWidget* frame);
// How many points of the drawing the legend's first place weighs in the
// current view's picture of that size: only what the picture shows.
int64_t Legend_Weighed_Points(const QSize& picture);
// The loaded window, nullptr when it is not loaded.
Legend* legend_window();
// Loads the window when it is not loaded (not shown) and returns it.
Legend* load_legend();
// Unloads it (writing its place) when it is loaded.
void unload_legend();
// The window's caption, colours and labels for the legend commands; the
// window is loaded for the reading and unloaded again when it was not.
bool Read_Legend_Key(ColorLegendKey& key);

}  // namespace nv::editor
