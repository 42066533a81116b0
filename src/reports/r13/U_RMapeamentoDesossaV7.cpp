#include "U_RMapeamentoDesossaV7.h"

#include "BuscasComuns.h"
#include "C_PesquisaGlobal7Report.h"
#include "C_PesquisaMultiplaSelecao7.h"
#include "ChamadaProtegida.h"
#include "ConsultasR13.h"
#include "FormatoDataPadrao.h"
#include "LinhaCodigo.h"
#include "LinhaPeriodo.h"
#include "NumEdit.h"
#include "PassosExecucao.h"
#include "RodapePadrao.h"
#include "RotinasBanco.h"
#include "SaidaRelatorio.h"
#include "ServicoMensagens.h"
#include "SilentAbort.h"
#include "U_Global_Library.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using platform::data::Value;

TF_RMapeamentoDesossaV7::TF_RMapeamentoDesossaV7(QWidget* owner)
    : TCF_Print_Form7(owner) {
    setWindowTitle(QStringLiteral("R13 - Mapeamento de Quartos Desossados"));
    auto* grade = new QGridLayout(areaCliente());
    int linha = 0;
    auto rotulo = [&](const char* texto) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), areaCliente()), linha, 0);
    };

    rotulo("Linha Produção");
    DBLookupComboBoxLinha = new QComboBox(areaCliente());
    grade->addWidget(DBLookupComboBoxLinha, linha++, 1, 1, 4);

    rotulo("Familia");
    linhaFamilia = new LinhaCodigo(areaCliente(), regraFamilia(), 70);
    edtFamilia = linhaFamilia->campo;
    btnFamilia = linhaFamilia->botao;
    lblFamilia = linhaFamilia->status;
    grade->addWidget(edtFamilia, linha, 1);
    grade->addWidget(btnFamilia, linha, 2);
    grade->addWidget(lblFamilia, linha++, 3, 1, 2);

    rotulo("Data do Abate");
    periodoAbate = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::Data, true);
    cxDateEditDataAbate = periodoAbate->inicio;
    cxDateEditDataAbateFinal = periodoAbate->fim;
    cbFiltrarDataAbate = periodoAbate->filtrar;
    grade->addWidget(cxDateEditDataAbate, linha, 1, 1, 2);
    grade->addWidget(cxDateEditDataAbateFinal, linha, 3);
    grade->addWidget(cbFiltrarDataAbate, linha++, 4);

    rotulo("Entrada Desossa");
    periodoDesossa = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::DataHora, false);
    cxDateEditDataDesossaInicial = periodoDesossa->inicio;
    cxDateEditDataDesossaFinal = periodoDesossa->fim;
    cbFiltrarDataDesossa = periodoDesossa->filtrar;
    grade->addWidget(cxDateEditDataDesossaInicial, linha, 1, 1, 2);
    grade->addWidget(cxDateEditDataDesossaFinal, linha, 3);
    grade->addWidget(cbFiltrarDataDesossa, linha++, 4);

    rotulo("Habilitação");
    linhaHabilitacao = new LinhaCodigo(areaCliente(), regraHabilitacao(), 81);
    edtHabilitacao = linhaHabilitacao->campo;
    btnHabiitacao = linhaHabilitacao->botao;
    lblHabilitacao = linhaHabilitacao->status;
    lblHabilitacao->setFixedWidth(244);
    grade->addWidget(edtHabilitacao, linha, 1);
    grade->addWidget(btnHabiitacao, linha, 2);
    grade->addWidget(lblHabilitacao, linha++, 3, 1, 2);

    rotulo("Ordem Produção");
    edtOrdemProducao = new QPlainTextEdit(areaCliente());
    edtOrdemProducao->setFixedSize(81, 72);
    btnOrdemProducao = criaBotaoPesquisa(areaCliente());
    txtOrdemProducao = criaRotuloStatus(areaCliente(), QStringLiteral("<Todas>"));
    grade->addWidget(edtOrdemProducao, linha, 1);
    grade->addWidget(btnOrdemProducao, linha, 2, Qt::AlignTop);
    grade->addWidget(txtOrdemProducao, linha++, 3, 1, 2, Qt::AlignTop);

    rotulo("Observação");
    edtObservacao = new QPlainTextEdit(areaCliente());
    edtObservacao->setFixedSize(353, 82);
    grade->addWidget(edtObservacao, linha++, 1, 1, 4);

    cbCamarasSequestro = new QCheckBox(
        QStringLiteral("Imprimir Carcaças contidas em Câmaras de Sequestro"), areaCliente());
    ckbExibePeso = new QCheckBox(QStringLiteral("Exibir Peso da Desossa"), areaCliente());
    ckbExibeHorario = new QCheckBox(QStringLiteral("Exibir Horário da Desossa"), areaCliente());
    CkB_ExibirLegenda = new QCheckBox(QStringLiteral("Exibir Quadro Legenda"), areaCliente());
    chkExebirCamara = new QCheckBox(QStringLiteral("Exibir a Coluna Câmara"), areaCliente());
    for (QCheckBox* caixa :
         {cbCamarasSequestro, ckbExibePeso, ckbExibeHorario, CkB_ExibirLegenda, chkExebirCamara}) {
        caixa->setChecked(true);
        grade->addWidget(caixa, linha++, 1, 1, 4);
    }

    rotulo("Ordenação");
    rgOrdenacaoSequencia = new QRadioButton(QStringLiteral("Sequência Abate"), areaCliente());
    rgOrdenacaoHorario = new QRadioButton(QStringLiteral("Horário da Desossa"), areaCliente());
    auto* ordenacao = new QButtonGroup(this);
    ordenacao->addButton(rgOrdenacaoSequencia, 0);
    ordenacao->addButton(rgOrdenacaoHorario, 1);
    rgOrdenacaoSequencia->setChecked(true);
    grade->addWidget(rgOrdenacaoSequencia, linha, 1, 1, 2);
    grade->addWidget(rgOrdenacaoHorario, linha++, 3);

    for (platform::data::Query* consulta :
         {&Q_LinhaProducao, &Q_Familia, &Q_Relatorio, &Q_Legenda}) {
        consulta->setConnection(&Global_Library->DBXConnection);
    }
    Q_LinhaProducao.setSql(QString::fromUtf8(ConsultasR13::Q_LinhaProducao));
    Q_Familia.setSql(QString::fromUtf8(ConsultasR13::Q_Familia));
    Q_Relatorio.setSql(QString::fromUtf8(ConsultasR13::Q_Relatorio));
    Q_Legenda.setSql(QString::fromUtf8(ConsultasR13::Q_Legenda));

    connect(cbFiltrarDataAbate, &QCheckBox::clicked, this, [this] { cbFiltrarDataAbateClick(); });
    connect(cbFiltrarDataDesossa, &QCheckBox::clicked, this,
            [this] { cbFiltrarDataDesossaClick(); });
    linhaFamilia->aoPesquisar = [this] {
        btnFamiliaClick();
    };
    linhaHabilitacao->aoPesquisar = [this] {
        btnHabiitacaoClick();
    };
    conectaSaida(edtOrdemProducao, [this] { edtOrdemProducaoExit(); });
    connect(btnOrdemProducao, &QToolButton::clicked, this,
            [this] { chamadaProtegida([this] { btnOrdemProducaoClick(); }, this); });
    edtOrdemProducao->installEventFilter(this);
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

bool TF_RMapeamentoDesossaV7::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        if (objeto == edtOrdemProducao) {
            btnOrdemProducao->click();
            return true;
        }
    }
    return TCF_Print_Form7::eventFilter(objeto, evento);
}

void TF_RMapeamentoDesossaV7::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        chamadaProtegida([this] { FormShow(); }, this);
    }
}

void TF_RMapeamentoDesossaV7::FormShow() {
    edtObservacao->clear();
    cxDateEditDataAbate->setDate(DataHoraServidor().date());
    cxDateEditDataAbateFinal->setDate(DataHoraServidor().date());
    cxDateEditDataDesossaFinal->setDateTime(DataHoraServidor());
    cxDateEditDataDesossaInicial->setDateTime(DataHoraServidor());

    Q_LinhaProducao.open();
    cds_LinhaProducao = Q_LinhaProducao.takeResult();
    DBLookupComboBoxLinha->clear();
    for (qsizetype r = 0; r < cds_LinhaProducao.recordCount(); ++r) {
        DBLookupComboBoxLinha->addItem(cds_LinhaProducao.value(r, 2).toString(),
                                       cds_LinhaProducao.value(r, 0).toDouble());
    }
    DBLookupComboBoxLinha->setCurrentIndex(cds_LinhaProducao.isEmpty() ? -1 : 0);

    Q_Familia.open();
    cdsFamilia = Q_Familia.takeResult();
    if (!cdsFamilia.isEmpty()) {
        edtFamilia->setText(cdsFamilia.value(0, 0).toString());
    }
    cbCamarasSequestro->setChecked(true);
    cbFiltrarDataAbateClick();
    cbFiltrarDataDesossaClick();
    ckbExibePeso->setChecked(true);
    ckbExibeHorario->setChecked(true);
}

void TF_RMapeamentoDesossaV7::HabilitaDataAbate(bool habilitado) {
    periodoAbate->habilita(habilitado);
    filtrarDataAbate = habilitado ? 1 : 0;
}

void TF_RMapeamentoDesossaV7::HabilitaDataDesossa(bool habilitado) {
    periodoDesossa->habilita(habilitado);
    filtrarDataDesossa = habilitado ? 1 : 0;
}

void TF_RMapeamentoDesossaV7::cbFiltrarDataAbateClick() {
    HabilitaDataAbate(cbFiltrarDataAbate->isChecked());
}

void TF_RMapeamentoDesossaV7::cbFiltrarDataDesossaClick() {
    HabilitaDataDesossa(cbFiltrarDataDesossa->isChecked());
}

void TF_RMapeamentoDesossaV7::edtFamiliaExit() {
    linhaFamilia->confere();
}

void TF_RMapeamentoDesossaV7::btnFamiliaClick() {
    edtFamilia->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = QString::fromUtf8(ConsultasR13::Q_Familia);
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        edtFamilia->setValue(QLocale().toDouble(escolhido->first()));
        edtFamiliaExit();
    }
}

void TF_RMapeamentoDesossaV7::edtHabilitacaoExit() {
    linhaHabilitacao->confere();
}

void TF_RMapeamentoDesossaV7::btnHabiitacaoClick() {
    edtHabilitacao->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = sqlPesquisaHabilitacao();
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        edtHabilitacao->setValue(QLocale().toDouble(escolhido->first()));
        edtHabilitacaoExit();
    }
}

void TF_RMapeamentoDesossaV7::edtOrdemProducaoExit() {
    txtOrdemProducao->setText(edtOrdemProducao->toPlainText().trimmed().isEmpty()
                                  ? QStringLiteral("<Todas>")
                                  : QString());
}

void TF_RMapeamentoDesossaV7::btnOrdemProducaoClick() {
    const bool porDesossa = cbFiltrarDataDesossa->isChecked();
    const QDate inicio = porDesossa && cxDateEditDataDesossaInicial->dateTime().isValid()
                             ? cxDateEditDataDesossaInicial->date()
                             : DataHoraServidor().addMonths(-60).date();
    const QDate fim = porDesossa && cxDateEditDataDesossaFinal->dateTime().isValid()
                          ? cxDateEditDataDesossaFinal->date()
                          : DataHoraServidor().date();
    // The bounds are dates of the short format, quoted; the end reaches the last second of
    // its day (Oracle's "plus 0.99999 day"), written without arithmetic on dates.
    const QString sql =
        QStringLiteral(
            "SELECT 0 sel, p.id_tabela_pcp \"Ordem Produção\", p.descricao \"Descrição\", "
            "p.data_abertura \"Data Abertura\" "
            "FROM korva_pcp.tabela_pcp p "
            "JOIN korva_pcp.linha_producao lp ON lp.id_linha_producao = p.id_linha_producao "
            "JOIN korva_pcp.ordem_producao op ON op.id_tabela_pcp = p.id_tabela_pcp "
            "WHERE lp.tipo_processo = 'D' "
            "AND op.id_ordem_producao IN (SELECT pd.id_ordem_producao FROM "
            "korva_pec.pesagem_desossa pd "
            "WHERE pd.data_movimento BETWEEN to_date('%1', 'DD/MM/YYYY') "
            "AND to_date('%2 23:59:59', 'DD/MM/YYYY HH24:MI:SS')) "
            "ORDER BY p.id_tabela_pcp")
            .arg(FormatoDataPadrao::DateToStr(inicio), FormatoDataPadrao::DateToStr(fim));
    TF_PesquisaMultiplaSelecao7 pesquisa;
    if (const auto escolhidos = pesquisa.Open(sql, 1, 2, 3); escolhidos) {
        for (const QString& ordem : *escolhidos) {
            edtOrdemProducao->appendPlainText(ordem);
        }
        edtOrdemProducao->setFocus();
        edtOrdemProducaoExit();
    }
}

void TF_RMapeamentoDesossaV7::InsereOrdensProducao() {
    const ListaDigitada ordens =
        InsereListaInteiros(1, edtOrdemProducao->toPlainText(), QStringLiteral("<Todas>"));
    filtrarOP = ordens.filtrar ? 1 : 0;
    listaOPFiltro = ordens.texto;
}

double TF_RMapeamentoDesossaV7::linhaEscolhida() const {
    return DBLookupComboBoxLinha->currentData().toDouble();
}

int TF_RMapeamentoDesossaV7::rgOrdenacao() const {
    return rgOrdenacaoHorario->isChecked() ? 1 : 0;
}

void TF_RMapeamentoDesossaV7::PreparaRelatorio() {
    InsereOrdensProducao();
    if (cxDateEditDataDesossaInicial->dateTime() > cxDateEditDataDesossaFinal->dateTime() &&
        cbFiltrarDataDesossa->isChecked()) {
        ServicoMensagens::simples(QStringLiteral("Data Final maior do que a data Inicial !"), this);
        cxDateEditDataDesossaInicial->setFocus();
        throw SilentAbort();
    }
    referencia_rastreabilidade =
        referenciaDaFamilia(edtFamilia->Value(), referencia_rastreabilidade);
    Leiaute.AjustaColunaCamara(chkExebirCamara->isChecked());
    Q_Relatorio.close();
    Q_Legenda.close();
    cds_Relatorio.close();
    cdsLegenda.close();
    defineParametrosRelatorio(Q_Relatorio.params(), filtros());
    m_legendaParalela.reset();
    if (CkB_ExibirLegenda->isChecked()) {
        // Read beside the report's rows; it reads the order list (key list 1) too.
        defineParametrosLegenda(Q_Legenda.params(), filtros());
        m_legendaParalela = ConsultaParalela::inicia(Q_Legenda, {1});
    }
    AbreAoLado(Q_Relatorio, m_legendaParalela);
    cds_Relatorio = Q_Relatorio.takeResult();

    const int linha = DBLookupComboBoxLinha->currentIndex();
    ImprimiDataEmissao =
        LeImprimeDataEmissao(linha >= 0 ? cds_LinhaProducao.value(linha, 1) : Value());
}

FiltrosR13 TF_RMapeamentoDesossaV7::filtros() const {
    FiltrosR13 f;
    f.linha = linhaEscolhida();
    f.referencia = referencia_rastreabilidade;
    f.habilitacao = edtHabilitacao->Value();
    f.sequestro = cbCamarasSequestro->isChecked();
    f.porHorario = rgOrdenacao() == 1;
    f.filtrarOP = filtrarOP == 1;
    f.filtrarAbate = filtrarDataAbate == 1;
    f.abateDe = cxDateEditDataAbate->date();
    f.abateAte = cxDateEditDataAbateFinal->date();
    f.filtrarDesossa = filtrarDataDesossa == 1;
    f.desossaDe = cxDateEditDataDesossaInicial->dateTime();
    f.desossaAte = cxDateEditDataDesossaFinal->dateTime();
    return f;
}

void TF_RMapeamentoDesossaV7::ppRelatorioBeforePrint() {
    CarregaLogotipoUmaVez(Leiaute.item(QStringLiteral("ppImage1")), m_logoCarregado);
    Leiaute.item(QStringLiteral("ppLblOrdemProducao")).text = listaOPFiltro;
    Leiaute.AjustaLayout(ckbExibePeso->isChecked(), ckbExibeHorario->isChecked());
    const QString observacao = edtObservacao->toPlainText();
    Leiaute.item(QStringLiteral("ppRegionObservacao")).visible = !observacao.trimmed().isEmpty();
    Leiaute.observacao().visible = !observacao.trimmed().isEmpty();
    Leiaute.item(QStringLiteral("ppMemoObservacao")).text = observacao;
}

void TF_RMapeamentoDesossaV7::ppHeaderBand1BeforePrint() {
    mostraEmissao(Leiaute.ppRelatorio, ImprimiDataEmissao);
    Leiaute.item(QStringLiteral("ppLbFamilia")).text = lblFamilia->text();
    Leiaute.item(QStringLiteral("ppLbProcedencia")).text = lblHabilitacao->text();
    const bool abate = cbFiltrarDataAbate->isChecked();
    Leiaute.item(QStringLiteral("ppLabel18")).visible = abate;
    Leiaute.item(QStringLiteral("ppLblDataAbate")).text =
        abate ? FormatoDataPadrao::DateToStr(cxDateEditDataAbate->date()) : QString();
    Leiaute.item(QStringLiteral("ppLblDataAbateFinal")).text =
        abate ? FormatoDataPadrao::DateToStr(cxDateEditDataAbateFinal->date()) : QString();
    QString desossa;
    if (cbFiltrarDataDesossa->isChecked()) {
        auto texto = [this](const QDateTime& momento) {
            const QString dia = FormatoDataPadrao::DateToStr(momento.date());
            return ckbExibeHorario->isChecked()
                       ? dia + QLatin1Char(' ') +
                             momento.time().toString(QStringLiteral("HH:mm:ss"))
                       : dia;
        };
        desossa = texto(cxDateEditDataDesossaInicial->dateTime()) + QStringLiteral(" à ") +
                  texto(cxDateEditDataDesossaFinal->dateTime());
    }
    Leiaute.item(QStringLiteral("ppLblEntradaDesossaInicio")).text = desossa;
}

void TF_RMapeamentoDesossaV7::ppSummaryBand1BeforePrint() {
    if (!CkB_ExibirLegenda->isChecked()) {
        // Without the box the legend is left out rather than printed from a stale query.
        Leiaute.ppSubReport1().visible = false;
        return;
    }
    // The run closed the legend with the report's data; a generation that finds it open (the
    // page-count pass, paging in the preview) reads the legend of the same run, as it does
    // the report's rows.
    if (!cdsLegenda.isActive() && m_legendaParalela) {
        const std::unique_ptr<ConsultaParalela> paralela = std::move(m_legendaParalela);
        cdsLegenda = paralela->resultado();
    }
    if (!cdsLegenda.isActive()) {
        defineParametrosLegenda(Q_Legenda.params(), filtros());
        Q_Legenda.open();
        cdsLegenda = Q_Legenda.takeResult();
    }
    Leiaute.ppSubReport1().visible = !cdsLegenda.isEmpty();
}

void TF_RMapeamentoDesossaV7::B_VisualizaClick(QObject* sender) {
    TCF_Print_Form7::B_VisualizaClick(sender);
    PreparaRelatorio();
    SaidaRelatorio::porBotao(ppRelatorio, this, sender == B_Imprime);
}
