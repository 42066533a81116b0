#include "U_RRastreioRecolhimento.h"

#include "CampoData.h"
#include "ChamadaProtegida.h"
#include "DigitacaoData.h"
#include "LinhaCodigo.h"
#include "NumEdit.h"
#include "NumEditZeroVazio.h"
#include "PassosExecucao.h"
#include "RodapePadrao.h"
#include "RotinasBanco.h"
#include "SaidaRelatorio.h"
#include "U_Global_Library.h"
#include "platform/data/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <iterator>

namespace {

struct OpcaoInicio {
    const char* texto;
    InicioRastreio::Tipo tipo;
    const char* rotuloData;   // null: no date
    const char* rotuloNumero; // null: no number
};
constexpr OpcaoInicio kOpcoes[] = {
    {"Brinco / SISBOV", InicioRastreio::Tipo::Brinco, "Data Abate", nullptr},
    {"Abate (data e sequência)", InicioRastreio::Tipo::Abate, "Data Abate", "Sequência"},
    {"Lote de produção (O.P. e data)", InicioRastreio::Tipo::LoteProducao, "Data Produção",
     "Ordem de Produção"},
    {"Código de rastreabilidade", InicioRastreio::Tipo::Rastreabilidade, nullptr, nullptr},
    {"Pedido", InicioRastreio::Tipo::Pedido, nullptr, "Número do Pedido"},
    {"Nota fiscal", InicioRastreio::Tipo::Nota, nullptr, "Número da Nota"},
};

// The company that narrows a start: its city beside the code, "<Todas>" for none.
RegraBuscaCodigo regraEmpresa() {
    return RegraBuscaCodigo{QStringLiteral("KORVA_FIS.EMPRESA"),
                            QStringLiteral("CIDADE"),
                            QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("<Todas>"),
                            QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."),
                            TipoMensagem::Erro,
                            true};
}

QString usuarioDaSessao() {
    platform::data::Query consulta(&Global_Library->DBXConnection);
    consulta.setSql(QStringLiteral("SELECT USER USUARIO FROM DUAL"));
    consulta.open();
    return consulta.result().value(0, 0).toString();
}

} // namespace

TF_RRastreioRecolhimento::TF_RRastreioRecolhimento(QWidget* owner)
    : TCF_Print_Form7(owner) {
    setWindowTitle(QStringLiteral("Rastreio de Recolhimento"));
    areaCliente()->setFixedSize(460, 220);
    auto* grade = new QGridLayout(areaCliente());
    int linha = 0;
    auto rotulo = [&](const QString& texto) {
        auto* r = new QLabel(texto, areaCliente());
        grade->addWidget(r, linha, 0);
        return r;
    };

    rotulo(QStringLiteral("Começar por"));
    cbInicio = new QComboBox(areaCliente());
    for (const OpcaoInicio& opcao : kOpcoes) {
        cbInicio->addItem(QString::fromUtf8(opcao.texto));
    }
    grade->addWidget(cbInicio, linha++, 1);

    rotulo(QStringLiteral("Brinco / SISBOV"));
    edtBrinco = new QLineEdit(areaCliente());
    edtBrinco->setMaxLength(20);
    grade->addWidget(edtBrinco, linha++, 1);

    rotulo(QStringLiteral("Código Rastreab."));
    edtCodigo = new QLineEdit(areaCliente());
    edtCodigo->setPlaceholderText(QStringLiteral("SSSS-DD/MM/AAAA-EE"));
    grade->addWidget(edtCodigo, linha++, 1);

    lblData = rotulo(QString());
    dtData = new CampoData(CampoData::Tipo::Data, areaCliente());
    dtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtData->setCalendarPopup(true);
    habilitaDigitacaoAposClique(dtData);
    cbFiltrarData = new QCheckBox(QStringLiteral("Filtrar"), areaCliente());
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(dtData);
    linhaData->addWidget(cbFiltrarData);
    grade->addLayout(linhaData, linha++, 1);

    lblNumero = rotulo(QString());
    edtNumero = new NumEditZeroVazio(areaCliente());
    edtNumero->setDecimals(0);
    edtNumero->setShowSeparator(false);
    edtNumero->setAlignment(Qt::AlignRight);
    grade->addWidget(edtNumero, linha++, 1);

    rotulo(QStringLiteral("Empresa (opcional)"));
    linhaEmpresa = new LinhaCodigo(areaCliente(), regraEmpresa(), 60, new NumEditZeroVazio(areaCliente()));
    edtEmpresa = linhaEmpresa->campo;
    edtEmpresa->setAlignment(Qt::AlignRight);
    linhaEmpresa->botao->hide(); // the companies are few: no search of their own
    auto* linhaDaEmpresa = new QHBoxLayout;
    linhaDaEmpresa->addWidget(edtEmpresa);
    linhaDaEmpresa->addWidget(linhaEmpresa->status, 1);
    grade->addLayout(linhaDaEmpresa, linha++, 1);

    rotulo(QStringLiteral("Recolhidos"));
    edtRecolhidos = new QLineEdit(areaCliente());
    edtRecolhidos->setPlaceholderText(QStringLiteral("caixas ou lotes: 20022169, 20022175"));
    grade->addWidget(edtRecolhidos, linha++, 1);
    grade->setRowStretch(linha, 1);

    connect(cbInicio, &QComboBox::currentIndexChanged, this, [this] { cbInicioChange(); });
    connect(cbFiltrarData, &QCheckBox::toggled, this, [this] { cbInicioChange(); });
    ppRelatorio.beforeGenerate = [this] {
        ppRelatorioBeforePrint();
    };
    EventoImprimeFilho = [this](QObject* sender) {
        B_VisualizaClick(sender);
    };
    cbInicioChange();
}

InicioRastreio::Tipo TF_RRastreioRecolhimento::tipoDoIndice(int indice) {
    return indice >= 0 && indice < static_cast<int>(std::size(kOpcoes)) ? kOpcoes[indice].tipo
                                                                        : InicioRastreio::Tipo::Nenhum;
}

void TF_RRastreioRecolhimento::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        chamadaProtegida([this] { FormShow(); }, this);
    }
}

void TF_RRastreioRecolhimento::FormShow() {
    dtData->setDate(DataHoraServidor().date());
}

void TF_RRastreioRecolhimento::cbInicioChange() {
    const int indice = cbInicio->currentIndex();
    if (indice < 0) {
        return;
    }
    const OpcaoInicio& opcao = kOpcoes[indice];
    if (opcao.tipo != m_tipoDoNumero) {
        if (m_tipoDoNumero != InicioRastreio::Tipo::Nenhum) {
            m_numeros[m_tipoDoNumero] = edtNumero->Value();
        }
        m_tipoDoNumero = opcao.tipo;
        edtNumero->setValue(m_numeros[opcao.tipo]);
    }
    edtBrinco->setEnabled(opcao.tipo == InicioRastreio::Tipo::Brinco);
    edtCodigo->setEnabled(opcao.tipo == InicioRastreio::Tipo::Rastreabilidade);
    const bool brinco = opcao.tipo == InicioRastreio::Tipo::Brinco;
    cbFiltrarData->setVisible(brinco);
    dtData->setEnabled(opcao.rotuloData != nullptr && (!brinco || cbFiltrarData->isChecked()));
    lblData->setText(opcao.rotuloData != nullptr ? QString::fromUtf8(opcao.rotuloData)
                                                 : QStringLiteral("Data"));
    edtNumero->setEnabled(opcao.rotuloNumero != nullptr);
    lblNumero->setText(opcao.rotuloNumero != nullptr ? QString::fromUtf8(opcao.rotuloNumero)
                                                     : QStringLiteral("Número"));
    edtEmpresa->setEnabled(opcao.tipo != InicioRastreio::Tipo::LoteProducao &&
                           opcao.tipo != InicioRastreio::Tipo::Rastreabilidade);
}

InicioRastreio TF_RRastreioRecolhimento::inicio() const {
    InicioRastreio i;
    i.tipo = tipoDoIndice(cbInicio->currentIndex());
    i.brinco = edtBrinco->text().trimmed();
    i.codigo = edtCodigo->text().trimmed();
    i.numero = edtNumero->Value();
    if (edtEmpresa->isEnabled()) {
        i.empresa = edtEmpresa->Value();
    }
    if (dtData->isEnabled()) {
        i.data = dtData->date();
    }
    return i;
}

void TF_RRastreioRecolhimento::PreparaRelatorio() {
    const InicioRastreio i = inicio();
    if (i.tipo == InicioRastreio::Tipo::Brinco && i.brinco.isEmpty()) {
        throw InicioRecusado("Informe o brinco ou o número SISBOV do animal.");
    }
    if (i.tipo == InicioRastreio::Tipo::Rastreabilidade && i.codigo.isEmpty()) {
        throw InicioRecusado("Informe o código de rastreabilidade.");
    }
    if ((i.tipo == InicioRastreio::Tipo::Abate || i.tipo == InicioRastreio::Tipo::LoteProducao) &&
        !i.data.isValid()) {
        throw InicioRecusado("Informe a data.");
    }
    const std::vector<qint64> recolhidos = leRecolhidos(edtRecolhidos->text());
    rastreio = std::make_unique<Rastreio>(tracaRastreio(i));
    secoes = montaSecoes(*rastreio, usuarioDaSessao(), recolhidos);
}

void TF_RRastreioRecolhimento::ppRelatorioBeforePrint() {
    CarregaLogotipoUmaVez(Leiaute.item(QStringLiteral("ppImage1")), m_logoCarregado);
    mostraEmissao(ppRelatorio, LeImprimeDataEmissao(platform::data::Value::float64(EmpresaAtual())));
    Leiaute.preencheResumo();
}

void TF_RRastreioRecolhimento::B_VisualizaClick(QObject* sender) {
    TCF_Print_Form7::B_VisualizaClick(sender);
    PreparaRelatorio();
    SaidaRelatorio::porBotao(ppRelatorio, this, sender == B_Imprime);
}
