#include "SqliteKeyListTable.h"

#include "platform/data/DatabaseError.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform::productdb {

namespace {

// One stored value with SQLite's own storage classes.
using Cell =
    std::variant<std::monostate, sqlite3_int64, double, std::string, std::vector<unsigned char>>;

Cell copyValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT: {
        // A whole number keeps comparing equal to integer keys of other tables.
        const double d = sqlite3_value_double(v);
        if (std::trunc(d) == d && std::fabs(d) < 9e15) {
            return static_cast<sqlite3_int64>(d);
        }
        return d;
    }
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::string s(text, static_cast<std::size_t>(sqlite3_value_bytes(v)));
        if (s.empty()) {
            return std::monostate{}; // no empty text, as in Oracle
        }
        return s;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        return std::vector<unsigned char>(data, data + sqlite3_value_bytes(v));
    }
    default:
        return std::monostate{};
    }
}

void resultCell(sqlite3_context* ctx, const Cell& cell) {
    if (const auto* i = std::get_if<sqlite3_int64>(&cell)) {
        sqlite3_result_int64(ctx, *i);
    } else if (const auto* d = std::get_if<double>(&cell)) {
        sqlite3_result_double(ctx, *d);
    } else if (const auto* s = std::get_if<std::string>(&cell)) {
        sqlite3_result_text(ctx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else if (const auto* b = std::get_if<std::vector<unsigned char>>(&cell)) {
        sqlite3_result_blob(ctx, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(ctx);
    }
}

enum Column { Chave, Numero, Data, Caracter, ColumnCount };

struct Row {
    sqlite3_int64 rowid;
    Cell cells[ColumnCount];
};

// The connection's key lists: rows by list number (CHAVE), in insertion order. Shared by every
// instance of the table on the connection.
struct KeyLists {
    using Rows = std::multimap<sqlite3_int64, Row>; // key: CHAVE; rows without one under 0
    Rows rows;
    std::unordered_map<sqlite3_int64, Rows::iterator> byRowid;
    sqlite3_int64 nextRowid = 1;

    void erase(sqlite3_int64 rowid) {
        if (auto found = byRowid.find(rowid); found != byRowid.end()) {
            rows.erase(found->second);
            byRowid.erase(found);
        }
    }
    void insert(sqlite3_int64 chave, Row row) {
        const sqlite3_int64 id = row.rowid;
        byRowid[id] = rows.emplace(chave, std::move(row));
    }
};

sqlite3_int64 chaveOf(const Cell& cell) {
    if (const auto* i = std::get_if<sqlite3_int64>(&cell)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&cell)) {
        return static_cast<sqlite3_int64>(*d);
    }
    return 0;
}

struct Table {
    sqlite3_vtab base{};
    KeyLists* lists = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    std::vector<Row> rows; // a copy, so deleting while scanning is safe
    std::size_t at = 0;
};

constexpr const char* kDeclaration =
    "CREATE TABLE x(CHAVE NUMBER(10), NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000))";

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    const int rc = sqlite3_declare_vtab(db, kDeclaration);
    if (rc != SQLITE_OK) {
        return rc;
    }
    auto* table = new Table;
    table->lists = static_cast<KeyLists*>(aux);
    *out = &table->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* vtab) {
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// A constraint CHAVE = ? is used as a lookup; everything else is filtered by SQLite.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1000;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.usable && c.iColumn == Chave && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->idxNum = 1;
            info->estimatedCost = 10;
            break;
        }
    }
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* cursor = new Cursor;
    *out = &cursor->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cur) {
    delete reinterpret_cast<Cursor*>(cur);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cur, int idxNum, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<Cursor*>(cur);
    KeyLists& lists = *reinterpret_cast<Table*>(cur->pVtab)->lists;
    cursor->rows.clear();
    cursor->at = 0;
    if (idxNum == 1 && argc == 1) {
        const Cell key = copyValue(argv[0]);
        if (std::holds_alternative<std::monostate>(key)) {
            return SQLITE_OK; // CHAVE = NULL matches nothing
        }
        const double wanted = std::holds_alternative<double>(key)
                                  ? std::get<double>(key)
                                  : static_cast<double>(chaveOf(key));
        if (std::trunc(wanted) != wanted) {
            return SQLITE_OK;
        }
        auto [from, to] = lists.rows.equal_range(static_cast<sqlite3_int64>(wanted));
        for (auto it = from; it != to; ++it) {
            if (!std::holds_alternative<std::monostate>(it->second.cells[Chave])) {
                cursor->rows.push_back(it->second);
            }
        }
        return SQLITE_OK;
    }
    for (const auto& [chave, row] : lists.rows) {
        cursor->rows.push_back(row);
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cur) {
    const auto* cursor = reinterpret_cast<Cursor*>(cur);
    return cursor->at >= cursor->rows.size() ? 1 : 0;
}

int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    const auto* cursor = reinterpret_cast<Cursor*>(cur);
    resultCell(ctx, cursor->rows[cursor->at].cells[i]);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* out) {
    const auto* cursor = reinterpret_cast<Cursor*>(cur);
    *out = cursor->rows[cursor->at].rowid;
    return SQLITE_OK;
}

// Inserts, deletes and updates rows of this connection's lists.
int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* newRowid) {
    KeyLists& lists = *reinterpret_cast<Table*>(vtab)->lists;
    const bool hasOld = sqlite3_value_type(argv[0]) != SQLITE_NULL;
    sqlite3_int64 keepRowid = 0;
    if (hasOld) {
        keepRowid = sqlite3_value_int64(argv[0]);
        lists.erase(keepRowid);
    }
    if (argc == 1) {
        return SQLITE_OK; // a delete
    }
    Row row{};
    row.rowid = hasOld ? keepRowid : lists.nextRowid++;
    for (int c = 0; c < ColumnCount; ++c) {
        row.cells[c] = copyValue(argv[2 + c]);
    }
    *newRowid = row.rowid;
    lists.insert(chaveOf(row.cells[Chave]), std::move(row));
    return SQLITE_OK;
}

sqlite3_module makeModule() {
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = connect;
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    m.xUpdate = update;
    return m;
}

const sqlite3_module kModule = makeModule();

void destroyLists(void* lists) {
    delete static_cast<KeyLists*>(lists);
}

} // namespace

void installKeyLists(sqlite3* db) {
    sqlite3_create_module_v2(db, "korva_clausula_in", &kModule, new KeyLists, destroyLists);
    char* error = nullptr;
    if (sqlite3_exec(db, "CREATE VIRTUAL TABLE temp.CLAUSULA_IN USING korva_clausula_in", nullptr,
                     nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        throw platform::data::DatabaseError(QString::fromStdString(message));
    }
}

} // namespace platform::productdb
