// Paged text reports: the model notes with word wrap, and a text printed
// line by line with lines cut at the right margin and collated copies.
// Each opens one print job and ends it when the text is done; a printer
// failure asks to retry the step or cancel the job.
#pragma once

#include <string>

namespace nv::platform {
class ReportPrinter;
}

namespace nv::output {

void Print_Notes(nv::platform::ReportPrinter& p, const std::string& title, const std::string& text);
void Print_Text_Pages(nv::platform::ReportPrinter& p, const std::string& title, const std::string& page_label,
                      const std::string& text);

// The notes printed on the current printer (the notes window's print).
void Print_Notes(const std::string& title, const std::string& text);

}  // namespace nv::output
