#pragma once
#include <string>

namespace bk {

// What the command line decided for the services this run.
struct ServiceSettings {
  enum class Consent { Ask, Accept, Decline };

  Consent consent = Consent::Accept;  // ask in a window, accept headless (set by the app)
  std::string dataDir;                // the remote document and its last good copy live here
  std::string remoteSource;           // a file or an http(s) URL; empty: the configured one

  static ServiceSettings& current();
};

}  // namespace bk
