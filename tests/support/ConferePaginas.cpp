#include "ConferePaginas.h"

#include "platform/report/PageChecks.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

using platform::report::BandSpan;
using platform::report::Page;
using platform::report::PageItem;

namespace {

bool doCorpo(const BandSpan& banda) {
    return banda.kind != BandSpan::Kind::PageHeader && banda.kind != BandSpan::Kind::PageFooter &&
           banda.height > 1e-6;
}

// The last band of the page's body, in height order; null on a page without body.
const BandSpan* ultimaDoCorpo(const Page& pagina) {
    const BandSpan* ultima = nullptr;
    for (const BandSpan& banda : pagina.bands) {
        if (doCorpo(banda) && (ultima == nullptr || banda.top >= ultima->top)) {
            ultima = &banda;
        }
    }
    return ultima;
}

} // namespace

void ConferenteDePaginas::confere(const Page& pagina) {
    ++m_paginas;
    const std::string onde = "página " + std::to_string(pagina.number);
    EXPECT_EQ(pagina.number, m_paginas) << onde << ": as páginas chegam em ordem";
    EXPECT_GT(pagina.printable.width, 0) << onde << ": a página diz a sua área de impressão";
    const QString falha = platform::report::pageLayoutFault(pagina);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // A table's title left at the previous page's foot, repeated at this page's top.
    if (m_haTituloNoPe) {
        for (const BandSpan& banda : pagina.bands) {
            EXPECT_FALSE(banda.reprinted && banda.kind == BandSpan::Kind::Title &&
                         banda.subReport == m_tituloNoPe)
                << onde << ": o título da seção " << m_tituloNoPe.toStdString()
                << " ficou sozinho no pé da página anterior";
        }
    }
    m_haTituloNoPe = false;
    if (const BandSpan* ultima = ultimaDoCorpo(pagina)) {
        EXPECT_FALSE(ultima->kind == BandSpan::Kind::GroupHeader && !ultima->continues)
            << onde << ": " << platform::report::bandDescription(*ultima).toStdString()
            << " é a última coisa da página, sem a primeira linha do grupo";
        EXPECT_FALSE(ultima->reprinted)
            << onde << ": " << platform::report::bandDescription(*ultima).toStdString()
            << " repetido no alto da página sem nenhuma linha abaixo";
        if (ultima->kind == BandSpan::Kind::Title && !ultima->continues) {
            m_haTituloNoPe = true;
            m_tituloNoPe = ultima->subReport;
        }
    }

    static const QRegularExpression paginaDe(
        QStringLiteral("^P(?:ág\\.|ágina|ag\\.)\\s*(\\d+)\\s+de\\s+(\\d+)$"));
    for (const PageItem& item : pagina.items) {
        if (item.kind != PageItem::Kind::Text) {
            continue;
        }
        if (!item.wordWrap) {
            const QString linha = QString(item.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            const double largura = platform::report::textWidthMm(linha, item.font);
            EXPECT_LE(largura, item.box.width + 0.05)
                << onde << ": o texto de uma linha \"" << item.text.left(60).toStdString()
                << "\" passa da sua caixa";
            // A renderer places the text from the width layout measured, when it has one.
            if (item.measuredWidthMm >= 0) {
                EXPECT_DOUBLE_EQ(item.measuredWidthMm, largura)
                    << onde << ": a largura medida de \"" << item.text.left(60).toStdString()
                    << "\" não é a do texto que a página mostra";
            }
        }
        const QRegularExpressionMatch numero = paginaDe.match(item.text.trimmed());
        if (numero.hasMatch()) {
            EXPECT_EQ(numero.captured(1).toInt(), pagina.number)
                << onde << ": \"" << item.text.toStdString() << "\"";
            m_totaisDitos.push_back(numero.captured(2).toInt());
        }
        EXPECT_FALSE(item.awaitsPageCount) << onde << ": a contagem de páginas ficou por pôr";
    }
}

void ConferenteDePaginas::termina(int totalDePaginas) {
    EXPECT_EQ(m_paginas, totalDePaginas) << "cada página chegou uma vez";
    for (const int dito : m_totaisDitos) {
        EXPECT_EQ(dito, totalDePaginas) << "\"Pág. N de M\" com outro total";
    }
}

void conferePaginas(const std::vector<Page>& paginas) {
    ConferenteDePaginas conferente;
    for (const Page& pagina : paginas) {
        conferente.confere(pagina);
    }
    conferente.termina(static_cast<int>(paginas.size()));
}

std::vector<Page> geraPaginas(platform::report::Report& relatorio) {
    platform::report::PageCollector paginas;
    geraPaginas(relatorio, paginas);
    return std::move(paginas.pages);
}

int geraPaginas(platform::report::Report& relatorio, platform::report::PageCollector& paginas) {
    const int total = platform::report::generateReport(relatorio, paginas);
    EXPECT_EQ(static_cast<std::size_t>(total), paginas.pages.size());
    conferePaginas(paginas.pages);
    return total;
}

} // namespace testsupport
