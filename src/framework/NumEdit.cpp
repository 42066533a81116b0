#include "NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <utility>

namespace {

constexpr QChar copiar(3);
constexpr QChar colar(22);
constexpr QChar recortar(24);
constexpr QChar retrocesso(8);

// Focus that goes to another window or to a popup menu and comes back is no visit to the
// control: neither the enter nor the leave step runs for it.
bool soAJanelaMudou(Qt::FocusReason motivo) {
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

// -0 would be shown with its sign.
double semZeroNegativo(double valor) {
    return valor == 0 ? 0.0 : valor;
}

bool ehDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A drop would put text in without passing the key filter.
    setAcceptDrops(false);
}

QChar TNumEdit::separadorDecimal() {
    const QString ponto = QLocale().decimalPoint();
    return ponto.isEmpty() ? QChar(u'.') : ponto.at(0);
}

double TNumEdit::Value() const {
    const QString texto = text();
    const QChar separador = separadorDecimal();
    QString digitos = QStringLiteral("0");
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (ehDigito(c)) {
            digitos += c;
        } else if (c == separador && !temSeparador) {
            digitos += u'.';
            temSeparador = true;
        }
    }
    double valor = digitos.toDouble();
    if (digitos != u"0" && texto.startsWith(u'-')) {
        valor = -valor;
    }
    return valor;
}

QString TNumEdit::textoFixo(double valor) const {
    QString texto = QString::number(semZeroNegativo(valor), 'f', m_decimais);
    const QChar separador = separadorDecimal();
    if (separador != u'.') {
        texto.replace(u'.', separador);
    }
    return texto;
}

void TNumEdit::setValue(double value) {
    setText(textoFixo(value));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(quint8 decimals) {
    const double valor = Value();
    m_decimais = decimals;
    setText(textoFixo(valor));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setAlignment(Qt::Alignment a) {
    if (a == alignment()) {
        return;
    }
    QLineEdit::setAlignment(a);
    if (hasFocus()) {
        selectAll();
    }
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == m_mostraSeparador) {
        return;
    }
    m_mostraSeparador = show;
    update();
}

QString TNumEdit::displayText() const {
    if (!m_mostraSeparador) {
        return textoFixo(Value());
    }
    QLocale local;
    local.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    return local.toString(semZeroNegativo(Value()), 'f', m_decimais);
}

void TNumEdit::beep() {
    QApplication::beep();
}

// The character a key types, for the filter; none for the keys that only move or that the
// window handles (Tab, Delete, Esc), which go to the line edit untouched.
std::optional<QChar> TNumEdit::caractereDaTecla(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        return copiar;
    }
    if (e->matches(QKeySequence::Paste)) {
        return colar;
    }
    if (e->matches(QKeySequence::Cut)) {
        return recortar;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        return retrocesso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
        return std::nullopt;
    default:
        break;
    }
    const QString texto = e->text();
    if (texto.isEmpty()) {
        return std::nullopt;
    }
    // A character outside the basic plane comes in two units; it is no digit either.
    QChar c = texto.size() == 1 ? texto.at(0) : QChar(QChar::ReplacementCharacter);
    if (c == u'.' || c == u',') {
        c = separadorDecimal();
    }
    return c;
}

bool TNumEdit::aceitavel(QChar c) {
    return ehDigito(c) || c == separadorDecimal() || c == u'-' || c == retrocesso || c == copiar ||
           c == colar || c == recortar;
}

int TNumEdit::inicioDoCursor() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::tudoSelecionado() const {
    return selectedText().size() == text().size();
}

void TNumEdit::apagaTrecho(int inicio, int tamanho) {
    setSelection(inicio, tamanho);
    del();
}

bool TNumEdit::event(QEvent* e) {
    const bool tratado = QLineEdit::event(e);
    // The line edit claims Ctrl+Z, Ctrl+A and the like before the window's shortcuts see them;
    // the filter would refuse those keys anyway, so the window's shortcuts come first.
    if (e->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* tecla = static_cast<QKeyEvent*>(e);
        const std::optional<QChar> c = caractereDaTecla(tecla);
        if (c && !aceitavel(*c)) {
            tecla->ignore();
        }
    }
    return tratado;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    const std::optional<QChar> lida = caractereDaTecla(e);
    if (!lida || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar tecla = *lida;
    const QChar separador = separadorDecimal();
    const QString texto = text();
    const int cursor = inicioDoCursor();
    const bool tudo = tudoSelecionado();

    const bool recusada = !aceitavel(tecla) ||
                          (tecla != u'-' && cursor == 0 && !hasSelectedText() && Value() < 0) ||
                          (tecla == separador && m_decimais == 0);
    if (recusada) {
        beep();
        // Enter never reaches the text, but the line edit still reports it and lets the window
        // have it for its default button.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            QLineEdit::keyPressEvent(e);
        }
        return;
    }

    if (tecla == u'-' && !tudo) {
        const double valor = Value();
        if (valor > 0) {
            setCursorPosition(0);
            insert(QStringLiteral("-"));
            setCursorPosition(cursor + 1);
        } else if (valor < 0) {
            apagaTrecho(0, 1);
            setCursorPosition(qMax(cursor - 1, 0));
        }
        return;
    }

    if (tecla == separador && !tudo) {
        const int existente = texto.indexOf(separador);
        if (existente >= 0) {
            setCursorPosition(existente + 1);
            return;
        }
        // Whatever follows the caret becomes the decimal part: no more of it than fits.
        const int sobra = int(texto.size()) - cursor - m_decimais;
        if (sobra > 0) {
            apagaTrecho(cursor + m_decimais, sobra);
            setCursorPosition(cursor);
        }
    }

    // A full decimal part takes no more digits: typed inside it pushes the last one out, at its
    // end only backspace works.
    const QString atual = text();
    const int posSeparador = atual.indexOf(separador);
    if (posSeparador >= 0 && !hasSelectedText() && cursorPosition() > posSeparador &&
        atual.size() - posSeparador - 1 >= m_decimais) {
        const int posicao = cursorPosition();
        if (posicao < atual.size()) {
            apagaTrecho(int(atual.size()) - 1, 1);
            setCursorPosition(posicao);
        } else if (tecla != retrocesso) {
            beep();
            return;
        }
    }

    if (tecla == separador && e->text() != QString(separador)) {
        QKeyEvent trocada(e->type(), e->key(), e->modifiers(), QString(separador),
                          e->isAutoRepeat(), quint16(e->count()));
        QLineEdit::keyPressEvent(&trocada);
        e->setAccepted(trocada.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    if (m_dentro) {
        QLineEdit::focusInEvent(e);
        update();
        return;
    }
    m_dentro = true;
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
    setText(textoFixo(Value()));
    QLineEdit::focusInEvent(e);
    update();
    emit entered();
    selectAll();
}

bool TNumEdit::dentroDaFaixa() const {
    if (m_minimo == 0 && m_maximo == 0) {
        return true;
    }
    const double valor = Value();
    return m_minimo <= valor && valor <= m_maximo;
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_selecionaNoClique = false;
    update();
    if (!m_dentro || soAJanelaMudou(e->reason())) {
        return;
    }
    if (dentroDaFaixa()) {
        m_dentro = false;
        emit exited();
        return;
    }
    // Hidden or disabled, there is nowhere to keep the focus.
    if (!isVisible() || !isEnabled()) {
        m_dentro = false;
        return;
    }
    // Taken back before anyone hears of it: the control the focus went to never enters, and a
    // message box shown by the handler gives the focus back here when it closes.
    setFocus(Qt::OtherFocusReason);
    if (OnOutOfRange) {
        OnOutOfRange(this);
    } else {
        beep();
    }
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    const bool primeiroClique = std::exchange(m_selecionaNoClique, false);
    QLineEdit::mousePressEvent(e);
    if (primeiroClique && e->button() == Qt::LeftButton) {
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Laid out as the line edit lays out its own text, so that the number does not jump when
    // the focus comes or goes.
    constexpr int margemHorizontal = 2;
    constexpr int margemVertical = 1;

    QPainter pintor(this);
    QStyleOptionFrame painel;
    initStyleOption(&painel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &painel, &pintor, this);

    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &painel, this)
                           .marginsRemoved(textMargins());
    pintor.setClipRect(area);

    const QFontMetrics medidas = fontMetrics();
    const Qt::Alignment alinhamento = QStyle::visualAlignment(layoutDirection(), alignment());
    int topo = area.y() + (area.height() - medidas.height() + 1) / 2;
    if (alinhamento & Qt::AlignTop) {
        topo = area.y() + margemVertical;
    } else if (alinhamento & Qt::AlignBottom) {
        topo = area.bottom() + 1 - medidas.height() - margemVertical;
    }
    const QRect linha(area.x() + margemHorizontal, topo, area.width() - 2 * margemHorizontal,
                      medidas.height());
    Qt::Alignment horizontal = alinhamento & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::Alignment()) {
        horizontal = Qt::AlignLeft;
    }
    style()->drawItemText(&pintor, linha, int(horizontal | Qt::AlignVCenter), palette(),
                          isEnabled(), displayText(), QPalette::Text);
}
