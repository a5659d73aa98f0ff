// A small HTTP server on 127.0.0.1 for the map tests, run by the test's own
// event loop: each request's path goes to the test's handler, whose answer
// is sent after its delay, or never. Nothing is asked of any other address.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nv::background::test {

struct ServedAnswer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  int delay_ms = 0;
  bool silent = false;   // the connection is held open and nothing is said
  std::string location;  // a redirect's target
};

// A 256-pixel tile of one colour (0xAARRGGBB), as PNG.
inline std::string solid_png(uint32_t colour) {
  QImage t(256, 256, QImage::Format_RGB32);
  t.fill(colour);
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  t.save(&out, "PNG");
  return bytes.toStdString();
}

class LoopbackServer {
 public:
  std::function<ServedAnswer(const std::string& path)> handler;
  std::vector<std::string> paths;  // every request, in order

  LoopbackServer() {
    server_ = std::make_unique<QTcpServer>();
    server_->listen(QHostAddress::LocalHost, 0);
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
      while (QTcpSocket* s = server_->nextPendingConnection()) serve(s);
    });
  }
  ~LoopbackServer() {
    for (auto& s : held_)
      if (s) s->abort();
  }
  // "http://127.0.0.1:port"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(server_->serverPort()); }

 private:
  void serve(QTcpSocket* s) {
    held_.emplace_back(s);
    auto request = std::make_shared<QByteArray>();
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
      request->append(s->readAll());
      const qsizetype end = request->indexOf("\r\n\r\n");
      if (end < 0) return;
      const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
      request->remove(0, end + 4);
      const std::string path = line.size() > 1 ? line[1].toStdString() : std::string();
      paths.push_back(path);
      const ServedAnswer a = handler ? handler(path) : ServedAnswer{404, "", "text/plain"};
      if (a.silent) return;
      QPointer<QTcpSocket> to(s);
      auto send = [to, a] {
        if (!to) return;
        std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.content_type +
                           "\r\nContent-Length: " + std::to_string(a.body.size()) + "\r\n";
        if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
        head += "Connection: close\r\n\r\n";
        to->write(QByteArray::fromStdString(head + a.body));
        to->disconnectFromHost();
      };
      if (a.delay_ms > 0)
        QTimer::singleShot(a.delay_ms, s, send);
      else
        send();
    });
  }

  std::unique_ptr<QTcpServer> server_;
  std::vector<QPointer<QTcpSocket>> held_;
};

}  // namespace nv::background::test
