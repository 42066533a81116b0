#pragma once

#include "C_Global_Form7.h"

#include <functional>

class QToolButton;

// The report window: the toolbar with Visualiza, Imprime and Sair, and a guard around the
// first two that checks the field being left and refuses a second click while a report is
// being produced. A screen overrides B_VisualizaClick (and B_ImprimeClick, or points the
// print button at its view handler through EventoImprimeFilho).
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT

public:
    explicit TCF_Print_Form7(QWidget* owner = nullptr);

    QToolButton* B_Imprime;
    QToolButton* B_Visualiza;
    QToolButton* B_Sair;
    QWidget* Template_Separator2;
    bool BotaoClicado = false;
    std::function<void(QObject* sender)> EventoVisualizaFilho;
    std::function<void(QObject* sender)> EventoImprimeFilho;

    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);

protected:
    // The creation step: the screen's handlers are taken over by the guarded click. Derived
    // screens that set the two events themselves do it before this runs (in their own
    // constructor, which calls FormCreate last).
    void FormCreate();

private:
    void cliqueProtegido(QObject* botao, const std::function<void(QObject*)>& manipulador);
};
