#pragma once
// Whole-file text read and write. Writes are atomic and durable: a crash or power
// loss at any moment leaves either the old content or the new, never a mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace tc {

struct File {
    using path = std::filesystem::path;

    // The bytes as they are (no encoding detection, a byte-order mark is kept).
    static std::string ReadAllText(const path& file);

    // At most maxBytes of a regular file, for files the system fills (/proc) or a
    // setting names. Opened non-blocking and checked before any read, so a pipe or
    // a device there fails at once (EngineError) instead of hanging or never ending.
    static std::string ReadBounded(const path& file, size_t maxBytes);

    // Removes the temporary files that writes in `dir` left when their process was
    // killed: those older than this process (or than `before`) whose writer is no
    // longer running. Returns how many went; failures are skipped (the files are
    // never read anyway).
    static int RemoveStaleTemporaries(const path& dir);
    static int RemoveStaleTemporaries(const path& dir, std::filesystem::file_time_type before);

    // Creates or replaces the whole file: a temporary file beside it is written,
    // flushed to disk and renamed over the target, then the directory is flushed.
    // A replaced file keeps its permission bits. The directory must exist.
    static void WriteAllText(const path& file, std::string_view text);

    // True for a regular file (or a link to one); false for a directory, a missing
    // path or one that cannot be examined.
    static bool Exists(const path& file);

    // Removes the file; a missing file is not an error.
    static void Delete(const path& file);

    // Replaces (or creates) `to` with the content of `from`, as atomically as
    // WriteAllText.
    static void Copy(const path& from, const path& to);

    // Renames `from` to `to`, replacing `to` if it exists; across file systems it
    // copies atomically, then deletes `from`.
    static void Move(const path& from, const path& to);
};

}  // namespace tc

// Every failure throws EngineError naming the operation, the path and the OS
// error. A crash can leave a hidden ".<name>.tmp.*" file beside the target; it is
// never read.
//   tc::File::WriteAllText(dir / "SaveData.json", json.dump(2));
//   std::string text = tc::File::ReadAllText(dir / "SaveData.json");
