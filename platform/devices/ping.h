// Whether another till answers: an ICMP echo from this program itself, never
// through a shell or a ping command. Only an address that passes
// IsTillAddress is resolved or pinged; any other is unreachable at once.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devices {

class Pinger {
 public:
  virtual ~Pinger() = default;
  virtual bool Reachable(std::string_view address) = 0;
};

// What an ICMP echo needs of the system.
class EchoTransport {
 public:
  virtual ~EchoTransport() = default;
  // The IPv4 address of a host name; nothing when it has none.
  virtual std::optional<in_addr> Resolve(const std::string& host_name) = 0;
  // Whether an echo reply comes back within the time limit.
  virtual bool Echo(in_addr address, std::chrono::milliseconds time_limit) = 0;
};

// Echo through an unprivileged ICMP datagram socket where the system allows
// one (net.ipv4.ping_group_range), else a raw ICMP socket (root); where
// neither opens, every address is unreachable.
class SystemEchoTransport : public EchoTransport {
 public:
  std::optional<in_addr> Resolve(const std::string& host_name) override;
  bool Echo(in_addr address, std::chrono::milliseconds time_limit) override;
};

class IcmpPinger : public Pinger {
 public:
  explicit IcmpPinger(EchoTransport& transport,
                      std::chrono::milliseconds time_limit = std::chrono::milliseconds(1000))
      : transport_(transport), time_limit_(time_limit) {}

  bool Reachable(std::string_view address) override;

 private:
  EchoTransport& transport_;
  std::chrono::milliseconds time_limit_;
};

// For tests and the scenario runner: the given addresses answer, no others;
// every address asked about is recorded.
class FakePinger : public Pinger {
 public:
  explicit FakePinger(std::set<std::string, std::less<>> answering = {}) : answering_(std::move(answering)) {}

  bool Reachable(std::string_view address) override;
  void SetAnswering(std::string address, bool answers);
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  std::set<std::string, std::less<>> answering_;
  std::vector<std::string> asked_;
};

}  // namespace devices
