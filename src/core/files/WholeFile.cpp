/*
 * Reads whole files and replaces them through a temporary file, and gives callers the means to
 * protect a store they must not overwrite. The three save functions are one path: Save_Settings
 * hands its content as a single piece to Save_Pieces, which hands an indexed source to
 * Save_Generated, where the writing and renaming happen. Saves and the helpers after them report
 * failure by their result, while Open_File throws for a file it finds but cannot read.
 */
#include "core/files/WholeFile.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace vez3::ZZZZZ {

namespace {

// Closes the handle on every way out, including the throws in Open_File and the early returns of a
// save.
struct File {
    std::FILE *f = nullptr;
    ~File() {
        if (f != nullptr)
            std::fclose(f);
    }
    // Needs an open handle. Clearing f keeps the destructor from closing the same handle twice.
    bool close() {
        const bool ok = std::fclose(f) == 0;
        f = nullptr;
        return ok;
    }
};

// A fresh file beside target that no one else has opened; its path, or empty.
std::string CreateTemporary(const fs::path &target, File &file) {
    // Shared by all calls in the process, so two saves get different names even if their random
    // numbers agree.
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = target.filename().string() + ".tmp" + std::to_string(seed()) + "-" +
                                 std::to_string(counter++);
        const fs::path candidate = target.parent_path() / name;
        file.f = std::fopen(candidate.c_str(), "wbx");   // fails when the name exists
        if (file.f != nullptr)
            return candidate.string();
    }
    return {};
}

} // namespace

Bytes Open_File(const std::string &path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return {};
    const auto size = fs::file_size(path, ec);
    // The size serves only this test; the loop below reads until fread gives nothing, so a file
    // that grows meanwhile is still read to its end.
    if (ec || size == 0)
        return {};
    File file;
    file.f = std::fopen(path.c_str(), "rb");
    if (file.f == nullptr)
        throw std::runtime_error("Cannot open " + path);
    Bytes data;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.f)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    // fread gives 0 both at the end of the file and on an error; only ferror tells a short read
    // from a complete one.
    if (std::ferror(file.f))
        throw std::runtime_error("Cannot read " + path);
    return data;
}

bool Save_Settings(const std::string &path, const Bytes &content) {
    return Save_Pieces(path, {std::span<const std::uint8_t>(content)});
}

bool Save_Pieces(const std::string &path, const std::vector<std::span<const std::uint8_t>> &pieces) {
    return Save_Generated(path, pieces.size(),
                          [&pieces](std::size_t i) -> std::optional<std::span<const std::uint8_t>> { return pieces[i]; });
}

bool Save_Generated(const std::string &path, std::size_t count, const PieceSource &source) {
    if (path.empty())
        return false;
    std::error_code ec;
    // A bare name such as "a.ini" has no parent path; made absolute, it has a folder for the
    // temporary file.
    const fs::path target = fs::absolute(fs::path(path), ec);
    if (ec || !target.has_filename() || fs::is_directory(target, ec))
        return false;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return false;

    File file;
    const std::string temporary = CreateTemporary(target, file);
    if (temporary.empty())
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < count && ok; ++i) {
        const auto piece = source(i);
        // An empty piece counts as written, while no piece at all ends the loop with ok false.
        ok = piece && (piece->empty() || std::fwrite(piece->data(), 1, piece->size(), file.f) == piece->size());
    }
    // The calls stand before "&& ok" so that they run even after a failed write. Buffered bytes
    // may fail only here, so the rename has to wait for both results.
    ok = (std::fflush(file.f) == 0) && ok;
    ok = file.close() && ok;
    if (ok) {
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(temporary, ec);
    return ok;
}

DiskStamp StampOf(const std::string &path, const std::function<std::string(std::FILE *)> &identity) {
    DiskStamp s;
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec))
        return s;
    s.there = true;
    s.size = fs::file_size(path, ec);
    s.time = fs::last_write_time(path, ec);
    if (identity) {
        if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
            s.identity = identity(f);
            std::fclose(f);
        }
    }
    return s;
}

std::string KeepAside(const std::string &path) {
    std::error_code ec;
    std::string candidate = path + ".bad";
    // Tries ".bad", then ".bad1" to ".bad999". The loop also ends when the last of these is taken,
    // hence the second test after it.
    for (int i = 1; fs::exists(candidate, ec) && i < 1000; ++i)
        candidate = path + ".bad" + std::to_string(i);
    if (fs::exists(candidate, ec))
        return {};
    fs::rename(path, candidate, ec);
    return ec ? std::string() : candidate;
}

std::string KeptBeside(const std::string &path, const std::string &extension) {
    const fs::path store(path);
    const std::string base = (store.parent_path() / store.stem()).string() + " kept";
    std::error_code ec;
    for (int i = 1; i < 1000; ++i) {
        const std::string candidate = base + (i == 1 ? std::string() : " " + std::to_string(i)) + extension;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
    return {};
}

} // namespace vez3::ZZZZZ
