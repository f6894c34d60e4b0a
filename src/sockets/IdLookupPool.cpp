/*
 * Runs reverse lookups on detached workers that share TState through a shared_ptr, so the state
 * outlives the pool while any worker runs. Start files a ticket with an empty outcome and queues
 * its address; a worker fills the outcome and signals Ended. Await hands the outcome over and
 * erases the ticket; Forget erases it, so a late outcome is dropped.
 */
#include "sockets/IdLookupPool.h"

#include "sockets/IdBlockingCall.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

struct TIdLookupPool::TState {
  TLookup Lookup;
  int Limit = 0;

  std::mutex Lock;
  std::condition_variable Ended;
  std::deque<std::pair<TIdLookupTicket, QString>> Queue;
  // Every ticket not yet collected or forgotten; empty while under way.
  std::map<TIdLookupTicket, std::optional<TIdHostNameOutcome>> Outcomes;
  TIdLookupTicket Next = 0;
  int Workers = 0;
  int Busy = 0;
  // Peak of Busy; lookups made on the starting thread never count.
  int MostBusy = 0;
  bool Closed = false;
};

namespace {

TIdHostNameOutcome LookUp(const TIdLookupPool::TLookup &lookup, const QString &address) {
  TIdHostNameOutcome outcome;
  try {
    outcome.Name = lookup(address);
  } catch (...) {
    outcome.Error = std::current_exception();
  }
  return outcome;
}

} // namespace

void TIdLookupPool::Work(const std::shared_ptr<TState> &state) {
  std::unique_lock lock(state->Lock);
  // Workers drops under the same lock as this check, so a Start queueing afterwards sees room and
  // starts a new worker.
  while (!state->Closed && !state->Queue.empty()) {
    auto [ticket, address] = std::move(state->Queue.front());
    state->Queue.pop_front();
    ++state->Busy;
    state->MostBusy = std::max(state->MostBusy, state->Busy);
    // The lock stays free during the lookup, so others can start, await or forget meanwhile.
    lock.unlock();
    TIdHostNameOutcome outcome = LookUp(state->Lookup, address);
    lock.lock();
    --state->Busy;
    // A ticket forgotten during the lookup is gone, so its outcome is dropped.
    if (const auto found = state->Outcomes.find(ticket); found != state->Outcomes.end())
      found->second = std::move(outcome);
    state->Ended.notify_all();
  }
  --state->Workers;
}

TIdLookupPool::TIdLookupPool(TLookup lookup, int workers) : FState(std::make_shared<TState>()) {
  FState->Lookup = std::move(lookup);
  // A negative count acts as 0.
  FState->Limit = std::max(workers, 0);
}

TIdLookupPool::~TIdLookupPool() {
  std::lock_guard lock(FState->Lock);
  FState->Closed = true;
  // Running lookups finish and their workers leave; the state lives on in them.
  FState->Queue.clear();
}

TIdLookupTicket TIdLookupPool::Start(const QString &address) {
  std::unique_lock lock(FState->Lock);
  const TIdLookupTicket ticket = ++FState->Next;
  if (FState->Limit == 0) {
    // Filed as under way before the lock is released, so a concurrent Await sees it pending rather
    // than unknown.
    FState->Outcomes[ticket].reset();
    lock.unlock();
    TIdHostNameOutcome outcome = LookUp(FState->Lookup, address);
    lock.lock();
    FState->Outcomes[ticket] = std::move(outcome);
    return ticket;
  }
  FState->Outcomes[ticket].reset();
  FState->Queue.emplace_back(ticket, address);
  // With Limit 2 and three Starts in a row, two workers begin and the third address waits for
  // whichever finishes first.
  if (FState->Workers < FState->Limit) {
    ++FState->Workers;
    std::thread(Work, FState).detach();
  }
  return ticket;
}

bool TIdLookupPool::Await(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome) {
  const auto ended = [&] {
    const auto found = FState->Outcomes.find(ticket);
    return found == FState->Outcomes.end() || found->second.has_value();
  };
  {
    std::unique_lock lock(FState->Lock);
    // The wait takes its own lock inside the runner, which may run it elsewhere; the outer lock is
    // released meanwhile.
    if (!ended() && ms > 0) {
      lock.unlock();
      IdRunBlocking([&] {
        std::unique_lock waiting(FState->Lock);
        FState->Ended.wait_for(waiting, std::chrono::milliseconds(ms), ended);
      });
      lock.lock();
    }
    const auto found = FState->Outcomes.find(ticket);
    // An unknown ticket, or one already collected or forgotten, ends with an invalid_argument
    // outcome.
    if (found == FState->Outcomes.end()) {
      outcome = {QString(), std::make_exception_ptr(std::invalid_argument("no such lookup"))};
      return true;
    }
    // Still under way after the wait: false, and the ticket stays.
    if (!found->second)
      return false;
    outcome = std::move(*found->second);
    FState->Outcomes.erase(found);
  }
  return true;
}

void TIdLookupPool::Forget(TIdLookupTicket ticket) {
  std::lock_guard lock(FState->Lock);
  FState->Outcomes.erase(ticket);
  const auto queued = std::find_if(FState->Queue.begin(), FState->Queue.end(),
                                   [&](const auto &entry) { return entry.first == ticket; });
  // A lookup already running continues; Work drops its outcome.
  if (queued != FState->Queue.end())
    FState->Queue.erase(queued);
}

int TIdLookupPool::MostAtOnce() const {
  std::lock_guard lock(FState->Lock);
  return FState->MostBusy;
}
