#include "shell/ViewNotes.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_menu_messages.h"
#include "base/typed_boxes.h"
#include "base/window_front.h"
#include "model/model_neighbours.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "shell/Norvanta.h"

namespace nv::shell {
namespace {

constexpr int kMaxNotesChars = 32767;

QPointer<ViewNotes>& open_notes() {
  static QPointer<ViewNotes> w;
  return w;
}

std::string without_trailing_blanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
    s.replace(p, from.size(), to);
  return s;
}

}  // namespace

void Nts_File_IO(int16_t& mode, const std::string& model, std::string& notes) {
  const std::string path = to_native_path(model + ".nts");
  if (mode == 0) {
    nv::platform::VbTextWriter out;
    bool ok = out.open_replace(path);
    if (ok) {
      out.print_line(without_trailing_blanks(notes));
      ok = out.close();
    }
    if (!ok) {
      nv::platform::msg_box(smsg::kNotesWriteError, smsg::kTitleError, NV_MB_CRITICAL);
      mode = -1;
    }
  } else if (mode == 1) {
    if (neighbour_seams().File_Exists(model + ".nts", 0) == 0) {
      notes.clear();
      return;
    }
    notes.clear();
    nv::platform::VbTextReader in;
    if (!in.open(path)) {
      nv::platform::msg_box(smsg::kNotesReadError, smsg::kTitleError, NV_MB_CRITICAL);
      mode = -1;
      return;
    }
    std::string line;
    // Leading empty lines are lost: the first line break comes only after
    // some text was read.
    while (in.line_input(line)) {
      if (!notes.empty()) notes += "\r\n";
      notes += line;
    }
  }
}

ViewNotes::ViewNotes(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewNotes");
  setWindowTitle("Model Notes...");
  NOTES = new QPlainTextEdit(this);
  NOTES->setToolTip("Model Notes - Use Text Editing Techniques To Revise The Contents");
  NOTES->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  NOTES->setMinimumSize(520, 300);
  CMD_PRINT = new QPushButton("&Print", this);
  CMD_PRINT->setToolTip("Click To Print");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit & Save Changes");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (auto* b : {CMD_PRINT, CMD_CLOSE, CMD_CANCEL}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addWidget(NOTES);
  top->addLayout(buttons);
  connect(CMD_PRINT, &QPushButton::clicked, this, &ViewNotes::CMD_PRINT_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &ViewNotes::CMD_CLOSE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &ViewNotes::CMD_CANCEL_Click);
  connect(NOTES, &QPlainTextEdit::textChanged, this, [this] {
    // The box holds at most 32767 characters.
    QString t = NOTES->toPlainText();
    if (t.size() > kMaxNotesChars) {
      QSignalBlocker block(NOTES);
      NOTES->setPlainText(t.left(kMaxNotesChars));
      NOTES->moveCursor(QTextCursor::End);
    }
  });
}

ViewNotes::~ViewNotes() {
  // Closed by its frame: the unload without the frame's deletion.
  if (unloaded_) return;
  unloaded_ = true;
  Save_Form_Placement(this, kFormViewNotes, 0, 0);
  if (open_notes() == this) open_notes() = nullptr;
}

void ViewNotes::Form_Load() {
  std::string text = replace_all(model_io_state().Notes, "\r\n", "\n");
  NOTES->setPlainText(QString::fromStdString(nv::platform::ansi_to_utf8(text)).left(kMaxNotesChars));
  loaded_ = NOTES->toPlainText();
  Restore_Form_Placement(this, kFormViewNotes, 0.5f, 0.5f, 0);
}

std::string ViewNotes::notes_text() const {
  std::string t = nv::platform::utf8_to_ansi(NOTES->toPlainText().toStdString());
  return replace_all(t, "\n", "\r\n");
}

void ViewNotes::CMD_CLOSE_Click() {
  // The notes file holds one byte a character: the window stays open on a
  // character it cannot hold.
  if (!nv::shell::Typed_Text_Held(NOTES->toPlainText())) return;
  // Notes closed as they were leave nothing to save.
  const std::string text = notes_text();
  if (text != model_io_state().Notes) model_io_state().Model_Saved = 0;
  model_io_state().Notes = text;
  unload();
}

void ViewNotes::CMD_CANCEL_Click() { unload(); }

void ViewNotes::CMD_PRINT_Click() {
  nv::output::print_state().Print_Source = kFormViewNotes;
  show_form("SetPrintShort", true);
}

void ViewNotes::Print_Data() {
  nv::model::model_neighbours().Print_Notes("Model Notes - " + settings_globals().Current_Model,
                                            notes_text());
}

void ViewNotes::keyPressEvent(QKeyEvent* e) {
  // Esc leaves as Cancel does, but typed text is not dropped unasked;
  // printing is asked for with its button only.
  if (e->key() == Qt::Key_Escape) {
    int32_t a = NV_ID_NO;
    if (NOTES->toPlainText() != loaded_)
      a = nv::platform::msg_box(smsg::kKeepNotesChanges, smsg::kTitleMessage,
                                NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_YES)
      CMD_CLOSE_Click();
    else if (a == NV_ID_NO)
      CMD_CANCEL_Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Closed with its frame (the model's close, the frame's own): the place is
// kept while the frame still stands, not from the destructor, where the
// frame is already gone and the window's place inside it would be kept.
void ViewNotes::closeEvent(QCloseEvent* e) {
  if (!unloaded_) {
    unloaded_ = true;
    Save_Form_Placement(this, kFormViewNotes, 0, 0);
    if (open_notes() == this) open_notes() = nullptr;
  }
  QWidget::closeEvent(e);
}

void ViewNotes::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Save_Form_Placement(this, kFormViewNotes, 0, 0);
  if (open_notes() == this) open_notes() = nullptr;
  QWidget* frame = parentWidget();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
    sub->hide();
    sub->deleteLater();
  } else {
    hide();
    deleteLater();
  }
}

ViewNotes* open_view_notes() { return open_notes(); }

ViewNotes* Show_ViewNotes() {
  if (open_notes()) {
    Bring_Window_Forward(open_notes());
    return open_notes();
  }
  auto* w = new ViewNotes;
  open_notes() = w;
  // A title without the frame's buttons: the window ends by its own.
  QMdiSubWindow* sub = main_window()->mdi->addSubWindow(w);
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  sub->setObjectName("ViewNotes");
  sub->setAttribute(Qt::WA_DeleteOnClose);
  w->Form_Load();
  sub->show();
  return w;
}

}  // namespace nv::shell
