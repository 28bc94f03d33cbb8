#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace bk {

// Network reachability as phone platforms define it: some interface other than loopback is up
// and running and the kernel has a usable route through it. Nothing is sent anywhere, so a machine
// on a private network without internet counts as connected, as a phone on such a network would.
class Reachability {
 public:
  // The device's own state, shared by everything that asks.
  static Reachability& device();

  // Reads the machine's interfaces and routing tables now (about a millisecond).
  bool reachable() const;

  // While set, reachable() answers false (to show the offline path without pulling a cable).
  void setSimulateOffline(bool on) { simulateOffline_ = on; }
  bool simulateOffline() const { return simulateOffline_; }

  // The rule itself, on the text of /proc/net/route and /proc/net/ipv6_route and a test of
  // whether an interface is up and running.
  static bool evaluate(std::string_view ipv4Routes, std::string_view ipv6Routes,
                       const std::function<bool(const std::string& iface)>& interfaceUp);

 private:
  bool simulateOffline_ = false;
};

}  // namespace bk
