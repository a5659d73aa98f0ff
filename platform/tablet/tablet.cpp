/*
 * Owns the installed backend and implements the scripted fake. The slot starts with an inert
 * backend and gets another when null is installed, so backend() has an object to return.
 */
#include "platform/tablet/tablet.h"

namespace nv::platform::tablet {
namespace {

std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> b = std::make_unique<InertBackend>();
  return b;
}

}  // namespace

bool FakeBackend::default_context(Context& out) {
  if (!present) return false;
  out = context;
  return true;
}

bool FakeBackend::axis(AxisKind which, Axis& out) {
  if (!present) return false;
  out = which == kAxisX ? x_axis : y_axis;
  return true;
}

Handle FakeBackend::open(void*, const Context& spec, bool) {
  if (!present || open_fails) return 0;
  ++opens;
  opened_with = spec;
  // The running count serves as the handle: the first open gives 1, and 0 stays free to mean
  // refusal.
  return Handle(opens);
}

void FakeBackend::close(Handle h) {
  if (h != 0) ++closes;
}

std::optional<Packet> FakeBackend::next_packet(Handle h) {
  // Polls count even with handle 0 or an exhausted script.
  ++polls;
  if (h == 0 || script.empty()) return std::nullopt;
  std::optional<Packet> p = script.front();
  script.pop_front();
  return p;
}

void FakeBackend::press(int32_t x, int32_t y, uint32_t buttons, int idle) {
  // With idle 2, two polls come back empty and the third returns the packet.
  for (int i = 0; i < idle; ++i) script.push_back(std::nullopt);
  script.push_back(Packet{buttons, x, y});
}

Backend& backend() { return *slot(); }

std::unique_ptr<Backend> set_backend(std::unique_ptr<Backend> b) {
  std::unique_ptr<Backend> old = std::move(slot());
  slot() = b ? std::move(b) : std::make_unique<InertBackend>();
  return old;
}

}  // namespace nv::platform::tablet
