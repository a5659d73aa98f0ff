// The shipped samples solved from the menu with the editor's session set up
// around them: its state and seams fresh, the scripted input running, the
// main window shown, and the editor window gone after.
#pragma once

#include <QApplication>

#include "analysis/tests/shipped_samples_support.h"
#include "editor/tests/editor_window_support.h"

namespace nv::editor::test {

class ShippedSamplesEditorTest : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    begin_editor_session();
  }
  void TearDown() override {
    end_editor_session();
    ShippedSamplesSolve::TearDown();
  }
  static GDI* open_editor() {
    Show_Editor();
    QApplication::processEvents();
    return gdi();
  }
  static void close_editor() {
    if (GDI* g = gdi()) g->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace nv::editor::test
