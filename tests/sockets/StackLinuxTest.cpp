// Name resolution of the Linux stack through the real resolver: whatever the
// user types ends in a dotted address or a socket error. Lookups run in a lab
// namespace with its own hosts file and no route out, so no query leaves the
// machine.

#include "NetnsLab.h"
#include "sockets/IdException.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using ZdrTest::TNetnsLab;

namespace {

// What one call gave, as text a forked child can hand back.
std::string Outcome(const std::function<QString()> &call) {
  try {
    return "gives " + call().toStdString();
  } catch (const EIdSocketError &e) {
    return "socket error " + std::to_string(e.ErrorNumber());
  } catch (const std::exception &e) {
    return std::string("other exception ") + e.what();
  }
}

bool IsResolverFailure(const std::string &outcome) {
  return outcome == "socket error 11001" || outcome == "socket error 11002" || outcome == "socket error 11003" ||
         outcome == "socket error 11004";
}

class ResolverLab : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
      GTEST_SKIP() << why;
    FLab = std::make_unique<TNetnsLab>("sockets", 0);
    FLab->AddHost("lab-client.test", "198.18.0.1");
    FLab->AddHost("xn--mlaut-jva.test", "198.18.0.2"); // "ümlaut.test"
  }

  // Runs call with a fresh Linux stack inside the lab's client namespace.
  std::string InLab(const std::function<QString(TIdStack &)> &call) {
    const auto result = FLab->RunInClient([&] {
      TIdStackLinux stack;
      return Outcome([&] { return call(stack); });
    });
    EXPECT_EQ(result.Status, 0) << result.Output;
    return result.Output;
  }

  std::string Resolve(const QString &host) {
    return InLab([&](TIdStack &stack) { return stack.HostToAddress(host); });
  }

  std::unique_ptr<TNetnsLab> FLab;
};

} // namespace

TEST_F(ResolverLab, NamesResolveToDottedText) {
  EXPECT_EQ(Resolve("lab-client.test"), "gives 198.18.0.1");
  EXPECT_EQ(Resolve("LAB-CLIENT.TEST"), "gives 198.18.0.1");
  // Names beyond ASCII are looked up in their IDNA form.
  EXPECT_EQ(Resolve(QStringLiteral("ümlaut.test")), "gives 198.18.0.2");
  // The resolver's short numeric forms come back as four plain numbers.
  EXPECT_EQ(Resolve("127.1"), "gives 127.0.0.1");
}

TEST_F(ResolverLab, AnyHostTextEndsInAnAddressOrASocketError) {
  const std::vector<std::pair<const char *, QString>> cases = {
      {"empty", QString()},
      {"10,000 letters", QString(10000, u'a')},
      {"10,000 letters in labels", QString("abcdefghi.").repeated(1000)},
      {"control characters", QString::fromLatin1("lab\x01\x02\t\r\nclient.test")},
      {"name with a space", QStringLiteral("lab client.test")},
      {"non-ASCII, unknown", QStringLiteral("ümlaut.invalid")},
      {"non-ASCII, 3,000 characters", QString(3000, QChar(0x00FC))},
      {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral(".test")},
      {"private use and symbols", QStringLiteral("\uE000\u2603.test")},
      {"dots only", QStringLiteral("...")},
      {"format directives", QStringLiteral("%s%n%x.test")},
      {"trailing dot", QStringLiteral("lab-client.test.")},
  };
  for (const auto &[name, host] : cases) {
    SCOPED_TRACE(name);
    const std::string outcome = Resolve(host);
    const bool dotted =
        outcome.rfind("gives ", 0) == 0 && TIdStack::IsDottedQuad(QString::fromStdString(outcome.substr(6)));
    const bool socketError = outcome.rfind("socket error ", 0) == 0;
    EXPECT_TRUE(dotted || socketError) << outcome;
  }
}

TEST_F(ResolverLab, EmbeddedNulIsNotCutIntoAnotherName) {
  const QString cases[] = {
      QString::fromLatin1("lab-client.test\0evil", 20),
      QString::fromLatin1("localhost\0", 10),
      QString::fromLatin1("127.0.0.1\0", 10),
  };
  for (const auto &host : cases)
    EXPECT_EQ(Resolve(host), "socket error 11001") << host.size();
}

TEST_F(ResolverLab, UnknownNameIsAResolverError) {
  // 11001 where the resolver can say the name does not exist; with no name
  // server in reach it may instead say try again (11002) or fail outright.
  const std::string outcome = Resolve("zdr-no-such-host.invalid");
  EXPECT_TRUE(IsResolverFailure(outcome)) << outcome;

  const std::string message = InLab([](TIdStack &stack) -> QString {
    try {
      stack.HostToAddress("zdr-no-such-host.invalid");
      return "resolved";
    } catch (const EIdSocketError &e) {
      return e.Message();
    }
  });
  EXPECT_EQ(message.rfind("gives Socket Error # 1100", 0), 0u) << message;
  EXPECT_NE(message.find("\r\n"), std::string::npos) << message;
}

TEST_F(ResolverLab, ReverseLookupGivesTheNameOrFails) {
  const auto reverse = [this](const QString &address) {
    return InLab([&](TIdStack &stack) { return stack.AddressToHostName(address); });
  };
  EXPECT_EQ(reverse("127.0.0.1"), "gives localhost");
  EXPECT_EQ(reverse("198.18.0.1"), "gives lab-client.test");
  EXPECT_EQ(reverse("198.018.000.001"), "gives lab-client.test");
  const std::string unnamed = reverse("198.18.0.77");
  EXPECT_TRUE(IsResolverFailure(unnamed)) << unnamed;
  EXPECT_EQ(reverse("no address"), "socket error 10022");
  EXPECT_EQ(reverse(""), "socket error 10022");
}
