// The addresses of the loopback HTTP and FTP servers that the test run starts
// (list_servers.py, beside this file), read from the file that BREVADO_LIST_SERVERS names.
#pragma once

#include <string>
#include <string_view>

namespace brevado::testing {

struct LoopbackServers {
  std::string http;  // "http://127.0.0.1:<port>"
  std::string ftp;
  std::string hostile_ftp;  // "ftp://127.0.0.1:<port>": see list_servers.py for its files
  std::string refused_ftp;  // "ftp://127.0.0.1:<port>": a port that refuses every connection
};

const LoopbackServers& TheLoopbackServers();

inline std::string Http(std::string_view path) {
  return TheLoopbackServers().http + std::string(path);
}

}  // namespace brevado::testing
