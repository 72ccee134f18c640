// A fresh temporary folder that is the current directory while the object lives, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::testing {

/// Names of the entries of folder, sorted byte-wise.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);
/// The bytes a file holds.
std::string ReadFile(const std::filesystem::path& file);

class TempDir {
  public:
    /// enter: make it the process's current directory until destruction.
    explicit TempDir(bool enter = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// Creates a file holding content (by default its own name, so a replaced file shows).
    void Touch(const std::string& name, const std::string& content = {}) const;
    void MakeDir(const std::string& name) const;
    std::string Read(const std::string& name) const;
    /// Names of the entries, sorted byte-wise.
    std::vector<std::string> Names() const;

  private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    bool m_entered;
};

} // namespace corvane::testing
