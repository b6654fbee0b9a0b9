/*
 * Tests whether a till answers an ICMP echo. IcmpPinger::Reachable checks the text with
 * IsTillAddress, converts an IPv4 literal directly or has the transport resolve a host name, and
 * then asks the transport to Echo. SystemEchoTransport::Echo opens a nonblocking ICMP socket and
 * sends one echo request carrying a process-derived id and a clock-derived sequence. It then polls
 * until the deadline for a reply from that address that IsOurReply accepts. FakePinger answers
 * from a set and records every address it is asked about.
 */
#include "platform/devices/ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/devices/address_check.h"

namespace devices {
namespace {

constexpr std::string_view kPayload = "orvex till ping.";

class IcmpSocket {
 public:
  IcmpSocket() {
    // The datagram socket is tried first. raw_ is set once it fails, even if the raw socket also
    // fails, and then fd_ stays negative.
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd_ < 0) {
      fd_ = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
      raw_ = true;
    }
  }
  ~IcmpSocket() {
    if (fd_ >= 0) close(fd_);
  }
  IcmpSocket(const IcmpSocket&) = delete;
  IcmpSocket& operator=(const IcmpSocket&) = delete;

  int fd() const { return fd_; }
  // A raw socket hands over the IP header too, and every ICMP message.
  bool raw() const { return raw_; }

 private:
  int fd_ = -1;
  bool raw_ = false;
};

std::uint16_t Checksum(const unsigned char* data, std::size_t length) {
  std::uint32_t sum = 0;
  // Bytes are summed as big-endian 16-bit words, and an odd last byte is padded with a zero.
  // Carries are folded back until the sum fits 16 bits, and the complement is returned in network
  // order.
  for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2 != 0) sum += static_cast<std::uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return htons(static_cast<std::uint16_t>(~sum));
}

std::array<unsigned char, sizeof(icmphdr) + kPayload.size()> EchoRequest(std::uint16_t id, std::uint16_t sequence) {
  std::array<unsigned char, sizeof(icmphdr) + kPayload.size()> packet{};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.id = htons(id);
  header.un.echo.sequence = htons(sequence);
  std::memcpy(packet.data(), &header, sizeof header);
  std::memcpy(packet.data() + sizeof header, kPayload.data(), kPayload.size());
  // The checksum is computed while the checksum field is still zero, then the header is copied
  // again with the checksum filled in.
  header.checksum = Checksum(packet.data(), packet.size());
  std::memcpy(packet.data(), &header, sizeof header);
  return packet;
}

bool IsOurReply(const unsigned char* data, std::size_t length, const IcmpSocket& socket,
                std::uint16_t id, std::uint16_t sequence) {
  if (socket.raw()) {
    if (length < sizeof(iphdr)) return false;
    // The IPv4 header length is the low four bits of the first byte, counted in 32-bit words; for
    // example 0x45 gives 5 * 4 = 20 bytes.
    const std::size_t header_length = static_cast<std::size_t>(data[0] & 0x0F) * 4;
    if (length < header_length) return false;
    data += header_length;
    length -= header_length;
  }
  if (length < sizeof(icmphdr)) return false;
  icmphdr reply{};
  std::memcpy(&reply, data, sizeof reply);
  // Any other ICMP message, or a reply carrying another sequence, is not ours.
  if (reply.type != ICMP_ECHOREPLY || ntohs(reply.un.echo.sequence) != sequence) return false;
  // A datagram socket gets only its own replies; the kernel sets their id.
  return !socket.raw() || ntohs(reply.un.echo.id) == id;
}

}  // namespace

std::optional<in_addr> SystemEchoTransport::Resolve(const std::string& host_name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host_name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  // The hints limit results to IPv4, so the first entry holds a sockaddr_in; the address is copied
  // out before freeaddrinfo releases the list.
  const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

bool SystemEchoTransport::Echo(in_addr address, std::chrono::milliseconds time_limit) {
  const IcmpSocket socket;
  if (socket.fd() < 0) return false;
  const auto id = static_cast<std::uint16_t>(getpid());
  const auto sequence = static_cast<std::uint16_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto request = EchoRequest(id, sequence);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr = address;
  if (sendto(socket.fd(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target) < 0) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  std::array<unsigned char, 1500> buffer{};
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{socket.fd(), POLLIN, 0};
    // The time left is recomputed on each pass, so packets that are not ours do not lengthen the
    // wait; a poll timeout or error means unreachable.
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
    sockaddr_in from{};
    socklen_t from_length = sizeof from;
    const ssize_t count = recvfrom(socket.fd(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &from_length);
    // Failed reads and packets from other hosts are skipped, and the wait goes on.
    if (count <= 0 || from.sin_addr.s_addr != address.s_addr) continue;
    if (IsOurReply(buffer.data(), static_cast<std::size_t>(count), socket, id, sequence)) return true;
  }
}

bool IcmpPinger::Reachable(std::string_view address) {
  if (!IsTillAddress(address)) return false;
  const std::string text(address);
  std::optional<in_addr> target;
  in_addr literal{};
  // An IPv4 literal is converted without resolving; anything else that passed IsTillAddress goes
  // to the transport.
  if (IsIpv4Address(address) && inet_pton(AF_INET, text.c_str(), &literal) == 1) {
    target = literal;
  } else {
    target = transport_.Resolve(text);
  }
  return target && transport_.Echo(*target, time_limit_);
}

bool FakePinger::Reachable(std::string_view address) {
  asked_.emplace_back(address);
  return answering_.find(address) != answering_.end();
}

void FakePinger::SetAnswering(std::string address, bool answers) {
  if (answers) {
    answering_.insert(std::move(address));
  } else {
    answering_.erase(address);
  }
}

}  // namespace devices
