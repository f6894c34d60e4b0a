#include "sockets/IdStack.h"

#include "sockets/IdException.h"

#include <QStringList>

#include <mutex>

namespace {

std::mutex GStackLock;
int GStackUsage = 0;
std::unique_ptr<TIdStack> GStackInstance;
TIdStack::TFactory GStackFactory;

} // namespace

std::unique_ptr<TIdStack> CreateLinuxStack(); // IdStackLinux.cpp

bool TIdStack::IsDottedQuad(const QString &text) {
  const auto parts = text.split(u'.');
  if (parts.size() != 4)
    return false;
  for (const auto &part : parts) {
    if (part.isEmpty())
      return false;
    int value = 0;
    for (QChar c : part) {
      if (c < u'0' || c > u'9')
        return false;
      value = value * 10 + (c.unicode() - u'0');
      if (value > 255)
        return false;
    }
  }
  return true;
}

QString TIdStack::HostToAddress(const QString &host) {
  if (host.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("127.0.0.1");
  if (IsDottedQuad(host))
    return host;
  return ResolveHost(host);
}

TIdStack *TIdStack::Acquire() {
  std::lock_guard lock(GStackLock);
  if (GStackUsage == 0) {
    GStackInstance = GStackFactory ? GStackFactory() : CreateLinuxStack();
  }
  ++GStackUsage;
  return GStackInstance.get();
}

void TIdStack::Release() {
  std::lock_guard lock(GStackLock);
  if (GStackUsage > 0 && --GStackUsage == 0)
    GStackInstance.reset();
}

TIdStack *TIdStack::Instance() {
  std::lock_guard lock(GStackLock);
  return GStackInstance.get();
}

void TIdStack::SetFactory(TFactory factory) {
  std::lock_guard lock(GStackLock);
  GStackFactory = std::move(factory);
}
