// The map service's addresses and its address search: plain http only to
// this machine, the search address filled, the geocoders' two common
// answer forms read and everything else refused, and searches served from
// 127.0.0.1 that answer, answer late, fail, talk nonsense, redirect or say
// nothing, each over within the time-out.
#include "platform/mapservice/map_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>

#include "background/tests/loopback_server.h"
#include "shell/tests/shell_test_support.h"

namespace nv::background::test {
namespace {

using nv::platform::allowed_map_address;

TEST(MapServiceAddresses, PlainHttpOnlyToThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"https://tiles.example/1/2/3.png", true},
      {"file:///tmp/tiles/1/2/3.png", true},
      {"http://127.0.0.1:8080/1/2/3.png", true},
      {"http://localhost/search?q=A", true},
      {"http://LOCALHOST:99/x", true},
      {"http://tiles.example/1/2/3.png", false},
      {"http://127.0.0.1.tiles.example/x", false},
      {"http://localhost@tiles.example/x", false},
      {"http://10.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"127.0.0.1/x", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(allowed_map_address(url), allowed) << url;
  EXPECT_EQ(nv::platform::xyz_tile_url("http://127.0.0.1:81/{z}/{x}/{y}.png?k={key}", "a b", 3, 4, 5),
            "http://127.0.0.1:81/3/4/5.png?k=a%20b");
  EXPECT_EQ(nv::platform::xyz_tile_url("http://tiles.example/{z}/{x}/{y}.png", "", 3, 4, 5), "");
  // The address with its blanks written as "+" stays so; the rest is encoded.
  EXPECT_EQ(
      nv::platform::geocoder_url("https://find.example/?q={query}&k={key}", "k&1", "10+DOWNING ST/\xC9"),
      "https://find.example/?q=10+DOWNING%20ST%2F%C3%89&k=k%261");
  EXPECT_EQ(nv::platform::geocoder_url("https://find.example/?q=", "", "A"), "");  // no {query}
  EXPECT_EQ(nv::platform::geocoder_url("http://find.example/?q={query}", "", "A"), "");
}

TEST(MapServiceAnswers, TheCommonFormsAndNothingElse) {
  struct Case {
    const char* json;
    bool ok;
    double lon, lat;
  };
  const Case cases[] = {
      {R"([{"place_id":1,"lat":"51.5034","lon":"-0.1276","name":"x"},{"lat":"1","lon":"2"}])", true, -0.1276,
       51.5034},
      {R"({"lat":51.5,"lon":-0.12})", true, -0.12, 51.5},
      {R"({"lat":" -33.86 ","lng":151.2})", true, 151.2, -33.86},
      {R"([])", false},
      {R"([1,2])", false},
      {R"({"lat":"abc","lon":"1"})", false},
      {R"({"lat":"1,5","lon":"2"})", false},  // a decimal comma is no number
      {R"({"lat":91,"lon":0})", false},
      {R"({"lat":10,"lon":-181})", false},
      {R"({"lat":"1e999","lon":"0"})", false},
      {R"({"lon":1})", false},
      {R"({"lat":null,"lon":1})", false},
      {"<html>Service Unavailable</html>", false},
      {R"({"lat":1,"lon":2)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    double lon = 7, lat = 8;
    EXPECT_EQ(nv::platform::read_geocoder_answer(c.json, lon, lat), c.ok) << c.json;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(lon, c.lon) << c.json;
      EXPECT_DOUBLE_EQ(lat, c.lat) << c.json;
    } else {
      EXPECT_EQ(lon, 7) << c.json;  // a refused answer leaves the place alone
    }
  }
}

TEST(MapServiceSearch, ServedAnswersEachOverWithinTheTimeOut) {
  nv::shell::test::app();
  LoopbackServer server;
  const std::string place = R"([{"lat":"51.5034","lon":"-0.1276"}])";
  server.handler = [&](const std::string& path) -> ServedAnswer {
    const auto has = [&path](const char* q) {
      return path.find(std::string("q=") + q + "&") != std::string::npos;
    };
    if (has("GOOD")) return {200, place};
    if (has("SLOW")) return {200, place, "application/json", 300};
    if (has("LATE")) return {200, place, "application/json", 4000};
    if (has("SILENT")) return {200, "", "", 0, true};
    if (has("GARBAGE")) return {200, "<html>oops</html>", "text/html"};
    if (has("MOVED")) return {302, "", "text/plain", 0, false, server.base() + "/s?q=GOOD&k=K"};
    if (has("AWAY")) return {302, "", "text/plain", 0, false, "http://192.0.2.1/s?q=GOOD&k=K"};
    return {404, "not found", "text/plain"};
  };
  nv::platform::XyzSettings s;
  s.search_template = server.base() + "/s?q={query}&k={key}";
  s.search_key = "K EY";
  s.timeout_ms = 1500;
  auto service = nv::platform::make_xyz_map_service(s);
  EXPECT_TRUE(service->can_locate());
  struct Case {
    const char* address;
    bool located;
  };
  const Case cases[] = {{"GOOD", true},     {"SLOW", true},    {"MOVED", true}, {"MISSING", false},
                        {"GARBAGE", false}, {"SILENT", false}, {"LATE", false}, {"AWAY", false}};
  for (const Case& c : cases) {
    double lon = 0, lat = 0;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(service->locate(c.address, lon, lat), c.located) << c.address;
    EXPECT_LT(t.elapsed(), 2500) << c.address;
    if (c.located) {
      EXPECT_DOUBLE_EQ(lon, -0.1276) << c.address;
      EXPECT_DOUBLE_EQ(lat, 51.5034) << c.address;
    }
  }
  ASSERT_FALSE(server.paths.empty());
  EXPECT_EQ(server.paths.front(), "/s?q=GOOD&k=K%20EY");
  // The redirect away was not followed: every request came here, and the
  // one moved here was.
  size_t good = 0;
  for (const std::string& p : server.paths) good += p.find("q=GOOD") != std::string::npos ? 1 : 0;
  EXPECT_EQ(good, 2u);
  // No search set, or none to this machine over plain http: nothing asked.
  const size_t asked = server.paths.size();
  s.search_template.clear();
  auto none = nv::platform::make_xyz_map_service(s);
  double lon = 0, lat = 0;
  EXPECT_FALSE(none->can_locate());
  EXPECT_FALSE(none->locate("GOOD", lon, lat));
  s.search_template = "http://find.example/s?q={query}";
  EXPECT_FALSE(nv::platform::make_xyz_map_service(s)->locate("GOOD", lon, lat));
  EXPECT_FALSE(nv::platform::make_null_map_service()->can_locate());
  EXPECT_EQ(server.paths.size(), asked);
}

}  // namespace
}  // namespace nv::background::test
