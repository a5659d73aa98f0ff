// The digitizing tablet as the editor sees it: the device's default
// logical context and its X and Y axis records, a context opened on a
// window, and its packets (buttons, X and Y) read one at a time.
//
// Linux has no common tablet interface of this kind. The program uses the
// inert backend, which reports no tablet; tests install the fake, which
// replays a script of packets.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace nv::platform::tablet {

// The fields of the logical context the editor reads or sets.
struct Context {
  char lcName[40] = {};
  uint32_t lcOptions = 0;
  uint32_t lcMsgBase = 0;
  uint32_t lcPktData = 0;
  uint32_t lcPktMode = 0;
  uint32_t lcMoveMask = 0;
  uint32_t lcBtnDnMask = 0;
  uint32_t lcBtnUpMask = 0;
  int32_t lcInOrgX = 0, lcInOrgY = 0;
  int32_t lcInExtX = 0, lcInExtY = 0;
  int32_t lcOutOrgX = 0, lcOutOrgY = 0;
  int32_t lcOutExtX = 0, lcOutExtY = 0;
};

// One axis of the device; the resolution is 16.16 fixed point.
struct Axis {
  int32_t axMin = 0, axMax = 0;
  uint32_t axUnits = 0;
  int32_t axResolution = 0;
};

struct Packet {
  uint32_t buttons = 0;  // bit n set while button n is down
  int32_t x = 0, y = 0;
};

inline constexpr uint32_t kMessagesOption = 0x0004;
inline constexpr uint32_t kDefaultMessageBase = 0x7FF0;
inline constexpr uint32_t kButtonsXY = 0x1C0;
enum AxisKind { kAxisX = 12, kAxisY = 13 };

using Handle = uintptr_t;  // 0: no context

class Backend {
 public:
  virtual ~Backend() = default;
  // False when there is no tablet.
  virtual bool default_context(Context& out) = 0;
  virtual bool axis(AxisKind which, Axis& out) = 0;
  virtual Handle open(void* window, const Context& spec, bool enabled) = 0;
  virtual void close(Handle h) = 0;
  // The oldest queued packet of the context; nothing when none is queued.
  virtual std::optional<Packet> next_packet(Handle h) = 0;
};

// No tablet: every call fails.
class InertBackend : public Backend {
 public:
  bool default_context(Context&) override { return false; }
  bool axis(AxisKind, Axis&) override { return false; }
  Handle open(void*, const Context&, bool) override { return 0; }
  void close(Handle) override {}
  std::optional<Packet> next_packet(Handle) override { return std::nullopt; }
};

// A tablet that answers from a script: each poll takes the next entry, an
// empty entry meaning "nothing queued this time"; past the end nothing is
// ever queued. Opens and closes are counted.
class FakeBackend : public Backend {
 public:
  Context context;
  Axis x_axis{0, 30000, 0, 1000 << 16}, y_axis{0, 30000, 0, 1000 << 16};
  bool present = true;
  bool open_fails = false;
  std::deque<std::optional<Packet>> script;
  int opens = 0, closes = 0, polls = 0;
  Context opened_with;

  bool default_context(Context& out) override;
  bool axis(AxisKind which, Axis& out) override;
  Handle open(void* window, const Context& spec, bool enabled) override;
  void close(Handle h) override;
  std::optional<Packet> next_packet(Handle h) override;
  // Queues a point pressed with the buttons, after `idle` empty polls.
  void press(int32_t x, int32_t y, uint32_t buttons, int idle = 0);
};

Backend& backend();
// Installs a backend (the inert one when given none); returns the previous.
std::unique_ptr<Backend> set_backend(std::unique_ptr<Backend> b);

}  // namespace nv::platform::tablet
