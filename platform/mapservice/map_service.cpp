#include "platform/mapservice/map_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <map>
#include <tuple>

namespace nv::platform {
namespace {

class NullMapService : public MapService {
 public:
  const MapTile* tile(int, int32_t, int32_t) override { return nullptr; }
  bool locate(const std::string&, double&, double&) override { return false; }
};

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
    QNetworkRequest request{QUrl(QString::fromStdString(url))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = net_->get(request);
    e.state = State::Pending;
    replies_[k] = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, k, reply] { finished(k, reply); });
    return nullptr;
  }

  bool locate(const std::string&, double&, double&) override { return false; }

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
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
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

std::string xyz_tile_url(const std::string& url_template, const std::string& key, int z, int32_t x,
                         int32_t y) {
  if (url_template.rfind("file://", 0) != 0 && url_template.rfind("https://", 0) != 0) return {};
  std::string s = url_template;
  replace_all(s, "{z}", std::to_string(z));
  replace_all(s, "{x}", std::to_string(x));
  replace_all(s, "{y}", std::to_string(y));
  replace_all(s, "{key}", QUrl::toPercentEncoding(QString::fromStdString(key)).toStdString());
  return s;
}

}  // namespace nv::platform
