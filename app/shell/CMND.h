// The hidden form that carries the auto-save timer and the scratch lists of
// other modules. It is never shown: a QObject with a timer is all it needs.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QTimer;

namespace nv::shell {

class CMND : public QObject {
  Q_OBJECT
 public:
  explicit CMND(QObject* parent = nullptr);

  QTimer* TMR_SAVE = nullptr;  // once a minute while auto-save runs
  int32_t Auto_Save_Count = 0;
  // Scratch lists of other modules.
  std::array<std::vector<std::string>, 16> LST;

  void TMR_SAVE_Timer();
  // True while a question of an earlier tick is still open.
  bool asking() const { return asking_; }

 private:
  bool asking_ = false;
};

// Loaded at the first use and kept until the program ends.
CMND& cmnd();
// Back to a fresh form with the timer stopped (tests).
void reset_cmnd();

void Update_Autosave_Timer();
void Stop_Autosave_Timer();

}  // namespace nv::shell
