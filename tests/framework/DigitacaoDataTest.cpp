#include "DigitacaoData.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CasoDigitacao {
    const char* formato;
    int posicaoClicada; // character of the shown text the click lands on
    const char* digitado;
    const char* esperado;
};

// A click on a part of the shown date, then digits: they replace that part and move on.
TEST(DigitacaoData, DigitsTypedAfterAClickReplaceThePartClicked) {
    const CasoDigitacao casos[] = {
        {"dd/MM/yyyy", 1, "08", "08/12/2026"},
        {"dd/MM/yyyy", 4, "11", "15/11/2026"},
        {"dd/MM/yyyy", 0, "0811", "08/11/2026"},
        {"dd/MM/yyyy", 8, "2025", "15/12/2025"},
        {"dd/MM/yyyy HH:mm:ss", 12, "07", "15/12/2026 07:30:00"},
    };
    for (const CasoDigitacao& caso : casos) {
        SCOPED_TRACE(std::string(caso.formato) + " at " + std::to_string(caso.posicaoClicada));
        QDateTimeEdit campo;
        campo.setDisplayFormat(QString::fromLatin1(caso.formato));
        campo.setCalendarPopup(true);
        campo.setDateTime(QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
        habilitaDigitacaoAposClique(&campo);
        campo.show();
        campo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&campo));
        auto* texto = campo.findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        // The text starts a few pixels in, after the frame and the edit's margin.
        const QPoint ponto(
            4 + texto->fontMetrics().horizontalAdvance(texto->text().left(caso.posicaoClicada)) +
                texto->fontMetrics().averageCharWidth() / 2,
            texto->height() / 2);
        QTest::mouseClick(texto, Qt::LeftButton, {}, ponto);
        QApplication::processEvents();
        QTest::keyClicks(&campo, QString::fromLatin1(caso.digitado));
        EXPECT_EQ(campo.text().toStdString(), caso.esperado);
    }
}

} // namespace
