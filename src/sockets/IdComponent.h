#pragma once

#include <QObject>

// Base of the network components. Making one acquires the socket services
// (the first brings them up, which may raise EIdException); destroying it
// releases them (the last takes them down).
class TIdComponent : public QObject {
  Q_OBJECT
public:
  explicit TIdComponent(QObject *owner = nullptr);
  ~TIdComponent() override;

  TIdComponent(const TIdComponent &) = delete;
  TIdComponent &operator=(const TIdComponent &) = delete;
};
