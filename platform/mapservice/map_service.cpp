#include "platform/mapservice/map_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/vb_file.h"

namespace nv::platform {
namespace {

class NullMapService : public MapService {
 public:
  const MapTile* tile(int, int32_t, int32_t) override { return nullptr; }
  bool locate(const std::string&, double&, double&) override { return false; }
  bool can_locate() const override { return false; }
};

// A geocoder's answer is a few lines: anything much longer is not one.
constexpr qint64 kMaxAnswer = 1 << 20;

// A redirect is followed only to an address that may be asked itself.
QNetworkReply* get(QNetworkAccessManager& net, const std::string& url) {
  QNetworkRequest request{QUrl(QString::fromStdString(url))};
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply* reply = net.get(request);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
    if (allowed_map_address(to.toString().toStdString()))
      emit reply->redirectAllowed();
    else
      reply->abort();
  });
  return reply;
}

bool coordinate(const QJsonValue& v, double& out) {
  bool ok = v.isDouble();
  if (ok)
    out = v.toDouble();
  else if (v.isString())
    out = v.toString().trimmed().toDouble(&ok);
  return ok && std::isfinite(out);
}

void replace_all(std::string& s, const std::string& what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

bool to_tile(const QImage& picture, MapTile& out) {
  if (picture.isNull()) return false;
  const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
  out.width = img.width();
  out.height = img.height();
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    std::copy(row, row + out.width, out.pixels.begin() + ptrdiff_t(y) * out.width);
  }
  return true;
}

class XyzMapService : public MapService {
 public:
  explicit XyzMapService(XyzSettings s) : s_(std::move(s)) {}
  ~XyzMapService() override {
    for (auto& [key, reply] : replies_)
      if (reply) reply->abort();
  }

  const MapTile* tile(int z, int32_t x, int32_t y) override {
    const Key k{z, x, y};
    auto it = tiles_.find(k);
    if (it != tiles_.end()) return it->second.state == State::Ready ? &it->second.tile : nullptr;
    Entry& e = tiles_[k];
    // A tile kept from an earlier run is on the local disk: no request.
    const QString cached = cache_path(k);
    if (!cached.isEmpty() && QFileInfo::exists(cached) && to_tile(QImage(cached), e.tile)) {
      e.state = State::Ready;
      return &e.tile;
    }
    const std::string url = xyz_tile_url(s_.url_template, s_.key, z, x, y);
    if (url.empty() || QCoreApplication::instance() == nullptr) {
      e.state = State::Failed;
      return nullptr;
    }
    if (!net_) net_ = std::make_unique<QNetworkAccessManager>();
    QNetworkReply* reply = get(*net_, url);
    e.state = State::Pending;
    replies_[k] = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, k, reply] { finished(k, reply); });
    return nullptr;
  }

  // Waits for the answer, taking no input meanwhile, at most the time-out:
  // a service that never answers costs a few seconds, not the program.
  bool locate(const std::string& address, double& lon, double& lat) override {
    const std::string url = geocoder_url(s_.search_template, s_.search_key, address);
    if (address.empty() || url.empty() || QCoreApplication::instance() == nullptr) return false;
    if (!net_) net_ = std::make_unique<QNetworkAccessManager>();
    QPointer<QNetworkReply> reply = get(*net_, url);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [r = reply.data()](qint64 got, qint64) {
      if (got > kMaxAnswer) r->abort();
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
      timer.start(std::max(s_.timeout_ms, 1));
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!reply) return false;
    const bool answered = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray body = answered ? reply->read(kMaxAnswer) : QByteArray();
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
    return answered && read_geocoder_answer(body.toStdString(), lon, lat);
  }
  bool can_locate() const override { return !s_.search_template.empty(); }

  int pending() const override { return int(replies_.size()); }

 private:
  enum class State { Pending, Ready, Failed };
  using Key = std::tuple<int, int32_t, int32_t>;
  struct Entry {
    State state = State::Pending;
    MapTile tile;
  };

  QString cache_path(const Key& k) const {
    if (s_.cache_folder.empty()) return {};
    const auto [z, x, y] = k;
    return QString::fromStdString(s_.cache_folder) + QString("/%1/%2/%3.png").arg(z).arg(x).arg(y);
  }

  void finished(const Key& k, QNetworkReply* reply) {
    replies_.erase(k);
    reply->deleteLater();
    Entry& e = tiles_[k];
    const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    QImage picture;
    if (!bytes.isEmpty() && picture.loadFromData(bytes) && to_tile(picture, e.tile)) {
      e.state = State::Ready;
      const QString path = cache_path(k);
      if (!path.isEmpty() && !QUrl(reply->url()).isLocalFile()) {
        QDir().mkpath(QFileInfo(path).path());
        // Through the one writer, so a link in the cache is replaced, never
        // written through.
        const std::string at = QFile::encodeName(path).toStdString();
        if (!nv::platform::replace_file_contents(at, std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
          // Not kept: the tile is only fetched again next run.
        }
      }
    } else {
      e.state = State::Failed;  // stays blank: no request again this run
    }
    if (arrived) arrived();
  }

  XyzSettings s_;
  std::unique_ptr<QNetworkAccessManager> net_;
  std::map<Key, Entry> tiles_;
  std::map<Key, QPointer<QNetworkReply>> replies_;
};

}  // namespace

std::unique_ptr<MapService> make_null_map_service() { return std::make_unique<NullMapService>(); }
std::unique_ptr<MapService> make_xyz_map_service(const XyzSettings& settings) {
  return std::make_unique<XyzMapService>(settings);
}

bool allowed_map_address(const std::string& url) {
  if (url.rfind("file://", 0) == 0 || url.rfind("https://", 0) == 0) return true;
  if (url.rfind("http://", 0) != 0) return false;
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  const QString host = u.host().toLower();
  return u.isValid() && (host == "127.0.0.1" || host == "localhost");
}

std::string xyz_tile_url(const std::string& url_template, const std::string& key, int z, int32_t x,
                         int32_t y) {
  std::string s = url_template;
  replace_all(s, "{z}", std::to_string(z));
  replace_all(s, "{x}", std::to_string(x));
  replace_all(s, "{y}", std::to_string(y));
  replace_all(s, "{key}", QUrl::toPercentEncoding(QString::fromStdString(key)).toStdString());
  return allowed_map_address(s) ? s : std::string();
}

std::string geocoder_url(const std::string& search_template, const std::string& key,
                         const std::string& query) {
  if (search_template.find("{query}") == std::string::npos) return {};
  std::string s = search_template;
  replace_all(s, "{key}", QUrl::toPercentEncoding(QString::fromStdString(key)).toStdString());
  // The address is the program's Latin-1 text; "+" stands for a blank, as
  // the addresses of the search prompts are written.
  replace_all(s, "{query}", QUrl::toPercentEncoding(QString::fromLatin1(query.c_str()), "+").toStdString());
  return allowed_map_address(s) ? s : std::string();
}

bool read_geocoder_answer(const std::string& json, double& lon, double& lat) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  if (error.error != QJsonParseError::NoError) return false;
  QJsonObject place;
  if (doc.isArray()) {
    if (doc.array().isEmpty() || !doc.array().first().isObject()) return false;
    place = doc.array().first().toObject();
  } else if (doc.isObject()) {
    place = doc.object();
  } else {
    return false;
  }
  double x = 0, y = 0;
  const QJsonValue east = place.contains("lon") ? place.value("lon") : place.value("lng");
  if (!coordinate(east, x) || !coordinate(place.value("lat"), y)) return false;
  if (std::fabs(x) > 180 || std::fabs(y) > 90) return false;
  lon = x, lat = y;
  return true;
}

}  // namespace nv::platform
