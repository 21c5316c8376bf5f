/*
 * Gives a test its own scratch directory for as long as the object lives; callers build file names
 * inside it with operator/.
 */
#pragma once
// A fresh directory under the system temp folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tc::test {

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the X's in this buffer with the name it created.
        std::string tmpl = (std::filesystem::temp_directory_path() / "tc-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // A failed removal lands in ec instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

}  // namespace tc::test
