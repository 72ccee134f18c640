// Folders of realistic file names for the benchmarks, and a clock.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace corvane::bench {

/// count distinct names such as "Holiday Beach Sunset 0042.jpg" or "Track 07 Morning Light Rain.mp3", in a
/// fixed order from a fixed seed; removing their digits keeps them distinct.
std::vector<std::string> RealisticNames(std::size_t count);

/// Creates one empty file per name in folder; throws when one cannot be made.
void FillFolder(const std::string& folder, const std::vector<std::string>& names);

/// Fills folder in a child process, so that the names it is made from never count towards this process's peak
/// memory; false when the child failed.
bool FillFolderAside(const std::string& folder, std::size_t count);

/// VmHWM or VmRSS from /proc/self/status, in MiB; 0 when the field is not there.
double StatusMiB(const char* field);

/// A fresh folder under the temporary directory, empty or holding one empty file per name; removed on
/// destruction.
class BenchFolder {
  public:
    BenchFolder();
    explicit BenchFolder(const std::vector<std::string>& names);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace corvane::bench
