/*
 * Tests the address check that decides which texts may name a till, and the pingers built on it.
 * IcmpPinger works through an EchoTransport: CountingTransport takes the system's place to count
 * resolves and echoes, and SystemEchoTransport sends a real echo to loopback when the system
 * grants an ICMP socket. The tests fix the order of a Reachable call: the text is checked first,
 * an address is echoed directly, and a host name is resolved and then echoed. A refused text
 * reaches neither step. FakePinger answers from a set of addresses that can be changed and records
 * every question.
 */
#include "platform/devices/ping.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/devices/address_check.h"

namespace devices {
namespace {

TEST(AddressCheck, TellsAddressesAndHostNamesFromAnythingElse) {
  for (const char* good : {"127.0.0.1", "192.168.0.12", "255.255.255.255", "0.0.0.0", "till2",
                           "TILL-2", "pos1.shop.local", "a", "x1.b2"}) {
    EXPECT_TRUE(IsTillAddress(good)) << good;
  }
  for (const char* bad : {"", " 127.0.0.1", "127.0.0.1 ", "256.1.1.1", "1.2.3", "1.2.3.4.5",
                          "01.2.3.4", "1..2.3", "-c 1 127.0.0.1", "till;reboot", "till 2", "a/b",
                          "..", "till.", ".till", "-till", "till-", "$(id)", "till\n2", "\\\\till"}) {
    EXPECT_FALSE(IsTillAddress(bad)) << bad;
  }
  // A single label of 64 characters is one more than a host-name label may hold.
  EXPECT_FALSE(IsTillAddress(std::string(64, 'a'))) << "label over 63";
  // The dot at index 50 splits this 300-character name into labels of 50 and 249 characters.
  EXPECT_FALSE(IsTillAddress(std::string(300, 'a').replace(50, 1, ".")));
}

// Counts what the pinger asks of the system.
class CountingTransport : public EchoTransport {
 public:
  std::optional<in_addr> Resolve(const std::string& host_name) override {
    ++resolves;
    if (host_name != "till2") return std::nullopt;
    in_addr address{};
    inet_pton(AF_INET, "10.0.0.2", &address);
    return address;
  }
  bool Echo(in_addr address, std::chrono::milliseconds) override {
    ++echoes;
    char text[INET_ADDRSTRLEN];
    last_echo = inet_ntop(AF_INET, &address, text, sizeof text);
    return last_echo == "10.0.0.2";
  }

  int resolves = 0;
  int echoes = 0;
  std::string last_echo;
};

TEST(IcmpPinger, BadAddressIsRefusedWithoutAskingTheSystem) {
  CountingTransport transport;
  IcmpPinger pinger(transport);
  for (const char* bad : {"", "127.0.0.1; rm -rf /", "-f", "256.0.0.1", "till 2"}) {
    EXPECT_FALSE(pinger.Reachable(bad)) << bad;
  }
  EXPECT_EQ(transport.resolves, 0);
  EXPECT_EQ(transport.echoes, 0);
}

TEST(IcmpPinger, AddressesAreEchoedAndHostNamesResolvedFirst) {
  CountingTransport transport;
  IcmpPinger pinger(transport);
  EXPECT_TRUE(pinger.Reachable("10.0.0.2"));
  // A dotted address goes straight to Echo without a resolve.
  EXPECT_EQ(transport.resolves, 0);
  EXPECT_TRUE(pinger.Reachable("till2"));
  EXPECT_EQ(transport.resolves, 1);
  EXPECT_EQ(transport.last_echo, "10.0.0.2");
  EXPECT_FALSE(pinger.Reachable("nowhere"));
  EXPECT_EQ(transport.echoes, 2) << "a name that does not resolve is not pinged";
}

// Tries an unprivileged datagram ICMP socket first, then a raw one; if either opens, the real echo
// test can run.
bool IcmpSocketOpens() {
  for (int type : {SOCK_DGRAM, SOCK_RAW}) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
      close(fd);
      return true;
    }
  }
  return false;
}

TEST(IcmpPinger, LoopbackAnswersARealEcho) {
  if (!IcmpSocketOpens()) GTEST_SKIP() << "this system allows this user no ICMP socket";
  SystemEchoTransport transport;
  // A 2000 ms timeout leaves the loopback echo ample time.
  IcmpPinger pinger(transport, std::chrono::milliseconds(2000));
  EXPECT_TRUE(pinger.Reachable("127.0.0.1"));
}

TEST(FakePinger, AnswersForTheGivenAddressesAndRecordsEveryQuestion) {
  FakePinger pinger({"192.168.0.2"});
  EXPECT_TRUE(pinger.Reachable("192.168.0.2"));
  EXPECT_FALSE(pinger.Reachable("192.168.0.3"));
  pinger.SetAnswering("192.168.0.2", false);
  EXPECT_FALSE(pinger.Reachable("192.168.0.2"));
  // Every Reachable call is recorded in order, including unanswered questions and repeats.
  EXPECT_EQ(pinger.asked(), (std::vector<std::string>{"192.168.0.2", "192.168.0.3", "192.168.0.2"}));
}

}  // namespace
}  // namespace devices
