// Name resolution of the Linux stack without a resolver: which texts reach
// it. Localhost and dotted quads never do; everything else goes unchanged.

#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A Linux stack whose resolver only records what it was asked.
class TRecordingStack : public TIdStackLinux {
public:
  std::vector<QString> Asked;

protected:
  QString ResolveHost(const QString &host) override {
    Asked.push_back(host);
    return QStringLiteral("203.0.113.9");
  }
};

} // namespace

TEST(HostToAddress, LocalhostInAnyCaseIsLoopback) {
  TRecordingStack stack;
  for (const char *host : {"LOCALHOST", "localhost", "LocalHost", "lOcAlHoSt"})
    EXPECT_EQ(stack.HostToAddress(QString::fromLatin1(host)), QStringLiteral("127.0.0.1")) << host;
  EXPECT_TRUE(stack.Asked.empty());
}

TEST(HostToAddress, DottedQuadsComeBackUnchanged) {
  TRecordingStack stack;
  for (const char *host : {"127.0.0.1", "0.0.0.0", "255.255.255.255", "192.0.2.7", "010.001.1.1", "000.000.000.000"})
    EXPECT_EQ(stack.HostToAddress(QString::fromLatin1(host)), QString::fromLatin1(host)) << host;
  EXPECT_TRUE(stack.Asked.empty());
}

TEST(HostToAddress, EverythingElseGoesToTheResolverUnchanged) {
  const std::vector<QString> hosts = {
      "256.1.1.1",
      "1.2.3.4.5",
      "-1.2.3.4",
      "1.2.3.4 ",
      " 1.2.3.4",
      "1.2.3",
      "1..2.3",
      "1.2.3.4.",
      "+1.2.3.4",
      "0x7f.0.0.1",
      "example.test",
      "localhost.",
      "LOCALHOST ",
      "",
      QStringLiteral("１.２.３.４"), // full-width digits are not decimal digits here
  };
  TRecordingStack stack;
  for (const auto &host : hosts)
    EXPECT_EQ(stack.HostToAddress(host), QStringLiteral("203.0.113.9")) << host.toStdString();
  EXPECT_EQ(stack.Asked, hosts);
}
