#pragma once

#include "ExecucaoModal.h"
#include "SessaoDeTeste.h"
#include "TempDatabase.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

// Families with awkward descriptions (a quote, a percent sign, an underscore), one of them
// inactive, and Global_Library connected to them as a plant user, on each engine. Dialogs are
// opened with `abre`, whose function plays the user while the dialog is shown.
class Familias : public ::testing::TestWithParam<testsupport::TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<testsupport::TempDatabase>(
            GetParam(), testsupport::TempDatabase::Content::ProductSchema);
        db->exec({"INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, ATIVO) "
                  "VALUES (1, 10, 'Traseiro', 1)",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, ATIVO) "
                  "VALUES (2, 20, 'Dianteiro d''água', 1)",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, ATIVO) "
                  "VALUES (3, 30, 'Ponta 50%', 1)",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, ATIVO) "
                  "VALUES (4, 40, 'A_B', 1)",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, ATIVO) "
                  "VALUES (5, 50, 'AxB', 0)"});
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("operador"));
    }
    void TearDown() override { sessao.reset(); }

    template <typename Dialogo, typename Abre>
    auto abre(Dialogo& dialogo, const std::function<void(Dialogo&)>& usuario, Abre abertura) {
        ExecucaoModal::substitui([&](QWidget* janela) {
            janela->show();
            QApplication::setActiveWindow(janela);
            if (janela->isVisible()) {
                usuario(dialogo);
            }
            janela->hide();
        });
        return abertura();
    }

    std::unique_ptr<testsupport::TempDatabase> db;
    std::unique_ptr<SessaoDeTeste> sessao;
    QStringList& mensagens() { return sessao->mensagens; }
};
