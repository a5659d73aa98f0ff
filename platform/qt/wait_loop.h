// The one loop every wait of the program sleeps in: a nested event loop in
// Qt's dispatcher (never a spin) that ends when its condition holds, or as
// an abort when its window goes or the application quits.
#pragma once

#include <QObject>
#include <functional>

namespace nv::platform {

// Sleeps in Qt's dispatcher until `done` holds. False when the loop ended
// otherwise: the application quits or `window` goes away.
bool run_wait_loop(const std::function<bool()>& done, QObject* window = nullptr);

}  // namespace nv::platform
