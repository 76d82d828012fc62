// Floods a name in the abstract socket namespace as another user's
// connect-and-close loops would: each of LOOPS processes connects to it and
// closes at once, as fast as it goes, for SECONDS or until a SIGTERM, never
// waiting for room in its queue. Then prints how many connections got in,
// to show that the flood reached the name:
//   183245 connected
// usage: zem_flood name loops seconds
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Shared with the loops.
struct Shared {
  std::atomic<long> connected;
  std::atomic<bool> stop;
};
Shared* gShared;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zem_flood name loops seconds\n");
    return 2;
  }
  const std::string name = argv[1];
  const int loops = std::stoi(argv[2]);
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int>(std::stod(argv[3]) * 1000));
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof address.sun_path) return 2;
  std::memcpy(address.sun_path + 1, name.data(), name.size());  // after a 0: abstract
  const auto* at = reinterpret_cast<const sockaddr*>(&address);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  gShared = static_cast<Shared*>(
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (gShared == MAP_FAILED) return 2;
  signal(SIGTERM, [](int) { gShared->stop = true; });
  for (int i = 0; i < loops; ++i) {
    if (fork() != 0) continue;
    long mine = 0;
    while (!gShared->stop && std::chrono::steady_clock::now() < end)
      for (int n = 0; n < 100; ++n) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connect(fd, at, size) == 0) ++mine;
        close(fd);
      }
    gShared->connected += mine;
    _exit(0);
  }
  while (wait(nullptr) > 0) {
  }
  std::printf("%ld connected\n", gShared->connected.load());
  return 0;
}
