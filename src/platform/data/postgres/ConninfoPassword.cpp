#include "ConninfoPassword.h"

#include <libpq-fe.h>

namespace platform::data {

bool conninfoCarriesPassword(const QString& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (error != nullptr) {
        PQfreemem(error);
    }
    if (options == nullptr) {
        return false;
    }
    bool carries = false;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val != nullptr &&
            option->val[0] != '\0') {
            carries = true;
        }
    }
    PQconninfoFree(options);
    return carries;
}

} // namespace platform::data
