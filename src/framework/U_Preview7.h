#pragma once

#include "platform/report/PageModel.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace platform::report {
class ReportViewer;
}

// The window in which a report is seen before it is printed: its pages in the viewer, page
// navigation with a page-number field, a zoom list, a status line, a pop-up menu with
// shortcuts and keyboard scrolling from the page field.
class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    // What generating the report means: it writes every page to the sink given.
    using Gerador = std::function<void(platform::report::PageSink&)>;

    explicit TCF_Preview7(QWidget* owner = nullptr);

    // Shows the window modally (maximised) with the report; returns when it closes.
    void Execute(Gerador relatorio);

    platform::report::ReportViewer* ppViewer1;
    QWidget* Panel1;
    QLabel* L_Status;
    QWidget* ToolBar1;
    QToolButton* B_Imprime;
    QToolButton* B_Sair;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    bool Executed = false;
    // The print job's name when printed from here.
    QString nomeDocumento = QStringLiteral("Report");

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // The keyboard of the page field; returns whether the key was handled here.
    bool NumEdit1KeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void AdrockComboBox1Change(int item);
    void B_ImprimeClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
