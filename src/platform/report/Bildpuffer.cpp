#include "platform/report/Bildpuffer.h"

#include "platform/common/Programmzustand.h"

#include <mutex>
#include <vector>

namespace platform::report {

namespace {

// Documents are filled on a thread of their own and end on the window's.
struct Bildpufferablage {
  std::mutex sperre;
  std::vector<QByteArray> frei; // each empty, its capacity kept
  qint64 bytes = 0;
};

void behalten(Bildpufferablage& ablage, QByteArray& puffer) {
  // Detached: no other document, request or copy holds it (a view holds no memory of its own).
  if (!puffer.isDetached() || puffer.capacity() == 0 || ablage.bytes + puffer.capacity() > maxBildpufferBytes)
    return;
  puffer.resize(0); // keeps the capacity, unlike clear()
  ablage.bytes += puffer.capacity();
  ablage.frei.push_back(std::move(puffer));
}

} // namespace

QByteArray bildpufferNehmen(qsizetype groesse) {
  Bildpufferablage& ablage = Programmzustand::Einzeln<Bildpufferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  auto passend = ablage.frei.end();
  for (auto it = ablage.frei.begin(); it != ablage.frei.end(); ++it)
    if (it->capacity() >= groesse && it->capacity() <= groesse + groesse / 4 &&
        (passend == ablage.frei.end() || it->capacity() < passend->capacity()))
      passend = it;
  if (passend == ablage.frei.end())
    return {};
  QByteArray puffer = std::move(*passend);
  ablage.frei.erase(passend);
  ablage.bytes -= puffer.capacity();
  return puffer;
}

void bildpufferBehalten(Bilddateien&& dateien) {
  Bildpufferablage& ablage = Programmzustand::Einzeln<Bildpufferablage>();
  const std::lock_guard<std::mutex> gesperrt(ablage.sperre);
  for (auto* bilder : {&dateien.werte, &dateien.verweise})
    for (Bilddatei& d : *bilder)
      behalten(ablage, d.bytes);
}

} // namespace platform::report
