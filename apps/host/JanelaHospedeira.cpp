#include "JanelaHospedeira.h"

#include "BibliotecaCarregada.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

JanelaHospedeira::JanelaHospedeira(BibliotecaCarregada& biblioteca, const QString& descricaoConexao,
                                   int empresa)
    : m_biblioteca(biblioteca)
    , m_empresa(new QSpinBox)
    , m_modal(new QCheckBox(QStringLiteral("Abrir como janela modal")))
    , m_situacao(new QLabel) {
    setWindowTitle(QStringLiteral("Korva - Relatórios de Rastreabilidade"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    auto* conexao = new QGroupBox(QStringLiteral("Banco de dados"));
    auto* formulario = new QFormLayout(conexao);
    auto* banco = new QLabel(descricaoConexao);
    banco->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formulario->addRow(QStringLiteral("Conexão:"), banco);
    m_empresa->setRange(0, 9999);
    m_empresa->setValue(empresa);
    auto* definir = new QPushButton(QStringLiteral("Definir empresa"));
    auto* linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(m_empresa);
    linhaEmpresa->addWidget(definir);
    formulario->addRow(QStringLiteral("Empresa:"), linhaEmpresa);
    layout->addWidget(conexao);

    auto* relatorios = new QGroupBox(QStringLiteral("Relatórios"));
    auto* botoes = new QVBoxLayout(relatorios);
    auto* r13 = new QPushButton(QStringLiteral("R13 - Mapeamento de Quartos Desossados"));
    auto* r14 = new QPushButton(QStringLiteral("R14 - Mapeamento Expedição Quartos"));
    auto* r20 =
        new QPushButton(QStringLiteral("R20 - Rastreabilidade - Sintese de Produção (Desossa)"));
    auto* rastreio = new QPushButton(QStringLiteral("Rastreio de Recolhimento"));
    for (QPushButton* botao : {r13, r14, r20, rastreio}) {
        botao->setMinimumHeight(32);
        botoes->addWidget(botao);
    }
    m_modal->setChecked(true);
    botoes->addWidget(m_modal);
    layout->addWidget(relatorios);
    layout->addStretch();
    setCentralWidget(central);
    statusBar()->addWidget(m_situacao);
    m_situacao->setText(QStringLiteral("Conectado; empresa %1 em uso.").arg(empresa));

    connect(definir, &QPushButton::clicked, this, [this] {
        chama([this] { m_biblioteca.defineEmpresa(m_empresa->value()); });
        m_situacao->setText(QStringLiteral("Empresa %1 em uso.").arg(m_empresa->value()));
    });
    connect(r13, &QPushButton::clicked, this,
            [this] { chama([this] { m_biblioteca.abreR13(m_modal->isChecked()); }); });
    connect(r14, &QPushButton::clicked, this,
            [this] { chama([this] { m_biblioteca.abreR14(m_modal->isChecked()); }); });
    connect(r20, &QPushButton::clicked, this,
            [this] { chama([this] { m_biblioteca.abreR20(m_modal->isChecked()); }); });
    connect(rastreio, &QPushButton::clicked, this,
            [this] { chama([this] { m_biblioteca.abreRastreio(m_modal->isChecked()); }); });
    resize(520, 400);
}

void JanelaHospedeira::chama(const std::function<void()>& exportacao) {
    try {
        exportacao();
    } catch (const std::exception& erro) {
        QMessageBox::critical(this, QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
    }
}
