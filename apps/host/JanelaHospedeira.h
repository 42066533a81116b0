#pragma once

#include <QMainWindow>
#include <functional>

class BibliotecaCarregada;
class QCheckBox;
class QLabel;
class QSpinBox;

// The host's window: the connection in use, the company, the three reports and the recall trace.
class JanelaHospedeira : public QMainWindow {
    Q_OBJECT

public:
    JanelaHospedeira(BibliotecaCarregada& biblioteca, const QString& descricaoConexao, int empresa);

private:
    // Runs an export; what it throws is shown in a message box.
    void chama(const std::function<void()>& exportacao);

    BibliotecaCarregada& m_biblioteca;
    QSpinBox* m_empresa;
    QCheckBox* m_modal;
    QLabel* m_situacao;
};
