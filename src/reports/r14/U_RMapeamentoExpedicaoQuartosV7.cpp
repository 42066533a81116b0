#include "U_RMapeamentoExpedicaoQuartosV7.h"

#include "BuscasComuns.h"
#include "C_PesquisaGlobal7.h"
#include "C_PesquisaGlobal7Report.h"
#include "ChamadaProtegida.h"
#include "ConsultasR14.h"
#include "FormatoDataPadrao.h"
#include "LinhaCodigo.h"
#include "LinhaPeriodo.h"
#include "NumEditZeroVazio.h"
#include "PassosExecucao.h"
#include "RodapePadrao.h"
#include "RotinasBanco.h"
#include "SaidaRelatorio.h"
#include "ServicoMensagens.h"
#include "NadaARelatar.h"
#include "SilentAbort.h"
#include "U_Global_Library.h"
#include "platform/data/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using platform::data::Value;

namespace {

// The order exists: its number is its own description.
RegraBuscaCodigo regraPedido() {
    return {QStringLiteral("KORVA_VEN.PEDIDO"),
            QStringLiteral("SEQUENCIAL_PEDIDO"),
            QStringLiteral("SEQUENCIAL_PEDIDO"),
            QStringLiteral("<Todos>"),
            QStringLiteral("Pedido não encontrado!"),
            TipoMensagem::Erro,
            false};
}

// A code the search dialog gave back, in the system's number format.
void poeCodigoEscolhido(TNumEdit* campo, const QString& codigo) {
    campo->setValue(QLocale().toDouble(codigo));
}

} // namespace

TF_RMapeamentoExpedicaoQuartosV7::TF_RMapeamentoExpedicaoQuartosV7(QWidget* owner)
    : TCF_Print_Form7(owner) {
    setWindowTitle(QStringLiteral("R14 - Mapeamento Expedição Quartos"));
    auto* grade = new QGridLayout(areaCliente());
    int linha = 0;
    auto rotulo = [&](const char* texto) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), areaCliente()), linha, 0);
    };
    auto linhaDeCodigo = [&](RegraBuscaCodigo regra, int largura) {
        auto* codigo = new LinhaCodigo(areaCliente(), std::move(regra), largura,
                                       new NumEditZeroVazio(areaCliente()));
        grade->addWidget(codigo->campo, linha, 1);
        grade->addWidget(codigo->botao, linha, 2);
        grade->addWidget(codigo->status, linha++, 3, 1, 2);
        return codigo;
    };

    rotulo("Linha Produção");
    DBLookupComboBoxLinha = new QComboBox(areaCliente());
    DBLookupComboBoxLinha->setToolTip(QStringLiteral("Selecione a Linha de Produção"));
    grade->addWidget(DBLookupComboBoxLinha, linha++, 1, 1, 4);

    rotulo("Família");
    linhaFamilia = linhaDeCodigo(regraFamilia(), 70);
    edtFamilia = linhaFamilia->campo;
    btnFamilia = linhaFamilia->botao;
    lblFamilia = linhaFamilia->status;

    rotulo("Data do Abate");
    periodoAbate = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::Data, true);
    cxDateEditDataAbate = periodoAbate->inicio;
    cxDateEditDataAbateFinal = periodoAbate->fim;
    cbFiltrarDataAbate = periodoAbate->filtrar;
    cxDateEditDataAbate->setToolTip(QStringLiteral("Informe a Data do Abate"));
    grade->addWidget(cxDateEditDataAbate, linha, 1, 1, 2);
    grade->addWidget(cxDateEditDataAbateFinal, linha, 3);
    grade->addWidget(cbFiltrarDataAbate, linha++, 4);

    rotulo("Carregamento");
    periodoCarregamento = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::DataHora, true);
    cxDtCarregamentoInicial = periodoCarregamento->inicio;
    cxDtCarregamentoFinal = periodoCarregamento->fim;
    cbFiltrarDataCarregamento = periodoCarregamento->filtrar;
    cxDtCarregamentoInicial->setToolTip(QStringLiteral("Informe a Data Inicial do Carregamento"));
    grade->addWidget(cxDtCarregamentoInicial, linha, 1, 1, 2);
    grade->addWidget(cxDtCarregamentoFinal, linha, 3);
    grade->addWidget(cbFiltrarDataCarregamento, linha++, 4);

    rotulo("Habilitação");
    linhaHabilitacao = linhaDeCodigo(regraHabilitacao(), 81);
    edtHabilitacao = linhaHabilitacao->campo;
    btnHabiitacao = linhaHabilitacao->botao;
    lblHabilitacao = linhaHabilitacao->status;
    lblHabilitacao->setFixedWidth(244);

    rotulo("Romaneio");
    edRomaneio = new NumEditZeroVazio(areaCliente());
    edRomaneio->setDecimals(0);
    edRomaneio->setShowSeparator(false); // a code, shown as typed
    edRomaneio->setFixedWidth(81);
    SpeedButton1 = criaBotaoPesquisa(areaCliente());
    lblRomaneio_ini = criaRotuloStatus(areaCliente(), QString());
    grade->addWidget(edRomaneio, linha, 1);
    grade->addWidget(SpeedButton1, linha, 2);
    grade->addWidget(lblRomaneio_ini, linha++, 3, 1, 2);

    rotulo("Pedido");
    linhaPedido = linhaDeCodigo(regraPedido(), 81);
    edtPedido = linhaPedido->campo;
    spbBuscaPedidos = linhaPedido->botao;
    lblDescricaoPedido = linhaPedido->status;
    lblDescricaoPedido->setText(QString());

    rotulo("SIF Origem");
    EdtSIF = new QLineEdit(QStringLiteral("0"), areaCliente());
    EdtSIF->setFixedWidth(81);
    lblSifFiltrado = criaRotuloStatus(areaCliente(), QStringLiteral("<Todos>"));
    grade->addWidget(EdtSIF, linha, 1);
    grade->addWidget(lblSifFiltrado, linha++, 3, 1, 2);

    CkB_ExibirLegenda = new QCheckBox(QStringLiteral("Exibir Quadro Legenda"), areaCliente());
    ckbExibirHorarioDesessa =
        new QCheckBox(QStringLiteral("Exibir Horário do Carregamento"), areaCliente());
    for (QCheckBox* caixa : {CkB_ExibirLegenda, ckbExibirHorarioDesessa}) {
        caixa->setChecked(true);
        grade->addWidget(caixa, linha++, 1, 1, 4);
    }
    grade->setRowStretch(linha, 1);
    resize(543, 362 + 40);

    for (platform::data::Query* consulta :
         {&Q_LinhaProducao, &Q_Familia, &Q_Relatorio, &Q_Legenda}) {
        consulta->setConnection(&Global_Library->DBXConnection);
    }
    Q_LinhaProducao.setSql(QString::fromUtf8(ConsultasR14::Q_LinhaProducao));
    Q_Familia.setSql(QString::fromUtf8(ConsultasR14::Q_Familia));
    Q_Relatorio.setSql(QString::fromUtf8(ConsultasR14::Q_Relatorio));
    Q_Legenda.setSql(QString::fromUtf8(ConsultasR14::Q_Legenda));

    connect(cbFiltrarDataAbate, &QCheckBox::clicked, this, [this] { cbFiltrarDataAbateClick(); });
    connect(cbFiltrarDataCarregamento, &QCheckBox::clicked, this,
            [this] { cbFiltrarDataCarregamentoClick(); });
    linhaFamilia->aoPesquisar = [this] {
        btnFamiliaClick();
    };
    linhaHabilitacao->aoPesquisar = [this] {
        btnHabiitacaoClick();
    };
    linhaPedido->aoPesquisar = [this] {
        spbBuscaPedidosClick();
    };
    conectaSaida(edRomaneio, [this] { edRomaneioExit(); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { chamadaProtegida([this] { SpeedButton1Click(); }, this); });
    edRomaneio->installEventFilter(this);
    conectaSaida(EdtSIF, [this] { NumEditSIFExit(); });
    ppRelatorio.beforeGenerate = [this] {
        ppRelatorioBeforePrint();
    };
    ppRelatorio.pageHeader.beforePrint = [this](platform::report::Band&) {
        ppHeaderBand1BeforePrint();
    };
    ppRelatorio.summary.beforePrint = [this](platform::report::Band&) {
        ppSummaryBand1BeforePrint();
    };
    // Both toolbar buttons run the view handler; it tells them apart by the sender.
    EventoImprimeFilho = [this](QObject* sender) {
        B_VisualizaClick(sender);
    };
}

bool TF_RMapeamentoExpedicaoQuartosV7::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edRomaneio && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        SpeedButton1->click();
        return true;
    }
    return TCF_Print_Form7::eventFilter(objeto, evento);
}

void TF_RMapeamentoExpedicaoQuartosV7::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        chamadaProtegida([this] { FormShow(); }, this);
    }
}

void TF_RMapeamentoExpedicaoQuartosV7::FormShow() {
    const QDate hoje = platform::data::Clock::computerNow().date();
    cxDateEditDataAbate->setDate(hoje);
    cxDateEditDataAbateFinal->setDate(hoje);
    HabilitaDataAbate(cbFiltrarDataAbate->isChecked());
    cxDtCarregamentoInicial->setDateTime(DataHoraServidor());
    cxDtCarregamentoFinal->setDateTime(DataHoraServidor());
    HabilitaDataCarregamento(cbFiltrarDataCarregamento->isChecked());

    Q_LinhaProducao.open();
    cds_LinhaProducao = Q_LinhaProducao.takeResult();
    DBLookupComboBoxLinha->clear();
    for (qsizetype r = 0; r < cds_LinhaProducao.recordCount(); ++r) {
        DBLookupComboBoxLinha->addItem(cds_LinhaProducao.value(r, 2).toString(),
                                       cds_LinhaProducao.value(r, 0).toDouble());
    }
    DBLookupComboBoxLinha->setCurrentIndex(cds_LinhaProducao.isEmpty() ? -1 : 0);

    Q_Familia.open();
    cds_Familia = Q_Familia.takeResult();
    if (!cds_Familia.isEmpty()) {
        edtFamilia->setText(cds_Familia.value(0, 0).toString());
    }
    edRomaneioExit();
    edtPedidoExit();
    SQL_QRelatorio = Q_Relatorio.text();
    SQL_QLegenda = Q_Legenda.text();
}

void TF_RMapeamentoExpedicaoQuartosV7::HabilitaDataAbate(bool habilitado) {
    periodoAbate->habilita(habilitado);
}

void TF_RMapeamentoExpedicaoQuartosV7::HabilitaDataCarregamento(bool habilitado) {
    periodoCarregamento->habilita(habilitado);
}

void TF_RMapeamentoExpedicaoQuartosV7::cbFiltrarDataAbateClick() {
    HabilitaDataAbate(cbFiltrarDataAbate->isChecked());
}

void TF_RMapeamentoExpedicaoQuartosV7::cbFiltrarDataCarregamentoClick() {
    HabilitaDataCarregamento(cbFiltrarDataCarregamento->isChecked());
}

void TF_RMapeamentoExpedicaoQuartosV7::edtFamiliaExit() {
    linhaFamilia->confere();
}

void TF_RMapeamentoExpedicaoQuartosV7::btnFamiliaClick() {
    edtFamilia->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = QString::fromUtf8(ConsultasR14::Q_Familia);
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        poeCodigoEscolhido(edtFamilia, escolhido->first());
        edtFamiliaExit();
    }
}

void TF_RMapeamentoExpedicaoQuartosV7::edtHabilitacaoExit() {
    linhaHabilitacao->confere();
}

void TF_RMapeamentoExpedicaoQuartosV7::btnHabiitacaoClick() {
    edtHabilitacao->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = sqlPesquisaHabilitacao();
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        poeCodigoEscolhido(edtHabilitacao, escolhido->first());
        edtHabilitacaoExit();
    }
}

void TF_RMapeamentoExpedicaoQuartosV7::edRomaneioExit() {
    // The field shows 0 as empty text: no romaneio.
    if (edRomaneio->text().isEmpty() || edRomaneio->Value() == 0) {
        edRomaneio->setText(QStringLiteral("0"));
        lblRomaneio_ini->setText(QStringLiteral("<Nenhum>"));
        return;
    }
    // An unknown romaneio says nothing: the label empties and the report finds no rows.
    const Value dataRomaneio = BuscaValorCampo(
        QStringLiteral("KORVA_VEN.Romaneio"), QStringLiteral("Data"),
        QStringLiteral("Sequencial_romaneio"), QString(), Value::float64(edRomaneio->Value()));
    lblRomaneio_ini->setText(dataRomaneio.isNull() ? QString() : dataRomaneio.toString());
}

void TF_RMapeamentoExpedicaoQuartosV7::SpeedButton1Click() {
    edRomaneio->setFocus();
    const Value escolhido = F_PesquisaGlobal7()->Open(
        QString::fromUtf8(ConsultasR14::Q_PesquisaRomaneio), 1, 2, 3, pgStyle::pgWordSearch);
    if (!escolhido.isNull()) {
        edRomaneio->setText(escolhido.toString());
        edRomaneioExit();
    }
}

void TF_RMapeamentoExpedicaoQuartosV7::edtPedidoExit() {
    linhaPedido->confere();
}

QString TF_RMapeamentoExpedicaoQuartosV7::sqlPesquisaPedidos() const {
    // The romaneio is the number the field holds, written with a point whatever the system's
    // separator, so that a fraction cannot break the text; a whole number has no decimals.
    const QString romaneio = QString::number(edRomaneio->Value(), 'g', 15);
    return QStringLiteral(
               "SELECT * FROM (SELECT p.sequencial_pedido \"Pedido\", p.data_faturamento "
               "\"Data Emissão\", p.codigo_empresa \"Código Empresa\", p.sequencial_romaneio "
               "\"Romaneio\" FROM korva_ven.pedido p WHERE p.sequencial_romaneio = CASE WHEN %1 "
               "= 0 THEN p.sequencial_romaneio ELSE %1 END) PEDIDOS")
        .arg(romaneio);
}

void TF_RMapeamentoExpedicaoQuartosV7::spbBuscaPedidosClick() {
    edtPedido->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = sqlPesquisaPedidos();
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        poeCodigoEscolhido(edtPedido, escolhido->first());
        edtPedidoExit();
    }
}

void TF_RMapeamentoExpedicaoQuartosV7::NumEditSIFExit() {
    lblSifFiltrado->setText(EdtSIF->text() == QLatin1String("0") ? QStringLiteral("<Todos>")
                                                                 : QString());
}

double TF_RMapeamentoExpedicaoQuartosV7::linhaEscolhida() const {
    return DBLookupComboBoxLinha->currentData().toDouble();
}

FiltrosR14 TF_RMapeamentoExpedicaoQuartosV7::filtros() const {
    FiltrosR14 f;
    f.linha = linhaEscolhida();
    f.referencia = referencia_rastreabilidade;
    f.habilitacao = edtHabilitacao->Value();
    f.sif = EdtSIF->text();
    f.pedido = edtPedido->Value();
    f.romaneio = edRomaneio->Value();
    f.pesoFinalExpedicao = m_pesoFinalExpedicao;
    f.filtrarAbate = cbFiltrarDataAbate->isChecked();
    f.abateDe = cxDateEditDataAbate->date();
    f.abateAte = cxDateEditDataAbateFinal->date();
    f.filtrarCarregamento = cbFiltrarDataCarregamento->isChecked();
    f.carregamentoDe = cxDtCarregamentoInicial->dateTime();
    f.carregamentoAte = cxDtCarregamentoFinal->dateTime();
    return f;
}

void TF_RMapeamentoExpedicaoQuartosV7::PreparaRelatorio() {
    referencia_rastreabilidade =
        referenciaDaFamilia(edtFamilia->Value(), referencia_rastreabilidade);
    if (cbFiltrarDataAbate->isChecked() &&
        cxDateEditDataAbate->date() > cxDateEditDataAbateFinal->date()) {
        ServicoMensagens::simples(
            QStringLiteral("Data de Abate Final maior do que a Data Abate Inicial !"), this);
        cxDateEditDataAbate->setFocus();
        throw SilentAbort();
    }
    cds_Relatorio.close();
    cdsLegenda.close();
    m_legendaAntecipada = false;
    m_pesoFinalExpedicao = pesoFinalExpedicaoConfigurado();
    const FiltrosR14 f = filtros();
    preparaConsultaRelatorio(Q_Relatorio, SQL_QRelatorio, f);
    if (f.filtrarAbate) {
        Leiaute.item(QStringLiteral("ppLabelDataInicial")).text =
            FormatoDataPadrao::DateToStr(f.abateDe);
        Leiaute.item(QStringLiteral("ppLabelDataFinal")).text =
            FormatoDataPadrao::DateToStr(f.abateAte);
    } else {
        Leiaute.item(QStringLiteral("ppLabelDataInicial")).text.clear();
        Leiaute.item(QStringLiteral("ppLabelDataFinal")).text.clear();
    }
    if (f.filtrarCarregamento) {
        auto texto = [this](const QDateTime& momento) {
            const QString dia = FormatoDataPadrao::DateToStr(momento.date());
            return ckbExibirHorarioDesessa->isChecked()
                       ? dia + QLatin1Char(' ') +
                             momento.time().toString(QStringLiteral("HH:mm:ss"))
                       : dia;
        };
        Leiaute.item(QStringLiteral("ppLblCarregaIniFimRel")).text =
            texto(f.carregamentoDe) + QStringLiteral(" a ") + texto(f.carregamentoAte);
    }
    Leiaute.item(QStringLiteral("ppRegionDataAbate")).visible = f.filtrarAbate;
    Leiaute.item(QStringLiteral("ppRegionDataCarregamento")).visible = f.filtrarCarregamento;
    preparaConsultaLegenda(Q_Legenda, SQL_QLegenda, f);
    m_legendaParalela.reset();
    if (CkB_ExibirLegenda->isChecked()) {
        // Read beside the report's rows.
        Q_Legenda.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(linhaEscolhida());
        m_legendaParalela = ConsultaParalela::inicia(Q_Legenda, {});
    }

    AbreAoLado(Q_Relatorio, m_legendaParalela);
    cds_Relatorio = Q_Relatorio.takeResult();
    if (cds_Relatorio.isEmpty()) {
        m_legendaParalela.reset();
        ServicoMensagens::informacao(
            QStringLiteral("Não foi encontrado dados para a impressão do relatório!"), this);
        throw NadaARelatar();
    }
    const int linha = DBLookupComboBoxLinha->currentIndex();
    ImprimiDataEmissao =
        LeImprimeDataEmissao(linha >= 0 ? cds_LinhaProducao.value(linha, 1) : Value());
}

void TF_RMapeamentoExpedicaoQuartosV7::ppRelatorioBeforePrint() {
    CarregaLogotipoUmaVez(Leiaute.item(QStringLiteral("ppImage1")), m_logoCarregado);
}

void TF_RMapeamentoExpedicaoQuartosV7::ppHeaderBand1BeforePrint() {
    mostraEmissao(ppRelatorio, ImprimiDataEmissao);
    Leiaute.item(QStringLiteral("ppLbProcedencia")).text = lblHabilitacao->text();
    Leiaute.item(QStringLiteral("ppLbRomaneio")).text =
        edRomaneio->Value() != 0 ? edRomaneio->text() : lblRomaneio_ini->text();
    Leiaute.item(QStringLiteral("ppLbPedidoRel")).text =
        edtPedido->Value() != 0 ? edtPedido->text() : lblDescricaoPedido->text();
    Leiaute.item(QStringLiteral("ppLbFamilia")).text =
        edtFamilia->Value() != 0 ? edtFamilia->text() + QStringLiteral(" - ") + lblFamilia->text()
                                 : lblFamilia->text();
}

void TF_RMapeamentoExpedicaoQuartosV7::ppSummaryBand1BeforePrint() {
    if (!CkB_ExibirLegenda->isChecked()) {
        Leiaute.ppSubReport1().visible = false;
        return;
    }
    // Every generation reads the legend afresh, with the filters of the last run, once: the
    // legend read ahead of it is its own.
    if (m_legendaAntecipada) {
        m_legendaAntecipada = false;
    } else if (m_legendaParalela) {
        const std::unique_ptr<ConsultaParalela> paralela = std::move(m_legendaParalela);
        cdsLegenda.close();
        cdsLegenda = paralela->resultado();
    } else {
        cdsLegenda.close();
        Q_Legenda.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(linhaEscolhida());
        Q_Legenda.open();
        cdsLegenda = Q_Legenda.takeResult();
    }
    Leiaute.ppSubReport1().visible = !cdsLegenda.isEmpty();
}

void TF_RMapeamentoExpedicaoQuartosV7::AntecipaLegenda() {
    m_legendaAntecipada = false;
    ppSummaryBand1BeforePrint();
    m_legendaAntecipada = cdsLegenda.isActive();
}

void TF_RMapeamentoExpedicaoQuartosV7::B_VisualizaClick(QObject* sender) {
    TCF_Print_Form7::B_VisualizaClick(sender);
    PreparaRelatorio();
    SaidaRelatorio::porBotao(ppRelatorio, this, sender == B_Imprime);
}
