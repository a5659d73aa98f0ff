// A model's display files as the program opens the model and the editor
// paints it, chosen by NV_FUZZ_READER at build time; the input is the
// sample model's file of that kind:
//   colour_settings  the graphic settings (Sample.grf): the views' colours,
//                    colour ranges, labels, sizes and switches; every view
//                    fitted to the model and painted
//   views_draw       the saved views (Sample.vew): each view shown as the
//                    saved view command shows it, painted, and weighed for
//                    the legend's place, which weighs no more points than
//                    the picture's pixels and the model's items allow; the
//                    view keeps a finite scale
// Every paint ends in bounded time (nv::fuzz::bounded_paint).
#include <QApplication>
#include <cstring>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "display/Legend.h"
#include "editwin/store_counts.h"
#include "editwin/saved_views.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

// What the saved view command does with the chosen view: shown as the
// picture can show it, or refused; the view keeps a finite scale.
void show_saved_view(const nv::editor::SavedView& v) {
  double l = v.left, t = v.top, r = v.right, b = v.bottom;
  if (nv::editor::Showable_View_Box(0, l, t, r, b) &&
      nv::editor::Set_View_Box(0, nv::editor::ViewExtents{l, t, r, b}))
    nv::editor::Push_Zoom_History(0);
  nv::fuzz::check_view_kept(0);
  nv::fuzz::bounded_paint();
  // A pipe is weighed every few pixels along its part in the picture, each
  // other item at a few points: any view, however far out or deep in.
  constexpr int kW = nv::fuzz::FuzzViews::kW, kH = nv::fuzz::FuzzViews::kH;
  const int64_t weighed = nv::editor::Legend_Weighed_Points(QSize(kW, kH));
  const int64_t bound = int64_t(nv::editor::pipe_count()) * ((kW + kH) / 6 + 4) +
                        10 * int64_t(nv::editor::node_count()) + int64_t(nv::editor::cust_count());
  if (weighed < 0 || weighed > bound) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::write_sample_model(is("views_draw") ? "vew" : "grf", data, size);
  nv::fuzz::open_sample_model();
  if (is("colour_settings")) {
    nv::fuzz::paint_all_views();
  } else {
    nv::fuzz::FuzzViews views;
    nv::editor::view_state().View_Tab = 0;
    const auto& saved = nv::editor::Saved_Views();
    // Enough views to meet every kind of record; a file may hold thousands.
    for (size_t i = 1; i < saved.size() && i <= 20; ++i) show_saved_view(saved[i]);
  }
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
