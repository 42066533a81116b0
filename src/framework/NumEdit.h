#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

// Single-line edit for one number with a fixed count of decimals. While focused it shows the
// plain number and lets only a well-formed one be typed; unfocused it draws the value itself,
// with thousands separators. On leaving it can hold the focus until the value is in range.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Reads whatever digits the text holds: separators, signs and letters are skipped, only the
    // first decimal separator counts and a minus sign counts only as the first character.
    double Value() const;
    void setValue(double value);

    quint8 Decimals() const { return m_decimais; }
    void setDecimals(quint8 decimals);

    // Right by default; also where the unfocused display is drawn.
    Qt::Alignment Alignment() const { return QLineEdit::alignment(); }
    void setAlignment(Qt::Alignment a);

    // Both 0 switches the range check off.
    double MinValue() const { return m_minimo; }
    void setMinValue(double value) { m_minimo = value; }
    double MaxValue() const { return m_maximo; }
    void setMaxValue(double value) { m_maximo = value; }

    bool ShowSeparator() const { return m_mostraSeparador; }
    void setShowSeparator(bool show);

    // Called instead of the warning beep when the value fails the range check on leaving.
    std::function<void(TNumEdit*)> OnOutOfRange;

    // The text shown while the control does not have the focus (what paintEvent draws).
    QString displayText() const;

signals:
    void entered(); // the enter step ran (after the text was reset)
    void exited();  // the leave step ran (only when the range check passed)

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // The refused-key warning; tests count it.
    virtual void beep();

private:
    static QChar separadorDecimal();
    static std::optional<QChar> caractereDaTecla(const QKeyEvent* e);
    static bool aceitavel(QChar c);
    QString textoFixo(double valor) const;
    bool dentroDaFaixa() const;
    int inicioDoCursor() const;
    bool tudoSelecionado() const;
    void apagaTrecho(int inicio, int tamanho);

    quint8 m_decimais = 2;
    double m_minimo = 0;
    double m_maximo = 0;
    bool m_mostraSeparador = true;
    // Between the enter and the leave steps. Focus lost to another application or to a popup
    // does not leave the control, and a failed range check never does.
    bool m_dentro = false;
    // Focus came with a mouse press: that first click selects everything.
    bool m_selecionaNoClique = false;
};
