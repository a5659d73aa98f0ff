// The pictures and tooltips of the editor's command images: the toolbar,
// its fly-out groups and the tool palette. A network item's command shows
// the item as the drawing engine draws it (its symbols painted through the
// device context); the general commands take the desktop's icon theme and
// are drawn here where the theme has no such icon; the rest are drawn here
// in the same manner.
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>

class QToolButton;

namespace nv::editor {

// The picture of command image `number`, `side` pixels square at device
// pixel ratio `dpr`; kept, so every image of one command shares it.
QPixmap command_picture(int16_t number, int side, qreal dpr);

// The image's tooltip: the text the window gives its own images (cancel,
// pan, zoom, web map, palette, list, the group images), else the
// command's caption; empty for an image without either.
QString command_tip(int16_t number);

// The name in the desktop's icon theme of a general command's picture,
// nullptr for the pictures drawn here alone.
const char* command_theme_name(int16_t number);

// The tool images of the table and report windows, by the image's name in
// its window ("IMG_PRINT", "IMG_AZ"): the editor's own picture where the
// editor has the command, else one drawn in the same manner.
inline constexpr int kToolPictureSide = 20;
bool has_tool_picture(const std::string& name);
QPixmap tool_picture(const std::string& name, int side, qreal dpr);
// The button shows the picture of its image in place of its text; a name
// without a picture keeps the text.
void show_tool_picture(QToolButton* b, const std::string& name);

// Forgets the kept pictures (after a change of icon theme, and in tests).
void clear_command_pictures();

}  // namespace nv::editor
