/*
 * Reads the loopback server addresses once per process from the file BREVADO_LIST_SERVERS names,
 * and gives every caller that one record.
 */
#include "tests/core/win32/loopback_servers.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace brevado::testing {

const LoopbackServers& TheLoopbackServers() {
  // If this throws, the static stays unset and the next call tries again.
  static const LoopbackServers servers = [] {
    const char* ports_file = std::getenv("BREVADO_LIST_SERVERS");
    if (!ports_file) throw std::runtime_error("BREVADO_LIST_SERVERS is not set");
    std::ifstream in(ports_file);
    std::string server;
    int port = 0;
    LoopbackServers found;
    while (in >> server >> port) {
      const std::string address = "://127.0.0.1:" + std::to_string(port);
      if (server == "http") found.http = "http" + address;
      if (server == "ftp") found.ftp = "ftp" + address;
      if (server == "hostile-ftp") found.hostile_ftp = "ftp" + address;
      if (server == "refused") found.refused_ftp = "ftp" + address;
    }
    if (found.http.empty() || found.ftp.empty() || found.hostile_ftp.empty() ||
        found.refused_ftp.empty()) {
      throw std::runtime_error(std::string("no server ports in ") + ports_file);
    }
    return found;
  }();
  return servers;
}

}  // namespace brevado::testing
