#include "shell/CMND.h"

#include <QTimer>
#include <memory>

#include "base/file_messages.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "shell/preferences.h"

namespace nv::shell {
namespace {

std::unique_ptr<CMND>& holder() {
  static std::unique_ptr<CMND> c;
  return c;
}

// Minutes between questions; a file may hold 0 or less, which would ask at
// every tick: the dialog's own fall-back serves.
int32_t minutes_between() {
  int32_t m = settings_globals().Preferences[5];
  return m > 0 ? m : kDefaultAutoSaveMinutes;
}

}  // namespace

CMND::CMND(QObject* parent) : QObject(parent) {
  setObjectName("CMND");
  TMR_SAVE = new QTimer(this);
  TMR_SAVE->setInterval(60000);
  TMR_SAVE->stop();
  connect(TMR_SAVE, &QTimer::timeout, this, &CMND::TMR_SAVE_Timer);
}

void CMND::TMR_SAVE_Timer() {
  // A modal question runs a nested event loop in which this timer fires
  // again: that tick asks nothing.
  if (asking_) return;
  SettingsGlobals& g = settings_globals();
  StartupGlobals& sg = startup_globals();
  if (model_io_state().Model_Saved == 1) {
    Auto_Save_Count = 0;
    return;
  }
  ++Auto_Save_Count;
  if (Auto_Save_Count < minutes_between()) return;
  // Held, or an editor command half way through its edit: the count stays,
  // so the question comes at the first tick after.
  if (helper_globals().Auto_Save_Hold != 0 || window_seams().Cmd_Active != 0) return;
  // A mark with nothing a save would write otherwise asks nothing.
  if (!Model_Changed()) {
    Auto_Save_Count = 0;
    return;
  }
  asking_ = true;
  int32_t a = nv::platform::msg_box(fmsg::kAutoSaveAsk, fmsg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
  if (a == NV_ID_YES) {
    if (!g.Current_Model.empty()) Save_Model(g.Current_Model, 0);
  } else {
    ++sg.Auto_Save_Refusals;
  }
  Auto_Save_Count = 0;
  if (sg.Auto_Save_Refusals == 3 && nv::platform::msg_box(fmsg::kAutoSaveDisable, fmsg::kTitleMessage,
                                                          NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    TMR_SAVE->stop();
    if (nv::platform::msg_box(fmsg::kAutoSavePermanent, fmsg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) ==
        NV_ID_YES)
      g.Preferences[3] = 0;
  }
  asking_ = false;
}

CMND& cmnd() {
  if (!holder()) holder() = std::make_unique<CMND>();
  return *holder();
}

void reset_cmnd() { holder().reset(); }

void Update_Autosave_Timer() {
  QTimer* t = cmnd().TMR_SAVE;
  if (settings_globals().Preferences[3] != 0) {
    if (!t->isActive()) t->start();
  } else {
    t->stop();
  }
}

void Stop_Autosave_Timer() { cmnd().TMR_SAVE->stop(); }

}  // namespace nv::shell
