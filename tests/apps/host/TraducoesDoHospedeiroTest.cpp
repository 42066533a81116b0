// The host program speaks Portuguese in Qt's own texts too, from its start: its help, written by
// Qt's command-line parser, is the first of them.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(Hospedeiro, QtsOwnTextsArePortugueseFromTheStart) {
    QProcess hospedeiro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hospedeiro.setProcessEnvironment(ambiente);
    hospedeiro.start(QStringLiteral(KORVA_HOST_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(hospedeiro.waitForFinished(60000));
    const QString ajuda = QString::fromUtf8(hospedeiro.readAllStandardOutput());
    EXPECT_EQ(hospedeiro.exitCode(), 0);
    EXPECT_TRUE(ajuda.contains(QStringLiteral("Opções:"))) << ajuda.toStdString();
    EXPECT_TRUE(ajuda.contains(QStringLiteral("Mostra a ajuda nas opções da linha de comando.")))
        << ajuda.toStdString();
    EXPECT_FALSE(ajuda.contains(QStringLiteral("Options:"))) << ajuda.toStdString();
}

} // namespace
