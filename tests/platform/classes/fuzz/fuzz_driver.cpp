// A small mutation fuzzer for compilers without libFuzzer: it mutates the seed inputs (bit flips,
// byte changes, insertions, deletions, cuts, splices, interesting values) with a seeded generator
// and feeds each seed, then each mutant, to LLVMFuzzerTestOneInput.  The seed is PR_FUZZ_SEED when set (a run
// repeats with the same seed and seed files), else a new one each run; it is printed first, as
// "seed N (PR_FUZZ_SEED=N repeats this run)".  When a sanitizer stops the process,
// the input being run is saved as crash-<n>.bin in the current folder first (by this process only:
// a child the code under test forks and loses is its own business); an input that runs for more
// than 10 seconds of processor time is saved as timeout-<n>.bin and ends the run with status 1.
// With PR_FUZZ_SECONDS set, the run also ends after that many seconds, however many inputs it ran.
//   component_stream_fuzz <iterations> <seed file or folder>...     (PR_FUZZ_SEED: the generator's seed)
// The seed files are read in name order, so that a seed repeats a run.
#include <sanitizer/common_interface_defs.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned kTimeoutSeconds = 10;

std::string current;
long iteration = 0;
pid_t driver = 0;

void Save(const char* kind) {
  const std::string name = std::string(kind) + "-" + std::to_string(iteration) + ".bin";
  if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(current.data(), 1, current.size(), f);
    std::fclose(f);
    std::fprintf(stderr, "input saved as %s\n", name.c_str());
  }
}

void SaveCurrent() {
  if (getpid() == driver) Save("crash");
}

// Arms the processor-time limit of one input (0: disarms it).  Processor time, not wall time: a
// loaded machine must not make a quick input look slow.
void LimitInput(unsigned seconds) {
  itimerval limit{};
  limit.it_value.tv_sec = seconds;
  setitimer(ITIMER_PROF, &limit, nullptr);
}

void TimedOut(int) {
  std::fprintf(stderr, "input %ld ran over %u s\n", iteration, kTimeoutSeconds);
  Save("timeout");
  _exit(1);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Mutate(const std::vector<std::string>& seeds, std::mt19937_64& rng) {
  std::string s = seeds[rng() % seeds.size()];
  const int rounds = 1 + static_cast<int>(rng() % 8);
  static const char kInteresting[] = {0, 1, 2, 0x7F, static_cast<char>(0x80), static_cast<char>(0xFF),
                                      static_cast<char>(0xF1), static_cast<char>(0xF2), 12, 14, 18, 20};
  for (int r = 0; r < rounds; ++r) {
    const std::size_t at = s.empty() ? 0 : rng() % s.size();
    switch (rng() % 8) {
      case 0: if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8))); break;
      case 1: if (!s.empty()) s[at] = static_cast<char>(rng()); break;
      case 2: s.insert(at, 1, static_cast<char>(rng())); break;
      case 3: if (!s.empty()) s.erase(at, 1 + rng() % 8); break;
      case 4: s.resize(at); break;
      case 5: {
        const std::string& other = seeds[rng() % seeds.size()];
        if (!other.empty()) s.insert(at, other.substr(rng() % other.size(), 1 + rng() % 32));
        break;
      }
      case 6: if (!s.empty()) s[at] = kInteresting[rng() % sizeof kInteresting]; break;
      default: if (s.size() >= 4) s.replace(at > s.size() - 4 ? s.size() - 4 : at, 4, "\xFF\xFF\xFF\x7F"); break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <iterations> <seed file or folder>...\n", argv[0]);
    return 2;
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(p)) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& file : files) seeds.push_back(ReadFile(file));
    } else {
      seeds.push_back(ReadFile(p));
    }
  }
  if (seeds.empty()) seeds.emplace_back("TPF0");
  __sanitizer_set_death_callback(SaveCurrent);
  driver = getpid();
  std::signal(SIGPROF, TimedOut);
  const char* given = std::getenv("PR_FUZZ_SEED");
  const std::uint64_t seed = given != nullptr ? std::stoull(given) : (std::uint64_t{std::random_device{}()} << 32 |
                                                                     std::random_device{}());
  std::fprintf(stderr, "seed %llu (PR_FUZZ_SEED=%llu repeats this run)\n", static_cast<unsigned long long>(seed),
               static_cast<unsigned long long>(seed));
  std::mt19937_64 rng(seed);
  const long iterations = std::stol(argv[1]);
  const char* seconds = std::getenv("PR_FUZZ_SECONDS");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atol(seconds) : 0);
  for (iteration = 0; iteration < iterations; ++iteration) {
    if (seconds != nullptr && std::chrono::steady_clock::now() > deadline) break;
    // The seeds themselves first (kept inputs replay in every run), then their mutants.
    current = static_cast<std::size_t>(iteration) < seeds.size() ? seeds[std::size_t(iteration)] : Mutate(seeds, rng);
    LimitInput(kTimeoutSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
    LimitInput(0);
    if (iteration % 10000 == 0) std::fprintf(stderr, "%ld runs\n", iteration);
  }
  std::fprintf(stderr, "%ld runs, no fault\n", iteration);
  return 0;
}
