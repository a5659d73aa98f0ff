/*
 * Breaks text into lines that fit the printable width and prints them under a title, page after
 * page, as one print job. Both printing functions first let Setup_Report_Printer fill in the page
 * measures, then send their printer calls through Job, which turns a printer failure into a Retry
 * or Cancel question. The notes are wrapped while they print, whereas the paged text is cut into
 * lines beforehand so that its pages can be counted and repeated. The two share the cancel flag in
 * print_state(), where -1 stops the job.
 */
#include "output/printing/text_print.h"

#include <vector>

#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "output/printing/grid_print.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

using nv::platform::PrintFault;
using nv::platform::ReportPrinter;

// Entry 18 switches the page line on; 34 and 36 set how often Print_Text_Pages repeats each page.
float setting(int i) { return nv::shell::model_values().Decimals_Table[static_cast<size_t>(i)]; }

// The runtime's signed-number form: a blank before a number not negative.
std::string signed_number(int32_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// Runs printer steps; a failure asks Retry (the step again) or Cancel
// (Dialog_Result -1, and the job is dropped).
class Job {
 public:
  Job(ReportPrinter& p, bool notes) : p_(p), notes_(notes) {}
  // Runs fn from its start again after each Retry, so fn must set any position it depends on
  // itself. On false the job has already been ended and the caller has only to return.
  template <class Fn>
  bool step(Fn&& fn) {
    for (;;) {
      try {
        fn();
        return true;
      } catch (const PrintFault& e) {
        // Code 482 gives "Print Error - Error Code: 482...", the blank coming from signed_number.
        const std::string text =
            notes_ ? "Print Error - Error Code:" + signed_number(e.code) + "..." : "Printer Not Ready...";
        if (nv::platform::msg_box(text, nv::shell::msg::kTitleError, NV_MB_RETRYCANCEL | NV_MB_EXCLAMATION) ==
            NV_ID_RETRY)
          continue;
        nv::shell::settings_globals().Dialog_Result = -1;
        end();
        return false;
      }
    }
  }
  // Ends the job once; a failure to end it is not asked about again.
  void end() {
    if (ended_) return;
    // Set before EndDoc, so that a throwing EndDoc still counts as the one attempt.
    ended_ = true;
    try {
      p_.EndDoc();
    } catch (const PrintFault&) {
    }
  }
  // Events are handled first so that a cancel waiting in the queue can reach Print_Cancel before
  // it is read. Unlike Cancel after a failure, this leaves Dialog_Result alone.
  bool cancelled() {
    nv::platform::process_events();
    if (print_state().Print_Cancel != -1) return false;
    end();
    return true;
  }

 private:
  ReportPrinter& p_;
  bool notes_;
  bool ended_ = false;
};

}  // namespace

void Print_Notes(ReportPrinter& p, const std::string& title, const std::string& text) {
  if (text.empty()) return;
  Job job(p, true);
  ReportPageSetup page;
  bool room = false;
  if (!job.step([&] { room = Setup_Report_Printer(p, page); })) return;
  if (!room) {
    job.end();
    return;
  }
  if (print_state().Print_Cancel == -1) return job.end();
  const int16_t lines = page.Lines_Per_Page;
  const float bottom_line = page.Top_Margin + page.Printable_Height - page.Line_Height;
  size_t next = 0;
  bool done = false;
  // The paragraph being wrapped, and whether one is under way.
  std::string rest;
  // Stays true between calls while part of a paragraph is left, even across a page break; the text
  // is used up only when done is set and this is false.
  bool wrapping = false;
  auto next_line = [&]() -> std::string {
    if (!wrapping) {
      const size_t cr = text.find('\r', next);
      if (cr == std::string::npos) {
        rest = text.substr(next);
        done = true;
      } else {
        rest = text.substr(next, cr - next);
        // Steps over CR LF as one break, and over a CR standing alone as well.
        next = cr + (cr + 1 < text.size() && text[cr + 1] == '\n' ? 2 : 1);
      }
      wrapping = true;
    }
    if (p.TextWidth(rest) <= page.Printable_Width) {
      wrapping = false;
      return std::move(rest);
    }
    size_t fit = 0;
    while (fit < rest.size() && p.TextWidth(rest.substr(0, fit + 1)) <= page.Printable_Width) ++fit;
    // With room for 8 characters, "alpha beta" has fit 8 and its space at 5, so cut is 6: "alpha "
    // is printed and "beta" stays in rest. With no space the cut falls at fit, but takes at least
    // one character, or the loop would never end on a very narrow page.
    const size_t space = fit > 0 ? rest.rfind(' ', fit - 1) : std::string::npos;
    const size_t cut = space == std::string::npos ? std::max<size_t>(fit, 1) : space + 1;
    std::string line = rest.substr(0, cut);
    rest.erase(0, cut);
    return line;
  };
  // The text after a closing carriage return still makes its (empty) last
  // paragraph, so "x" CR LF prints two lines.
  for (int32_t page_no = 1;; ++page_no) {
    Show_Print_Status(" Printing - Page:" + signed_number(page_no));
    nv::platform::process_events();
    if (!job.step([&] { Print_Report_Title(p, title, 1); })) return;
    // A page takes one line fewer than Lines_Per_Page.
    for (int16_t n = 1; n <= lines - 1 && !(done && !wrapping); ++n) {
      const std::string line = next_line();
      if (!job.step([&] {
            p.CurrentX = page.Left_Margin;
            p.Print(line);
          }))
        return;
    }
    if (setting(18) != 0) {
      const std::string label = "Notes - Page " + std::to_string(page_no);
      if (!job.step([&] {
            p.CurrentX = page.Left_Margin + page.Printable_Width - p.TextWidth(label);
            p.CurrentY = bottom_line;
            p.Print(label, false);
          }))
        return;
    }
    // Leaving before NewPage keeps a blank sheet from following the last page.
    if (done && !wrapping) break;
    if (!job.step([&] { p.NewPage(); })) return;
    if (job.cancelled()) return;
  }
  // Goes through step, so here a failure to end the job is asked about, unlike in end().
  job.step([&] { p.EndDoc(); });
}

void Print_Text_Pages(ReportPrinter& p, const std::string& title, const std::string& page_label,
                      const std::string& text) {
  Job job(p, false);
  ReportPageSetup page;
  bool room = false;
  if (!job.step([&] { room = Setup_Report_Printer(p, page); })) return;
  if (!room) return job.end();
  if (print_state().Print_Cancel == -1) return job.end();
  const float h = page.Line_Height;
  const int16_t lines_per_page = page.Lines_Per_Page;
  const float right = page.Left_Margin + page.Printable_Width;
  // A line longer than the paper is wide goes on to the lines below it,
  // never off the page.
  std::vector<std::string> lines;
  const auto wrapped = [&](const std::string& line) {
    for (std::string& part :
         Wrap_To_Width(line, page.Printable_Width, [&](const std::string& t) { return p.TextWidth(t); }))
      lines.push_back(std::move(part));
  };
  for (size_t at = 0;;) {
    const size_t cr = text.find('\r', at);
    if (cr == std::string::npos) {
      if (at < text.size()) wrapped(text.substr(at));
      break;
    }
    wrapped(text.substr(at, cr - at));
    // Counts on CR LF after every line. A closing CR LF adds no empty line here, unlike in
    // Print_Notes.
    at = cr + 2;
    if (at >= text.size()) break;
  }
  const int32_t pages = Round_Up_Value(static_cast<double>(lines.size()) / lines_per_page);
  int16_t repeats = 1;
  // With entry 34 on and 36 at 2, pages come out 1, 1, 2, 2; at 0 the copy loop never runs and the
  // job ends with nothing printed.
  if (setting(34) != 0) nv::platform::to_int16_half_even(setting(36), repeats);
  size_t next = 0;
  for (int32_t page_no = 1; page_no <= pages; ++page_no) {
    const size_t first = next;
    for (int16_t copy = 1; copy <= repeats; ++copy) {
      // Each copy goes back to the page's first line; the last copy leaves next at the start of
      // the following page.
      next = first;
      float y0 = 0;
      if (!job.step([&] {
            Print_Report_Title(p, title, 1);
            y0 = static_cast<float>(p.CurrentY);
          }))
        return;
      for (int16_t k = 1; k <= lines_per_page; ++k) {
        if (next < lines.size()) {
          const std::string& line = lines[next];
          if (!job.step([&] {
                p.CurrentX = page.Left_Margin;
                // Placed from y0 rather than from the previous line, so a retried line lands in
                // the same spot.
                p.CurrentY = y0 + k * h;
                p.Print(line, false);
              }))
            return;
          ++next;
        }
        if (job.cancelled()) return;
      }
      if (setting(18) != 0) {
        const std::string label = page_label + " Page " + std::to_string(page_no);
        if (!job.step([&] {
              p.CurrentX = right - p.TextWidth(label);
              p.CurrentY = page.Top_Margin + page.Printable_Height - h;
              p.Print(label, false);
            }))
          return;
      }
      // One job for every page and copy: a new page unless this is the last.
      const bool last = page_no == pages && copy == repeats;
      // Three pages in two copies make six sheets and five NewPage calls.
      if (!last && !job.step([&] { p.NewPage(); })) return;
      if (job.cancelled()) return;
    }
  }
  job.end();
}

// Prints nothing when Report_Printer gives no printer.
void Print_Notes(const std::string& title, const std::string& text) {
  if (ReportPrinter* p = Report_Printer()) Print_Notes(*p, title, text);
}

}  // namespace nv::output
