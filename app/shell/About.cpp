#include "shell/About.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "platform/ansi.h"

namespace nv::shell {
namespace {

int px_x(double twips) { return static_cast<int>(twips / twips_per_pixel_x() + 0.5); }
int px_y(double twips) { return static_cast<int>(twips / twips_per_pixel_y() + 0.5); }

void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(px_x(left), px_y(top), px_x(width), px_y(height));
}

// The product picture: a small pipe network of nodes and links.
QPixmap product_picture(QSize size) {
  QPixmap pm(size);
  pm.fill(QColor(236, 244, 252));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF pts[] = {{0.2, 0.2}, {0.7, 0.15}, {0.5, 0.5}, {0.2, 0.8}, {0.8, 0.75}};
  auto at = [&](int i) { return QPointF(pts[i].x() * size.width(), pts[i].y() * size.height()); };
  p.setPen(QPen(QColor(30, 90, 160), 3));
  const int links[][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}, {3, 4}};
  for (auto& l : links) p.drawLine(at(l[0]), at(l[1]));
  p.setBrush(QColor(220, 60, 40));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 5; ++i) p.drawEllipse(at(i), 6, 6);
  return pm;
}

QPixmap method_picture(QSize size, const char* text) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.drawText(pm.rect(), Qt::AlignCenter, text);
  return pm;
}

// Format versions of the files this program writes.
struct VersionLine {
  const char* label;
  const char* version;
};
constexpr VersionLine kFileVersions[] = {
    {"Norvanta Initialization File: ", "10.1"},
    {nullptr, nullptr},
    {"Header Data File: ", "NV10.0"},
    {"Customer Data File: ", "10.0"},
    {"Node Data File: ", "10.1"},
    {"Pipe Data File: ", "10.1"},
    {nullptr, nullptr},
    {"Default Data File: ", "10.1"},
    {"Graphic Settings File: ", "10.1"},
    {"Facility Settings File: ", "10.1"},
    {"Background Image Settings File: ", "10.1"},
    {nullptr, nullptr},
    {"Fitting Index File: ", "10.0"},
    {"User Graphic Data File: ", "10.0"},
    {"User Text Data File: ", "10.1"},
    {nullptr, nullptr},
    {"Attribute Database Definition File: ", "9.0"},
    {"Customer Attribute Settings File: ", "9.1"},
    {"Node Attribute Settings File: ", "10.0"},
    {nullptr, nullptr},
    {"Pipe Attribute Settings File: ", "9.1"},
    {nullptr, nullptr},
};
constexpr VersionLine kUkFiles[] = {{"Customer Linked UK Attribute File: ", "9.1"},
                                    {"Pipe Linked UK Attribute File: ", "9.1"},
                                    {"Segment Calculation Data File: ", "9.0"},
                                    {nullptr, nullptr}};
constexpr VersionLine kUsFiles[] = {{"Customer Linked US Attribute File: ", "9.0"},
                                    {"Pipe Linked US Attribute File: ", "9.0"},
                                    {"Segment Calculation Data File: ", "9.0"},
                                    {nullptr, nullptr}};

template <size_t N>
void append_lines(std::string& out, const VersionLine (&lines)[N], const std::string& end) {
  for (const auto& l : lines) {
    if (l.label) out += std::string(l.label) + l.version;
    out += end;
  }
}

}  // namespace

About::About(QWidget* parent) : FormDialog(parent) {
  setObjectName("About");
  setWindowTitle("Welcome To Norvanta...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(px_x(4935), px_y(4335));
  for (int i = 0; i < 3; ++i) {
    IMG[i] = new QLabel(this);
    IMG[i]->setScaledContents(true);
    IMG[i]->setFrameShape(QFrame::Box);
  }
  place(IMG[0], 1500, 120, 1935, 2595);
  place(IMG[1], 2640, 1620, 1980, 795);
  place(IMG[2], 2640, 1620, 1980, 795);
  IMG[0]->setPixmap(product_picture(IMG[0]->size()));
  IMG[1]->setPixmap(method_picture(IMG[1]->size(), "UK Design Method"));
  IMG[2]->setPixmap(method_picture(IMG[2]->size(), "US Design Method"));
  IMG[1]->setVisible(false);
  IMG[2]->setVisible(false);
  LBL = new QLabel(" ", this);
  LBL->setAlignment(Qt::AlignCenter);
  LBL->setWordWrap(true);
  place(LBL, 120, 2820, 4695, 795);
  CMD = new QPushButton("&Continue...", this);
  CMD->setToolTip("Click To Enter Norvanta");
  place(CMD, 240, 3720, 4455, 375);
  connect(CMD, &QPushButton::clicked, this, &About::CMD_Click);
  Form_Load();
}

void About::Form_Load() { Place_Form_Over(this, kFormAbout, 0.5f, 0.5f, neighbour_seams().Main_Window()); }

void About::CMD_Click() { done(QDialog::Accepted); }

void About::Form_Unload() { Save_Form_Placement(this, kFormAbout, 0, 0); }

void Show_About_Splash() {
  About about(neighbour_seams().Main_Window());
  int16_t dm = model_values().Design_Method;
  if (dm == 100) about.IMG[1]->setVisible(true);
  if (dm == 102) about.IMG[2]->setVisible(true);
  std::string text = std::string(kProductNotice) + "\r" + startup_globals().Revision_Text;
  about.LBL->setText(QString::fromStdString(nv::platform::ansi_to_utf8(text)));
  run_modal(about, [&] { about.CMD_Click(); });
}

std::string Make_Version_Info_Text(int16_t line_break) {
  const std::string end = line_break != 0 ? startup_globals().Line_Break : std::string("\r");
  std::string out = std::string(kProductNotice) + end + startup_globals().Revision_Text + end + end;
  append_lines(out, kFileVersions, end);
  int16_t dm = model_values().Design_Method;
  if (dm == 100 || dm == 101) append_lines(out, kUkFiles, end);
  if (dm == 102) append_lines(out, kUsFiles, end);
  return out;
}

}  // namespace nv::shell
