/*
 * Holds the one settings object, created on first use and changeable by every caller.
 */
#include "game/services/ServiceSettings.hpp"

namespace bk {

ServiceSettings& ServiceSettings::current() {
  static ServiceSettings s;
  return s;
}

}  // namespace bk
