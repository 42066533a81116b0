#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;

// The base window of the product family's screens: fixed size, centred when shown, a white
// toolbar strip at the top, and Enter moving from field to field (in a data grid, from column
// to column; Ctrl+Enter breaks the line in a memo). Tab leaves a memo like any other field.
class TCF_Global_Form7 : public QWidget {
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);
    ~TCF_Global_Form7() override;

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;
    QWidget* Template_Separator1;

    // Where the derived screens put their controls, under the toolbar.
    QWidget* areaCliente() const { return m_areaCliente; }

protected:
    QHBoxLayout* layoutToolBar() const { return m_layoutToolBar; }
    void showEvent(QShowEvent* evento) override;
    // A key pressed in the focused control of this window, seen before the control; returns
    // whether the key was consumed.
    bool FormKeyPress(QWidget* focado, const QKeyEvent& tecla);

private:
    QWidget* m_areaCliente;
    QHBoxLayout* m_layoutToolBar;
    // The key preview: watches only this window's focused control and dies with the window.
    QObject* m_previaTeclado;
    bool m_posicionada = false;
};
