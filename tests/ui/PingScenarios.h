#pragma once

// The ping scenarios the main window's tests share: example.test on the
// simulated network, and the lines its pings write.

#include "GuiHarness.h"

#include <cstdint>
#include <functional>
#include <vector>

using TSetup = std::function<void(ZdrGuiTest::TWindowHarness &)>;
Q_DECLARE_METATYPE(TSetup)

namespace ZdrGuiTest {

inline QString Timeout(int echo) { return Reply(echo, 5000, "0.0.0.0", "No Response"); }

// example.test, 192.0.2.7, answering every echo after `delay` ms.
inline void ExampleHost(TWindowHarness &h, std::uint32_t delay = 12) {
  h.Net.AddHost("example.test", "192.0.2.7");
  h.Net.AddReverse("192.0.2.7", "example.test");
  h.Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, delay});
}

// example.test, silent on its own, answering the echoes that `delays`
// gives a time for (-1: lost).
inline TSetup AnswersAfter(std::vector<int> delays) {
  return [delays](TWindowHarness &h) {
    h.Net.AddHost("example.test", "192.0.2.7");
    h.Net.AddReverse("192.0.2.7", "example.test");
    std::vector<TScriptedAnswer> script;
    for (int delay : delays)
      script.push_back(delay < 0 ? TScriptedAnswer{}
                                 : TScriptedAnswer{EchoReplyFrom("192.0.2.7", 100), std::uint32_t(delay)});
    h.Script(script);
  };
}

inline const QString kBegin = QStringLiteral("---------- Beginning Ping for example.test [192.0.2.7] ----------");
inline const QString kEnd = QStringLiteral("---------- End of Ping for example.test ----------");
inline const QString kErrors = QStringLiteral("---------- Ping Ended Due to Errors ----------");
inline const QString kShutdown = QStringLiteral("*** Please Wait...Shutting Down ***");
inline const QString kAborted = QStringLiteral("********** Ping Aborted by User **********");

inline QString FromExample(int echo, std::uint32_t rtt) { return Reply(echo, rtt, "192.0.2.7", "example.test"); }

} // namespace ZdrGuiTest
