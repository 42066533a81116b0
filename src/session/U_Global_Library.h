#pragma once

#include "platform/data/Connection.h"

#include <QObject>
#include <memory>

// The session data module: owns the library's only working connection and prepares every new
// database session (role, national-language settings, company).
class TGlobal_Library : public QObject {
    Q_OBJECT

public:
    explicit TGlobal_Library(QObject* owner = nullptr);
    ~TGlobal_Library() override;

    platform::data::Connection DBXConnection;

    // Runs each time DBXConnection has connected.
    void DBXConnectionAfterConnect(platform::data::Connection& conexao);

    // "DEFAULT COMPANY" as a number with the locale's decimal separator, empty text as 0;
    // anything that is not a company's code throws std::runtime_error (see CodigoEmpresa).
    static double empresaPadrao(const QString& texto);
};

// The single instance, created when the library loads and destroyed by LibExit.
extern TGlobal_Library* Global_Library;
