// The scripted input source: answers queued by a test (clicks at world
// points with modifiers or a held key, right clicks, middle-button and
// left or right drags, keys, text typed into the prompt's entry box with
// Enter, a list choice, Esc, or any step of the test's own), each posted
// as real Qt events to the editor window when the next wait starts. A
// watchdog cancels a wait that lasts too long and counts it, so a test
// that would hang fails instead.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace nv::editor {

struct ScriptedAnswer {
  enum class Kind { Click, RightClick, MiddleDrag, LeftDrag, RightDrag, Key, Text, ListChoice, Esc, Step };
  Kind kind = Kind::Click;
  double x = 0, y = 0, x2 = 0, y2 = 0;  // world points
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  int held_key = 0;         // a Qt key held down over the view during the click
  int key = 0;              // Kind::Key: the Qt key, typed into the focused control
  QString text;             // Kind::Text: typed into the entry box, then Enter
  int list = 0, index = 0;  // Kind::ListChoice: LST(list), entry index
  std::function<void()> step;

  static ScriptedAnswer click(double x, double y, Qt::KeyboardModifiers m = Qt::NoModifier, int held = 0);
  static ScriptedAnswer right_click(double x, double y);
  static ScriptedAnswer drag(Kind kind, double x1, double y1, double x2, double y2);
  static ScriptedAnswer key_press(int key, Qt::KeyboardModifiers m = Qt::NoModifier);
  static ScriptedAnswer typed(const QString& text);
  static ScriptedAnswer choice(int list, int index);
  static ScriptedAnswer esc();
  static ScriptedAnswer run(std::function<void()> step);
};

class ScriptedInput {
 public:
  static ScriptedInput& instance();
  // Binds the source to the waits (and unbinds it at clear()).
  void start(int watchdog_ms = 5000);
  void clear();
  void push(ScriptedAnswer a);
  size_t pending() const { return queue_.size(); }
  int timeouts() const { return timeouts_; }
  // Posts an answer's events now (also for input outside a wait).
  static void post(const ScriptedAnswer& a);

 private:
  void wait_started();
  std::deque<ScriptedAnswer> queue_;
  int watchdog_ms_ = 5000;
  int timeouts_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace nv::editor
