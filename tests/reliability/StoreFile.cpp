/*
 * Reads and writes whole files as bytes, and reads a store through SQLite from a private copy. For
 * a store, the copy is opened, its integrity checked, and the rows collected only if that check
 * says "ok".
 */
#include "tests/reliability/StoreFile.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace reliability {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a game is started on them.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    // += appends to the name itself, where /= would add a folder level.
    out += suffix;
    return out;
}

StoreContents readStoreCopy(const fs::path& file, const fs::path& scratch) {
    StoreContents result;
    std::error_code ec;
    // A -wal left from an earlier call would otherwise be paired with the new copy.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    const fs::path copy = scratch / "copy.sqlite";
    if (!fs::copy_file(file, copy, ec)) {
        result.error = "cannot copy: " + ec.message();
        return result;
    }
    // SQLite finds the journal by name, so it must be renamed along with the copy. The -shm is not
    // needed, as SQLite rebuilds it.
    if (fs::is_regular_file(withSuffix(file, "-wal"), ec))
        fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), ec);

    sqlite3* db = nullptr;
    // Write access lets SQLite recover the journal in the copy.
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return result;
    }
    result.opened = true;
    const auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            result.error = sqlite3_errmsg(db);
            return;
        }
        // A statement can fail midway; rows already passed on are kept and the first error is
        // recorded.
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        if (rc != SQLITE_DONE && result.error.empty()) result.error = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    };
    const auto text = [](sqlite3_stmt* st, int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        // Using the byte count keeps text with embedded zeros whole.
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
                 : std::string("NULL");
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        // A sound file gives the single row "ok"; otherwise the first problem is enough.
        if (result.integrity.empty()) result.integrity = text(st, 0);
    });
    if (result.integrity == "ok")
        each("SELECT key, type, value FROM settings",
             [&](sqlite3_stmt* st) { result.rows[text(st, 0)] = text(st, 1) + "|" + text(st, 2); });
    sqlite3_close(db);
    return result;
}

}  // namespace reliability
