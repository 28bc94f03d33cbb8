/*
 * Decides whether the machine has a network by combining two views: the interfaces that are up and
 * running, and those the kernel's routing tables use. reachable() gathers both and passes them to
 * evaluate(), which touches no system state itself and so can be fed made-up tables. One interface
 * found in both views is enough, whether its route is IPv4 or IPv6.
 */
#include "engine/services/Reachability.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#if defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace bk {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::string readAll(const char* path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The flags column is hex text: 0003 has the up bit and passes, while 0201 also has the reject bit
// and fails.
bool usable(unsigned long flags) { return (flags & kRouteUp) && !(flags & kRouteReject); }

// Text that is not a number, or is too large, becomes 0; that lacks the up bit, so its row is
// skipped.
unsigned long hex(const std::string& s) {
  try {
    return std::stoul(s, nullptr, 16);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool Reachability::evaluate(std::string_view ipv4Routes, std::string_view ipv6Routes,
                            const std::function<bool(const std::string&)>& interfaceUp) {
  // A set, so an interface with many routes is tested once.
  std::set<std::string> routed;
  {
    // Iface Destination Gateway Flags ...; the first line is a header.
    std::istringstream in{std::string(ipv4Routes)};
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
      if (header) {
        header = false;
        continue;
      }
      auto f = fields(line);
      if (f.size() >= 4 && usable(hex(f[3]))) routed.insert(f[0]);
    }
  }
  {
    // dest plen src plen nexthop metric refcnt use flags iface; no header.
    std::istringstream in{std::string(ipv6Routes)};
    std::string line;
    while (std::getline(in, line)) {
      auto f = fields(line);
      if (f.size() >= 10 && usable(hex(f[8]))) routed.insert(f[9]);
    }
  }
  for (const std::string& iface : routed)
    if (iface != "lo" && interfaceUp(iface)) return true;
  return false;
}

Reachability& Reachability::device() {
  static Reachability r;
  return r;
}

bool Reachability::reachable() const {
  if (simulateOffline_) return false;
#if defined(__linux__)
  std::set<std::string> up;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;  // cannot tell: do not lock the player out
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    unsigned flags = a->ifa_flags;
    // getifaddrs lists an interface once per address, which the set merges. The names are copied,
    // as the list is freed before they are used.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && a->ifa_name) up.insert(a->ifa_name);
  }
  freeifaddrs(list);
  return evaluate(readAll("/proc/net/route"), readAll("/proc/net/ipv6_route"),
                  [&](const std::string& iface) { return up.count(iface) > 0; });
#else
  return true;
#endif
}

}  // namespace bk
