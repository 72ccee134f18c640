#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace corvane::testing {

namespace fs = std::filesystem;

TempDir::TempDir(bool enter) : m_entered(enter) {
    std::string pattern = (fs::temp_directory_path() / "corvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
    if (m_entered) {
        m_previous = fs::current_path();
        fs::current_path(m_path);
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (m_entered) {
        fs::current_path(m_previous, ignored);
    }
    // Make everything writable first so a test that removed permissions still cleans up.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(m_path, ignored);
}

void TempDir::Touch(const std::string& name, const std::string& content) const {
    std::ofstream out(m_path / name, std::ios::binary);
    out << (content.empty() ? name : content);
    if (!out) {
        throw std::runtime_error("cannot create " + name);
    }
}

void TempDir::MakeDir(const std::string& name) const {
    fs::create_directories(m_path / name);
}

std::string TempDir::Read(const std::string& name) const {
    return ReadFile(m_path / name);
}

std::vector<std::string> TempDir::Names() const {
    return NamesIn(m_path);
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace corvane::testing
