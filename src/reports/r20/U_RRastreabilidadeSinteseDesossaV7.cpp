#include "U_RRastreabilidadeSinteseDesossaV7.h"

#include "C_PesquisaGlobal7Report.h"
#include "ChamadaProtegida.h"
#include "ConsultasR20.h"
#include "FormatoDataPadrao.h"
#include "LinhaCodigo.h"
#include "LinhaPeriodo.h"
#include "ListasDoMemo.h"
#include "NumEdit.h"
#include "PassosExecucao.h"
#include "RodapePadrao.h"
#include "RotinasBanco.h"
#include "SaidaRelatorio.h"
#include "U_Global_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>

using platform::data::Value;

namespace {

RegraBuscaCodigo regraProduto() {
    RegraBuscaCodigo regra{QStringLiteral("KORVA_VEN.PRODUTO"),
                           QStringLiteral("DESCRICAO"),
                           QStringLiteral("CODIGO_PRODUTO"),
                           QStringLiteral("<Todos>"),
                           QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique."),
                           TipoMensagem::Erro,
                           true};
    regra.chaveTexto = true;
    regra.mantemCodigoDesconhecido = true;
    regra.negativoETodos = true;
    return regra;
}

QPlainTextEdit* memoDeCodigos(QWidget* pai) {
    auto* memo = new QPlainTextEdit(pai);
    memo->setFixedSize(81, 58);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

// A date of the short format, quoted for a search's SQL text as the portable TO_DATE.
QString dataNoSql(const QDate& dia) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(FormatoDataPadrao::DateToStr(dia));
}

} // namespace

TF_RRastreabilidadeSinteseDesossaV7::TF_RRastreabilidadeSinteseDesossaV7(QWidget* owner)
    : TCF_Print_Form7(owner) {
    setWindowTitle(QStringLiteral("R20 - Rastreabilidade - Sintese de Produção (Desossa)"));
    areaCliente()->setFixedSize(532, 519 - 40);
    auto* grade = new QGridLayout(areaCliente());
    int linha = 0;
    auto rotulo = [&](const char* texto) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), areaCliente()), linha, 0,
                         Qt::AlignTop);
    };

    rotulo("Linha Produção");
    dblLinhaProducao = new QComboBox(areaCliente());
    grade->addWidget(dblLinhaProducao, linha++, 1, 1, 4);

    rotulo("Data Produção");
    periodoProducao = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::Data, true);
    dtDataInicio = periodoProducao->inicio;
    dtDataFim = periodoProducao->fim;
    cbFiltrarDataProducao = periodoProducao->filtrar;
    grade->addWidget(dtDataInicio, linha, 1, 1, 2);
    grade->addWidget(dtDataFim, linha, 3);
    grade->addWidget(cbFiltrarDataProducao, linha++, 4);

    rotulo("Data Abate");
    periodoAbate = new LinhaPeriodo(areaCliente(), LinhaPeriodo::Tipo::Data, false);
    dtDataAbateInicio = periodoAbate->inicio;
    dtDataAbateFim = periodoAbate->fim;
    cbFiltrarDataAbate = periodoAbate->filtrar;
    grade->addWidget(dtDataAbateInicio, linha, 1, 1, 2);
    grade->addWidget(dtDataAbateFim, linha, 3);
    grade->addWidget(cbFiltrarDataAbate, linha++, 4);

    rotulo("Tipo Peça");
    cbTraseiro = new QCheckBox(QStringLiteral("Traseiro"), areaCliente());
    cbPontaAgulha = new QCheckBox(QStringLiteral("Ponta de Agulha"), areaCliente());
    cbDianteiro = new QCheckBox(QStringLiteral("Dianteiro"), areaCliente());
    auto* tipos = new QHBoxLayout;
    for (QCheckBox* caixa : {cbTraseiro, cbPontaAgulha, cbDianteiro}) {
        caixa->setChecked(true);
        tipos->addWidget(caixa);
    }
    grade->addLayout(tipos, linha++, 1, 1, 4);

    rotulo("Ordem de Produção");
    edtOrdemProducao = memoDeCodigos(areaCliente());
    btnOrdemProducao = criaBotaoPesquisa(areaCliente());
    lblOrdemProducao = criaRotuloStatus(areaCliente(), QStringLiteral("<Todas>"));
    grade->addWidget(edtOrdemProducao, linha, 1);
    grade->addWidget(btnOrdemProducao, linha, 2, Qt::AlignTop);
    grade->addWidget(lblOrdemProducao, linha++, 3, 1, 2, Qt::AlignTop);

    rotulo("Destino");
    edtDestinos = memoDeCodigos(areaCliente());
    b_pesquisaDestino = criaBotaoPesquisa(areaCliente());
    lblDestinos = criaRotuloStatus(areaCliente(), QStringLiteral("<Todos>"));
    grade->addWidget(edtDestinos, linha, 1);
    grade->addWidget(b_pesquisaDestino, linha, 2, Qt::AlignTop);
    grade->addWidget(lblDestinos, linha++, 3, 1, 2, Qt::AlignTop);

    rotulo("Produto");
    linhaProduto = new LinhaCodigo(areaCliente(), regraProduto(), 81);
    edtProduto = linhaProduto->campo;
    edtProduto->setAlignment(Qt::AlignRight);
    btnProduto = linhaProduto->botao;
    txtProduto = linhaProduto->status;
    txtProduto->setFixedWidth(254);
    grade->addWidget(edtProduto, linha, 1);
    grade->addWidget(btnProduto, linha, 2);
    grade->addWidget(txtProduto, linha++, 3, 1, 2);

    chkTotalizarPorHabilitacao = new QCheckBox(
        QStringLiteral("Agrupar Entradas por Tipo Peça e Habilitação"), areaCliente());
    chkAssinaturas = new QCheckBox(QStringLiteral("Exibir Assinaturas"), areaCliente());
    chkAssinaturas->setChecked(true);
    ChkOpsSemSaida =
        new QCheckBox(QStringLiteral("Exibir OPs que não possuem Saídas"), areaCliente());
    ChkOpsSemSaida->setChecked(true);
    ChkOpsSemSaida->setVisible(false); // always on; the user never sees or changes it
    for (QCheckBox* caixa : {chkTotalizarPorHabilitacao, chkAssinaturas, ChkOpsSemSaida}) {
        grade->addWidget(caixa, linha++, 1, 1, 4);
    }

    rotulo("Observação");
    edtObservacao = new QPlainTextEdit(areaCliente());
    edtObservacao->setFixedHeight(82);
    edtObservacao->setLineWrapMode(QPlainTextEdit::NoWrap);
    grade->addWidget(edtObservacao, linha++, 1, 1, 4);
    grade->setRowStretch(linha, 1);

    // Tab order as the screen lists it.
    QWidget* anterior = dblLinhaProducao;
    for (QWidget* campo : std::initializer_list<QWidget*>{
             dtDataInicio, dtDataFim, cbFiltrarDataProducao, dtDataAbateInicio, dtDataAbateFim,
             cbFiltrarDataAbate, cbTraseiro, cbPontaAgulha, cbDianteiro, edtOrdemProducao,
             edtDestinos, edtProduto, chkTotalizarPorHabilitacao, chkAssinaturas, ChkOpsSemSaida,
             edtObservacao}) {
        setTabOrder(anterior, campo);
        anterior = campo;
    }

    for (platform::data::Query* consulta : {&Q_LinhaProducao, &Q_Relatorio, &Q_RelEntradas,
                                            &Q_RelEntrTotalPorHabilit, &Q_EntradasSemSaidas}) {
        consulta->setConnection(&Global_Library->DBXConnection);
    }
    Q_LinhaProducao.setSql(QString::fromUtf8(ConsultasR20::Q_LinhaProducao));
    Q_Relatorio.setSql(QString::fromUtf8(ConsultasR20::Q_Relatorio));
    Q_RelEntradas.setSql(QString::fromUtf8(ConsultasR20::Q_RelEntradas));
    Q_RelEntrTotalPorHabilit.setSql(QString::fromUtf8(ConsultasR20::Q_RelEntrTotalPorHabilit));
    Q_EntradasSemSaidas.setSql(QString::fromUtf8(ConsultasR20::Q_EntradasSemSaidas));

    connect(cbFiltrarDataProducao, &QCheckBox::clicked, this,
            [this] { cbFiltrarDataProducaoClick(); });
    connect(cbFiltrarDataAbate, &QCheckBox::clicked, this, [this] { cbFiltrarDataAbateClick(); });
    conectaSaida(edtOrdemProducao, [this] { edtOrdemProducaoExit(); });
    conectaSaida(edtDestinos, [this] { edtDestinosExit(); });
    connect(btnOrdemProducao, &QToolButton::clicked, this,
            [this] { chamadaProtegida([this] { btnOrdemProducaoClick(); }, this); });
    connect(b_pesquisaDestino, &QToolButton::clicked, this,
            [this] { chamadaProtegida([this] { b_pesquisaDestinoClick(); }, this); });
    linhaProduto->aoPesquisar = [this] {
        btnProdutoClick();
    };
    edtOrdemProducao->installEventFilter(this);
    edtDestinos->installEventFilter(this);

    ppRelatorio.beforeGenerate = [this] {
        ppRelatorioBeforePrint();
    };
    Leiaute.grupoEntradas().beforeHeaderGenerate = [this] {
        ppGroupHeaderBand3BeforeGenerate();
    };
    Leiaute.ppSubReport1().beforeDetail = [this] {
        ppDetailBand2BeforePrint();
    };
    // Both toolbar buttons run the view handler; it tells them apart by the sender.
    EventoImprimeFilho = [this](QObject* sender) {
        B_VisualizaClick(sender);
    };
}

bool TF_RRastreabilidadeSinteseDesossaV7::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        if (objeto == edtOrdemProducao) {
            btnOrdemProducao->click();
            return true;
        }
        if (objeto == edtDestinos) {
            b_pesquisaDestino->click();
            return true;
        }
    }
    return TCF_Print_Form7::eventFilter(objeto, evento);
}

void TF_RRastreabilidadeSinteseDesossaV7::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        chamadaProtegida([this] { FormShow(); }, this);
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::FormShow() {
    Q_LinhaProducao.close();
    Q_LinhaProducao.open();
    cds_LinhaProducao = Q_LinhaProducao.takeResult();
    dblLinhaProducao->clear();
    for (qsizetype r = 0; r < cds_LinhaProducao.recordCount(); ++r) {
        dblLinhaProducao->addItem(cds_LinhaProducao.value(r, 1).toString(),
                                  cds_LinhaProducao.value(r, 0).toDouble());
    }
    LimpaClausulaIn(1);
    dblLinhaProducao->setCurrentIndex(dblLinhaProducao->findData(0.0));

    const QDate hoje = DataHoraServidor().date();
    dtDataInicio->setDate(hoje);
    dtDataFim->setDate(hoje);
    dtDataAbateInicio->setDate(hoje.addDays(-1));
    dtDataAbateFim->setDate(hoje.addDays(-1));
    cbFiltrarDataAbateClick();
    cbFiltrarDataProducaoClick();
}

void TF_RRastreabilidadeSinteseDesossaV7::HabilitaDataProducao(bool habilitado) {
    periodoProducao->habilita(habilitado);
    filtrarDataProducao = habilitado ? 1 : 0;
}

void TF_RRastreabilidadeSinteseDesossaV7::HabilitaDataAbate(bool habilitado) {
    periodoAbate->habilita(habilitado);
    filtrarDataAbate = habilitado ? 1 : 0;
}

void TF_RRastreabilidadeSinteseDesossaV7::cbFiltrarDataProducaoClick() {
    HabilitaDataProducao(cbFiltrarDataProducao->isChecked());
}

void TF_RRastreabilidadeSinteseDesossaV7::cbFiltrarDataAbateClick() {
    HabilitaDataAbate(cbFiltrarDataAbate->isChecked());
}

void TF_RRastreabilidadeSinteseDesossaV7::edtOrdemProducaoExit() {
    lblOrdemProducao->setText(edtOrdemProducao->toPlainText().trimmed().isEmpty()
                                  ? QStringLiteral("<Todos>")
                                  : QString());
}

void TF_RRastreabilidadeSinteseDesossaV7::edtDestinosExit() {
    lblDestinos->setText(edtDestinos->toPlainText().trimmed().isEmpty() ? QStringLiteral("<Todos>")
                                                                        : QString());
}

void TF_RRastreabilidadeSinteseDesossaV7::InsereOrdemProducao() {
    InsereListaInteiros(1, edtOrdemProducao->toPlainText(), QString());
}

void TF_RRastreabilidadeSinteseDesossaV7::btnOrdemProducaoClick() {
    InsereOrdemProducao();
    edtOrdemProducao->setFocus();
    // The scheduling dates and the line come from the screen's own date fields and list, never
    // from typed text; the search dialog takes a finished SQL text.
    const bool porProducao = cbFiltrarDataProducao->isChecked();
    const QDate de = porProducao ? dtDataInicio->date() : dtDataAbateInicio->date();
    const QDate ate = porProducao ? dtDataFim->date() : dtDataAbateFim->date();
    QString sql =
        QStringLiteral("/*PRG #7867*/ select 0 SEL, t.Id_Tabela_Pcp \"Ordem de Produção\", "
                       "t.descricao \"Descrição\" from korva_pcp.tabela_pcp t "
                       "where t.origem = 'P'"
                       "   and t.Data_Programacao between %1 and %2")
            .arg(dataNoSql(de), dataNoSql(ate));
    if (linhaEscolhida() != 0) {
        sql += QStringLiteral("   and t.id_linha_producao = %1 ")
                   .arg(QString::number(linhaEscolhida(), 'f', 0));
    }
    sql += QStringLiteral(
        "   and t.Id_Tabela_Pcp not in (select numero from korva.clausula_in where chave = 1)");
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = sql;
    pesquisa->parametrosPesquisa.utilizaMultiplasSelecao = true;
    if (const auto escolhidos = pesquisa->Open()) {
        for (const QString& ordem : *escolhidos) {
            edtOrdemProducao->appendPlainText(ordem);
        }
        edtOrdemProducao->setFocus();
        edtOrdemProducaoExit();
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::b_pesquisaDestinoClick() {
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql = QStringLiteral(
        "select 0 SEL, d.sigla \"Destino\", d.descricao \"Descrição\", d.ativo "
        "from korva_pec.destino_abate d where d.tipo_destino = 'D' "
        "and d.sigla not in (select caracter from korva.clausula_in where chave = 3) "
        "order by d.sigla");
    pesquisa->parametrosPesquisa.utilizaMultiplasSelecao = true;
    if (const auto escolhidos = pesquisa->Open()) {
        for (const QString& destino : *escolhidos) {
            edtDestinos->appendPlainText(destino);
            InsereClausulaIn(3, Value::text(destino));
        }
    }
    edtDestinos->setFocus();
    edtDestinosExit();
}

void TF_RRastreabilidadeSinteseDesossaV7::edtProdutoExit() {
    linhaProduto->confere();
}

void TF_RRastreabilidadeSinteseDesossaV7::btnProdutoClick() {
    edtProduto->setFocus();
    auto* pesquisa = F_PesquisaGlobal7Report();
    pesquisa->parametrosPesquisa.Sql =
        QStringLiteral("select p.codigo_produto \"Código\", p.descricao \"Descrição\" "
                       "from korva_ven.produto p order by p.codigo_produto");
    pesquisa->parametrosPesquisa.utilizaMultiplasSelecao = false;
    if (const auto escolhido = pesquisa->Open(); escolhido && !escolhido->isEmpty()) {
        edtProduto->setValue(QLocale().toDouble(escolhido->first()));
        edtProdutoExit();
    }
}

qint16 TF_RRastreabilidadeSinteseDesossaV7::AgruparPorHabilitacao() const {
    return chkTotalizarPorHabilitacao->isChecked() ? 1 : 0;
}

double TF_RRastreabilidadeSinteseDesossaV7::linhaEscolhida() const {
    return dblLinhaProducao->currentData().toDouble();
}

FiltrosR20 TF_RRastreabilidadeSinteseDesossaV7::filtros() const {
    FiltrosR20 f;
    f.linha = linhaEscolhida();
    f.filtrarProducao = filtrarDataProducao == 1;
    f.producaoDe = dtDataInicio->date();
    f.producaoAte = dtDataFim->date();
    f.filtrarAbate = filtrarDataAbate == 1;
    f.abateDe = dtDataAbateInicio->date();
    f.abateAte = dtDataAbateFim->date();
    f.filtrarTipoPeca = filtrarTipoPeca == 1;
    f.filtrarDestino = filtrarDestino == 1;
    f.produto = edtProduto->Value();
    f.agruparHabilitacao = AgruparPorHabilitacao() == 1;
    return f;
}

void TF_RRastreabilidadeSinteseDesossaV7::InsereOrdensProducaoPeriodo() {
    if (filtrarOrdemProducao == 1) {
        return;
    }
    filtrarOrdemProducao = 1;
    // The line and the switches are bound, so the text never changes with the filters.
    platform::data::Query periodo(&Global_Library->DBXConnection);
    periodo.setSql(QString::fromUtf8(ConsultasR20::Q_OrdensProducaoPeriodo));
    defineParametrosOrdensPeriodo(periodo.params(), filtros());
    periodo.open();
    LimpaClausulaIn(1);
    const platform::data::DataSet& ordens = periodo.result();
    for (qsizetype r = 0; r < ordens.recordCount(); ++r) {
        InsereClausulaIn(1, Value::float64(ordens.value(r, 0).toDouble()));
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::InsereDestinos() {
    filtrarDestino = InsereListaTextos(3, edtDestinos->toPlainText()) ? 1 : 0;
}

void TF_RRastreabilidadeSinteseDesossaV7::InsereTiposPeca() {
    LimpaClausulaIn(2);
    filtrarTipoPeca = 0;
    const std::pair<QCheckBox*, qint16> tipos[] = {
        {cbTraseiro, 1}, {cbPontaAgulha, 2}, {cbDianteiro, 3}};
    for (const auto& [caixa, tipo] : tipos) {
        if (caixa->isChecked()) {
            InsereClausulaIn(2, Value::int16(tipo));
            filtrarTipoPeca = 1;
        }
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::InsereOrdensSemSaida() {
    Q_EntradasSemSaidas.close();
    defineParametrosSemSaida(Q_EntradasSemSaidas.params(), filtros());
    Q_EntradasSemSaidas.open();
    LimpaClausulaIn(4);
    const platform::data::DataSet& ordens = Q_EntradasSemSaidas.result();
    for (qsizetype r = 0; r < ordens.recordCount(); ++r) {
        InsereClausulaIn(4, Value::float64(ordens.value(r, 0).toDouble()));
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::LeEntradas() {
    OrdemDaEntrada ordem;
    if (!cds_Relatorio.isEmpty()) {
        ordem.op = cds_Relatorio.fieldValue(QStringLiteral("OP")).toDouble();
        ordem.producao = cds_Relatorio.fieldValue(QStringLiteral("DATA_PRODUCAO")).dateValue();
    }
    EntradasDasOrdens::Listas listas = EntradasLidas.daOrdem(filtros(), ordem);
    cds_RelEntradas = std::move(listas.entradas);
    cds_RelEntrTotalPorHabilit = std::move(listas.porHabilitacao);
    if (aoLerEntradas) {
        aoLerEntradas(ordem);
    }
}

void TF_RRastreabilidadeSinteseDesossaV7::PreparaRelatorio() {
    const QString ordens = edtOrdemProducao->toPlainText().trimmed();
    if (!ordens.isEmpty() && ordens != QLatin1String("0")) {
        InsereOrdemProducao();
        filtrarOrdemProducao = 1;
    } else {
        LimpaClausulaIn(1);
        filtrarOrdemProducao = 0;
    }
    ImprimiDataEmissao = LeImprimeDataEmissao(Value::float64(EmpresaAtual()));
    InsereOrdensProducaoPeriodo();
    InsereDestinos();
    InsereTiposPeca();
    if (ChkOpsSemSaida->isChecked()) {
        InsereOrdensSemSaida();
    }
    cds_Relatorio.close();
    Q_Relatorio.close();
    defineParametrosRelatorio(Q_Relatorio.params(), filtros());
    Q_Relatorio.open();
    cds_Relatorio = Q_Relatorio.takeResult();
    EntradasLidas.le(filtros(), OrdensDasPaginas());
    cds_Relatorio.first();
    LeEntradas();
}

std::vector<OrdemDaEntrada> TF_RRastreabilidadeSinteseDesossaV7::OrdensDasPaginas() const {
    // Each order's inputs print with its first row, where the order's group starts; an empty
    // report asks for the empty order.
    std::vector<OrdemDaEntrada> ordens;
    if (cds_Relatorio.isEmpty()) {
        ordens.push_back(OrdemDaEntrada{});
        return ordens;
    }
    const int op = cds_Relatorio.requireField(QStringLiteral("OP"));
    const int producao = cds_Relatorio.requireField(QStringLiteral("DATA_PRODUCAO"));
    for (qsizetype r = 0; r < cds_Relatorio.recordCount(); ++r) {
        const Value& ordem = cds_Relatorio.value(r, op);
        if (r == 0 || !(ordem == cds_Relatorio.value(r - 1, op))) {
            ordens.push_back(
                OrdemDaEntrada{ordem.toDouble(), cds_Relatorio.value(r, producao).dateValue()});
        }
    }
    return ordens;
}

void TF_RRastreabilidadeSinteseDesossaV7::ppRelatorioBeforePrint() {
    CarregaLogotipoUmaVez(Leiaute.item(QStringLiteral("ppImage1")), m_logoCarregado);
    Leiaute.MostraAssinaturas(chkAssinaturas->isChecked());
    mostraEmissao(ppRelatorio, ImprimiDataEmissao);
    Leiaute.item(QStringLiteral("ppLabel20")).text =
        QStringLiteral("Linha de Produção: ") + dblLinhaProducao->currentText();
    QString datas;
    if (filtrarDataProducao == 1) {
        datas = QStringLiteral("Data Produção: ") +
                FormatoDataPadrao::DateToStr(dtDataInicio->date()) + QStringLiteral(" A ") +
                FormatoDataPadrao::DateToStr(dtDataFim->date());
    }
    if (filtrarDataAbate == 1) {
        datas = datas.trimmed() + QStringLiteral("   Data Abate: ") +
                FormatoDataPadrao::DateToStr(dtDataAbateInicio->date()) + QStringLiteral(" A ") +
                FormatoDataPadrao::DateToStr(dtDataAbateFim->date());
    }
    Leiaute.item(QStringLiteral("ppLabel24")).text = datas;
    Leiaute.item(QStringLiteral("ppLabel16")).text =
        TextoListaDoMemo(QStringLiteral("Ordem Produção: "), edtOrdemProducao->toPlainText(),
                         lblOrdemProducao->text());
    Leiaute.item(QStringLiteral("pplbldestino")).text = TextoListaDoMemo(
        QStringLiteral("Destino: "), edtDestinos->toPlainText(), lblDestinos->text());
    QString tipos = QStringLiteral("Tipo Peça: ");
    if (cbTraseiro->isChecked()) {
        tipos += QStringLiteral(" Traseiro / ");
    }
    if (cbPontaAgulha->isChecked()) {
        tipos += QStringLiteral(" Ponta de Agulha / ");
    }
    if (cbDianteiro->isChecked()) {
        tipos += QStringLiteral(" Dianteiro");
    }
    Leiaute.item(QStringLiteral("pplblTipoPeca")).text = tipos;
    Leiaute.item(QStringLiteral("ppLblProduto")).text =
        QStringLiteral("Produto: ") +
        (edtProduto->Value() == 0
             ? QStringLiteral("<Todos>")
             : edtProduto->text() + QStringLiteral(" - ") + txtProduto->text());
    const QString observacao = edtObservacao->toPlainText();
    Leiaute.item(QStringLiteral("ppRegionObservacao")).visible = !observacao.trimmed().isEmpty();
    Leiaute.item(QStringLiteral("ppMemoObservacao")).text = observacao;
}

void TF_RRastreabilidadeSinteseDesossaV7::ppGroupHeaderBand3BeforeGenerate() {
    LeEntradas();
    const bool agrupar = chkTotalizarPorHabilitacao->isChecked();
    Leiaute.ppSubReport1().visible = !agrupar;
    Leiaute.ppSubRptRelEntrTotalPorHabilit().visible = agrupar;
}

void TF_RRastreabilidadeSinteseDesossaV7::ppDetailBand2BeforePrint() {
    Leiaute.AjustaFonteDescricaoEntrada(
        cds_RelEntradas.fieldValue(QStringLiteral("DESCRICAO")).toString());
}

void TF_RRastreabilidadeSinteseDesossaV7::B_VisualizaClick(QObject* sender) {
    TCF_Print_Form7::B_VisualizaClick(sender);
    PreparaRelatorio();
    SaidaRelatorio::porBotao(ppRelatorio, this, sender == B_Imprime, [this] {
        Q_RelEntradas.close();
        Q_Relatorio.close();
    });
}
