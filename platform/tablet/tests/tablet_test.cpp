// The tablet layer: the inert backend reports no tablet; the fake replays
// its script one packet a poll and counts opens and closes.
#include "platform/tablet/tablet.h"

#include <gtest/gtest.h>

namespace nv::platform::tablet {
namespace {

TEST(Tablet, InertBackendHasNoTablet) {
  set_backend(nullptr);
  Context c;
  Axis a;
  EXPECT_FALSE(backend().default_context(c));
  EXPECT_FALSE(backend().axis(kAxisX, a));
  EXPECT_EQ(backend().open(nullptr, c, true), 0u);
  EXPECT_FALSE(backend().next_packet(1).has_value());
}

TEST(Tablet, FakeReplaysItsScript) {
  auto f = std::make_unique<FakeBackend>();
  FakeBackend* fake = f.get();
  f->press(10, 20, 1, 2);
  set_backend(std::move(f));
  Context c;
  ASSERT_TRUE(backend().default_context(c));
  const Handle h = backend().open(nullptr, c, true);
  ASSERT_NE(h, 0u);
  EXPECT_FALSE(backend().next_packet(h).has_value());
  EXPECT_FALSE(backend().next_packet(h).has_value());
  const auto p = backend().next_packet(h);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->buttons, 1u);
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->y, 20);
  EXPECT_FALSE(backend().next_packet(h).has_value());  // past the end: nothing, ever
  backend().close(h);
  EXPECT_EQ(fake->opens, 1);
  EXPECT_EQ(fake->closes, 1);
  EXPECT_EQ(fake->polls, 4);
  fake->open_fails = true;
  EXPECT_EQ(backend().open(nullptr, c, true), 0u);
  set_backend(nullptr);
}

}  // namespace
}  // namespace nv::platform::tablet
