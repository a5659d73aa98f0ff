// The report window's part of the start-up wiring.
#pragma once

namespace nv::output {
void bind_reports_hooks();
}
