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
// The text, or its longest leading part that ends by the right edge when
// printed from x; at least its first character.
std::string Fit_Text_To_Width(nv::platform::ReportPrinter& p, float x, const std::string& text, float right);

// The notes printed on the current printer (the notes window's print).
void Print_Notes(const std::string& title, const std::string& text);

}  // namespace nv::output
