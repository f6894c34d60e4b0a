/*
 * Ties the socket services' lifetime to each component: construction acquires them, destruction
 * releases them.
 */
#include "sockets/IdComponent.h"

#include "sockets/IdStack.h"

TIdComponent::TIdComponent(QObject *owner) : QObject(owner) { TIdStack::Acquire(); }

TIdComponent::~TIdComponent() { TIdStack::Release(); }
