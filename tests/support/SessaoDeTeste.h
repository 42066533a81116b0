#pragma once

#include "TempDatabase.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>

// The library's session as a screen or dialog test needs it: Global_Library connected to a
// database as a plant user (company "DEFAULT COMPANY"), the messages recorded instead of
// shown, and, when asked, the server clock set. Everything it puts in place (the global
// session, the message recorder, the clock, a modal runner a test replaced) is put back when
// it goes, so one test cannot leak into the next.
class SessaoDeTeste {
public:
    SessaoDeTeste(const testsupport::TempDatabase& banco, const QString& usuario,
                  const QString& empresa = {},
                  std::optional<QDateTime> relogioServidor = std::nullopt);
    ~SessaoDeTeste();
    SessaoDeTeste(const SessaoDeTeste&) = delete;
    SessaoDeTeste& operator=(const SessaoDeTeste&) = delete;

    // Every message box's text, in order.
    QStringList mensagens;
};
