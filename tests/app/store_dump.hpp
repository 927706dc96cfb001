#pragma once
// Every row of a store file, in key order, as text: what two runs left in their stores compares as
// one string.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testing_app {

inline std::string dump_store(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + file.string();
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM kv ORDER BY key", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < 5; ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            out += t ? reinterpret_cast<const char*>(t) : "NULL";
            out += i < 4 ? "|" : "\n";
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace testing_app
